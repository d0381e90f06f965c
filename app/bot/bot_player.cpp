/*
 * Plays one game from start to result by sending driver commands and reading the board back after
 * them. Play builds the game, loads the tables, then loops: it ends on a result or the frame cap,
 * answers the video offer, hands each new count-down to the strategy, or waits. Do is the path the
 * run's commands take; it updates the totals by comparing the board before and after, records the
 * command and marks the cached board stale. Finish gathers the statistics and writes the replay
 * script.
 */
#include "app/bot/bot_player.h"

#include <chrono>
#include <cmath>

#include "app/bot/bot_strategy.h"
#include "app/driver/script_runner.h"
#include "app/driver/state_dump.h"
#include "app/game_app.h"
#include "engine/resources/resources.h"
#include "game/data/game_data_loader.h"
#include "game/data/run_mode.h"
#include "game/flow/play_info_manager.h"
#include "game/synergy/synergy_manager.h"

namespace app {

namespace {

Command Make(CommandKind kind, long long count = 0) {
  Command c;
  c.kind = kind;
  c.count = count;
  return c;
}

Command At(CommandKind kind, double x, double y) {
  Command c;
  c.kind = kind;
  c.x = static_cast<float>(x);
  c.y = static_cast<float>(y);
  return c;
}

}  // namespace

// Multiplying by an odd constant modulo 2^64 keeps different seeds different, and the added term
// keeps seed 0 from giving a zero state.
BotPlayer::BotPlayer(const Options& options, std::unique_ptr<BotStrategy> strategy)
    : _options(options),
      _strategy(std::move(strategy)),
      _rng(options.seed * 0x9E3779B97F4A7C15ull + 0x5EEDull) {
  _result.seed = options.seed;
}

// Defined here, where the types only forward-declared in the header are complete, as unique_ptr
// needs to delete them.
BotPlayer::~BotPlayer() = default;

const BotBoard& BotPlayer::Look(unsigned parts) {
  // Reads only what is not yet fresh: with the run already read, a request for run and pieces
  // dumps just the pieces.
  if (const unsigned missing = parts & ~_fresh) {
    DumpBotBoard(*_game, missing, _board);
    _fresh |= missing;
  }
  return _board;
}

const BotBoard& BotPlayer::View() {
  // What the strategies play by: the enemies, shots and effects are left out, and the log and the
  // sounds stay for the final dump.
  return Look(kDumpRun | kDumpBoard | kDumpShop);
}

const BotBoard& BotPlayer::RunView() {
  return Look(kDumpRun);
}

bool BotPlayer::Do(const Command& c) {
  if (Stopped()) return false;
  const bool boardMove = c.kind == CommandKind::Release || c.kind == CommandKind::Ticket;
  const bool buy = c.kind == CommandKind::Buy;
  const BotBoard& before = Look(kDumpRun | (boardMove || buy ? kDumpPieces : 0u));
  // Copied out because `before` refers to `_board`, which the look after the command overwrites.
  const int goldBefore = before.gold;
  const int lifeBefore = before.life;
  const std::size_t piecesBefore = boardMove || buy ? before.pieces.size() : 0;

  std::string error;
  if (!_runner->Execute(c, error)) {
    // Setting the error makes Stopped() true, so later commands return false without reaching the
    // runner.
    _result.error = "\"" + FormatCommand(c) + "\": " + error;
    return false;
  }
  // Adjacent waits merge into one entry, so two waits of 30 frames are recorded as a single one of
  // 60.
  if (c.kind == CommandKind::Frames && !_played.empty() && _played.back().kind == CommandKind::Frames) {
    _played.back().count += c.count;
  } else {
    _played.push_back(c);
  }
  // The command may have changed anything, so the next look must read its parts again.
  _fresh = 0;

  const bool piecesChange = boardMove || buy;
  const BotBoard& after = Look(kDumpRun | (piecesChange ? kDumpBoard : 0u));
  const int gold = after.gold;
  // Widened before subtracting, so that the difference of two extreme int values cannot overflow.
  const long long change = static_cast<long long>(gold) - goldBefore;
  if (change > 0) _result.goldEarned += change;
  if (change < 0) _result.goldSpent -= change;
  // The video counts as used only if finishing it raised the life.
  if (c.kind == CommandKind::AdFinish && after.life > lifeBefore) _result.videoUsed = true;
  if (piecesChange) {
    const std::size_t pieces = after.pieces.size();
    // Told by the piece it brought, not by the gold: a table may price a kind at 0 or less.
    if (buy && pieces > piecesBefore) ++_result.bought;
    // A merge shows as two pieces fewer, say 7 before and 5 after. Adding on the left avoids
    // unsigned wrap-around when few pieces are left.
    if (boardMove && pieces + 2 == piecesBefore) ++_result.merged;
    // A sale is the one release that takes a single piece away; a full purse gains nothing by it.
    if (c.kind == CommandKind::Release && pieces + 1 == piecesBefore) ++_result.sold;
    _result.maxSynergies = std::max(_result.maxSynergies, after.synergiesOn);
  }
  return true;
}

const game::PieceData* BotPlayer::PieceKind(const std::string& idx) const {
  const auto at = _pieceKindByIdx.find(idx);
  return at == _pieceKindByIdx.end() ? nullptr : at->second;
}

void BotPlayer::NoteUnspentGold() {
  _result.unspentGoldByStage.push_back(RunView().gold);
}

bool BotPlayer::Wait(long long frames) {
  // Zero or fewer frames succeed without issuing a command, even on a stopped run.
  return frames <= 0 || Do(Make(CommandKind::Frames, frames));
}

bool BotPlayer::Press(CommandKind kind) {
  return Do(Make(kind));
}

bool BotPlayer::Buy(int ticket) {
  return Do(Make(CommandKind::Buy, ticket));
}

bool BotPlayer::Ticket(int ticket) {
  return Do(Make(CommandKind::Ticket, ticket));
}

bool BotPlayer::Drag(double x0, double y0, double x1, double y1) {
  // Stops at the first refused step. Only the release is compared for merges and sales, since Do
  // does not treat Press and Move as board moves.
  return Do(At(CommandKind::Press, x0, y0)) && Do(At(CommandKind::Move, x1, y1)) &&
         Do(At(CommandKind::Release, x1, y1));
}

bool BotPlayer::Move(const BotBoard& b, int piece, int tile) {
  // The piece must stand on a tile, as its index is used unchecked; TileOf() tells. `b` may be the
  // player's own cached board: Drag receives the coordinates by value, so re-reading the board
  // between its commands does not disturb them.
  const BotBoard::Tile& from =
      b.tiles[static_cast<std::size_t>(b.pieces[static_cast<std::size_t>(piece)].tile)];
  const BotBoard::Tile& to = b.tiles[static_cast<std::size_t>(tile)];
  return Drag(from.x, from.y, to.x, to.y);
}

bool BotPlayer::Sell(const BotBoard& b, int piece) {
  const BotBoard::Tile& t = b.tiles[static_cast<std::size_t>(b.pieces[static_cast<std::size_t>(piece)].tile)];
  return Drag(t.x, t.y, b.sellX, b.sellY);
}

bool BotPlayer::Ended(const BotBoard& view) {
  if (!view.result) return false;
  _ended = true;
  _result.result = view.finish ? "defeat" : "victory";
  return true;
}

void BotPlayer::HandleOffer() {
  if (!_options.acceptAd) {
    Press(CommandKind::AdDecline);
    return;
  }
  // The video may still be loading: ask again a little later, a few times, then give up on it.
  for (int attempt = 0; attempt < 10 && !Stopped(); ++attempt) {
    // Accepting is not enough: the video must also be showing before it is finished. Otherwise the
    // loop waits and tries again, up to 10 times 30 = 300 frames in all.
    if (RunView().videoLoaded && Press(CommandKind::AdAccept) && RunView().videoShowing) {
      Press(CommandKind::AdFinish);
      return;
    }
    Wait(kStageWait);
  }
  Press(CommandKind::AdDecline);
}

BotRunResult BotPlayer::Play() {
  const auto start = std::chrono::steady_clock::now();
  Options o = _options;
  o.headless = true;
  // Runs must not touch the player's best result, nor each other's.
  o.memoryStore = true;
  // The strategy drives this game, so a script or frame limit from the command line must not carry
  // over.
  o.script.clear();
  o.frames.reset();
  _game = std::make_unique<GameApp>(o);
  // A failed start returns before Finish, leaving the script empty and the frame count at 0, which
  // RunBotSession uses to pick the exit code.
  if (!_game->Init(_errors)) {
    _result.error = _errors.str();
    _result.result = "unfinished";
    return _result;
  }
  _runner = std::make_unique<ScriptRunner>(*_game, _sink, _errors);
  {
    std::vector<game::EnemyData> enemies;
    std::vector<game::PickerItemData> items;
    std::vector<game::StageEnemyData> stages;
    game::GameDataLoader loader(enemies, _pieceKinds, items, stages);
    const engine::Resources& resources = _game->GetResources();
    loader.Load([&resources](std::string_view name) { return resources.LoadText(name); });
    // The first record of a key wins, as the game's own lookups do.
    for (const game::PieceData& p : _pieceKinds) _pieceKindByIdx.emplace(p.PieceIdx, &p);
  }
  // Needs the scene's managers, hence after Init.
  _field.Read();

  Press(CommandKind::Play);
  _strategy->RunStarted(*this);
  int lastCountDown = 0;
  while (!Stopped()) {
    // `v` refers to the cached board, which each command refreshes; the branches that act
    // therefore go back to the top to judge the state anew.
    const BotBoard& v = RunView();
    if (Ended(v)) break;
    // Checked between actions, so a run may end slightly past the cap; its result is still empty
    // then and Finish marks it unfinished.
    if (v.frame >= kMaxFrames) break;
    if (v.adOffer) {
      HandleOffer();
      continue;
    }
    // Remembering the stage calls the strategy once per count-down, even if it returns while that
    // count-down is still running.
    if (!v.playing && v.countdown && v.stage != lastCountDown) {
      lastCountDown = v.stage;
      _strategy->CountDown(*this);
      continue;
    }
    // Outside a stage the steps are shorter, so a count-down is noticed within about 10 frames.
    Wait(v.playing ? kStageWait : 10);
  }
  Finish();
  _result.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return _result;
}

void BotPlayer::Finish() {
  const BotBoard& v = RunView();
  if (_result.result.empty()) _result.result = "unfinished";
  _result.stagesCleared = v.stage - 1;
  _result.lifeLeft = v.life;
  _result.frames = v.frame;
  if (const game::PlayInfoManager* info = game::PlayInfoManager::_instance) {
    const game::RunStats& stats = info->Stats();
    for (const game::RunStats::Kind& k : stats.Kinds())
      if (k.damage > 0.0) _result.damageByKind.emplace_back(k.kind, std::llround(k.damage));
    // Copies only the stages played, leaving out the unused tail of the statistics.
    _result.livesLostByStage.assign(
        stats.LivesLostByStage().begin(),
        stats.LivesLostByStage().begin() + static_cast<std::ptrdiff_t>(stats.StagesPlayed()));
    for (int i = 0; i < game::RunStats::kSynergyCount; ++i)
      if (const int n = stats.SynergyStages()[static_cast<std::size_t>(i)]; n > 0)
        _result.synergyStages.emplace_back(game::SynergyManager::NameAt(i), n);
  }
  // After an error there is neither a final dump nor a replay script.
  if (!_result.error.empty()) return;

  std::string error;
  const Command dump = Make(CommandKind::Dump);
  // Goes straight to the runner because Do refuses commands once the run has ended, and is
  // therefore recorded by hand.
  _runner->Execute(dump, error);
  _played.push_back(dump);
  std::string out = _sink.str();
  if (!out.empty() && out.back() == '\n') out.pop_back();
  // Keeps the last line of the sink: "a\nb\n" loses its final newline above and gives "b" here.
  // Without that step the result would be empty.
  _result.finalDump = out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);

  std::string script = "# A run of the bot \"" + _options.bot + "\" from seed " +
                       std::to_string(_options.seed) +
                       "; replay it with merge-suits --headless --script FILE\n";
  // A Daily names its day, so that the replay plays the same one on any later day.
  const std::string date =
      _options.mode == "daily" && _options.date.empty() ? game::TodayUtc() : _options.date;
  script += RecordHeader(_options.seed, _options.dataDir, _options.mode, _options.mode.empty() ? "" : date);
  for (const Command& c : _played) script += FormatCommand(c) + "\n";
  _result.script = std::move(script);
}

}  // namespace app
