/*
 * Folding decomposes to NFD so tone and vowel marks become separate non-spacing marks that are
 * dropped.
 */
#include "figures/problem/VietnameseFold.h"

namespace brivo::figures::problem {

QString foldVietnamese(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // "đ" and "Đ" have no decomposition, so they are mapped to "d" by hand.
        if (c == QChar(0x0111) || c == QChar(0x0110))
            out += u'd';
        else
            out += c.toLower();
    }
    return out;
}

bool hasVietnameseMarks(const QString& word)
{
    // Compared against the lower-cased word, so capitals alone do not count as marks.
    return foldVietnamese(word) != word.toLower();
}

QString toNfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace brivo::figures::problem
