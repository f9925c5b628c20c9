// A quick pass over the start of a JSON array that finds a place to cut it in two between
// elements, without reading any value. The parser reads the two parts of a long array on
// two threads; the scan trusts nothing, and both parts are then read strictly.
#pragma once

namespace brivo {

// `open` points at '['. The first comma between elements of this array at or after `middle`,
// or null when the array (or the text) ends first.
const char* findArrayCut(const char* open, const char* middle, const char* end);

} // namespace brivo
