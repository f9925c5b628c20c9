#include "common/JsonArrayScan.h"

namespace brivo {

std::optional<ArrayHalves> findArrayHalves(const char* open, const char* end)
{
    // The middle is only known once the close is: outer commas are sampled about every
    // 1/64 of the text on the way, and the first sample past the middle is the cut.
    constexpr int kSamples = 64;
    const char* cuts[kSamples];
    int cutCount = 0;
    const char* lastCut = nullptr;
    const char* nextSample = open;
    int depth = 0;
    for (const char* p = open; p < end; ++p) {
        switch (*p) {
        case '"':
            // Skip the string; a backslash always escapes the byte after it.
            for (++p; p < end && *p != '"'; ++p)
                if (*p == '\\')
                    ++p;
            if (p >= end)
                return std::nullopt;
            break;
        case '[':
        case '{':
            ++depth;
            break;
        case ']':
        case '}':
            if (--depth == 0) {
                if (!lastCut || *p != ']')
                    return std::nullopt;
                const char* middle = open + (p - open) / 2;
                const char* cut = lastCut;
                for (int i = 0; i < cutCount; ++i)
                    if (cuts[i] >= middle) {
                        cut = cuts[i];
                        break;
                    }
                return ArrayHalves{cut, p};
            }
            break;
        case ',':
            if (depth == 1) {
                lastCut = p;
                if (p >= nextSample && cutCount < kSamples) {
                    cuts[cutCount++] = p;
                    nextSample = p + (end - open) / kSamples;
                }
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace brivo
