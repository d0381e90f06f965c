/*
 * Turns a list of runs into versioned JSON text and back, and keeps that list in step with a file
 * on disk. Adding a run loads the file first, puts the new run in front, trims the list and
 * replaces the file. Parsing is strict: one bad element rejects the whole text, and loading then
 * empties the list and tries to move the file aside, logging the reason.
 */
#include "game/flow/run_history.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"

namespace game {

namespace {

using nlohmann::json;

// Checks the shape, not the calendar: "2024-99-99" passes, while "2024-1-05" has nine characters
// and fails.
bool DateLike(const std::string& d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (std::size_t i = 0; i < d.size(); ++i)
    if (i != 4 && i != 7 && (d[i] < '0' || d[i] > '9')) return false;
  return true;
}

}  // namespace

std::string RunHistory::ToText(const std::vector<Run>& runs) {
  json list = json::array();
  for (const Run& r : runs)
    list.push_back({{"mode", r.mode}, {"stage", r.stage}, {"victory", r.victory}, {"date", r.date}});
  return json{{"version", 1}, {"runs", list}}.dump(2) + "\n";
}

bool RunHistory::FromText(std::string_view text, std::vector<Run>& out, std::string& why) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    why = std::string("not JSON: ") + e.what();
    return false;
  }
  // The object test comes first because indexing an array by a string key throws, and this line is
  // outside the try block.
  if (!j.is_object() || !j.contains("version") || j["version"] != 1) {
    why = "\"version\" is not 1";
    return false;
  }
  const auto list = j.find("runs");
  if (list == j.end() || !list->is_array()) {
    why = "\"runs\" is not an array";
    return false;
  }
  std::vector<Run> runs;
  // Elements after the first kMaxRuns are neither checked nor kept; with the newest first, those
  // are the oldest.
  for (std::size_t i = 0; i < list->size() && runs.size() < kMaxRuns; ++i) {
    const json& r = (*list)[i];
    const std::string at = "runs[" + std::to_string(i) + "]";
    if (!r.is_object()) {
      why = at + " is not an object";
      return false;
    }
    Run run;
    const auto mode = r.find("mode");
    const auto stage = r.find("stage");
    const auto victory = r.find("victory");
    const auto date = r.find("date");
    if (mode == r.end() || !mode->is_string() || mode->get<std::string>().empty() ||
        mode->get<std::string>().size() > 32) {
      why = at + ".mode is not a short text";
      return false;
    }
    // The upper bound lets the value fit the cast to int below.
    if (stage == r.end() || !stage->is_number_integer() || stage->get<long long>() < 0 ||
        stage->get<long long>() > 1000000000LL) {
      why = at + ".stage is not a whole number from 0";
      return false;
    }
    if (victory == r.end() || !victory->is_boolean()) {
      why = at + ".victory is not true or false";
      return false;
    }
    if (date == r.end() || !date->is_string() || !DateLike(date->get<std::string>())) {
      why = at + ".date is not a date YYYY-MM-DD";
      return false;
    }
    run.mode = mode->get<std::string>();
    run.stage = static_cast<int>(stage->get<long long>());
    run.victory = victory->get<bool>();
    run.date = date->get<std::string>();
    runs.push_back(std::move(run));
  }
  // `out` changes on success alone, so a rejected text leaves the caller's list as it was.
  out = std::move(runs);
  return true;
}

bool RunHistory::Load(engine::Log& log) {
  if (_file.empty()) return false;
  std::string error;
  const std::optional<std::string> text = engine::ReadSmallFile(_file, kMaxFileBytes, error);
  if (!text && error.empty()) {
    _runs.clear();  // no history yet
    return false;
  }
  // Holds the read error, if there was one; otherwise FromText fills it, so the log line below
  // gives whichever step failed.
  std::string why = error;
  std::vector<Run> runs;
  if (text && FromText(*text, runs, why)) {
    _runs = std::move(runs);
    return false;
  }
  // What the player played before stays on the disk, apart, for them to look at.
  _runs.clear();
  std::string asideError;
  const auto aside = engine::SetFileAside(_file, asideError);
  log.Write("The run history " + _file.string() + " was set aside (" + why + ")" +
            (aside ? " as " + aside->string() : "; " + asideError));
  return aside.has_value();
}

bool RunHistory::Add(Run run, engine::Log& log) {
  // Runs a second game added meanwhile stay.
  Load(log);
  // With a file set, the list now holds what the disk held, not what memory held before. Without
  // one, Load returned early and the list simply grows in memory.
  _runs.insert(_runs.begin(), std::move(run));
  if (_runs.size() > kMaxRuns) _runs.resize(kMaxRuns);
  if (_file.empty()) return false;
  std::string error;
  if (engine::WriteFileAtomically(_file, ToText(_runs), error)) return true;
  log.Error("The run history could not be written: " + error);
  return false;
}

std::string RunHistory::Today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // Ten characters and the closing zero fit, and the result has the shape DateLike accepts.
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

}  // namespace game
