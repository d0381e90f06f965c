#pragma once

#include <string>

namespace game {

// One enemy kind, read from the "EnemyData" table. Fields carry the table's member names.
struct EnemyData {
  std::string EnemyIdx;    // key of the kind
  std::string SpritePath;  // sprite name below "Enemy/"
  double HP = 0.0;         // hit points at spawn
  double Speed = 0.0;      // walking speed along the path
  std::string Fusion;      // "0", or the enemy keys spawned in its place when it dies, joined by "/"
  double Scale = 0.0;      // display scale at full hit points
};

}  // namespace game
