#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace game {

// The last runs the player played, newest first, kept in one file beside the prefs so that they
// survive a restart. Every write reads the file again (a second game may have added runs) and
// replaces it atomically; a file that cannot be read is set aside as `.corrupt`, never
// overwritten, and the history starts again empty.
class RunHistory {
 public:
  static constexpr std::size_t kMaxRuns = 20;
  static constexpr std::size_t kMaxFileBytes = 1 << 16;

  struct Run {
    std::string mode;  // "normal" for the campaign
    int stage = 0;     // the stage reached: lost in, or the last one won
    bool victory = false;
    std::string date;  // YYYY-MM-DD, UTC
  };

  // Where the history lives; empty keeps it in memory only (the bots, prefs in memory).
  void SetFile(std::filesystem::path file) { _file = std::move(file); }
  [[nodiscard]] const std::filesystem::path& File() const { return _file; }

  // Reads the file; a damaged one is set aside with a line in `log`, and true is returned then
  // (the folder changed).
  bool Load(engine::Log& log);
  // Puts `run` first, keeps the newest kMaxRuns and writes the file; false when nothing was
  // written (a failure is logged and the file left as it was).
  bool Add(Run run, engine::Log& log);
  [[nodiscard]] const std::vector<Run>& Runs() const { return _runs; }

  [[nodiscard]] static std::string ToText(const std::vector<Run>& runs);
  // False, with `why` naming the element and the member, for anything ToText does not write.
  static bool FromText(std::string_view text, std::vector<Run>& out, std::string& why);
  // Today's date in UTC, as YYYY-MM-DD.
  [[nodiscard]] static std::string Today();

 private:
  std::filesystem::path _file;
  std::vector<Run> _runs;
};

}  // namespace game
