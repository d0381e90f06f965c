/*
 * Moves a set of rectangles between two layouts, the scene's own and one for larger text, by
 * watching the UI's text percentage every frame.
 */
#include "game/flow/text_size_layout.h"

#include <cassert>

#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace game {

void TextSizeLayout::Start() {
  // Apply uses one index for all the lists, so each needs an entry per rectangle.
  assert(_largeAt.size() == _rects.size() && _largeSize.size() == _rects.size());
  _at.reserve(_rects.size());
  _size.reserve(_rects.size());
  // Taken before the first Apply, which may overwrite these values.
  for (const engine::UIRect* r : _rects) {
    _at.push_back({r->x, r->y, 0.0f});
    _size.push_back({r->width, r->height, 0.0f});
  }
  Apply(GetScene().GetUI().TextPercent());
  StartRoutine(Follow());
}

void TextSizeLayout::Apply(int percent) {
  _applied = percent;
  // 125 and 150 share one layout.
  const bool large = percent > 100;
  for (std::size_t i = 0; i < _rects.size(); ++i) {
    engine::UIRect* r = _rects[i];
    const engine::Vec3 at = large ? _largeAt[i] : _at[i];
    const engine::Vec3 size = large ? _largeSize[i] : _size[i];
    r->x = at.x;
    r->y = at.y;
    r->width = size.x;
    r->height = size.y;
  }
}

engine::Routine TextSizeLayout::Follow() {
  while (true) {
    const int percent = GetScene().GetUI().TextPercent();
    if (percent != _applied) Apply(percent);
    co_await engine::NextFrame();
  }
}

}  // namespace game
