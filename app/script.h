#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class CommandKind {
  Play,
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
  Backdrop,
};

struct Command {
  CommandKind kind = CommandKind::Dump;
  int line = 0;
  long long count = 0;   // frames, ticket or shop index
  double seconds = 0.0;  // seconds
  float x = 0.0f;
  float y = 0.0f;
  std::string text;  // touch phase, screenshot file
};

struct Script {
  std::vector<Command> commands;
  std::string error;  // "FILE:LINE: what"; empty when the script was understood
};

// One command a line; blank lines and lines starting with '#' are ignored.
Script ParseScript(std::string_view text, const std::string& fileName);

}  // namespace app
