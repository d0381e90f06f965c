#pragma once

#include <cstddef>

#include "game/flow/info_card.h"

namespace game {

class Piece;
struct EnemyData;
struct PickerItemData;

// Writes the cards of the long press from what the game runs on: the tables, the piece kinds'
// objects in the scene (their range, period, damage and step tree), the synergies' tallies and
// the sale's price. Nothing on a card is typed a second time.
class InfoCardWriter {
 public:
  // A piece in play: its damage per hit for this stage (the next one between stages), with the
  // synergies it has, and where it stands.
  [[nodiscard]] static InfoCard ForPiece(const Piece& piece, bool inStage);
  // A shop offer, read from a pooled piece of its kind; says how the ticket buys.
  [[nodiscard]] static InfoCard ForOffer(const PickerItemData& offer);
  // Synergy `index` in marker order (Red ... Grey, Spade ... Clover).
  [[nodiscard]] static InfoCard ForSynergy(int index);
  // An enemy kind of the coming wave, `count` of them in it.
  [[nodiscard]] static InfoCard ForEnemy(const EnemyData& kind, int count);
  // The wave preview's last slot when it sums up the kinds beyond it: `stage`'s kinds from the
  // `first`-th on.
  [[nodiscard]] static InfoCard ForWaveRest(int stage, std::size_t first);

  // "14", "1.4": a number as the cards show it, at most one decimal.
  [[nodiscard]] static std::string Number(double value);
};

}  // namespace game
