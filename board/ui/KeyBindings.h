// Binds the rows of the key table to what the board window does for them.
#pragma once

namespace brivo::board {

class BoardDocument;
class BoardWindow;
class KeyRouter;

KeyRouter* installKeyBindings(BoardWindow& window, BoardDocument& doc);

} // namespace brivo::board
