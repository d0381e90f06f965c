#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"

namespace game {

class PiecePickerTicket;

// The piece shop: its panel, the control that reopens it, and its tickets.
class PiecePickerManager : public engine::Behaviour {
 public:
  static thread_local PiecePickerManager* _instance;
  static constexpr int kRefreshPrice = 2;

  engine::GameObject* _piecePickerPanel = nullptr;
  engine::GameObject* ShowPickerBtn = nullptr;
  std::vector<PiecePickerTicket*> _piecePickerTickets;

  void Awake() override;

  void PlayGame();
  void OpenPickerPanel();
  void ClosePickerPanel();
  void RefreshPieceItem();
  // The shop's refresh control: new offers for 2 gold.
  void BuyRefresh();
  void ReadyStage();
  void FinishGame();
};

}  // namespace game
