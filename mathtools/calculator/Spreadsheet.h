// The calculator's small spreadsheet: cells A1–E45 holding numbers or formulas.
#pragma once

#include "mathtools/calculator/CalcEvaluator.h"

#include <QStringList>

#include <array>
#include <optional>

namespace brivo::mathtools {

class Spreadsheet {
public:
    static constexpr int kColumns = 5; // A–E
    static constexpr int kRows = 45;

    struct Cell {
        enum class Kind { Empty, Number, Formula } kind = Kind::Empty;
        double number = 0;
        QStringList formula; // the tokens after the leading "="
    };

    struct CellValue {
        std::optional<double> value; // empty cells have none and no error
        std::optional<CalcError> error;
    };

    void setNumber(int column, int row, double value);
    void setFormula(int column, int row, const QStringList& tokens);
    void clear(int column, int row);
    const Cell& cell(int column, int row) const;

    // Every cell's value, each formula evaluated once (a cell that reaches itself again is
    // Circular ERROR; a cell that reads a failed cell fails the same way).
    std::array<std::array<CellValue, kRows>, kColumns> recalculate(const CalcEnvironment& env) const;

private:
    std::array<std::array<Cell, kRows>, kColumns> m_cells;
};

} // namespace brivo::mathtools
