// Splits typed text ("√2÷2", "sqrt(2)/2", "2x^2-3x-5=0", "1⌟2+sin(30)") into the calculator's
// key tokens, so that scripts and the command line can use the engine without a keypad.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace brivo::mathtools {

// nullopt when the text holds a character or word that no key types.
std::optional<QStringList> tokenizeCalcText(const QString& text);

} // namespace brivo::mathtools
