#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {
class Piece;
}

namespace app {

class GameApp;
struct BotBoard;

// The parts of the dump, for readers that need only some of them (the bot, between its moves).
enum DumpPart : unsigned {
  kDumpRun = 1u << 0,    // frame, timeScale, run, ui, store, wave, video
  kDumpTiles = 1u << 1,  // tiles, upgrade, sell, synergy
  kDumpShop = 1u << 2,
  kDumpEnemies = 1u << 3,  // enemies, projectiles, effects
  kDumpLog = 1u << 4,      // log and sounds; reading them empties them
  kDumpPieces = 1u << 5,   // pieces, held
  kDumpLayout = 1u << 6,   // ui.rects: every shown widget, for the layout check
  kDumpHelp = 1u << 7,     // continue, settings, info: what the lobby and the count-down offer
  kDumpBoard = kDumpTiles | kDumpPieces,
  kDumpAll = 0xffu,
};

// The whole observable state as one line of JSON (the driver's `dump`). Reading the log and the
// sounds empties them, so each dump shows what happened since the previous one.
std::string DumpState(GameApp& game);
// The same state as a JSON value, with only the parts asked for.
nlohmann::json DumpStateJson(GameApp& game, unsigned parts = kDumpAll);

// What a bot plays by, read from the game without building JSON: exactly the values that
// BotBoard::Read(DumpStateJson(game, parts)) finds. Only the parts asked for (of kDumpRun,
// kDumpTiles, kDumpPieces and kDumpShop) are filled in; the rest of `board` is left as it was.
void DumpBotBoard(GameApp& game, unsigned parts, BotBoard& board);

// Every shown widget of the scene in drawing order (a depth-first walk), then what the advertising
// overlay draws over them: `path`, `parent` (the index of the nearest widget above it, or -1),
// the rectangle in reference pixels (`x`, `y` its centre, origin bottom-left), `hit`, `control`
// (a finger can press it), `image` {`sprite`, `color`, `alpha`} and `text` {`text`, `fontSize` (as
// drawn, at the player's text size), `color`, and in the window `inkWidth` and `inkHeight`, its
// measured size}. For `ui.rects`.
nlohmann::json DumpUiRects(GameApp& game);

// The combat fields of one piece's dump entry (`applyDamage`), to merge into that entry.
nlohmann::json DumpPieceCombat(const game::Piece* piece);

}  // namespace app
