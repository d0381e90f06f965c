#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/fwd.h"
#include "engine/scene/vec3.h"
#include "engine/ui/fwd.h"
#include "game/flow/info_card.h"

namespace game {

class PiecePickerTicket;

// Information at a touch: a press held still for `_holdSeconds` of real time (so it works paused)
// on a shop ticket, a piece, a synergy's entry or marker or a slot of the wave preview opens a card
// about it.
//
// A ticket's card and a held piece's card (between stages) show while the finger stays: the
// ticket still buys on release and cancels when the finger slides off, the piece still drags.
// Any other card stays after the release, over a cover that takes the next press: that tap only
// closes it. Drawn over the board and every widget, on the half of the screen away from the
// finger.
class InfoCardView : public engine::Behaviour {
 public:
  static thread_local InfoCardView* _instance;

  // The card: its plate, title and lines, all shown and hidden together.
  engine::GameObject* _card = nullptr;
  engine::UIRect* _plate = nullptr;
  engine::Text* _title = nullptr;
  // As many lines as a card can hold; unused ones are hidden.
  std::vector<engine::Text*> _lines;
  // Over the whole screen under the card, dimming what it explains; once a card stays after its
  // press, the tap that closes it lands here.
  engine::GameObject* _cover = nullptr;
  // Under the lines of a card that stays, shown with the cover: how to close it.
  engine::GameObject* _hint = nullptr;

  float _holdSeconds = 0.4f;
  // How far the finger may drift, in reference pixels, and still be held still.
  float _slop = 30.0f;
  // The smallest area, in reference pixels a side, that a label answers a press over.
  float _minArea = 132.0f;
  float _padding = 28.0f;
  float _titleHeight = 84.0f;  // at the 100 % text size; the rows grow with it
  float _lineHeight = 58.0f;
  // Where a card high on the screen starts (under the status bar), where one low on it ends.
  float _highTop = 1660.0f;
  float _lowBottom = 24.0f;

  void Awake() override;
  void Start() override;

  // The card on screen, or null. Valid until the next frame.
  [[nodiscard]] const InfoCard* Card() const { return _source == Source::None ? nullptr : &_shown; }
  // Whether the pointer belongs to the card: it stays on screen, or the tap that closed it is not
  // over yet. The drag of pieces ignores such a press.
  [[nodiscard]] bool BlocksPointer() const { return _swallowing || _source == Source::Kept; }

  void Close();

 private:
  enum class Source { None, Ticket, HeldPiece, Kept };

  engine::Routine ProcessPress();
  void OnPress(engine::Vec3 screen);
  void OnHeld(engine::Vec3 screen);
  void OnRelease();
  // What lies under a press held long enough; opens its card, if it has one.
  void OpenAt(engine::Vec3 screen);
  // A synergy's entry or marker, or a slot of the wave preview, under the press.
  bool OpenOnLabel(engine::Vec3 screen);
  [[nodiscard]] bool Under(const engine::GameObject* widget, engine::Vec3 screen) const;
  void Show(InfoCard card, Source source, float pointerY);
  void CoverTakesPresses(bool takes);

  InfoCard _shown;
  Source _source = Source::None;
  const PiecePickerTicket* _ticket = nullptr;
  bool _pending = false;
  bool _swallowing = false;
  double _pressTime = 0.0;
  engine::Vec3 _pressAt;
};

}  // namespace game
