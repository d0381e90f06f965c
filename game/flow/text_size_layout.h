#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/vec3.h"
#include "engine/ui/fwd.h"

namespace game {

// Widgets that hold reading, laid out anew for a larger text: each of `_rects` keeps its place in
// the scene at the 100 % text size and takes `_largeAt` and `_largeSize` at the larger sizes (laid
// out for the largest), from the frame after the player's text size changes. So a panel grows for
// its longest text while 100 % draws exactly as the scene says.
class TextSizeLayout : public engine::Behaviour {
 public:
  std::vector<engine::UIRect*> _rects;
  std::vector<engine::Vec3> _largeAt;    // each rect's centre above 100 %, reference pixels
  std::vector<engine::Vec3> _largeSize;  // its width and height above 100 %

  void Start() override;

 private:
  void Apply(int percent);
  engine::Routine Follow();

  std::vector<engine::Vec3> _at;  // each rect's place and size at 100 %, as the scene gave them
  std::vector<engine::Vec3> _size;
  int _applied = 100;
};

}  // namespace game
