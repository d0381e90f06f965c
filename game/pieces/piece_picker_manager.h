#pragma once

#include "engine/scene/behaviour.h"

namespace game {

// The piece shop: its panel and tickets. For now only the calls the run makes exist.
class PiecePickerManager : public engine::Behaviour {
 public:
  static PiecePickerManager* _instance;

  void Awake() override;

  void PlayGame();
  void OpenPickerPanel();
  void RefreshPieceItem();
  void ClosePickerPanel();
  void FinishGame();
};

}  // namespace game
