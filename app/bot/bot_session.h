#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/bot/bot_player.h"
#include "app/options.h"

namespace app {

// Plays options.runs runs of options.bot from seeds options.seed, options.seed + 1, ... on
// options.jobs threads; each run owns its whole game, so the results do not depend on the threads.
// All results are kept: for a few runs (RunBotSession streams any number).
std::vector<BotRunResult> PlayBotRuns(const Options& options);

// One run's JSON line; with `timing` false its wall time is printed as 0.
std::string RunLine(const BotRunResult& r, bool timing);
// The summary over the runs, as BotSummary makes it.
std::string SummaryLine(const std::vector<BotRunResult>& runs, bool timing);

// --bot: plays the runs, prints a line per run as soon as it and those before it are done, then
// the summary, and writes --record files; its memory does not grow with the runs. Returns
// the exit code: 0, 1 when a run could not start or a file could not be written, 2 when the
// driver refused a command of the bot.
int RunBotSession(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
