#pragma once

#include "engine/scene/fwd.h"

namespace game {

// The scene's own texts in the current language: each Text whose key names a fixed text (no
// placeholders) and that still shows that text in some language takes the current language's.
// A text the code has written since (a count, "Continue (stage 3)") is left to the code.
class SceneTexts {
 public:
  static void Fill(engine::Scene& scene);
};

}  // namespace game
