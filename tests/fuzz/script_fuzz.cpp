// The scenario script parser on outside text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/driver/script.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::Script s =
      app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  if (!s.error.empty()) {
    CheckMessages({s.error});
    if (!s.commands.empty()) __builtin_trap();
  }
  for (const app::Command& c : s.commands) {
    // What the runner will do with it must be a count it can run.
    if (c.kind == app::CommandKind::Seconds && !(c.seconds >= 0.0 && c.seconds * 60.0 < 9.2e18))
      __builtin_trap();
    if (c.kind == app::CommandKind::Frames && c.count < 0) __builtin_trap();
    // A file name read back from a written line is the same name: recordings replay.
    if ((c.kind == app::CommandKind::Screenshot || c.kind == app::CommandKind::Backdrop) &&
        app::ParseScript(app::FormatCommand(c), "again.txt").commands.at(0).text != c.text)
      __builtin_trap();
  }
  if (!s.dataDir.empty()) {
    app::Command data;
    data.kind = app::CommandKind::Data;
    data.text = s.dataDir;
    if (app::ParseScript(app::FormatCommand(data), "again.txt").dataDir != s.dataDir) __builtin_trap();
  }
  return 0;
}
