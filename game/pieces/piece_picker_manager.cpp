/*
 * Opens and closes the shop panel and passes draw requests on to the tickets, which hold the
 * offers themselves. PlayGame and ReadyStage open the panel and redraw the tickets for free, while
 * BuyRefresh reaches the same redraw after charging gold. Awake registers the instance and hides
 * the panel, so it has to run before PlayGame shows it.
 */
#include "game/pieces/piece_picker_manager.h"

#include "engine/scene/game_object.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/toast_view.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local PiecePickerManager* PiecePickerManager::_instance = nullptr;

void PiecePickerManager::Awake() {
  engine::RegisterInstance(_instance, this);
  if (_piecePickerPanel) _piecePickerPanel->SetActive(false);
}

void PiecePickerManager::PlayGame() {
  for (PiecePickerTicket* t : _piecePickerTickets) t->SetPiecePickerTicket();
  OpenPickerPanel();
  RefreshPieceItem();
}

void PiecePickerManager::OpenPickerPanel() {
  if (_piecePickerPanel) _piecePickerPanel->SetActive(true);
}

// Unlike FinishGame, this leaves the reopen control visible so that the player can bring the shop
// back.
void PiecePickerManager::ClosePickerPanel() {
  if (_piecePickerPanel) _piecePickerPanel->SetActive(false);
  if (ShowPickerBtn) ShowPickerBtn->SetActive(true);
}

void PiecePickerManager::RefreshPieceItem() {
  for (PiecePickerTicket* t : _piecePickerTickets) t->RefreshPiecePicker();
}

void PiecePickerManager::BuyRefresh() {
  PlayInfoManager* run = PlayInfoManager::_instance;
  // Exactly 2 gold is enough; with 1 the toast names the price, and neither the gold nor the
  // offers change.
  if (!run || run->_curGold < kRefreshPrice) {
    ToastView::Show(Strings::Format("toast.gold_for_refresh", {{"gold", kRefreshPrice}}));
    return;
  }
  SoundManager::Play("Refresh");
  run->SpendGold(kRefreshPrice);
  RefreshPieceItem();
}

void PiecePickerManager::ReadyStage() {
  OpenPickerPanel();
  RefreshPieceItem();
}

void PiecePickerManager::FinishGame() {
  if (_piecePickerPanel) _piecePickerPanel->SetActive(false);
  if (ShowPickerBtn) ShowPickerBtn->SetActive(false);
}

}  // namespace game
