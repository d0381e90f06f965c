#pragma once

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

struct PickerItemData;

// One offer of the shop: a kind drawn at random from the shop items, bought with a press and a
// release on the ticket.
class PiecePickerTicket : public engine::Behaviour {
 public:
  bool _picked = false;
  engine::Image* _pieceImage = nullptr;
  engine::Text* _goldText = nullptr;
  engine::GameObject* _pickPanel = nullptr;
  engine::GameObject* _pickedPanel = nullptr;

  void SetPiecePickerTicket();
  void RefreshPiecePicker();
  void PickPiece();
  // A continued run: shows `offer` as the ticket's offer, bought or not, without a draw.
  void RestoreOffer(const PickerItemData* offer, bool picked);

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerExit(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  // The current offer, owned by the data manager; null before the first draw.
  [[nodiscard]] const PickerItemData* Offer() const { return _curPickerItemData; }

 private:
  // The offer's picture (its level's) and price on the ticket.
  void ShowOffer();
  const PickerItemData* _curPickerItemData = nullptr;
  bool _pressed = false;
};

}  // namespace game
