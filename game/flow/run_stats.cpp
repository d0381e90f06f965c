/*
 * Tallies what happens during a run and carries the tallies through JSON. Reset prepares empty
 * rows, the counting methods add to them during play, and ToJson and FromJson write and rebuild
 * them. TakeOver then lays a loaded set over one that already has its rows. The rows per piece
 * kind stay sorted by name without duplicates, because insertion and lookup both use binary
 * search.
 */
#include "game/flow/run_stats.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/synergy/synergy_manager.h"

namespace game {

// The counters here are indexed together with SynergyManager's names, so the two sizes must agree.
static_assert(RunStats::kSynergyCount == SynergyManager::kSynergyCount);

namespace {

using nlohmann::json;

// The most stages a saved chart may hold: far beyond any table, short of a file that fills memory.
constexpr std::size_t kMaxStages = 100000;

// On failure `out` keeps its value and `why` names the member.
bool Count(const json& j, const char* key, long long& out, std::string& why) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<long long>() < 0) {
    why = std::string("\"stats\".\"") + key + "\" is not a whole number from 0";
    return false;
  }
  out = it->get<long long>();
  return true;
}

// The pointer returned points into `j`, so it is valid no longer than `j` is; null means missing
// or of the wrong type, with `why` filled.
const json* Member(const json& j, const char* key, bool object, std::string& why) {
  const auto it = j.find(key);
  if (it == j.end() || (object ? !it->is_object() : !it->is_array())) {
    why = std::string("\"stats\".\"") + key + "\" is not " + (object ? "an object" : "an array");
    return nullptr;
  }
  return &*it;
}

}  // namespace

void RunStats::Reset(const std::vector<std::string>& kinds, int stageCount) {
  _stagesCleared = 0;
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  _livesLost.assign(static_cast<std::size_t>(std::max(stageCount, 0)), 0);
  _goldEarned = 0;
  _goldSpent = 0;
  _kinds.clear();
  AddKinds(kinds);
  _synergyStages.fill(0);
}

// Existing rows keep their totals, which is why Reset clears the list before calling this. From an
// empty list, "b", "a", "b" gives the rows "a", "b".
void RunStats::AddKinds(const std::vector<std::string>& kinds) {
  for (const std::string& k : kinds) {
    const auto it = std::lower_bound(_kinds.begin(), _kinds.end(), k,
                                     [](const Kind& a, const std::string& name) { return a.kind < name; });
    if (it == _kinds.end() || it->kind != k) _kinds.insert(it, {k, 0.0, 0});
  }
}

// Saved values replace the current ones and are not added to them. A saved kind without a row here
// is dropped, and a row the save does not mention keeps its values.
void RunStats::TakeOver(const RunStats& saved) {
  _stagesCleared = saved._stagesCleared;
  // Grows but does not shrink: with 30 rows here and 5 saved, the first 5 are overwritten and the
  // other 25 stay.
  if (_livesLost.size() < saved._livesLost.size()) _livesLost.resize(saved._livesLost.size(), 0);
  std::copy(saved._livesLost.begin(), saved._livesLost.end(), _livesLost.begin());
  _goldEarned = saved._goldEarned;
  _goldSpent = saved._goldSpent;
  for (const Kind& k : saved._kinds) {
    if (Kind* mine = Find(k.kind)) {
      mine->damage = k.damage;
      mine->finished = k.finished;
    }
  }
  _synergyStages = saved._synergyStages;
}

// The pointer goes stale once AddKinds inserts a row, so use it at once and do not store it.
RunStats::Kind* RunStats::Find(std::string_view kind) {
  const auto it = std::lower_bound(_kinds.begin(), _kinds.end(), kind,
                                   [](const Kind& k, std::string_view key) { return k.kind < key; });
  return it != _kinds.end() && it->kind == kind ? &*it : nullptr;
}

void RunStats::AddHit(std::string_view kind, float dealt, bool finished) {
  Kind* k = Find(kind);
  if (!k) return;  // a piece the tables do not know deals nothing worth a row
  // A negative amount adds nothing, yet the hit can still count as a finish. With 0.0 as the first
  // argument, std::max also turns NaN into 0.
  k->damage += std::max(0.0, static_cast<double>(dealt));
  k->finished += finished ? 1 : 0;
}

void RunStats::LoseLives(int stage, int lives) {
  if (stage < 1 || lives <= 0) return;
  // Stages count from 1 and rows from 0: stage 3 goes to row 2. A stage past the end extends the
  // list, with zeros in between.
  const auto index = static_cast<std::size_t>(stage - 1);
  if (index >= kMaxStages) return;
  if (index >= _livesLost.size()) _livesLost.resize(index + 1, 0);
  _livesLost[index] += lives;
}

void RunStats::EarnGold(int gold) {
  if (gold > 0) _goldEarned += gold;
}

void RunStats::SpendGold(int gold) {
  if (gold > 0) _goldSpent += gold;
}

void RunStats::StageStarted(const std::array<bool, kSynergyCount>& on) {
  for (int i = 0; i < kSynergyCount; ++i)
    _synergyStages[static_cast<std::size_t>(i)] += on[static_cast<std::size_t>(i)] ? 1 : 0;
}

// Counts the cleared stages plus the one being played, limited to the rows that exist: 4 cleared
// gives 5 of 30 rows, but 4 when there are just 4.
std::size_t RunStats::StagesPlayed() const {
  return std::min(_livesLost.size(), static_cast<std::size_t>(_stagesCleared) + 1);
}

json RunStats::ToJson() const {
  json damage = json::object();
  json finished = json::object();
  for (const Kind& k : _kinds) {
    // Kinds that did nothing are left out; the others enter both objects, even when one of the two
    // values is 0.
    if (k.damage <= 0.0 && k.finished == 0) continue;
    // Rounded to a whole number, so 12.5 is saved as 13 and a reloaded run loses the fraction.
    damage[k.kind] = std::llround(k.damage);
    finished[k.kind] = k.finished;
  }
  json synergies = json::object();
  // Stored by name and without zeros; FromJson starts its counters at 0, so an absent name reads
  // back as 0.
  for (int i = 0; i < kSynergyCount; ++i)
    if (const int n = _synergyStages[static_cast<std::size_t>(i)]; n > 0)
      synergies[SynergyManager::NameAt(i)] = n;
  return {{"stagesCleared", _stagesCleared},
          {"livesLostByStage",
           std::vector<int>(_livesLost.begin(),
                            _livesLost.begin() + static_cast<std::ptrdiff_t>(StagesPlayed()))},
          {"goldEarned", _goldEarned},
          {"goldSpent", _goldSpent},
          {"damageByKind", damage},
          {"finishedByKind", finished},
          {"synergyStages", synergies}};
}

// Everything is parsed into locals and assigned at the end, so a rejected text leaves this object
// unchanged.
bool RunStats::FromJson(const json& j, std::string& why) {
  if (!j.is_object()) {
    why = "\"stats\" is not an object";
    return false;
  }
  long long cleared = 0, earned = 0, spent = 0;
  if (!Count(j, "stagesCleared", cleared, why) || !Count(j, "goldEarned", earned, why) ||
      !Count(j, "goldSpent", spent, why))
    return false;
  // Each lookup runs only if the one before succeeded, so testing the last pointer covers all four
  // and `why` describes the first failure.
  const json* lives = Member(j, "livesLostByStage", false, why);
  const json* damage = lives ? Member(j, "damageByKind", true, why) : nullptr;
  const json* finished = damage ? Member(j, "finishedByKind", true, why) : nullptr;
  const json* synergies = finished ? Member(j, "synergyStages", true, why) : nullptr;
  if (!synergies) return false;
  if (lives->size() > kMaxStages) {
    why = "\"stats\".\"livesLostByStage\" holds more stages than any run";
    return false;
  }
  std::vector<int> lost;
  for (const json& n : *lives) {
    if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > 1000000000LL) {
      why =
          "\"stats\".\"livesLostByStage\"[" + std::to_string(lost.size()) + "] is not a whole number from 0";
      return false;
    }
    lost.push_back(static_cast<int>(n.get<long long>()));
  }
  // Sorted by kind, as the members come.
  std::vector<Kind> kinds;
  // A json object iterates in key order, so appending gives the sorted list that the binary search
  // below and Find need.
  for (const auto& [key, value] : damage->items()) {
    // The negated comparison also rejects NaN, and the upper limit keeps the value within what
    // llround can return in ToJson.
    if (!value.is_number() || !(value.get<double>() >= 0.0) || value.get<double>() > 1e18) {
      why = "\"stats\".\"damageByKind\".\"" + key + "\" is not a number from 0";
      return false;
    }
    kinds.push_back({key, value.get<double>(), 0});
  }
  for (const auto& [key, value] : finished->items()) {
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000000000LL) {
      why = "\"stats\".\"finishedByKind\".\"" + key + "\" is not a whole number from 0";
      return false;
    }
    const auto it = std::lower_bound(kinds.begin(), kinds.end(), key,
                                     [](const Kind& k, const std::string& name) { return k.kind < name; });
    // A kind with finishes but no damage entry gets its own row, inserted at the position found so
    // that the order holds.
    if (it == kinds.end() || it->kind != key) {
      kinds.insert(it, {key, 0.0, static_cast<int>(value.get<long long>())});
    } else {
      it->finished = static_cast<int>(value.get<long long>());
    }
  }
  std::array<int, kSynergyCount> stages{};
  for (const auto& [key, value] : synergies->items()) {
    // Stays -1 for an unknown name, which rejects the whole text and selects the "no synergy"
    // message.
    int index = -1;
    for (int i = 0; i < kSynergyCount; ++i)
      if (key == SynergyManager::NameAt(i)) index = i;
    if (index < 0 || !value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() > 1000000000LL) {
      why = "\"stats\".\"synergyStages\".\"" + key + "\" is " +
            (index < 0 ? "no synergy" : "not a whole number from 0");
      return false;
    }
    stages[static_cast<std::size_t>(index)] = static_cast<int>(value.get<long long>());
  }
  // A larger count is cut down rather than refused: 5000000000 becomes 1000000000, which fits an
  // int.
  _stagesCleared = static_cast<int>(std::min(cleared, 1000000000LL));
  _livesLost = std::move(lost);
  _goldEarned = earned;
  _goldSpent = spent;
  _kinds = std::move(kinds);
  _synergyStages = stages;
  return true;
}

}  // namespace game
