#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/data/enemy_data.h"
#include "game/data/game_data_loader.h"
#include "game/data/picker_item_data.h"
#include "game/data/piece_data.h"
#include "game/data/stage_enemy_data.h"

namespace game {

// Owns the four data tables, loaded once when the scene is created and unchanged afterwards, and
// looks records up by key. Records live as long as this object (the scene); pointers handed out stay
// valid that long, since the tables are never reloaded or changed.
class DataManager : public engine::Behaviour {
 public:
  static thread_local DataManager* _instance;

  std::vector<StageEnemyData> _stageEnemyDataList;
  std::vector<EnemyData> _enemyDataList;
  std::vector<PickerItemData> _pickerItemDataList;
  std::vector<PieceData> _pieceDataList;

  // Registers the instance, then loads the tables from the scene's text resources.
  void Awake() override;

  // Each lookup is a plain scan from the first record and returns the first exact, case-sensitive
  // match; nullptr when no record matches.
  [[nodiscard]] const StageEnemyData* GetStageEnemyData(int _curState) const;
  [[nodiscard]] const EnemyData* GetEnemyData(std::string_view _idx) const;
  // One record (the shop's item of that piece kind), not a list.
  [[nodiscard]] const PickerItemData* GetPickerItemDataList(std::string_view _idx) const;
  [[nodiscard]] const PieceData* GetPieceData(std::string_view _pData) const;

  // Loads the tables from the scene's text resources (appending; meant to run once).
  void GetGameData();
  // Loads from `source`. Every error is also written to the scene's debug log when this component
  // sits on a scene object.
  void GetGameData(const DataTextSource& source);

  // True once the tables have loaded with no error; a run must not start otherwise.
  [[nodiscard]] bool Loaded() const { return _loadRan && _loadErrors.empty(); }
  // One line per error, e.g. `PieceData[7].Level: "2.5" is not an integer`.
  [[nodiscard]] const std::vector<std::string>& LoadErrors() const { return _loadErrors; }

 private:
  std::vector<std::string> _loadErrors;
  bool _loadRan = false;
};

}  // namespace game
