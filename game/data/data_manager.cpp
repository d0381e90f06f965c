/*
 * Fills the data tables from JSON texts when the component awakes, then answers lookups by
 * scanning them. GameDataLoader appends straight into the member vectors. Once the four main
 * tables load without error, LoadModes adds the merged shop offers, Hard's waves and the Endless
 * stages. Errors of the main tables make Loaded() false, while a mode's own errors stay in that
 * mode's list. Stage lookups go through Stages(), so their answer depends on the mode last set.
 */
#include "game/data/data_manager.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/data/endless_stage_generator.h"

namespace game {

thread_local DataManager* DataManager::_instance = nullptr;

void DataManager::Awake() {
  engine::RegisterInstance(_instance, this);
  GetGameData();
}

const StageEnemyData* DataManager::GetStageEnemyData(int _curState) const {
  for (const StageEnemyData& s : Stages())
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
  for (const PickerItemData& p : _mergedOfferList)
    if (p.PieceIdx == _idx) return &p;
  return nullptr;
}

const PickerItemData* DataManager::MergedOffer(const PickerItemData* item, int level) const {
  const PieceData* piece = item ? GetPieceData(item->PieceIdx) : nullptr;
  // Follows NextPiece once per level: from a level-1 item to level 3 it takes two steps. An
  // unknown kind leaves piece null and falls back to `item`, as does a null item, which is then
  // returned as null.
  for (int l = piece ? piece->Level : 3; l < level && piece; ++l) piece = GetPieceData(piece->NextPiece);
  if (!piece || piece->PieceIdx == item->PieceIdx) return item;
  for (const PickerItemData& p : _mergedOfferList)
    if (p.PieceIdx == piece->PieceIdx) return &p;
  return item;
}

void DataManager::BuildMergedOffers() {
  for (const PickerItemData& item : _pickerItemDataList) {
    const PieceData* piece = GetPieceData(item.PieceIdx);
    if (!piece || piece->Level != 1) continue;
    std::int64_t gold = item.Gold;
    for (int level = 2; level <= 3; ++level) {
      piece = GetPieceData(piece->NextPiece);
      // The chain ends where the next kind is unknown or already has an offer, so two items that
      // merge into the same kind give one offer.
      if (!piece || GetPickerItemDataList(piece->PieceIdx)) break;
      // A level-1 price of 100 gives 300 at level 2 and 900 at level 3. The product is taken in 64
      // bits and capped, so a large price still fits the 32-bit field.
      gold = std::min<std::int64_t>(gold * 3, 1000000000);
      _mergedOfferList.push_back({piece->PieceIdx, static_cast<std::int32_t>(gold)});
    }
  }
}

const PieceData* DataManager::GetPieceData(std::string_view _pData) const {
  for (const PieceData& p : _pieceDataList)
    if (p.PieceIdx == _pData) return &p;
  return nullptr;
}

void DataManager::GetGameData() {
  // Without a scene object there are no resources: each request then gets nullopt, and the load
  // ends with an error on the first table.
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
    // An empty reason makes the loader write its own "resource not found".
    if (!resources || resources->LastError().rfind("no text resource", 0) == 0) return {};
    return resources->LastError();
  });
  const bool loaded = loader.Load(source);
  _loadRan = true;
  // Copied before LoadModes runs, so errors of the mode tables never enter _loadErrors and cannot
  // make Loaded() false.
  for (const std::string& e : loader.Errors()) {
    _loadErrors.push_back(e);
    if (gameObject()) GetScene().GetLog().Write(e);
  }
  if (loaded) LoadModes(loader, source);
  for (const std::string& w : loader.Warnings())
    if (gameObject()) GetScene().GetLog().Write(w);
}

const std::vector<StageEnemyData>& DataManager::Stages(RunMode mode) const {
  switch (mode) {
    case RunMode::Hard:
      return _hardStageEnemyDataList;
    case RunMode::Endless:
      return _endlessStageEnemyDataList;
    case RunMode::Normal:
    case RunMode::Daily:
      break;
  }
  return _stageEnemyDataList;
}

const std::vector<std::string>& DataManager::ModeErrors(RunMode mode) const {
  static const std::vector<std::string> kNone;
  if (mode == RunMode::Hard) return _hardErrors;
  if (mode == RunMode::Endless) return _endlessErrors;
  return kNone;
}

// A mode's broken table keeps only that mode from starting: the campaign and the Daily need none.
// Its errors are told when the mode is chosen or refused, not at every start (tables given with
// --data name kinds of their own, which the shipped modes may not know).
void DataManager::LoadModes(GameDataLoader& loader, const DataTextSource& source) {
  std::size_t seen = loader.Errors().size();
  // Copies the errors added since the last call and moves `seen` past them, so Endless's list does
  // not repeat Hard's.
  auto take = [&](std::vector<std::string>& into) {
    for (std::size_t i = seen; i < loader.Errors().size(); ++i) into.push_back(loader.Errors()[i]);
    seen = loader.Errors().size();
  };
  BuildMergedOffers();
  loader.LoadHard(source, _hardStageEnemyDataList);
  take(_hardErrors);
  // On failure the Endless stage list stays empty, so its StageCount is 0.
  if (!loader.LoadEndless(source, _endlessStageDataList)) {
    take(_endlessErrors);
    return;
  }
  // The campaign in its stage order, then the generated stages.
  const int campaign = static_cast<int>(_stageEnemyDataList.size());
  _endlessStageEnemyDataList = _stageEnemyDataList;
  std::sort(_endlessStageEnemyDataList.begin(), _endlessStageEnemyDataList.end(),
            [](const StageEnemyData& a, const StageEnemyData& b) { return a.Stage < b.Stage; });
  const EndlessStageGenerator generator(_endlessStageDataList, campaign);
  // With a campaign of 20 stages this generates 21 to 500; a campaign of 500 or more adds none.
  for (int stage = campaign + 1; stage <= kEndlessStages; ++stage)
    _endlessStageEnemyDataList.push_back(generator.Generate(stage));
}

}  // namespace game
