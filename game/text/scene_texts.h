#pragma once

#include "engine/scene/fwd.h"

namespace game {

// The scene's texts in the current language: each Text that shows its key's text in some language
// takes the current language's, with the same values in its placeholders ("2 gold" becomes
// "2 골드"). A text that no longer fits its key (the code wrote another) is left to the code.
class SceneTexts {
 public:
  static void Fill(engine::Scene& scene);
};

}  // namespace game
