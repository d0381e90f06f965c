#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace app {

// What a player who has learnt the game knows of its field: the road the enemies walk, as the
// board draws it, and per piece kind the range its holder sees while dragging it and the damage it
// deals. Read once from the built scene; the bots still act only through the driver's commands.
class BotField {
 public:
  struct Kind {
    float range = 0.0f;
    float damage = 0.0f;  // per hit
    float period = 1.0f;  // seconds between attacks
  };

  // From the scene of the game built on this thread.
  void Read();

  // The kind's numbers; nullptr for a kind the scene has no piece of.
  [[nodiscard]] const Kind* KindOf(const std::string& idx) const;
  // How much of the road, in world units, lies within `range` of (x, y).
  [[nodiscard]] double Covered(double x, double y, double range) const;
  [[nodiscard]] bool HasRoad() const { return !_road.empty(); }

 private:
  // Points every kStep units along the road, from the spawn point to its end.
  std::vector<float> _road;  // x, y pairs
  std::unordered_map<std::string, Kind> _kinds;
  static constexpr float kStep = 0.1f;
};

}  // namespace app
