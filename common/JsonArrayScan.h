// A quick pass over a JSON array's text that finds where it ends and where it can be cut in
// two between elements, without reading any value. The parser reads the halves of a big
// array on two threads; the scan trusts nothing, and the halves are read strictly.
#pragma once

#include <optional>

namespace brivo {

struct ArrayHalves {
    const char* cut;     // the comma between the halves, at the outer level of the array
    const char* close;   // the array's closing bracket
};

// `open` points at '['. nullopt when the text ends first or the array has fewer than two
// elements; the cut is the first outer comma at or after the middle of the array.
std::optional<ArrayHalves> findArrayHalves(const char* open, const char* end);

} // namespace brivo
