#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/data/endless_stage_data.h"
#include "game/data/enemy_data.h"
#include "game/data/game_data_loader.h"
#include "game/data/picker_item_data.h"
#include "game/data/piece_data.h"
#include "game/data/run_mode.h"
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
  // Hard's waves; the pieces, enemies and shop are the campaign's.
  std::vector<StageEnemyData> _hardStageEnemyDataList;
  // The tiers Endless generates its stages from, and the campaign followed by those stages, up to
  // kEndlessStages (written once at load, so the records stay put like the tables').
  std::vector<EndlessStageData> _endlessStageDataList;
  std::vector<StageEnemyData> _endlessStageEnemyDataList;
  static constexpr int kEndlessStages = 500;
  // What the shop offers of the merged pieces (level 2 and 3) of every level-1 item, at the price of
  // the three pieces of the level below that each merges from; offered in Endless's later tiers.
  std::vector<PickerItemData> _mergedOfferList;

  // Registers the instance, then loads the tables from the scene's text resources.
  void Awake() override;

  // The waves the lookups and StageCount answer from: the mode of the run being played (Daily
  // plays the campaign's).
  void SetRunMode(RunMode mode) { _mode = mode; }
  [[nodiscard]] RunMode GetRunMode() const { return _mode; }
  [[nodiscard]] int StageCount() const { return static_cast<int>(Stages().size()); }
  [[nodiscard]] int StageCount(RunMode mode) const { return static_cast<int>(Stages(mode).size()); }
  // The four tables and the mode's own loaded without error.
  [[nodiscard]] bool ModeLoaded(RunMode mode) const { return Loaded() && ModeErrors(mode).empty(); }
  [[nodiscard]] const std::vector<std::string>& ModeErrors(RunMode mode) const;

  // Each lookup is a plain scan from the first record and returns the first exact, case-sensitive
  // match; nullptr when no record matches.
  [[nodiscard]] const StageEnemyData* GetStageEnemyData(int _curState) const;
  [[nodiscard]] const EnemyData* GetEnemyData(std::string_view _idx) const;
  // One record (the shop's item of that piece kind), not a list.
  // The merged offers are found after the table's items.
  [[nodiscard]] const PickerItemData* GetPickerItemDataList(std::string_view _idx) const;
  // The offer of `item`'s kind merged up to `level`; `item` itself at level 1 or when there is none.
  [[nodiscard]] const PickerItemData* MergedOffer(const PickerItemData* item, int level) const;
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
  [[nodiscard]] const std::vector<StageEnemyData>& Stages() const { return Stages(_mode); }
  [[nodiscard]] const std::vector<StageEnemyData>& Stages(RunMode mode) const;
  void LoadModes(GameDataLoader& loader, const DataTextSource& source);
  void BuildMergedOffers();

  std::vector<std::string> _loadErrors;
  std::vector<std::string> _hardErrors;
  std::vector<std::string> _endlessErrors;
  bool _loadRan = false;
  RunMode _mode = RunMode::Normal;
};

}  // namespace game
