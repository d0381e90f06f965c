#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/run_mode.h"
#include "game/flow/run_stats.h"

namespace game {

// A run as it stood at the start of a count-down, the one calm moment of a run: what is needed to
// rebuild it there. Tiles are indexes into the play tiles followed by the wait tiles.
struct SavedRun {
  static constexpr int kVersion = 1;

  struct Piece {
    std::string kind;
    int tile = 0;
    // The damage per hit its last stage start gave it; the next stage start sets it afresh.
    float applyDamage = 0.0f;
  };
  struct Offer {
    std::string kind;
    bool picked = false;
  };

  // The run's mode, and a Daily's day; a save without them is a campaign run.
  RunMode mode = RunMode::Normal;
  std::string date;
  int life = 0;
  int stage = 0;
  int gold = 0;
  int playSpeed = 1;
  float timeScale = 1.0f;
  bool paused = false;
  bool adChance = false;
  // The control that reopens the shop is shown.
  bool shopButton = true;
  // In the order they were placed.
  std::vector<Piece> pieces;
  // The shop's tickets in their order.
  std::vector<Offer> shop;
  // What the run did so far; a save from before the game kept them has none.
  RunStats stats;
  bool hasStats = false;

  [[nodiscard]] std::string ToText() const;
  // Reads a save written by ToText. False, with `why` naming the member, for anything else:
  // broken JSON, another version, a missing or mistyped member.
  static bool FromText(std::string_view text, SavedRun& out, std::string& why);
};

}  // namespace game
