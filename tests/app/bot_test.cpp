// The bot plays whole runs through the driver's commands: the same seed gives the same run on
// any number of threads, a recorded run replays to the same final dump, and no strategy ever
// issues a command the driver refuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/bot_board.h"
#include "app/bot/bot_session.h"
#include "app/driver/script.h"
#include "app/driver/script_runner.h"
#include "app/driver/state_dump.h"
#include "app/game_app.h"
#include "support/shipped_board.h"
#include "support/shipped_stage.h"

namespace app {

// A board as a failed comparison shows it.
void PrintTo(const BotBoard& b, std::ostream* os) {
  *os << "{frame " << b.frame << ", life " << b.life << ", stage " << b.stage << ", gold " << b.gold
      << ", playing " << b.playing << ", finish " << b.finish << ", result " << b.result << ", adOffer "
      << b.adOffer << ", countdown " << b.countdown << ", video " << b.videoLoaded << b.videoShowing
      << ", sell " << b.sellX << " " << b.sellY << ", synergies " << b.synergiesOn << ", tiles";
  for (const BotBoard::Tile& t : b.tiles)
    *os << " [" << t.play << " " << t.x << " " << t.y << " " << t.shown << t.taken << " " << t.piece << "]";
  *os << ", upgrades";
  for (const bool u : b.upgrades) *os << " " << u;
  *os << ", pieces";
  for (const BotBoard::Piece& p : b.pieces) *os << " [" << p.kind << " " << p.level << " " << p.tile << "]";
  *os << ", shop " << b.shopOpen;
  for (const BotBoard::Offer& o : b.shop) *os << " [" << o.kind << " " << o.gold << " " << o.picked << "]";
  *os << "}";
}

}  // namespace app

namespace {

const std::string kSmallCampaign = std::string(MS_TEST_FIXTURES) + "/data/bot";

app::Options BotOptions(const std::string& bot, long long runs, int jobs, std::uint64_t seed = 11) {
  app::Options o;
  o.bot = bot;
  o.headless = true;
  o.runs = runs;
  o.jobs = jobs;
  o.seed = seed;
  o.dataDir = kSmallCampaign;
  return o;
}

// A fresh headless game as --script builds it for a recorded script.
app::Options ReplayOptions(const app::Script& script) {
  app::Options o;
  o.headless = true;
  o.memoryStore = true;
  o.seed = script.seed;
  o.dataDir = script.dataDir;
  return o;
}

// Replays a recorded script in a fresh game the way --script does; returns the last dump line.
std::string Replay(const std::string& script, std::string& error) {
  const app::Script parsed = app::ParseScript(script, "recorded.txt");
  if (!parsed.error.empty()) {
    error = parsed.error;
    return {};
  }
  app::GameApp game(ReplayOptions(parsed));
  std::ostringstream out, err;
  if (!game.Init(err)) {
    error = err.str();
    return {};
  }
  app::ScriptRunner runner(game, out, err);
  if (runner.Run(parsed, "recorded.txt") != 0) error = err.str();
  std::string text = out.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const std::size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

TEST(Bot, RunsAreTheSameRunAfterRunAndOnOneOrFourThreads) {
  for (const char* bot : {"random", "greedy", "expert"}) {
    SCOPED_TRACE(bot);
    const auto one = app::PlayBotRuns(BotOptions(bot, 6, 1));
    const auto again = app::PlayBotRuns(BotOptions(bot, 6, 1));
    const auto four = app::PlayBotRuns(BotOptions(bot, 6, 4));
    ASSERT_EQ(one.size(), 6u);
    ASSERT_EQ(four.size(), 6u);
    for (std::size_t i = 0; i < one.size(); ++i) {
      EXPECT_EQ(one[i].seed, 11 + i);
      for (const auto* other : {&again[i], &four[i]}) {
        EXPECT_EQ(app::RunLine(one[i], false), app::RunLine(*other, false));
        EXPECT_EQ(one[i].script, other->script);
        EXPECT_EQ(one[i].finalDump, other->finalDump);
      }
    }
    EXPECT_EQ(app::SummaryLine(one, false), app::SummaryLine(four, false));
  }
}

TEST(Bot, EveryStrategyPlaysWholeRunsWithCommandsTheDriverAccepts) {
  for (const char* bot : {"idle", "random", "greedy", "expert"}) {
    for (const bool accept : {false, true}) {
      SCOPED_TRACE(std::string(bot) + (accept ? " accepting the video" : " declining the video"));
      app::Options o = BotOptions(bot, 4, 2, 40);
      o.acceptAd = accept;
      for (const app::BotRunResult& r : app::PlayBotRuns(o)) {
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.result == "victory" || r.result == "defeat") << r.result;
        EXPECT_GE(r.stagesCleared, 0);
        EXPECT_LE(r.stagesCleared, 3);
        EXPECT_EQ(r.result == "victory", r.stagesCleared == 3);
        // The recording reads back as a script, command for command.
        const app::Script s = app::ParseScript(r.script, "recorded.txt");
        EXPECT_EQ(s.error, "");
        EXPECT_TRUE(s.hasSeed);
        EXPECT_EQ(s.seed, r.seed);
        EXPECT_FALSE(s.dataDir.empty());
        if (std::string(bot) == "idle") {
          EXPECT_EQ(r.bought, 0);
          EXPECT_EQ(r.goldSpent, 0);
        }
        // The video is offered when the lives first run out; only accepting it uses it.
        if (r.result == "defeat") EXPECT_EQ(r.videoUsed, accept);
        const auto dump = nlohmann::json::parse(r.finalDump);
        EXPECT_EQ(dump["run"]["stage"].get<int>() - 1, r.stagesCleared);
        EXPECT_EQ(dump["run"]["life"].get<int>(), r.lifeLeft);
      }
    }
  }
}

// Tables with unusual values play: a shop item priced at -1 pays the buyer, rewards of 2147483647
// fill the purse to its top again and again. What the bot reports still adds up: its gold figures
// are wider than the purse and account for every change of it, and buys and sales are told by the
// pieces they bring and take, whatever the gold did.
TEST(Bot, ItsFiguresAddUpOnTablesWithUnusualValues) {
  for (const char* bot : {"random", "greedy", "expert"}) {
    SCOPED_TRACE(bot);
    app::Options o = BotOptions(bot, 2, 2, 7);
    o.dataDir = std::string(MS_TEST_FIXTURES) + "/data/unusual";
    for (const app::BotRunResult& r : app::PlayBotRuns(o)) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.result, "victory");
      const auto dump = nlohmann::json::parse(r.finalDump);
      // Every change of the purse from the lobby's 0 on.
      EXPECT_EQ(r.goldEarned - r.goldSpent, dump["run"]["gold"].get<long long>());
      EXPECT_GT(r.goldEarned, 2147483647LL) << "two rewards of 2147483647";
      EXPECT_EQ(r.bought - 2 * r.merged - r.sold, static_cast<int>(dump["pieces"].size()));
    }
  }
}

TEST(Bot, ARecordedRunReplaysToTheSameFinalDump) {
  for (const char* bot : {"idle", "random", "greedy", "expert"}) {
    SCOPED_TRACE(bot);
    app::Options o = BotOptions(bot, 2, 1, 7);
    o.acceptAd = true;
    for (const app::BotRunResult& r : app::PlayBotRuns(o)) {
      ASSERT_EQ(r.error, "");
      std::string error;
      const std::string replayed = Replay(r.script, error);
      EXPECT_EQ(error, "");
      EXPECT_EQ(replayed, r.finalDump);
    }
  }
}

// The bot reads the game directly, not through JSON: it must find what the dump's text shows, and
// find it too when it reads the parts one at a time.
void ExpectTheDirectLookShowsTheDump(app::GameApp& game, const std::string& where) {
  const unsigned all = app::kDumpRun | app::kDumpBoard | app::kDumpShop;
  app::BotBoard whole;
  app::DumpBotBoard(game, all, whole);
  const auto shown = nlohmann::json::parse(app::DumpStateJson(game, all).dump());
  ASSERT_EQ(whole, app::BotBoard::Read(shown)) << where;
  app::BotBoard byParts;
  for (const unsigned parts : {app::kDumpShop, app::kDumpPieces, app::kDumpTiles, app::kDumpRun})
    app::DumpBotBoard(game, parts, byParts);
  EXPECT_EQ(byParts, whole) << where;
}

// After every command of whole runs: merges and a synergy (reds), a defeat with the video watched
// (rush), and the random bot's held pieces and closed shop.
TEST(Bot, ItsDirectLookShowsWhatTheDumpShowsAfterEveryCommand) {
  const struct {
    const char* bot;
    const char* campaign;
  } cases[] = {
      {"random", "bot"}, {"greedy", "bot"}, {"greedy", "reds"}, {"greedy", "rush"}, {"expert", "reds"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bot) + " on " + c.campaign);
    app::Options o = BotOptions(c.bot, 1, 1, 5);
    o.dataDir = std::string(MS_TEST_FIXTURES) + "/data/" + c.campaign;
    o.acceptAd = true;
    for (const app::BotRunResult& r : app::PlayBotRuns(o)) {
      ASSERT_EQ(r.error, "");
      const app::Script script = app::ParseScript(r.script, "recorded.txt");
      ASSERT_EQ(script.error, "");
      app::GameApp game(ReplayOptions(script));
      std::ostringstream out, err;
      ASSERT_TRUE(game.Init(err)) << err.str();
      app::ScriptRunner runner(game, out, err);
      for (const app::Command& command : script.commands) {
        std::string error;
        ASSERT_TRUE(runner.Execute(command, error)) << app::FormatCommand(command) << ": " << error;
        ExpectTheDirectLookShowsTheDump(
            game, "after " + app::FormatCommand(command) + " at line " + std::to_string(command.line));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// The shipped game with every tile taken and a piece held by the mouse.
TEST(Bot, ItsDirectLookShowsWhatTheDumpShowsOfAFullShippedBoard) {
  auto game = testsupport::BootShippedGame("bot-look-test");
  testsupport::FillTheBoard(*game);
  ExpectTheDirectLookShowsTheDump(*game, "a full board");
  testsupport::HoldAPiece(*game);
  for (int i = 0; i < 10; ++i) testsupport::DragFrame(*game, i);
  ExpectTheDirectLookShowsTheDump(*game, "a piece held");
}

// The line's statistics are the game's own, as the dump shows them, and they add up: the lives
// lost stage by stage are the lives the run lost, over the stages it played.
TEST(Bot, ItsLineCarriesTheGamesStatisticsOfTheRun) {
  long long damage = 0;
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accepting the video" : "declining the video");
    app::Options o = BotOptions("greedy", 4, 2, 21);
    o.acceptAd = accept;
    for (const app::BotRunResult& r : app::PlayBotRuns(o)) {
      SCOPED_TRACE(r.seed);
      const auto stats = nlohmann::json::parse(r.finalDump)["stats"];
      const auto line = nlohmann::json::parse(app::RunLine(r, false));
      EXPECT_EQ(line["damageByKind"], stats["damageByKind"]);
      EXPECT_EQ(line["livesLostByStage"], stats["livesLostByStage"]);
      EXPECT_EQ(line["synergyStages"], stats["synergyStages"]);
      const int played = r.stagesCleared + (r.result == "defeat" ? 1 : 0);
      ASSERT_EQ(r.livesLostByStage.size(), static_cast<std::size_t>(played));
      int lost = 0;
      for (const int n : r.livesLostByStage) lost += n;
      EXPECT_EQ(lost, 10 + (r.videoUsed ? 5 : 0) - r.lifeLeft);
      for (const auto& [name, stages] : r.synergyStages) EXPECT_LE(stages, played) << name;
      for (const auto& [kind, dealt] : r.damageByKind) damage += dealt;
    }
  }
  EXPECT_GT(damage, 0) << "greedy's pieces deal damage";
}

TEST(Bot, RunLinesCarryEveryFigureAndTheSummaryItsMedianAndShare) {
  app::BotRunResult a;
  a.seed = 3;
  a.result = "victory";
  a.stagesCleared = 30;
  a.frames = 600;
  a.wallMs = 2.0;
  app::BotRunResult b = a;
  b.result = "defeat";
  b.stagesCleared = 10;
  app::BotRunResult c = b;
  c.stagesCleared = 12;
  const auto line = nlohmann::json::parse(app::RunLine(a, true));
  for (const char* key : {"seed", "result", "stagesCleared", "lifeLeft", "goldEarned", "goldSpent", "bought",
                          "merged", "sold", "maxSynergies", "videoUsed", "frames", "wallMs"})
    EXPECT_TRUE(line.contains(key)) << key;
  // The run's statistics come after the figures the line always had, which keep their order.
  std::vector<std::string> keys;
  const auto ordered = nlohmann::ordered_json::parse(app::RunLine(a, true));
  for (auto it = ordered.begin(); it != ordered.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"seed", "result", "stagesCleared", "lifeLeft", "goldEarned",
                                            "goldSpent", "bought", "merged", "sold", "maxSynergies",
                                            "videoUsed", "frames", "wallMs", "damageByKind",
                                            "livesLostByStage", "synergyStages"}));
  EXPECT_EQ(nlohmann::json::parse(app::RunLine(a, false))["wallMs"], 0.0);

  const auto summary = nlohmann::json::parse(app::SummaryLine({a, b, c}, true));
  EXPECT_EQ(summary["medianStagesCleared"], 12.0);
  EXPECT_EQ(summary["victoryShare"], 0.33);
  EXPECT_EQ(summary["framesPerSecond"], 300000.0);  // 1800 frames in 6 ms
  EXPECT_EQ(nlohmann::json::parse(app::SummaryLine({a, b}, true))["medianStagesCleared"], 20.0);
}

// The command line: stdout of the binary, and its exit code.
std::string RunBinary(const std::string& args, int& code) {
  const std::string command = std::string(MS_BINARY) + " " + args + " 2>/dev/null";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(BotCommandLine, PrintsTheSameLinesOnOneAndFourJobsAndItsRecordReplays) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ms-bot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string common = "--bot greedy --runs 4 --seed 21 --no-timing --data " + kSmallCampaign;
  int code = -1;
  const std::string one = RunBinary(common + " --jobs 1", code);
  EXPECT_EQ(code, 0);
  const std::string four = RunBinary(common + " --jobs 4 --record " + (dir / "run.txt").string(), code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(one, four);
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 5);  // four runs and the summary

  // Each run has its own file, named by its seed; replayed, it ends where the run ended.
  ASSERT_TRUE(fs::exists(dir / "run.22.txt"));
  const std::string replay = RunBinary(
      "--headless --prefs " + (dir / "prefs.kv").string() + " --script " + (dir / "run.22.txt").string(),
      code);
  EXPECT_EQ(code, 0);
  std::istringstream lines(one);
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  const auto run = nlohmann::json::parse(line);
  const auto dump = nlohmann::json::parse(replay);
  EXPECT_EQ(run["seed"], 22);
  EXPECT_EQ(dump["frame"], run["frames"]);
  EXPECT_EQ(dump["run"]["stage"].get<int>() - 1, run["stagesCleared"].get<int>());
  fs::remove_all(dir);

  RunBinary("--bot clever", code);
  EXPECT_EQ(code, 2);
}

// The expert's lines add the gold in hand as each count-down began; the other bots' lines stay as they were.
TEST(BotCommandLine, TheExpertsLinesTellTheGoldEachCountDownBeganWith) {
  for (const char* bot : {"expert", "greedy"}) {
    SCOPED_TRACE(bot);
    int code = -1;
    const std::string out = RunBinary(
        std::string("--bot ") + bot + " --runs 3 --seed 30 --no-timing --data " + kSmallCampaign, code);
    EXPECT_EQ(code, 0);
    std::istringstream lines(out);
    int runs = 0;
    for (std::string line; std::getline(lines, line);) {
      const auto run = nlohmann::json::parse(line);
      if (run.contains("summary")) continue;
      ++runs;
      if (std::string(bot) != "expert") {
        EXPECT_FALSE(run.contains("unspentGoldByStage")) << line;
        continue;
      }
      const int started = run["stagesCleared"].get<int>() + (run["result"] == "victory" ? 0 : 1);
      ASSERT_TRUE(run.contains("unspentGoldByStage")) << line;
      EXPECT_EQ(run["unspentGoldByStage"].size(), static_cast<std::size_t>(started)) << line;
      for (const auto& gold : run["unspentGoldByStage"]) EXPECT_GE(gold.get<int>(), 0) << line;
    }
    EXPECT_EQ(runs, 3);
  }
}

// A shell word for a path of any bytes (single quotes; a quote in it closed, escaped, reopened).
std::string ShellWord(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Whatever --record writes replays: tables in a folder whose name has spaces, quotes, a newline or
// a backslash, and runs up to the largest seed.
TEST(BotCommandLine, ItsRecordingsReplayWhateverTheFolderAndTheSeed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ms-bot-record-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string folders[] = {"two words", "quote\"d\t\"tab", "new\nline back\\slash\\"};
  for (const std::string& name : folders) {
    const fs::path data = dir / name;
    fs::create_directories(data);
    for (const auto& e : fs::directory_iterator(kSmallCampaign))
      fs::copy_file(e.path(), data / e.path().filename());
    int code = -1;
    const std::string lines =
        RunBinary("--bot idle --runs 2 --seed 9223372036854775806 --no-timing --data " +
                      ShellWord(data.string()) + " --record " + (dir / "run.txt").string(),
                  code);
    EXPECT_EQ(code, 0) << name;
    std::istringstream runs(lines);
    for (const char* seed : {"9223372036854775806", "9223372036854775807"}) {
      std::string line;
      std::getline(runs, line);
      const auto run = nlohmann::json::parse(line);
      EXPECT_EQ(run["seed"].get<std::uint64_t>(), std::stoull(seed));
      const fs::path recorded = dir / ("run." + std::string(seed) + ".txt");
      const std::string replay = RunBinary(
          "--headless --prefs " + (dir / "prefs.kv").string() + " --script " + recorded.string(), code);
      EXPECT_EQ(code, 0) << name << " seed " << seed;
      const auto dump = nlohmann::json::parse(replay.empty() ? "null" : replay);
      EXPECT_FALSE(dump.is_null()) << name << " seed " << seed;
      if (dump.is_null()) continue;
      EXPECT_EQ(dump["frame"], run["frames"]) << name;
      EXPECT_EQ(dump["run"]["stage"].get<int>() - 1, run["stagesCleared"].get<int>()) << name;
    }
    fs::remove_all(data);
  }
  fs::remove_all(dir);
  int code = -1;
  RunBinary("--bot idle --runs 2 --seed 9223372036854775807", code);
  EXPECT_EQ(code, 2);
}

// The first `count` lines the binary prints for `args`, and its peak resident memory in kB then;
// the process is stopped there, however long it would have gone on.
struct FirstLines {
  std::vector<std::string> lines;
  long peakKb = -1;
};

FirstLines ReadFirstLines(const std::vector<std::string>& args, std::size_t count) {
  FirstLines r;
  int out[2];
  if (::pipe(out) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> argv{const_cast<char*>(MS_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(MS_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  FILE* in = ::fdopen(out[0], "r");
  char line[4096];
  while (r.lines.size() < count && std::fgets(line, sizeof line, in)) r.lines.emplace_back(line);
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string l; std::getline(status, l);)
    if (l.rfind("VmHWM:", 0) == 0) r.peakKb = std::stol(l.substr(6));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  std::fclose(in);
  return r;
}

// However many runs are asked for, the lines stream out in seed order from the first run on and
// memory stays small: no run's result is held longer than the few runs ahead of the one printed.
TEST(BotCommandLine, StreamsItsLinesInSmallMemoryHoweverManyRuns) {
  struct Case {
    const char* runs;
    const char* jobs;
  };
  const Case cases[] = {{"1000000000000", "1"}, {"1000000000000", "4"}, {"9223372036854775807", "3"}};
  for (const Case& c : cases) {
    const FirstLines got = ReadFirstLines(
        {"--bot", "idle", "--runs", c.runs, "--jobs", c.jobs, "--no-timing", "--data", kSmallCampaign}, 12);
    ASSERT_EQ(got.lines.size(), 12u) << c.runs << " runs on " << c.jobs;
    for (std::size_t k = 0; k < got.lines.size(); ++k)
      EXPECT_EQ(nlohmann::json::parse(got.lines[k])["seed"], k + 1) << got.lines[k];
    EXPECT_GT(got.peakKb, 0);
    EXPECT_LT(got.peakKb, 1024 * 1024) << c.runs << " runs on " << c.jobs;
  }
}

// The ring the runs wait in is smaller than the runs here: lines and summary are those of one thread.
TEST(BotCommandLine, PrintsTheSameLinesWhenTheRunsOutnumberTheThreadsManyTimes) {
  const std::string common = "--bot random --runs 13 --seed 5 --no-timing --data " + kSmallCampaign;
  int code = -1;
  const std::string one = RunBinary(common + " --jobs 1", code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 14);
  for (const char* jobs : {"2", "5"}) {
    EXPECT_EQ(RunBinary(common + " --jobs " + jobs, code), one) << jobs;
    EXPECT_EQ(code, 0);
  }
}

}  // namespace
