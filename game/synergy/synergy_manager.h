#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "game/synergy/same_color_synergy.h"
#include "game/synergy/same_shape_synergy.h"

namespace game {

class Piece;
class SynergyUI;

// Same-shape and same-color sets on the play tiles: evaluated from scratch after every change of
// the pieces in play; writes each piece's damage multiplier and shows the markers of the sets on.
class SynergyManager : public engine::Component {
 public:
  static thread_local SynergyManager* _instance;
  static constexpr int kSynergyCount = 10;
  // The damage multipliers of a complete same-shape and same-color set.
  static constexpr float kShapeBonus = 1.5f;
  static constexpr float kColorBonus = 1.2f;

  bool _spadeSynergyOn = false, _diamondSynergyOn = false, _heartSynergyOn = false, _cloverSynergyOn = false;
  bool _redSynergyOn = false, _yellowSynergyOn = false, _blueSynergyOn = false, _purpleSynergyOn = false,
       _greenSynergyOn = false, _greySynergyOn = false;
  // The ten markers: Red ... Grey at 0 to 5, Spade ... Clover at 6 to 9.
  std::vector<SynergyUI*> _synergerUIs;

  void Awake() override;

  void CheckSynergy(const std::vector<Piece*>& _pList);
  void ResetSynergyData();
  void PlayGame() { ResetSynergyData(); }
  void FinishGame() { ResetSynergyData(); }

  // The flags in marker order, for the driver and the tests.
  [[nodiscard]] std::array<bool, kSynergyCount> Flags() const;
  // "Red" ... "Grey", "Spade" ... "Clover": the names in marker order.
  [[nodiscard]] static const char* NameAt(int index);
  // How many members of synergy `index`'s set the last evaluation found on the play tiles, and how
  // many the set has (four shapes for a color, six colors for a shape).
  [[nodiscard]] int MarkedCount(int index) const;
  [[nodiscard]] static int Needed(int index);

 private:
  // The tallies are rebuilt in place at every evaluation, so an evaluation never allocates.
  SameShapeSynergy _spadeSynergy, _diamondSynergy, _heartSynergy, _cloverSynergy;
  SameColorSynergy _redSynergy, _yellowSynergy, _blueSynergy, _purpleSynergy, _greenSynergy, _greySynergy;
  std::vector<SameShapeSynergy*> _sameShapeSngList;
  std::vector<SameColorSynergy*> _sameColorSngList;

  bool* ShapeFlag(const std::string& shape);
  bool* ColorFlag(const std::string& color);
  void ShowMarker(int index);
  // The reset without telling the progress labels (an evaluation tells them once, at its end).
  void ResetTallies();
  void RefreshProgress() const;
};

}  // namespace game
