/*
 * Holds one offered merge until the player presses it. SetAutoUpgradeTicket comes first, storing
 * the manager and hiding the ticket; ActiveAutoUpgradeTicket then shows it with a standard piece
 * and the pieces to merge. A press passes both to the manager's UpgradePiece, unless a stage is
 * running or the merged piece has no room.
 */
#include "game/pieces/auto_upgrade_ticket.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/data/piece_data.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/toast_view.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/sound/sound_manager.h"
#include "game/text/strings.h"

namespace game {

void AutoUpgradeTicket::SetAutoUpgradeTicket(PieceUpgradeManager* _pUMgr) {
  _pUpgradeMgr = _pUMgr;
  gameObject()->SetActive(false);
}

void AutoUpgradeTicket::ActiveAutoUpgradeTicket(Piece* _sPiece, std::vector<Piece*> _ps) {
  GetScene().GetLog().Write("AutoUpgradeTicket -ActiveAutoUpgradeTiket 호출 " + gameObject()->Name());
  gameObject()->SetActive(true);
  _isUsing = true;
  if (_pieceImage && _sPiece->_pieceData) {
    // The picture is one level above the standard piece: level 1 reads from the Level2 folder.
    // Level 3 matches neither line and leaves the sprite as it was.
    if (_sPiece->_level == 1) _pieceImage->sprite = "Piece/Level2/" + _sPiece->_pieceData->NextPiece;
    if (_sPiece->_level == 2) _pieceImage->sprite = "Piece/Level3/" + _sPiece->_pieceData->NextPiece;
  }
  _standardPiece = _sPiece;
  _pieces = std::move(_ps);
}

void AutoUpgradeTicket::OnPointerDown(const engine::PointerEvent& /*e*/) {
  const PlayInfoManager* run = PlayInfoManager::_instance;
  if (!_isUsing || !_pUpgradeMgr) return;
  if (run && run->_playing) {
    ToastView::Show(Strings::Get("toast.merge_between_stages"));
    return;
  }
  // A merge whose piece could not be placed would only take three pieces away.
  if (!_pUpgradeMgr->CanPlaceMerged(_standardPiece)) {
    SoundManager::Play("Click");
    ToastView::Show(Strings::Get(PieceUpgradeManager::kCannotPlaceMerge));
    return;
  }
  _pUpgradeMgr->UpgradePiece(_standardPiece, _pieces);
}

}  // namespace game
