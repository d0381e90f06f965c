#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class CommandKind {
  Play,
  Continue,
  FocusLost,
  Settings,
  // The lobby's panel of the last run (`close`) and the run history (`open`, `close`).
  Stats,
  History,
  FocusGained,
  Skip,
  Speed,
  Pause,
  Frames,
  Seconds,
  Press,
  Move,
  Release,
  Touch,
  Buy,
  BuyLeave,
  OpenShop,
  Refresh,
  CloseShop,
  Ticket,
  AdAccept,
  AdDecline,
  AdFinish,
  AdClose,
  Dump,
  Screenshot,
  FrameTime,  // one frame of a given real time, as the window's loop plays it
  // A pointer change queued for the next frame without playing one, as the window reports it:
  // the mouse button or finger is in `count`.
  InputPress,
  InputMove,
  InputRelease,
  InputTouch,
  InputFocus,  // the app leaving (text "lost") or coming back ("gained"), no frame played
  Seed,        // header: the seed the run was played with
  Data,        // header: the folder of the tables it was played with
  Backdrop,
  Guide,   // the first-run guide's controls: text "start", "next" or "skip"
  NewRun,  // the answer to Play's question over a saved run: text "yes" (a new run) or "no" (keep it)
  // The lobby's mode control for text "normal", "hard", "endless" or "daily"; in the header, the
  // mode chosen when the game starts (no frame played).
  Mode,
  Date,  // header: the day a Daily plays, YYYY-MM-DD
};

struct Command {
  CommandKind kind = CommandKind::Dump;
  int line = 0;
  long long count = 0;   // frames, ticket or shop index, button or finger
  double seconds = 0.0;  // seconds; the frame time of frame-time
  float x = 0.0f;
  float y = 0.0f;
  std::string text;  // touch phase, screenshot file, data folder
};

struct Script {
  std::vector<Command> commands;
  std::string error;  // "FILE:LINE: what"; empty when the script was understood
  // From the header lines `seed S` and `data DIR`, which may only come before the first command.
  bool hasSeed = false;
  unsigned long long seed = 0;
  std::string dataDir;
  // The header line `guide`: the run began with the guide of a first start.
  bool guide = false;
  // From the header lines `mode NAME` and `date YYYY-MM-DD`; empty when absent.
  std::string mode;
  std::string date;
  // From `settings language CODE` before the first command: the run began in that language.
  std::string language;
};

// The largest seed a script's header (and --seed) takes.
inline constexpr std::uint64_t kMaxSeed = 9223372036854775807u;

// One command a line; blank lines and lines starting with '#' are ignored. A word in double quotes
// may hold spaces and the escapes \\, \" and \xHH.
Script ParseScript(std::string_view text, const std::string& fileName);

// The script line that parses back to `c` (its line number aside).
std::string FormatCommand(const Command& c);
// A word that parses back to `text` whatever it holds: itself, or in double quotes with escapes
// when it holds spaces, control characters or begins with a quote.
std::string ScriptWord(std::string_view text);
// The header lines of a recorded run: `seed S`, `data DIR` (made absolute) when the tables came
// from a folder, `mode NAME` and `date D` when given. They parse back to the same values.
// With `guide`, a `guide` line: the run began with the guide of a first start. With a `language`
// other than "en", `settings language CODE`: the run began in that language.
std::string RecordHeader(std::uint64_t seed, const std::string& dataDir, const std::string& mode = {},
                         const std::string& date = {}, bool guide = false, const std::string& language = {});

// The shortest text that reads back to the same value, written at `first` (at least 32 chars of
// room); returns its end.
char* WriteNumber(char* first, char* last, float v);
char* WriteNumber(char* first, char* last, double v);

}  // namespace app
