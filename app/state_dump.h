#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {
class Piece;
}

namespace app {

class GameApp;

// The whole observable state as one line of JSON (the driver's `dump`). Reading the log and the
// sounds empties them, so each dump shows what happened since the previous one.
std::string DumpState(GameApp& game);

// The combat fields of one piece's dump entry (`applyDamage`), to merge into that entry.
nlohmann::json DumpPieceCombat(const game::Piece* piece);

}  // namespace app
