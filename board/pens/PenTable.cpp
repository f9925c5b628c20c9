/*
 * Builds a fixed, ordered table of pen specifications once, looks a pen up by id, and gives a
 * default line width for each width bucket. allPens creates its vector as a function-local static
 * on the first call. Every later call, and every pointer findPen returns, therefore refers to that
 * one storage for the rest of the program. findPen and the callers of allPens depend on that
 * lifetime.
 */
#include "board/pens/PenTable.h"

namespace brivo::board {

const std::vector<PenSpec>& allPens()
{
    using B = WidthBucket;
    // The display name becomes a QString decoded from UTF-8. The id and the colour stay as
    // pointers to string literals, which live for the whole program, so PenSpec's raw const char*
    // members never dangle.
    auto pen = [](const char* id, const char* name, B b, const char* colour, bool art) {
        return PenSpec{id, QString::fromUtf8(name), b, colour, art};
    };
    // The vector is initialised once, on first use; C++ makes that initialisation thread-safe.
    // Entries with the art flag false come first and keep the order written here.
    static const std::vector<PenSpec> pens{
        pen("pen_smooth", "Bút bi mượt", B::Smooth, "#111827", false),
        pen("pen_fineliner", "Bút kim (nét đều)", B::Smooth, "#111827", false),
        pen("pen_fountain", "Bút máy thanh đậm", B::Fountain, "#111827", false),
        pen("pen_calligraphy", "Bút thư pháp", B::Fountain, "#111827", false),
        pen("pen_brush", "Bút lông mềm", B::Smooth, "#111827", false),
        pen("pen_pencil", "Bút chì", B::Smooth, "#111827", false),
        pen("pen_crayon", "Bút sáp màu", B::Smooth, "#111827", false),
        pen("pen_marker", "Bút dạ (marker)", B::Smooth, "#111827", false),
        pen("pen_chalk", "Phấn bảng", B::Chalk, "#111827", false),
        pen("pen_highlighter", "Bút dạ quang", B::Highlighter, "#111827", false),
        pen("pen_gel", "Bút gel bóng", B::Smooth, "#1d4ed8", true),
        pen("pen_ink", "Bút lông mực tàu", B::Smooth, "#111827", true),
        pen("pen_quill", "Bút lông vũ", B::Smooth, "#111827", true),
        pen("pen_flat", "Cọ dẹt", B::Smooth, "#be123c", true),
        pen("pen_oil", "Cọ sơn dầu", B::Smooth, "#b45309", true),
        pen("pen_watercolor", "Màu nước", B::Smooth, "#2563eb", true),
        pen("pen_airbrush", "Bình xịt", B::Smooth, "#0f766e", true),
        pen("pen_charcoal", "Than vẽ", B::Smooth, "#111827", true),
        pen("pen_sketch", "Bút phác thảo", B::Smooth, "#111827", true),
        pen("pen_dots", "Bút chấm bi", B::Smooth, "#111827", true),
        pen("pen_double", "Bút viền rỗng", B::Smooth, "#111827", true),
        pen("pen_neon", "Bút neon phát sáng", B::Smooth, "#db2777", true),
        pen("pen_glitter", "Bút kim tuyến", B::Smooth, "#7c3aed", true),
        pen("pen_rainbow", "Bút cầu vồng", B::Smooth, "#111827", true),
        pen("pen_gradient", "Bút chuyển màu", B::Smooth, "#7c3aed", true),
    };
    return pens;
}

const PenSpec* findPen(QStringView id)
{
    // This is a linear scan over the table, comparing the stored id as Latin-1 text. The first
    // match wins, and an unknown or empty id gives nullptr.
    for (const PenSpec& p : allPens())
        if (id == QLatin1StringView(p.id))
            return &p;
    return nullptr;
}

double defaultBucketWidth(WidthBucket b)
{
    // Smooth and Fountain both fall to the default, so a fountain pen starts at 2.5 like the
    // smooth pens. Chalk starts at 4 and Highlighter at 5.
    switch (b) {
    case WidthBucket::Chalk:
        return 4;
    case WidthBucket::Highlighter:
        return 5;
    default:
        return 2.5;
    }
}

} // namespace brivo::board
