#pragma once

#include <string>
#include <string_view>

#include "game/data/run_mode.h"

namespace game {

// The names the player reads for the tables' own words (a set, a piece kind, an enemy kind, a
// mode), in the current language.
class Names {
 public:
  // "Red", "Spade": a color or a shape, which also names its set.
  [[nodiscard]] static const std::string& Set(std::string_view name);
  // "Red Spade".
  [[nodiscard]] static std::string PieceKind(std::string_view color, std::string_view shape);
  // "Coal Cluster" for the kind drawn as "CoalCluster"; a kind the table does not name reads as its
  // sprite's name with spaces between its words.
  [[nodiscard]] static std::string Enemy(std::string_view sprite);
  [[nodiscard]] static const std::string& Mode(RunMode mode);
  // `list` and `item` joined by the language's separator (", "); `item` alone when `list` is empty.
  static void Append(std::string& list, std::string_view item);
};

}  // namespace game
