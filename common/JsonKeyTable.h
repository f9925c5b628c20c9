// Object keys read by the JSON parser, shared: every "x" of a notebook's stroke points is the
// same QString, so a big file costs one key string per distinct key, not one per member.
#pragma once

#include <QString>

#include <array>
#include <string_view>
#include <unordered_map>

namespace brivo {

class JsonKeyTable {
public:
    // The key for `bytes`, which must be plain ASCII. The table keeps views of the bytes it
    // was given, so they must outlive it (the parser's input text does). `added`, when given,
    // tells whether the key took a new string.
    QString intern(std::string_view bytes, bool* added = nullptr);

private:
    static constexpr size_t kMaxInternedLength = 32; // longer keys are rare and not shared

    std::array<QString, 128> m_oneByte; // "x", "y", "p" … by their byte
    std::unordered_map<std::string_view, QString> m_keys;
};

} // namespace brivo
