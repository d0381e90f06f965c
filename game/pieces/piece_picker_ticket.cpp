/*
 * Draws one shop offer, shows it and turns a completed press into a purchase. RefreshPiecePicker
 * picks the offer and ShowOffer paints it; PickPiece then checks gold, bench room and the piece
 * pool before it places the piece, pays and swaps the two panels. _picked blocks a second purchase
 * until the ticket is reset or drawn again, and RestoreOffer sets the same state from given values
 * instead of drawing. The offer is a pointer to a record the ticket does not own, so that record
 * must outlive its use here.
 */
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
#include "game/flow/haptic_cue.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/toast_view.h"
#include "game/pieces/auto_upgrade_ticket.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"

namespace game {

namespace {

// Whether an auto-upgrade ticket offers a merge now.
bool MergeOffered() {
  const PieceUpgradeManager* m = PieceUpgradeManager::_instance;
  if (!m) return false;
  for (const AutoUpgradeTicket* t : m->_autoUpgradeTickets)
    if (t->_isUsing) return true;
  return false;
}

// Whether one more piece of kind `idx` would make three equal pieces that can merge.
bool WouldCompleteMerge(const std::string& idx) {
  const PieceManager* m = PieceManager::_instance;
  if (!m) return false;
  int equal = 0;
  for (const Piece* p : m->_curPieceList)
    if (p->_pieceIdx == idx && p->_level < 3) ++equal;
  // The remainder is what is left over after full threes: 2 or 5 equal pieces give 2, so one more
  // completes a set, while 3 or 4 give 0 or 1 and do not.
  return equal % 3 == 2;
}

// Why a purchase is refused, in the order the player can mend it: gold, then room, then the pool.
void SayWhyRefused(const PickerItemData& offer, bool gold, bool room) {
  if (!gold) {
    ToastView::Show(Strings::Format("toast.gold_for_piece", {{"gold", offer.Gold}}));
  } else if (!room && MergeOffered()) {
    ToastView::Show(Strings::Get("toast.bench_full_merge"));
  } else if (!room && WouldCompleteMerge(offer.PieceIdx)) {
    ToastView::Show(Strings::Get("toast.bench_full_third"));
  } else if (!room) {
    ToastView::Show(Strings::Get("toast.bench_full"));
  } else {
    ToastView::Show(Strings::Get("toast.no_free_piece"));
  }
}

}  // namespace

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
  // The draw is used as an index, so it needs a range of at least one; the empty check above
  // guarantees that.
  const int i = GetScene().GetRandom().Range(n);
  _curPickerItemData =
      data->GetPickerItemDataList(data->_pickerItemDataList[static_cast<std::size_t>(i)].PieceIdx);
  if (!_curPickerItemData) return;
  // Endless's later stages also offer merged pieces: a second draw picks the level.
  const PlayInfoManager* run = PlayInfoManager::_instance;
  const StageEnemyData* stage = run ? data->GetStageEnemyData(run->_curStage) : nullptr;
  // With an OfferLevel of 3 the second argument is 1, 2 or 3. At 1 the second draw is skipped and
  // the first offer stands, as it does without a run or a stage record.
  if (stage && stage->OfferLevel > 1)
    _curPickerItemData =
        data->MergedOffer(_curPickerItemData, 1 + GetScene().GetRandom().Range(stage->OfferLevel));
  ShowOffer();
}

void PiecePickerTicket::ShowOffer() {
  if (!_curPickerItemData) return;
  const PieceData* piece =
      DataManager::_instance ? DataManager::_instance->GetPieceData(_curPickerItemData->PieceIdx) : nullptr;
  // A kind without a piece record falls back to the level 1 picture folder; a level 2 piece reads
  // from Piece/Level2/.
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
  // A true gold implies a run and a true poolHasOne implies a piece manager, so the code past the
  // refusal uses both without null checks.
  const bool gold = run && run->_curGold >= _curPickerItemData->Gold;
  if (!gold || !tile || !poolHasOne) {
    SoundManager::Play("Click");
    PlayHaptic(GetScene(), HapticCue::Refused);
    SayWhyRefused(*_curPickerItemData, gold, tile != nullptr);
    return;
  }
  SoundManager::Play("SpendMoney");
  GetScene().GetLog().Write("PiecePickerTicker - PickPiece() " + _curPickerItemData->PieceIdx);
  // A free piece of this kind was found just above, so the result is not tested; the gold is taken
  // once the piece has been placed.
  PieceManager::_instance->CreatePiece(tile, _curPickerItemData->PieceIdx);
  run->SpendGold(_curPickerItemData->Gold);
  _picked = true;
  if (_pickPanel) _pickPanel->SetActive(false);
  if (_pickedPanel) _pickedPanel->SetActive(true);
}

void PiecePickerTicket::OnPointerDown(const engine::PointerEvent& /*e*/) {
  _pressed = true;
}

// Sliding off the ticket cancels the press, so coming back and releasing without a new press buys
// nothing.
void PiecePickerTicket::OnPointerExit(const engine::PointerEvent& /*e*/) {
  _pressed = false;
}

void PiecePickerTicket::OnPointerUp(const engine::PointerEvent& /*e*/) {
  if (_pressed) PickPiece();
}

}  // namespace game
