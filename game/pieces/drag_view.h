#pragma once

#include <string>

#include "engine/render/fwd.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

class Piece;

// How a held piece reads on a phone: drawn above every widget (the selling area included), on
// touch lifted above the finger with its drop point marked, and the selling area's price. Only
// the drawing moves: the piece itself, where it drops and what it hits stay at the pointer.
class DragView : public engine::Behaviour {
 public:
  static thread_local DragView* _instance;

  engine::GameObject* _dropMark = nullptr;  // a world sprite shown at the drop point on touch
  engine::Text* _sellPrice = nullptr;       // inside the selling area
  float _lift = 1.6f;                       // world units the piece is drawn above a finger

  void Awake() override;

  // Brings the drawing up to date with the hold; the drag calls it every frame once it has moved
  // the piece, so the mark never trails the piece by a frame.
  void Follow();

  // The sprite drawn for `piece` (its first one), or null.
  [[nodiscard]] static engine::SpriteRenderer* SpriteOf(const Piece* piece);

 private:
  void Let(Piece* piece);

  Piece* _shownFor = nullptr;  // the piece drawn in hand, restored when the hold ends
  int _priceFor = -1;          // the level the price text was written for
};

}  // namespace game
