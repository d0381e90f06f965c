#include "game/pieces/piece_picker_ticket.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/data/data_manager.h"
#include "game/data/piece_data.h"
#include "game/data/stage_enemy_data.h"
#include "game/flow/play_info_manager.h"
#include "game/pieces/piece_manager.h"
#include "game/sound/sound_manager.h"

namespace game {

namespace {}  // namespace

void PiecePickerTicket::SetPiecePickerTicket() {
  _pressed = false;
  _picked = false;
}

void PiecePickerTicket::RefreshPiecePicker() {
  if (_pickPanel) _pickPanel->SetActive(true);
  if (_pickedPanel) _pickedPanel->SetActive(false);
  _picked = false;
  const DataManager* data = DataManager::_instance;
  if (!data || data->_pickerItemDataList.empty()) return;
  const int n = static_cast<int>(data->_pickerItemDataList.size());
  const int i = GetScene().GetRandom().Range(n);
  _curPickerItemData =
      data->GetPickerItemDataList(data->_pickerItemDataList[static_cast<std::size_t>(i)].PieceIdx);
  if (!_curPickerItemData) return;
  // Endless's later stages also offer merged pieces: a second draw picks the level.
  const PlayInfoManager* run = PlayInfoManager::_instance;
  const StageEnemyData* stage = run ? data->GetStageEnemyData(run->_curStage) : nullptr;
  if (stage && stage->OfferLevel > 1)
    _curPickerItemData =
        data->MergedOffer(_curPickerItemData, 1 + GetScene().GetRandom().Range(stage->OfferLevel));
  ShowOffer();
}

void PiecePickerTicket::ShowOffer() {
  if (!_curPickerItemData) return;
  const PieceData* piece =
      DataManager::_instance ? DataManager::_instance->GetPieceData(_curPickerItemData->PieceIdx) : nullptr;
  const int level = piece ? piece->Level : 1;
  if (_pieceImage)
    _pieceImage->sprite = "Piece/Level" + std::to_string(level) + "/" + _curPickerItemData->PieceIdx;
  if (_goldText) _goldText->text = std::to_string(_curPickerItemData->Gold);
}

void PiecePickerTicket::RestoreOffer(const PickerItemData* offer, bool picked) {
  _pressed = false;
  _curPickerItemData = offer;
  _picked = picked;
  if (_pickPanel) _pickPanel->SetActive(!picked);
  if (_pickedPanel) _pickedPanel->SetActive(picked);
  ShowOffer();
}

void PiecePickerTicket::PickPiece() {
  if (_picked || !_curPickerItemData) return;
  PlayInfoManager* run = PlayInfoManager::_instance;
  WaitTile* tile = TileManager::_instance ? TileManager::_instance->GetEmptyWaitTile() : nullptr;
  // A purchase the pool cannot fill is refused like one the bench cannot hold: nothing is charged.
  const bool poolHasOne = PieceManager::_instance &&
                          PieceManager::_instance->FindFreePiece(_curPickerItemData->PieceIdx) != nullptr;
  if (!run || run->_curGold < _curPickerItemData->Gold || !tile || !poolHasOne) {
    SoundManager::Play("Click");
    return;
  }
  SoundManager::Play("SpendMoney");
  GetScene().GetLog().Write("PiecePickerTicker - PickPiece() " + _curPickerItemData->PieceIdx);
  PieceManager::_instance->CreatePiece(tile, _curPickerItemData->PieceIdx);
  run->SpendGold(_curPickerItemData->Gold);
  _picked = true;
  if (_pickPanel) _pickPanel->SetActive(false);
  if (_pickedPanel) _pickedPanel->SetActive(true);
}

void PiecePickerTicket::OnPointerDown(const engine::PointerEvent& /*e*/) {
  _pressed = true;
}

void PiecePickerTicket::OnPointerExit(const engine::PointerEvent& /*e*/) {
  _pressed = false;
}

void PiecePickerTicket::OnPointerUp(const engine::PointerEvent& /*e*/) {
  if (_pressed) PickPiece();
}

}  // namespace game
