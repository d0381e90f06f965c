/*
 * Enters the piece, shop, upgrade, selling, synergy and drag components in the global type
 * registry under string names, along with the fields and methods to be reached by name. A Field
 * call pairs a name with a member pointer and a Method call does the same for a function, so
 * renaming a C++ member does not change the string that data refers to. State that the managers
 * build while the game runs is left out.
 */
#include "game/pieces/register_piece_types.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/tile.h"
#include "game/combat/apply.h"
#include "game/pieces/auto_upgrade_ticket.h"
#include "game/pieces/drag_view.h"
#include "game/pieces/drop_hint_view.h"
#include "game/pieces/picker_shut_downer.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_action.h"
#include "game/pieces/piece_anim_manager.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/pieces/sell_piece_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/synergy/synergy_progress_view.h"
#include "game/synergy/synergy_ui.h"

namespace game {

void RegisterPieceTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Add<Piece>("Piece").Field("_pieceIdx", &Piece::_pieceIdx).Field("_level", &Piece::_level);
  r.Add<PieceAnimManager>("PieceAnimManager");
  r.Add<PieceAction>("PieceAction").Field("_apply", &PieceAction::_apply);
  // The pool and the list of pieces in play stay out: the pool is built from _allPieces at Awake,
  // and play fills the other list.
  r.Add<PieceManager>("PieceManager")
      .Field("_allPieces", &PieceManager::_allPieces)
      .Field("_tiles", &PieceManager::_tiles);
  // PlayGame, RefreshPieceItem and FinishGame are not entered, so they stay calls made from code
  // rather than by name.
  r.Add<PiecePickerManager>("PiecePickerManager")
      .Field("_piecePickerPanel", &PiecePickerManager::_piecePickerPanel)
      .Field("ShowPickerBtn", &PiecePickerManager::ShowPickerBtn)
      .Field("_piecePickerTickets", &PiecePickerManager::_piecePickerTickets)
      .Method("OpenPickerPanel", &PiecePickerManager::OpenPickerPanel)
      .Method("ClosePickerPanel", &PiecePickerManager::ClosePickerPanel)
      .Method("BuyRefresh", &PiecePickerManager::BuyRefresh)
      .Method("ReadyStage", &PiecePickerManager::ReadyStage);
  // The current offer and the press mark are left out; a draw or RestoreOffer supplies the offer.
  r.Add<PiecePickerTicket>("PiecePickerTicket")
      .Field("_pieceImage", &PiecePickerTicket::_pieceImage)
      .Field("_goldText", &PiecePickerTicket::_goldText)
      .Field("_pickPanel", &PiecePickerTicket::_pickPanel)
      .Field("_pickedPanel", &PiecePickerTicket::_pickedPanel);
  r.Add<PickerShutDowner>("PickerShutDowner");
  // The counts per kind are left out because CheckChanceToUpgrade rebuilds them on each call.
  r.Add<PieceUpgradeManager>("PieceUpgradeManager")
      .Field("_autoUpgradePanel", &PieceUpgradeManager::_autoUpgradePanel)
      .Field("_autoUpgradeTickets", &PieceUpgradeManager::_autoUpgradeTickets);
  r.Add<AutoUpgradeTicket>("AutoUpgradeTicket").Field("_pieceImage", &AutoUpgradeTicket::_pieceImage);
  r.Add<SellPieceManager>("SellPieceManager")
      .Field("_sellUIObj", &SellPieceManager::_sellUIObj)
      .Field("_wasteTr", &SellPieceManager::_wasteTr);
  // The tallies and flags are left out because CheckSynergy recomputes them. The markers must be
  // listed in the order of SynergyManager's names, since they are found by index.
  r.Add<SynergyManager>("SynergyManager").Field("_synergerUIs", &SynergyManager::_synergerUIs);
  r.Add<SynergyUI>("SynergyUI").Field("SynergyName", &SynergyUI::SynergyName);
  r.Add<SynergyProgressView>("SynergyProgressView")
      .Field("_entries", &SynergyProgressView::_entries)
      .Field("_labels", &SynergyProgressView::_labels);
  r.Add<DropHintView>("DropHintView").Field("_litColor", &DropHintView::_litColor);
  r.Add<DragView>("DragView")
      .Field("_dropMark", &DragView::_dropMark)
      .Field("_sellPrice", &DragView::_sellPrice)
      .Field("_lift", &DragView::_lift);
}

}  // namespace game
