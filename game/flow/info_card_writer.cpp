/*
 * Turns the loaded tables and the live state of pieces, tiles and synergies into the title and
 * text lines of an information card. The public functions append lines in the order they are to
 * appear, and InfoCardView drops those beyond its rows, so what is pushed last is lost first.
 * Cards for pieces and shop offers share the helpers for combat and set lines. Managers are
 * reached through their _instance pointers, and a null one leads to a shorter or plainer card.
 * Nothing is kept between calls: a card is a snapshot of the moment it is written.
 */
#include "game/flow/info_card_writer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/physics/circle_collider_2d.h"
#include "engine/scene/game_object.h"
#include "game/board/play_tile.h"
#include "game/board/tile.h"
#include "game/board/tile_manager.h"
#include "game/combat/attack_summary.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/data_manager.h"
#include "game/data/enemy_data.h"
#include "game/data/index_list.h"
#include "game/data/picker_item_data.h"
#include "game/data/piece_data.h"
#include "game/flow/wave_preview.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/text/names.h"
#include "game/text/strings.h"

namespace game {

namespace {

// Marker order puts the color sets at indices 0 to 5 and the shape sets from 6 to 9. ForSynergy
// sizes its member array by kColorCount for both groups, so that count must not fall below
// kShapeCount.
constexpr int kShapeCount = 4;
constexpr int kColorCount = 6;
// The first shape set in marker order; the color sets come before it.
constexpr int kFirstShapeSet = kColorCount;

// Finds a color or shape name's place in marker order; -1 means that no set has this name, and
// callers must check for it before using the result as an index.
int SetIndexOf(const std::string& name) {
  for (int i = 0; i < SynergyManager::kSynergyCount; ++i)
    if (name == SynergyManager::NameAt(i)) return i;
  return -1;
}

// Tests the upper bound alone, so -1 would pass for a color set; AddSetLine and ForSynergy turn
// negative indices away first.
bool IsColorSet(int index) {
  return index < kFirstShapeSet;
}

float SetBonus(int index) {
  return IsColorSet(index) ? SynergyManager::kColorBonus : SynergyManager::kShapeBonus;
}

// The index is not checked here and must already be a valid marker index. Without a SynergyManager
// a set reads as off.
bool SetOn(int index) {
  const SynergyManager* m = SynergyManager::_instance;
  return m && m->Flags()[static_cast<std::size_t>(index)];
}

// The distance between neighbouring board tiles, so that a range reads in tiles; 0 without tiles.
float TileSpacing() {
  const TileManager* m = TileManager::_instance;
  if (!m) return 0.0f;
  float best = 0.0f;
  // Compares all pairs and keeps the smallest gap: tiles at x = 0, 1.5 and 3 on one row give 1.5,
  // 3 and 1.5, so the spacing is 1.5.
  for (std::size_t i = 0; i < m->_playTiles.size(); ++i) {
    for (std::size_t j = i + 1; j < m->_playTiles.size(); ++j) {
      const engine::Vec3 a = m->_playTiles[i]->Position();
      const engine::Vec3 b = m->_playTiles[j]->Position();
      const float d = std::hypot(a.x - b.x, a.y - b.y);
      // Tiles at practically the same spot are skipped, since a gap near 0 would blow up the range
      // in tiles. A best of 0 means that no pair has counted yet.
      if (d > 0.01f && (best == 0.0f || d < best)) best = d;
    }
  }
  return best;
}

std::string RangeText(float worldRange) {
  const float spacing = TileSpacing();
  // With fewer than two separate tiles there is no spacing to divide by, so the range is given in
  // world units instead. Otherwise a range of 3 over a spacing of 1.5 reads as 2 tiles.
  if (spacing <= 0.0f)
    return Strings::Format("card.range_units", {{"range", InfoCardWriter::Number(worldRange)}});
  const float tiles = worldRange / spacing;
  return Strings::Format(tiles == 1.0f ? "card.range_tile" : "card.range_tiles",
                         {{"range", InfoCardWriter::Number(tiles)}});
}

// The collider's radius is in local units, so the object's scale turns it into world units: radius
// 2 at scale 0.5 reaches 1. The x scale stands for both axes. No circle collider gives a range of
// 0.
float RangeOf(const PieceAttackManager& a) {
  const auto* circle = a.gameObject()->GetComponent<engine::CircleCollider2D>();
  if (!circle) return 0.0f;
  return circle->radius * a.gameObject()->LossyScale().x;
}

// A kind that is not in the tables shows its raw index, so the card still has a title.
std::string KindName(const PieceData* data, const std::string& idx) {
  if (!data) return idx;
  return Names::PieceKind(data->Color, data->Shape);
}

std::string Title(const PieceData* data, const std::string& idx, int level) {
  return Strings::Format("card.piece_title", {{"kind", KindName(data, idx)}, {"level", level}});
}

// Adds one line for each trait the attack has, so an attack with several traits gets several
// lines. Chain and repeat counts of 1 are an ordinary single hit and are not mentioned.
void AddHow(const AttackSummary& s, std::vector<std::string>& lines) {
  if (s.projectile) lines.push_back(Strings::Get("card.projectile"));
  if (s.chainCount > 1) lines.push_back(Strings::Format("card.chains", {{"count", s.chainCount}}));
  if (s.area) lines.push_back(Strings::Get("card.area"));
  if (s.jump) lines.push_back(Strings::Get("card.jump"));
  // The slow is a fraction, shown as a whole percentage: 0.125 becomes 12.5 and is rounded to 13.
  if (s.slowSeconds > 0.0f)
    lines.push_back(
        Strings::Format("card.slow", {{"percent", InfoCardWriter::Number(std::round(s.slowValue * 100.0f))},
                                      {"seconds", InfoCardWriter::Number(s.slowSeconds)}}));
  if (s.repeatCount > 1)
    lines.push_back(Strings::Format(
        "card.repeat", {{"count", s.repeatCount}, {"gap", InfoCardWriter::Number(s.repeatGapSec)}}));
  // Repeats the conditions above; a trait added there has to be added here too, or its card would
  // also claim a plain hit on the target.
  const bool told =
      s.projectile || s.chainCount > 1 || s.area || s.jump || s.slowSeconds > 0.0f || s.repeatCount > 1;
  // The no-damage line is added even beside other traits, as for an attack that just slows. The
  // plain-hit line appears only when nothing else was said.
  if (s.damageSteps == 0) {
    lines.push_back(Strings::Get("card.no_damage"));
  } else if (!told) {
    lines.push_back(Strings::Get("card.hits_target"));
  }
}

void AddTargeting(FinderType f, std::vector<std::string>& lines) {
  switch (f) {
    case FinderType::FIFO:
      lines.push_back(Strings::Get("card.target_fifo"));
      break;
    case FinderType::LIFO:
      lines.push_back(Strings::Get("card.target_lifo"));
      break;
    case FinderType::NONE:
      lines.push_back(Strings::Get("card.target_none"));
      break;
  }
}

// Damage, pace and reach, how it attacks and whom.
void AddCombat(const PieceAttackManager& a, float damage, std::vector<std::string>& lines) {
  // The factor is shown only when the damage differs from the base: base 10 and damage 12 give a
  // factor of 1.2. The tolerance absorbs float rounding, and the test for a positive base keeps
  // the division below valid.
  if (a._damage > 0.0f && std::fabs(damage - a._damage) > 0.001f) {
    lines.push_back(
        Strings::Format("card.damage_sets", {{"damage", InfoCardWriter::Number(damage)},
                                             {"factor", InfoCardWriter::Number(damage / a._damage)}}));
  } else {
    lines.push_back(Strings::Format("card.damage", {{"damage", InfoCardWriter::Number(damage)}}));
  }
  // _attackSpeed is the time between attacks, so its inverse is the pace: 0.5 gives 2 per second.
  // A period of 0 or less shows a pace of 0 instead of dividing by it.
  const double perSecond = a._attackSpeed > 0.0f ? 1.0 / static_cast<double>(a._attackSpeed) : 0.0;
  // The wording follows the rounded text, not the raw value: a period of 0.96 gives about 1.04,
  // which is shown as "1" and needs the singular.
  const std::string pace = InfoCardWriter::Number(perSecond);
  lines.push_back(Strings::Format(pace == "1" ? "card.pace_one" : "card.pace",
                                  {{"pace", pace}, {"range", RangeText(RangeOf(a))}}));
  AddHow(AttackSummary::Of(a._apply), lines);
  AddTargeting(a._finderType, lines);
}

// Says either that the set is complete, with its bonus, or how many members are found out of those
// needed. A negative index, from a name that is no set, adds nothing.
void AddSetLine(int index, std::vector<std::string>& lines) {
  if (index < 0) return;
  const std::string bonus = InfoCardWriter::Number(SetBonus(index));
  const std::string& set = Names::Set(SynergyManager::NameAt(index));
  if (SetOn(index)) {
    lines.push_back(Strings::Format("card.set_complete", {{"set", set}, {"bonus", bonus}}));
    return;
  }
  const SynergyManager* m = SynergyManager::_instance;
  const int found = m ? m->MarkedCount(index) : 0;
  lines.push_back(Strings::Format(
      IsColorSet(index) ? "card.set_shapes" : "card.set_colors",
      {{"set", set}, {"found", found}, {"needed", SynergyManager::Needed(index)}, {"bonus", bonus}}));
}

// A piece counts towards two sets, that of its color and that of its shape, and gets a line for
// each.
void AddSets(const PieceData* data, std::vector<std::string>& lines) {
  if (!data) return;
  AddSetLine(SetIndexOf(data->Color), lines);
  AddSetLine(SetIndexOf(data->Shape), lines);
}

const Piece* PooledOfKind(const std::string& idx) {
  const PieceManager* m = PieceManager::_instance;
  if (!m) return nullptr;
  for (const Piece* p : m->_pieceList)
    if (p->_pieceIdx == idx) return p;
  return nullptr;
}

std::string EnemyName(std::string_view idx) {
  const DataManager* data = DataManager::_instance;
  const EnemyData* kind = data ? data->GetEnemyData(idx) : nullptr;
  return kind ? Names::Enemy(kind->SpritePath) : std::string(idx);
}

// "Splits into 2 Coal when it dies", or that it does not.
std::string SplitText(const EnemyData& kind) {
  // Both "0" and an empty list stand for an enemy that leaves nothing behind.
  if (kind.Fusion == "0" || kind.Fusion.empty()) return Strings::Get("card.no_split");
  // Each kind once, with its count, in the order the list names them.
  std::vector<std::pair<std::string, int>> parts;
  // Counts are merged by the displayed name, so two indices that share a name become one entry. A
  // list naming A, B, A ends as 2 A and 1 B; the vector keeps the order of first appearance, which
  // a sorted map would lose.
  IndexList(kind.Fusion).ForEach([&parts](std::string_view idx) {
    const std::string name = EnemyName(idx);
    for (auto& [n, count] : parts) {
      if (n == name) {
        ++count;
        // Leaves this call of the lambda, not SplitText; without it the name would be added a
        // second time below.
        return;
      }
    }
    parts.emplace_back(name, 1);
  });
  std::string into;
  for (const auto& [name, count] : parts)
    Names::Append(into, Strings::Format("card.split_part", {{"count", count}, {"enemy", name}}));
  return Strings::Format("card.splits", {{"list", into}});
}

}  // namespace

std::string InfoCardWriter::Number(double value) {
  char buf[32];
  // Rounds to one decimal, and the steps below tidy the text: 14 becomes "14.0" and then "14",
  // while 1.44 stays "1.4". A number too long for the buffer is cut off, not written past its end.
  std::snprintf(buf, sizeof buf, "%.1f", value);
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  // A small negative such as -0.04 prints as "-0.0" and has just been cut to "-0".
  if (s == "-0") s = "0";
  return s;
}

InfoCard InfoCardWriter::ForPiece(const Piece& piece, bool inStage) {
  InfoCard card;
  // The table row's level wins; the piece's own level serves when it has no row. The same level
  // sets the title and the sale price.
  const int level = piece._pieceData ? piece._pieceData->Level : piece._level;
  card.title = Title(piece._pieceData, piece._pieceIdx, level);
  if (const PieceAttackManager* a = piece._pieceAttackMgr) {
    // During a stage the damage in force is read as it is. Between stages it is worked out from
    // the base and the current synergy: 10 times 1.5 gives 15, and AddCombat then shows the factor
    // 1.5.
    const float damage = inStage ? a->_applyDamage : a->_damage * a->_synergy;
    AddCombat(*a, damage, card.lines);
  }
  if (piece._curTile && piece._curTile->_tileType == TileType::Wait)
    card.lines.push_back(Strings::Get("card.on_bench"));
  AddSets(piece._pieceData, card.lines);
  card.lines.push_back(Strings::Format("card.sells_for", {{"gold", PieceManager::SellGold(level)}}));
  return card;
}

InfoCard InfoCardWriter::ForOffer(const PickerItemData& offer) {
  InfoCard card;
  const DataManager* data = DataManager::_instance;
  const PieceData* kind = data ? data->GetPieceData(offer.PieceIdx) : nullptr;
  // Without a table row the title uses the raw index and level 1.
  card.title = Title(kind, offer.PieceIdx, kind ? kind->Level : 1);
  card.lines.push_back(Strings::Format("card.costs", {{"gold", offer.Gold}}));
  // A pooled copy that never entered play has not looked its attack up yet.
  const Piece* p = PooledOfKind(offer.PieceIdx);
  // Passing the base damage itself makes AddCombat print the plain damage line, with no synergy
  // factor. If no pooled piece of the kind exists, the card goes without combat lines.
  if (const auto* a = p ? p->gameObject()->GetComponentInChildren<PieceAttackManager>(true) : nullptr)
    AddCombat(*a, a->_damage, card.lines);
  AddSets(kind, card.lines);
  card.lines.push_back(Strings::Get("card.release_to_buy"));
  return card;
}

InfoCard InfoCardWriter::ForSynergy(int index) {
  InfoCard card;
  // An index out of range returns a card with no title and no lines.
  if (index < 0 || index >= SynergyManager::kSynergyCount) return card;
  const std::string name = SynergyManager::NameAt(index);
  const std::string& shown = Names::Set(name);
  const bool colorSet = IsColorSet(index);
  card.title = Strings::Format("card.set_title", {{"set", shown}});
  card.lines.push_back(Strings::Format(colorSet ? "card.set_needs_shapes" : "card.set_needs_colors",
                                       {{"set", shown}, {"needed", SynergyManager::Needed(index)}}));
  card.lines.push_back(
      Strings::Format("card.set_gives", {{"set", shown}, {"bonus", Number(SetBonus(index))}}));
  // The members on play tiles, as the evaluation counts them.
  bool present[kColorCount] = {};
  if (const PieceManager* m = PieceManager::_instance) {
    for (const Piece* p : m->_curPieceList) {
      if (!p->_pieceData || !p->_curTile || p->_curTile->_tileType != TileType::Play) continue;
      // One attribute must match the set, and the other tells which member the piece supplies. For
      // the Red set a Red Spade has member index 6 and so slot 0; for a shape set the color's
      // index is the slot.
      if ((colorSet ? p->_pieceData->Color : p->_pieceData->Shape) != name) continue;
      const int member = SetIndexOf(colorSet ? p->_pieceData->Shape : p->_pieceData->Color);
      const int slot = colorSet ? member - kFirstShapeSet : member;
      // Setting a flag makes duplicates count once. The bounds test drops pieces whose other
      // attribute is no known set, for which SetIndexOf gave -1.
      if (member >= 0 && slot >= 0 && slot < (colorSet ? kShapeCount : kColorCount)) present[slot] = true;
    }
  }
  std::string counting;
  std::string missing;
  const int members = colorSet ? kShapeCount : kColorCount;
  // Walks the members in marker order, so both lists keep the same order however the pieces were
  // placed.
  for (int i = 0; i < members; ++i) {
    const char* member = SynergyManager::NameAt(colorSet ? kFirstShapeSet + i : i);
    Names::Append(present[i] ? counting : missing, Names::Set(member));
  }
  card.lines.push_back(Strings::Format(
      "card.counting", {{"list", counting.empty() ? Strings::Get("card.none_yet") : counting}}));
  if (!missing.empty()) card.lines.push_back(Strings::Format("card.missing", {{"list", missing}}));
  card.lines.push_back(Strings::Get(SetOn(index) ? "card.set_on" : "card.bench_not_counted"));
  return card;
}

InfoCard InfoCardWriter::ForEnemy(const EnemyData& kind, int count) {
  InfoCard card;
  card.title = Names::Enemy(kind.SpritePath);
  card.lines.push_back(Strings::Format("card.in_wave", {{"count", count}}));
  // A boss is recognised by its size alone, by the threshold the wave preview defines.
  if (kind.Scale >= WavePreview::kBossScale) card.lines.push_back(Strings::Get("card.boss"));
  card.lines.push_back(Strings::Format("card.hit_points", {{"hp", Number(kind.HP)}}));
  card.lines.push_back(Strings::Format("card.speed", {{"speed", Number(kind.Speed)}}));
  card.lines.push_back(SplitText(kind));
  return card;
}

InfoCard InfoCardWriter::ForWaveRest(int stage, std::size_t first) {
  InfoCard card;
  card.title = Strings::Get("card.wave_rest_title");
  const DataManager* data = DataManager::_instance;
  const std::vector<WavePreview::Entry> wave = WavePreview::WaveOf(stage);
  // `first` counts from 0: with 4 slots and 6 kinds the view passes 3, and the card lists the
  // kinds at 3, 4 and 5.
  for (std::size_t i = first; i < wave.size(); ++i) {
    const EnemyData* kind = data ? data->GetEnemyData(wave[i].kind) : nullptr;
    // A kind missing from the tables gets no line, so the card can have fewer lines than the wave
    // has kinds left.
    if (!kind) continue;
    card.lines.push_back(Strings::Format("card.wave_rest_line", {{"count", wave[i].count},
                                                                 {"enemy", Names::Enemy(kind->SpritePath)},
                                                                 {"hp", Number(kind->HP)},
                                                                 {"speed", Number(kind->Speed)}}));
  }
  return card;
}

}  // namespace game
