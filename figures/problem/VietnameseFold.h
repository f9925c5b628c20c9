// Diacritic-insensitive forms of Vietnamese text, used for vocabulary lookups and for reading
// words typed without accents.
#pragma once

#include <QString>

namespace brivo::figures::problem {

/// Lower case, no tone or vowel marks, "đ" read as "d": "Đường" → "duong".
QString foldVietnamese(const QString& text);

/// True when the word carries any Vietnamese mark (including "đ").
bool hasVietnameseMarks(const QString& word);

/// NFC, the one form every pattern of the engine is written in.
QString toNfc(const QString& text);

} // namespace brivo::figures::problem
