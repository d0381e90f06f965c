/*
 * Forwards a press to PiecePickerManager to close its panel, if there is one.
 */
#include "game/pieces/picker_shut_downer.h"

#include "game/pieces/piece_picker_manager.h"

namespace game {

void PickerShutDowner::OnPointerDown(const engine::PointerEvent& /*e*/) {
  if (PiecePickerManager::_instance) PiecePickerManager::_instance->ClosePickerPanel();
}

}  // namespace game
