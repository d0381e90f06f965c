#include "game/pieces/piece_picker_manager.h"

namespace game {

PiecePickerManager* PiecePickerManager::_instance = nullptr;

void PiecePickerManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

// The shop fills in the calls below.
void PiecePickerManager::PlayGame() {
}
void PiecePickerManager::OpenPickerPanel() {
}
void PiecePickerManager::RefreshPieceItem() {
}
void PiecePickerManager::ClosePickerPanel() {
}
void PiecePickerManager::FinishGame() {
}

}  // namespace game
