#include "game/data/data_manager.h"

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

thread_local DataManager* DataManager::_instance = nullptr;

void DataManager::Awake() {
  engine::RegisterInstance(_instance, this);
  GetGameData();
}

const StageEnemyData* DataManager::GetStageEnemyData(int _curState) const {
  for (const StageEnemyData& s : _stageEnemyDataList)
    if (s.Stage == _curState) return &s;
  return nullptr;
}

const EnemyData* DataManager::GetEnemyData(std::string_view _idx) const {
  for (const EnemyData& e : _enemyDataList)
    if (e.EnemyIdx == _idx) return &e;
  return nullptr;
}

const PickerItemData* DataManager::GetPickerItemDataList(std::string_view _idx) const {
  for (const PickerItemData& p : _pickerItemDataList)
    if (p.PieceIdx == _idx) return &p;
  return nullptr;
}

const PieceData* DataManager::GetPieceData(std::string_view _pData) const {
  for (const PieceData& p : _pieceDataList)
    if (p.PieceIdx == _pData) return &p;
  return nullptr;
}

void DataManager::GetGameData() {
  const engine::Resources* resources = gameObject() ? GetScene().GetResources() : nullptr;
  GetGameData([resources](std::string_view name) -> std::optional<std::string> {
    if (!resources) return std::nullopt;
    return resources->LoadText(name);
  });
}

void DataManager::GetGameData(const DataTextSource& source) {
  GameDataLoader loader(_enemyDataList, _pieceDataList, _pickerItemDataList, _stageEnemyDataList);
  const engine::Resources* resources = gameObject() ? GetScene().GetResources() : nullptr;
  // A file that is there but refused (too large, not a regular file) is named, not "not found".
  loader.SetMissingReason([resources]() -> std::string {
    if (!resources || resources->LastError().rfind("no text resource", 0) == 0) return {};
    return resources->LastError();
  });
  loader.Load(source);
  _loadRan = true;
  for (const std::string& e : loader.Errors()) {
    _loadErrors.push_back(e);
    if (gameObject()) GetScene().GetLog().Write(e);
  }
  for (const std::string& w : loader.Warnings())
    if (gameObject()) GetScene().GetLog().Write(w);
}

}  // namespace game
