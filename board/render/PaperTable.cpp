/*
 * Builds the fixed list of paper descriptions on the first call to allPapers and looks papers up
 * by key, falling back to the first entry. Two lambdas fill each spec: one shares the common desk
 * colour, the other takes a per-paper desk colour, paper colour and dark flag. The vector's order
 * is picker order, and oxy is appended after the list with inPicker cleared.
 */
#include "board/render/PaperTable.h"

#include "board/render/PaperRulings.h"

namespace brivo::board {
namespace {

std::vector<PaperSpec> buildPapers()
{
    using namespace rulings;
    const QColor desk("#cfdbe8");
    const QColor ruledPaper("#fcfcfa");
    const QColor white("#ffffff");
    // inPicker is true for every entry built by either lambda. Only oxy has it cleared afterwards.
    auto light = [&](const char* key, const char* name, QColor paper, RulingFn fn) {
        return PaperSpec{key, QString::fromUtf8(name), desk, paper, false, true, fn};
    };
    auto own = [](const char* key, const char* name, const char* d, const char* p, bool dark, RulingFn fn) {
        return PaperSpec{key, QString::fromUtf8(name), QColor(d), QColor(p), dark, true, fn};
    };
    std::vector<PaperSpec> v{
        light("ruled_margin", "Vở kẻ ngang lề đỏ", ruledPaper, ruledMargin),
        light("ruled_plain", "Kẻ ngang không lề", ruledPaper, ruledPlain),
        light("ruled_narrow", "Kẻ ngang dòng hẹp", ruledPaper, ruledNarrow),
        light("math_grid", "Vở ô ly Toán", QColor("#fcfdfd"), mathGrid),
        light("grid_sq", "Giấy kẻ ô vuông", white, gridSq),
        light("grid_small", "Ô vuông nhỏ", white, gridSmall),
        light("graph_mm", "Giấy kẻ ly (mm)", QColor("#fffdf8"), graphMm),
        light("ruled_wide", "Kẻ ngang dòng rộng", ruledPaper, ruledWide),
        light("english4", "Vở 4 dòng (tập viết)", ruledPaper, english4),
        light("todo", "Danh sách việc cần làm", ruledPaper, todo),
        light("planner", "Kế hoạch tuần", ruledPaper, planner),
        light("hex", "Lưới lục giác (Hoá học)", white, hex),
        light("music", "Khuông nhạc", QColor("#fffef9"), music),
        own("pastel_pink", "Kẻ ngang hồng pastel", "#e8d5dc", "#fff3f6", false, pastelPink),
        own("pastel_mint", "Ô vuông bạc hà", "#d0e6dc", "#effaf5", false, pastelMint),
        own("kraft", "Giấy kraft", "#b9a184", "#d8bf98", false, kraft),
        own("grid_night", "Ô vuông nền tối", "#0b1120", "#1e293b", true, gridNight),
        light("dots", "Giấy chấm bi", white, dots),
        light("isometric", "Chấm đẳng cự (vẽ 3D)", white, isometric),
        light("two_col", "Hai cột: Đề | Lời giải", ruledPaper, twoCol),
        light("cornell", "Ghi chép Cornell", ruledPaper, cornell),
        light("blank", "Giấy A4 trắng trơn", white, blank),
        own("vintage", "Giấy vàng cổ điển", "#d9cdb4", "#f7efdc", false, vintage),
        own("chalk_dark", "Bảng đen", "#0b1120", "#141c2b", true, chalk),
        own("chalk_green", "Bảng xanh", "#0c1f17", "#163828", true, chalk),
        own("chalk_blue", "Bảng xanh dương", "#0a1a2e", "#13304f", true, chalk),
    };
    PaperSpec oxyPaper = light("oxy", "Giấy có hệ trục Oxy", white, oxy);
    oxyPaper.inPicker = false;
    v.push_back(oxyPaper);
    return v;
}

} // namespace

const std::vector<PaperSpec>& allPapers()
{
    // The function-local static is built once, on first use, and lives until the program ends, so
    // references and key pointers into it stay valid.
    static const std::vector<PaperSpec> papers = buildPapers();
    return papers;
}

static const PaperSpec* findPaper(QStringView key)
{
    // Linear search against each Latin-1 key, and the first match wins.
    for (const PaperSpec& p : allPapers())
        if (key == QLatin1StringView(p.key))
            return &p;
    return nullptr;
}

const PaperSpec& paperSpec(QStringView key)
{
    const PaperSpec* p = findPaper(key);
    // An unknown key returns the first entry, ruled_margin, so callers never receive null. The
    // tests rely on this for unknown names.
    return p ? *p : allPapers().front();
}

} // namespace brivo::board
