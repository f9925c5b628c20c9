#include "common/JsonArrayScan.h"

#include <array>

namespace brivo {
namespace {

// The bytes the scan stops at; everything else is passed over in a tight loop.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {'"', '[', ']', '{', '}', ','})
        t[c] = true;
    return t;
}();

constexpr std::array<bool, 256> kStringStops = [] {
    std::array<bool, 256> t{};
    t['"'] = true;
    t['\\'] = true;
    return t;
}();

} // namespace

const char* findArrayCut(const char* open, const char* middle, const char* end)
{
    int depth = 0;
    for (const char* p = open; p < end; ++p) {
        while (p < end && !kStops[static_cast<unsigned char>(*p)])
            ++p;
        if (p == end)
            return nullptr;
        switch (*p) {
        case '"':
            // Past the string; a backslash always escapes the byte after it.
            for (++p; p < end; ++p) {
                while (p < end && !kStringStops[static_cast<unsigned char>(*p)])
                    ++p;
                if (p == end || *p == '"')
                    break;
                ++p;
            }
            if (p >= end)
                return nullptr;
            break;
        case '[':
        case '{':
            ++depth;
            break;
        case ']':
        case '}':
            if (--depth == 0)
                return nullptr; // the array ends before the middle
            break;
        default: // ','
            if (depth == 1 && p >= middle)
                return p;
            break;
        }
    }
    return nullptr;
}

} // namespace brivo
