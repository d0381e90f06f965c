#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/bot/bot_board.h"
#include "app/bot/bot_field.h"
#include "app/driver/script.h"
#include "app/options.h"
#include "engine/core/random.h"
#include "game/data/piece_data.h"

namespace app {

class GameApp;
class ScriptRunner;
class BotStrategy;

// What one bot run did, as its JSON line reports it.
struct BotRunResult {
  std::uint64_t seed = 0;
  std::string result;  // "victory", "defeat", or "unfinished" when the run hit the frame cap
  int stagesCleared = 0;
  int lifeLeft = 0;
  // Rewards and sales; the 5 gold a run starts with not counted. Wider than the purse, which a
  // table's rewards may fill many times over.
  long long goldEarned = 0;
  long long goldSpent = 0;  // purchases and refreshes
  int bought = 0;
  int merged = 0;
  int sold = 0;
  int maxSynergies = 0;  // the most synergies on at once
  bool videoUsed = false;
  // What the game's own statistics of the run say: the damage of each piece kind that dealt any
  // (by kind), the lives lost in each stage played, and the stages each synergy was on for.
  std::vector<std::pair<std::string, long long>> damageByKind;
  std::vector<int> livesLostByStage;
  std::vector<std::pair<std::string, int>> synergyStages;
  long long frames = 0;
  double wallMs = 0.0;
  // The gold in hand as each count-down began (what earlier stages left unspent and the reward),
  // for the strategies that note it.
  std::vector<int> unspentGoldByStage;
  std::string error;      // a command the driver refused; empty in a sound run
  std::string script;     // the run as a driver script, header included
  std::string finalDump;  // the dump after the last command
};

// Plays one whole run: builds its own game, and acts only through the driver's commands, seeing
// only what `dump` shows. Every command is recorded, so the run can be written out and replayed.
class BotPlayer {
 public:
  // `options` carries the seed, the tables and the answer to the video offer.
  BotPlayer(const Options& options, std::unique_ptr<BotStrategy> strategy);
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  BotRunResult Play();

  // For the strategies. Each runs one driver command; false when the driver refused it (the run
  // then stops) or the run has ended.
  bool Do(const Command& c);
  bool Wait(long long frames);
  bool Press(CommandKind kind);  // a command without arguments: skip, speed, refresh, ...
  bool Buy(int ticket);
  bool Ticket(int ticket);
  // Presses at (x0, y0), moves to (x1, y1) and releases there: one frame each.
  bool Drag(double x0, double y0, double x1, double y1);
  // Drags the `piece`th piece of `b` onto its `tile`th tile, or onto the sell area.
  bool Move(const BotBoard& b, int piece, int tile);
  bool Sell(const BotBoard& b, int piece);

  // The state as `dump` shows it (the run, the board and the shop; the enemies and the log left
  // out), read fresh after a command. The board stays valid until the next command.
  const BotBoard& View();
  // Only the run, the screens and the video are fresh in it; the rest may be from an earlier look.
  const BotBoard& RunView();
  [[nodiscard]] engine::Random& Rng() { return _rng; }
  // A piece kind as its sprite shows it (shape, colour, level), from the piece table the player
  // can read; nullptr for an unknown kind.
  [[nodiscard]] const game::PieceData* PieceKind(const std::string& idx) const;
  // The road and the pieces' ranges and damage, as a player who knows the game sees them.
  [[nodiscard]] const BotField& Field() const { return _field; }
  // Notes the gold in hand as a count-down begins.
  void NoteUnspentGold();
  [[nodiscard]] bool Stopped() const { return !_result.error.empty() || _ended; }

  // The frame cap of a run: two hours of play.
  static constexpr long long kMaxFrames = 60LL * 60 * 120;
  // Frames waited between two looks at the state while a stage runs.
  static constexpr long long kStageWait = 30;
  // What a refresh of the shop costs.
  static constexpr int kRefreshGold = 2;

 private:
  // The board with at least `parts` (of the dump's parts) read since the last command.
  const BotBoard& Look(unsigned parts);
  void HandleOffer();
  [[nodiscard]] bool Ended(const BotBoard& run);
  void Finish();

  Options _options;
  std::unique_ptr<BotStrategy> _strategy;
  std::unique_ptr<GameApp> _game;
  std::ostringstream _sink;  // where `dump` commands of the runner would write
  std::ostringstream _errors;
  std::unique_ptr<ScriptRunner> _runner;
  engine::Random _rng;
  std::vector<Command> _played;
  std::vector<game::PieceData> _pieceKinds;
  std::unordered_map<std::string, const game::PieceData*> _pieceKindByIdx;
  BotBoard _board;
  BotField _field;
  unsigned _fresh = 0;  // the dump's parts read into `_board` since the last command
  bool _ended = false;
  BotRunResult _result;
};

}  // namespace app
