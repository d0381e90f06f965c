/*
 * Works out which color and shape sets the pieces on the board complete, and hands out the attack
 * bonus for them. CheckSynergy clears the tallies, marks a piece's color within its shape and its
 * shape within its color, raises a flag and a marker for each complete set, then writes the
 * resulting factor to the pieces' attack managers. A color needs the four shapes and a shape needs
 * the six colors. One index order, colors 0 to 5 and shapes 6 to 9, ties together the names,
 * flags, counts and markers.
 */
#include "game/synergy/synergy_manager.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "game/board/tile.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/piece_data.h"
#include "game/flow/play_info_manager.h"
#include "game/pieces/piece.h"
#include "game/synergy/synergy_progress_view.h"
#include "game/synergy/synergy_ui.h"

namespace game {

thread_local SynergyManager* SynergyManager::_instance = nullptr;

namespace {
// ResetTallies, Flags, MarkedCount and the markers in _synergerUIs all follow this order, so a
// change here must be made in them as well.
constexpr const char* kSynergyNames[SynergyManager::kSynergyCount] = {
    "Red", "Yellow", "Blue", "Purple", "Green", "Grey", "Spade", "Diamond", "Heart", "Clover"};
constexpr int kFirstShapeMarker = 6;

SameShapeElement* ColorElement(SameShapeSynergy& s, const std::string& color) {
  if (color == "Red") return &s.Red;
  if (color == "Yellow") return &s.Yellow;
  if (color == "Blue") return &s.Blue;
  if (color == "Purple") return &s.Purple;
  if (color == "Green") return &s.Green;
  if (color == "Grey") return &s.Grey;
  // An unknown color gives null, and CheckSynergy then leaves the piece out of the shape's tally.
  return nullptr;
}

SameColorElement* ShapeElement(SameColorSynergy& s, const std::string& shape) {
  if (shape == "Spade") return &s.Spade;
  if (shape == "Diamond") return &s.Diamond;
  if (shape == "Heart") return &s.Heart;
  if (shape == "Clover") return &s.Clover;
  return nullptr;
}

bool Complete(const SameShapeSynergy& s) {
  return s.Red._color && s.Yellow._color && s.Blue._color && s.Purple._color && s.Green._color &&
         s.Grey._color;
}

bool Complete(const SameColorSynergy& s) {
  return s.Spade._Shape && s.Diamond._Shape && s.Heart._Shape && s.Clover._Shape;
}
}  // namespace

const char* SynergyManager::NameAt(int index) {
  return index >= 0 && index < kSynergyCount ? kSynergyNames[index] : "";
}

void SynergyManager::Awake() {
  _sameShapeSngList.reserve(4);
  _sameColorSngList.reserve(6);
  engine::RegisterInstance(_instance, this);
  for (SynergyUI* m : _synergerUIs)
    if (m) m->gameObject()->SetActive(false);
}

std::array<bool, SynergyManager::kSynergyCount> SynergyManager::Flags() const {
  return {_redSynergyOn,  _yellowSynergyOn, _blueSynergyOn,    _purpleSynergyOn, _greenSynergyOn,
          _greySynergyOn, _spadeSynergyOn,  _diamondSynergyOn, _heartSynergyOn,  _cloverSynergyOn};
}

bool* SynergyManager::ShapeFlag(const std::string& shape) {
  if (shape == "Spade") return &_spadeSynergyOn;
  if (shape == "Diamond") return &_diamondSynergyOn;
  if (shape == "Heart") return &_heartSynergyOn;
  if (shape == "Clover") return &_cloverSynergyOn;
  return nullptr;
}

bool* SynergyManager::ColorFlag(const std::string& color) {
  if (color == "Red") return &_redSynergyOn;
  if (color == "Yellow") return &_yellowSynergyOn;
  if (color == "Blue") return &_blueSynergyOn;
  if (color == "Purple") return &_purpleSynergyOn;
  if (color == "Green") return &_greenSynergyOn;
  if (color == "Grey") return &_greySynergyOn;
  return nullptr;
}

void SynergyManager::ShowMarker(int index) {
  // A scene with fewer markers than sets still gets its flags and bonuses; the absent marker is
  // skipped.
  if (index < static_cast<int>(_synergerUIs.size()) && _synergerUIs[static_cast<std::size_t>(index)])
    _synergerUIs[static_cast<std::size_t>(index)]->gameObject()->SetActive(true);
}

int SynergyManager::Needed(int index) {
  // A color set counts shapes and a shape set counts colors, so index 0, Red, needs 4 and index 6,
  // Spade, needs 6.
  return index < kFirstShapeMarker ? 4 : 6;
}

int SynergyManager::MarkedCount(int index) const {
  if (index < 0 || index >= kSynergyCount) return 0;
  if (index < kFirstShapeMarker) {
    const SameColorSynergy* c[] = {&_redSynergy,    &_yellowSynergy, &_blueSynergy,
                                   &_purpleSynergy, &_greenSynergy,  &_greySynergy};
    const SameColorSynergy& s = *c[index];
    // Each mark adds 0 or 1, so a red spade and a red heart give 2 for Red, however many copies of
    // them stand on the board.
    return s.Spade._Shape + s.Diamond._Shape + s.Heart._Shape + s.Clover._Shape;
  }
  const SameShapeSynergy* sh[] = {&_spadeSynergy, &_diamondSynergy, &_heartSynergy, &_cloverSynergy};
  // Shapes start at 6 in the shared order, so index 7 becomes 1 here, the Diamond tally.
  const SameShapeSynergy& s = *sh[index - kFirstShapeMarker];
  return s.Red._color + s.Yellow._color + s.Blue._color + s.Purple._color + s.Green._color + s.Grey._color;
}

void SynergyManager::RefreshProgress() const {
  if (SynergyProgressView::_instance)
    SynergyProgressView::_instance->Refresh(
        *this, PlayInfoManager::_instance && PlayInfoManager::_instance->InRun());
}

void SynergyManager::ResetSynergyData() {
  ResetTallies();
  RefreshProgress();
}

// Kept apart from ResetSynergyData so that CheckSynergy can clear the tallies without the progress
// view being refreshed before the new counts are in.
void SynergyManager::ResetTallies() {
  for (SynergyUI* m : _synergerUIs)
    if (m) m->gameObject()->SetActive(false);
  _sameShapeSngList.clear();
  _sameColorSngList.clear();
  _spadeSynergyOn = _diamondSynergyOn = _heartSynergyOn = _cloverSynergyOn = false;
  _redSynergyOn = _yellowSynergyOn = _blueSynergyOn = _purpleSynergyOn = _greenSynergyOn = _greySynergyOn =
      false;
  // The lists hold pointers to the member tallies, so marks made through a list are what
  // MarkedCount later reads. The order here must match the names, as a list position becomes a
  // marker index.
  SameShapeSynergy* shapes[] = {&_spadeSynergy, &_diamondSynergy, &_heartSynergy, &_cloverSynergy};
  for (int i = 0; i < 4; ++i) {
    *shapes[i] = SameShapeSynergy{};
    // Resetting the whole struct wiped its name, so it is set again; CheckSynergy matches pieces
    // by it.
    shapes[i]->Shape = kSynergyNames[kFirstShapeMarker + i];
    _sameShapeSngList.push_back(shapes[i]);
  }
  SameColorSynergy* colors[] = {&_redSynergy,    &_yellowSynergy, &_blueSynergy,
                                &_purpleSynergy, &_greenSynergy,  &_greySynergy};
  for (int i = 0; i < 6; ++i) {
    *colors[i] = SameColorSynergy{};
    colors[i]->Color = kSynergyNames[i];
    _sameColorSngList.push_back(colors[i]);
  }
}

void SynergyManager::CheckSynergy(const std::vector<Piece*>& _pList) {
  ResetTallies();
  for (const Piece* p : _pList) {
    // Bench pieces do not count toward a set, nor do pieces without a tile or data.
    if (!p->_curTile || p->_curTile->_tileType == TileType::Wait || !p->_pieceData) continue;
    const PieceData& d = *p->_pieceData;
    for (SameShapeSynergy* s : _sameShapeSngList) {
      if (s->Shape != d.Shape) continue;
      if (SameShapeElement* e = ColorElement(*s, d.Color)) {
        e->_color = true;
        // When two pieces share both shape and color, the later one in the list leaves its level
        // here.
        e->_pieceLevel = d.Level;
      }
    }
    for (SameColorSynergy* s : _sameColorSngList) {
      if (s->Color != d.Color) continue;
      if (SameColorElement* e = ShapeElement(*s, d.Shape)) {
        e->_Shape = true;
        e->_pieceLevel = d.Level;
      }
    }
  }
  for (std::size_t i = 0; i < _sameShapeSngList.size(); ++i) {
    // The entries carry names from kSynergyNames, so ShapeFlag has a flag for each of them.
    // Position 2, Heart, lights marker 8.
    if (!Complete(*_sameShapeSngList[i])) continue;
    *ShapeFlag(_sameShapeSngList[i]->Shape) = true;
    ShowMarker(kFirstShapeMarker + static_cast<int>(i));
  }
  for (std::size_t i = 0; i < _sameColorSngList.size(); ++i) {
    if (!Complete(*_sameColorSngList[i])) continue;
    *ColorFlag(_sameColorSngList[i]->Color) = true;
    ShowMarker(static_cast<int>(i));
  }
  for (const Piece* p : _pList) {
    PieceAttackManager* atk = p->_pieceAttackMgr;
    if (!atk) continue;
    // Starting again from 1 keeps repeated checks from multiplying the bonus up. A piece whose
    // shape and color sets are both complete ends at kShapeBonus times kColorBonus, and a bench
    // piece gets the factor too, although it did not count toward the sets.
    atk->_synergy = 1.0f;
    if (!p->_pieceData) continue;
    if (const bool* on = ShapeFlag(p->_pieceData->Shape); on && *on)
      atk->_synergy = atk->_synergy * kShapeBonus;
    if (const bool* on = ColorFlag(p->_pieceData->Color); on && *on)
      atk->_synergy = atk->_synergy * kColorBonus;
  }
  RefreshProgress();
}

}  // namespace game
