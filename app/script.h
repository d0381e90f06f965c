#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class CommandKind {
  Play,
  Continue,
  FocusLost,
  Settings,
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
  NewRun,  // the answer to Play's question over a saved run: text "yes" (a new run) or "no" (keep it)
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
};

// One command a line; blank lines and lines starting with '#' are ignored.
Script ParseScript(std::string_view text, const std::string& fileName);

// The script line that parses back to `c` (its line number aside).
std::string FormatCommand(const Command& c);

// The shortest text that reads back to the same value, written at `first` (at least 32 chars of
// room); returns its end.
char* WriteNumber(char* first, char* last, float v);
char* WriteNumber(char* first, char* last, double v);

}  // namespace app
