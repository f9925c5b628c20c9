/*
 * Stores 5 × 45 cells as empty, numbers or formula tokens, and recomputes all their values on
 * demand. recalculate builds a fresh Recalculation. This copies the caller's environment, gives it
 * a deadline, and installs cell and range readers that call back into the Recalculation. run then
 * visits each cell column by column. When a formula references another cell, read is called, which
 * evaluates that cell first. The result is a depth-first walk in which a per-cell
 * Pending/InProgress/Done state both memoises values and detects cycles.
 */
#include "mathtools/calculator/Spreadsheet.h"

#include <stdexcept>

namespace brivo::mathtools {
namespace {

// Every recalculation sets the environment's deadline to 2 s after it starts, replacing any
// deadline the caller's environment carried.
constexpr std::chrono::milliseconds kRecalculationBudget{2000};

void checkAddress(int column, int row)
{
    // Valid columns are 0–4 and valid rows are 1–45. The cells are stored at row − 1.
    if (column < 0 || column >= Spreadsheet::kColumns || row < 1 || row > Spreadsheet::kRows)
        throw std::out_of_range("spreadsheet cell");
}

// One recalculation: each cell is evaluated at most once (memoised), with an "in progress"
// mark that turns any cycle into Circular ERROR.
class Recalculation {
public:
    using Values = std::array<std::array<Spreadsheet::CellValue, Spreadsheet::kRows>, Spreadsheet::kColumns>;

    // The readers capture this, so the object is used only where it was built, as recalculate
    // does.
    Recalculation(const Spreadsheet& sheet, const CalcEnvironment& env) : m_sheet(sheet), m_env(env)
    {
        m_env.deadline = std::chrono::steady_clock::now() + kRecalculationBudget;
        // A single empty cell read through a reference counts as 0. A range, by contrast, skips
        // empty cells.
        m_env.cellReader = [this](int c, int r) { return Complex(read(c, r).value_or(0.0), 0); };
        m_env.rangeReader = [this](int c1, int r1, int c2, int r2) { return readRange(c1, r1, c2, r2); };
    }

    Values run()
    {
        for (int c = 0; c < Spreadsheet::kColumns; ++c)
            for (int r = 1; r <= Spreadsheet::kRows; ++r)
                evaluateCell(c, r);
        return m_values;
    }

private:
    enum class State { Pending, InProgress, Done };

    // The value of a referenced cell; raises the cell's failure.
    std::optional<double> read(int c, int r)
    {
        // Reaching a cell that is still InProgress means the chain of references has come back to
        // it, which is a cycle.
        if (m_state[c][r - 1] == State::InProgress)
            failWith(CalcError::Circular);
        evaluateCell(c, r);
        const auto& v = m_values[c][r - 1];
        // A referenced cell's failure is raised with that cell's own kind, so dependents of a
        // Circular cell also become Circular.
        if (v.error)
            failWith(*v.error);
        return v.value;
    }

    std::vector<double> readRange(int c1, int r1, int c2, int r2)
    {
        std::vector<double> values;
        // Range corners may be given in either order; min and max normalise them. Because empty
        // cells are skipped, a range of only empty cells yields an empty vector.
        for (int c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
            for (int r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                if (const auto v = read(c, r))
                    values.push_back(*v);
        return values;
    }

    void evaluateCell(int c, int r)
    {
        auto& state = m_state[c][r - 1];
        // Done cells are never evaluated again. This memoisation keeps the 45-cell summing chain
        // at linear work instead of exponential.
        if (state != State::Pending)
            return;
        const Spreadsheet::Cell& cell = m_sheet.cell(c, r);
        auto& out = m_values[c][r - 1];
        // A number cell is copied straight through. An empty cell gets neither a value nor an
        // error, but it is still marked Done.
        if (cell.kind == Spreadsheet::Cell::Kind::Number) {
            out.value = cell.number;
        } else if (cell.kind == Spreadsheet::Cell::Kind::Formula) {
            // The InProgress mark must be set before evaluation starts, so that a reference back
            // to this cell is seen by read.
            state = State::InProgress;
            const CalcParseResult parsed = parseCalcLine(cell.formula, true);
            if (!parsed.tree) {
                out.error = parsed.error;
            } else {
                const CalcResult result = evaluateCalcTree(*parsed.tree, m_env);
                if (!result.ok())
                    out.error = result.error;
                else if (const auto* z = std::get_if<Complex>(&*result.value); z && isReal(*z))
                    out.value = z->real();
                else
                    out.error = CalcError::Math;
            }
        }
        state = State::Done;
    }

    const Spreadsheet& m_sheet;
    CalcEnvironment m_env;
    // Value-initialising the array makes every state the first enumerator, Pending, so each run
    // starts with no cell evaluated.
    Values m_values{};
    std::array<std::array<State, Spreadsheet::kRows>, Spreadsheet::kColumns> m_state{};
};

} // namespace

void Spreadsheet::setNumber(int column, int row, double value)
{
    checkAddress(column, row);
    m_cells[column][row - 1] = {Cell::Kind::Number, value, {}};
}

void Spreadsheet::setFormula(int column, int row, const QStringList& tokens)
{
    checkAddress(column, row);
    m_cells[column][row - 1] = {Cell::Kind::Formula, 0, tokens};
}

void Spreadsheet::clear(int column, int row)
{
    checkAddress(column, row);
    m_cells[column][row - 1] = {};
}

const Spreadsheet::Cell& Spreadsheet::cell(int column, int row) const
{
    checkAddress(column, row);
    return m_cells[column][row - 1];
}

std::array<std::array<Spreadsheet::CellValue, Spreadsheet::kRows>, Spreadsheet::kColumns>
Spreadsheet::recalculate(const CalcEnvironment& env) const
{
    // A new Recalculation is built for every call, so no memoised value carries over from one call
    // to the next.
    return Recalculation(*this, env).run();
}

} // namespace brivo::mathtools
