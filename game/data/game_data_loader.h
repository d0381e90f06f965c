#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/data/endless_stage_data.h"
#include "game/data/enemy_data.h"
#include "game/data/json_text_value.h"
#include "game/data/picker_item_data.h"
#include "game/data/piece_data.h"
#include "game/data/stage_enemy_data.h"

namespace game {

// The text of a resource by its bare name ("PieceData"); nothing when there is no such resource.
using DataTextSource = std::function<std::optional<std::string>(std::string_view name)>;

// Reads the four data tables from their JSON texts into lists the caller owns, and checks what the
// game relies on but the format cannot say (stage numbers, keys that join the tables).
//
// Errors are one line each, naming the resource, the element and the member:
//   PieceData[7].Level: "2.5" is not an integer
// A format error is fatal and stops loading where it is found: a missing resource, a text that is
// not JSON or not an array (nothing is loaded then, since all four texts are read first), an element
// that is not an object, a member missing or null, a number that does not parse (the records read
// before that element stay). Only a load without a fatal error is then checked, and every breach of
// the checks is listed, not only the first: keys that join the tables, stage numbers, and a Speed
// that is not above 0 (the stage would never end).
class GameDataLoader {
 public:
  // The lists are appended to and must outlive the loader.
  GameDataLoader(std::vector<EnemyData>& enemies, std::vector<PieceData>& pieces,
                 std::vector<PickerItemData>& items, std::vector<StageEnemyData>& stages);

  // Reads "EnemyData", "PieceData", "PickerItemData" and "StageEnemyData", in that order.
  // True when no error was found.
  bool Load(const DataTextSource& source);
  // After a Load without errors, the tables of the other modes, their enemy keys checked against
  // the loaded kinds; errors go to Errors() after the four tables'. True when no error was found.
  // Hard's waves, "Modes/Hard/StageEnemyData", checked as the campaign's are.
  bool LoadHard(const DataTextSource& source, std::vector<StageEnemyData>& hardStages);
  // The tiers of the stages Endless generates, "Modes/Endless/EndlessStageData": FromStage rising
  // from 1 (counted after the campaign's last stage), counts from 1, hit points above 0.
  bool LoadEndless(const DataTextSource& source, std::vector<EndlessStageData>& endlessTiers);
  // Why the source gave no text for a resource ("EnemyData.json: larger than 16 MB"); without
  // it, or when it says nothing, the error says "resource not found".
  void SetMissingReason(std::function<std::string()> why) { _missingReason = std::move(why); }

  [[nodiscard]] const std::vector<std::string>& Errors() const { return _errors; }
  // What is legal but likely a slip, one line each: a key repeated in its table (the first record
  // wins every lookup), and values outside their usual ranges, which the run plays as written (Scale
  // above 0, SpawnGapSec 0 to 3600, Gold and RewardGold 0 to 1000000).
  [[nodiscard]] const std::vector<std::string>& Warnings() const { return _warnings; }

 private:
  void CheckTables();
  // The text of `name` as a JSON array; nothing, with the error listed, otherwise.
  std::optional<JsonTextValue> ReadArray(const DataTextSource& source, std::string_view name);
  // Stage numbers 1 to N, each once, and every enemy key a kind.
  void CheckStages(std::string_view resource, const std::vector<StageEnemyData>& stages);
  void NoEnemy(const std::string& path, std::string_view list);

  std::vector<EnemyData>& _enemies;
  std::vector<PieceData>& _pieces;
  std::vector<PickerItemData>& _items;
  std::vector<StageEnemyData>& _stages;
  std::vector<std::string> _errors;
  std::vector<std::string> _warnings;
  std::function<std::string()> _missingReason;
  // The enemy keys of the loaded kinds (views into _enemies), for the checks of the mode tables.
  std::unordered_set<std::string_view> _enemyKeys;
};

}  // namespace game
