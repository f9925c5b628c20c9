// The interface theme: only the desk around light papers follows it.
#pragma once

namespace brivo::board {

enum class Theme { Light, Dark };

} // namespace brivo::board
