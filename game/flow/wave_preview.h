#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fwd.h"
#include "engine/ui/fwd.h"

namespace game {

// Shows in the count-down what the next wave holds: each kind's sprite and count, in the order
// the kinds first appear, with a mark on a boss.
class WavePreview : public engine::Component {
 public:
  static thread_local WavePreview* _instance;
  // A kind this large (its record's Scale) is a boss.
  static constexpr double kBossScale = 1.75;

  std::vector<engine::GameObject*> _slots;
  std::vector<engine::Image*> _icons;
  std::vector<engine::Text*> _counts;
  std::vector<engine::GameObject*> _bossMarks;

  void Awake() override;
  // Fills the slots with the wave of `stage`; kinds beyond the last slot are summed up in it.
  void Show(int stage);

  struct Entry {
    std::string kind;
    std::string sprite;
    int count = 0;
    bool boss = false;
  };
  // The wave of `stage` as the preview shows it.
  [[nodiscard]] static std::vector<Entry> WaveOf(int stage);
};

}  // namespace game
