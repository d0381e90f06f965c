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

// Every shown widget of the scene in drawing order (a depth-first walk), then what the advertising
// overlay draws over them: `path`, `parent` (the index of the nearest widget above it, or -1),
// the rectangle in reference pixels (`x`, `y` its centre, origin bottom-left), `hit`, `control`
// (a finger can press it), `image` {`sprite`, `color`, `alpha`} and `text` {`text`, `fontSize`,
// `color`, and in the window `inkWidth` and `inkHeight`, its measured size}. For `ui.rects`.
nlohmann::json DumpUiRects(GameApp& game);

// The combat fields of one piece's dump entry (`applyDamage`), to merge into that entry.
nlohmann::json DumpPieceCombat(const game::Piece* piece);

}  // namespace app
