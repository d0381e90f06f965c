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

namespace game {

namespace {

constexpr int kShapeCount = 4;
constexpr int kColorCount = 6;
// The first shape set in marker order; the color sets come before it.
constexpr int kFirstShapeSet = kColorCount;

int SetIndexOf(const std::string& name) {
  for (int i = 0; i < SynergyManager::kSynergyCount; ++i)
    if (name == SynergyManager::NameAt(i)) return i;
  return -1;
}

bool IsColorSet(int index) {
  return index < kFirstShapeSet;
}

float SetBonus(int index) {
  return IsColorSet(index) ? SynergyManager::kColorBonus : SynergyManager::kShapeBonus;
}

bool SetOn(int index) {
  const SynergyManager* m = SynergyManager::_instance;
  return m && m->Flags()[static_cast<std::size_t>(index)];
}

// The distance between neighbouring board tiles, so that a range reads in tiles; 0 without tiles.
float TileSpacing() {
  const TileManager* m = TileManager::_instance;
  if (!m) return 0.0f;
  float best = 0.0f;
  for (std::size_t i = 0; i < m->_playTiles.size(); ++i) {
    for (std::size_t j = i + 1; j < m->_playTiles.size(); ++j) {
      const engine::Vec3 a = m->_playTiles[i]->Position();
      const engine::Vec3 b = m->_playTiles[j]->Position();
      const float d = std::hypot(a.x - b.x, a.y - b.y);
      if (d > 0.01f && (best == 0.0f || d < best)) best = d;
    }
  }
  return best;
}

std::string RangeText(float worldRange) {
  const float spacing = TileSpacing();
  if (spacing <= 0.0f) return "range " + InfoCardWriter::Number(worldRange);
  const float tiles = worldRange / spacing;
  return "range " + InfoCardWriter::Number(tiles) + (tiles == 1.0f ? " tile" : " tiles");
}

float RangeOf(const PieceAttackManager& a) {
  const auto* circle = a.gameObject()->GetComponent<engine::CircleCollider2D>();
  if (!circle) return 0.0f;
  return circle->radius * a.gameObject()->LossyScale().x;
}

std::string KindName(const PieceData* data, const std::string& idx) {
  if (!data) return idx;
  return data->Color + " " + data->Shape;
}

std::string Title(const PieceData* data, const std::string& idx, int level) {
  return KindName(data, idx) + ", level " + std::to_string(level);
}

void AddHow(const AttackSummary& s, std::vector<std::string>& lines) {
  if (s.projectile) lines.emplace_back("Shoots a projectile at its target");
  if (s.chainCount > 1) lines.push_back("Chains through up to " + std::to_string(s.chainCount) + " enemies");
  if (s.area) lines.emplace_back("Hits every enemy in range at once");
  if (s.jump) lines.emplace_back("Jumps on to the nearest other enemy");
  if (s.slowSeconds > 0.0f)
    lines.push_back("Slows to " + InfoCardWriter::Number(std::round(s.slowValue * 100.0f)) + "% speed for " +
                    InfoCardWriter::Number(s.slowSeconds) + " s");
  if (s.repeatCount > 1)
    lines.push_back("Damage over time: " + std::to_string(s.repeatCount) + " hits " +
                    InfoCardWriter::Number(s.repeatGapSec) + " s apart");
  const bool told =
      s.projectile || s.chainCount > 1 || s.area || s.jump || s.slowSeconds > 0.0f || s.repeatCount > 1;
  if (s.damageSteps == 0) {
    lines.emplace_back("Deals no damage");
  } else if (!told) {
    lines.emplace_back("Hits its target");
  }
}

void AddTargeting(FinderType f, std::vector<std::string>& lines) {
  switch (f) {
    case FinderType::FIFO:
      lines.emplace_back("Targets the enemy longest in range");
      break;
    case FinderType::LIFO:
      lines.emplace_back("Targets the newest enemy in range");
      break;
    case FinderType::NONE:
      lines.emplace_back("Never picks a target");
      break;
  }
}

// Damage, pace and reach, how it attacks and whom.
void AddCombat(const PieceAttackManager& a, float damage, std::vector<std::string>& lines) {
  std::string hit = "Damage " + InfoCardWriter::Number(damage) + " a hit";
  if (a._damage > 0.0f && std::fabs(damage - a._damage) > 0.001f)
    hit += " (x" + InfoCardWriter::Number(damage / a._damage) + " from sets)";
  lines.push_back(std::move(hit));
  const double perSecond = a._attackSpeed > 0.0f ? 1.0 / static_cast<double>(a._attackSpeed) : 0.0;
  const std::string pace = InfoCardWriter::Number(perSecond);
  lines.push_back(pace + (pace == "1" ? " attack" : " attacks") + " a second, " + RangeText(RangeOf(a)));
  AddHow(AttackSummary::Of(a._apply), lines);
  AddTargeting(a._finderType, lines);
}

void AddSetLine(int index, std::vector<std::string>& lines) {
  if (index < 0) return;
  const std::string bonus = "x" + InfoCardWriter::Number(SetBonus(index));
  if (SetOn(index)) {
    lines.push_back(std::string(SynergyManager::NameAt(index)) + " set complete: " + bonus + " damage");
    return;
  }
  const SynergyManager* m = SynergyManager::_instance;
  const int found = m ? m->MarkedCount(index) : 0;
  lines.push_back(std::string(SynergyManager::NameAt(index)) + " set " + std::to_string(found) + "/" +
                  std::to_string(SynergyManager::Needed(index)) +
                  (IsColorSet(index) ? " shapes" : " colors") + ": " + bonus + " when complete");
}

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

// "CoalCluster" reads "Coal Cluster".
std::string Spaced(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (i > 0 && c >= 'A' && c <= 'Z') out += ' ';
    out += c;
  }
  return out;
}

std::string EnemyName(std::string_view idx) {
  const DataManager* data = DataManager::_instance;
  const EnemyData* kind = data ? data->GetEnemyData(idx) : nullptr;
  return kind ? Spaced(kind->SpritePath) : std::string(idx);
}

// "Splits into 2 Coal when it dies", or that it does not.
std::string SplitText(const EnemyData& kind) {
  if (kind.Fusion == "0" || kind.Fusion.empty()) return "Does not split";
  // Each kind once, with its count, in the order the list names them.
  std::vector<std::pair<std::string, int>> parts;
  IndexList(kind.Fusion).ForEach([&parts](std::string_view idx) {
    const std::string name = EnemyName(idx);
    for (auto& [n, count] : parts) {
      if (n == name) {
        ++count;
        return;
      }
    }
    parts.emplace_back(name, 1);
  });
  std::string into;
  for (const auto& [name, count] : parts)
    into += (into.empty() ? "" : ", ") + std::to_string(count) + " " + name;
  return "Splits into " + into + " when it dies";
}

}  // namespace

std::string InfoCardWriter::Number(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  if (s == "-0") s = "0";
  return s;
}

InfoCard InfoCardWriter::ForPiece(const Piece& piece, bool inStage) {
  InfoCard card;
  const int level = piece._pieceData ? piece._pieceData->Level : piece._level;
  card.title = Title(piece._pieceData, piece._pieceIdx, level);
  if (const PieceAttackManager* a = piece._pieceAttackMgr) {
    const float damage = inStage ? a->_applyDamage : a->_damage * a->_synergy;
    AddCombat(*a, damage, card.lines);
  }
  if (piece._curTile && piece._curTile->_tileType == TileType::Wait)
    card.lines.emplace_back("On the bench: attacks only from the board");
  AddSets(piece._pieceData, card.lines);
  card.lines.push_back("Sells for " + std::to_string(PieceManager::SellGold(level)) + " gold");
  return card;
}

InfoCard InfoCardWriter::ForOffer(const PickerItemData& offer) {
  InfoCard card;
  const DataManager* data = DataManager::_instance;
  const PieceData* kind = data ? data->GetPieceData(offer.PieceIdx) : nullptr;
  card.title = Title(kind, offer.PieceIdx, kind ? kind->Level : 1);
  card.lines.push_back("Costs " + std::to_string(offer.Gold) + " gold");
  // A pooled copy that never entered play has not looked its attack up yet.
  const Piece* p = PooledOfKind(offer.PieceIdx);
  if (const auto* a = p ? p->gameObject()->GetComponentInChildren<PieceAttackManager>(true) : nullptr)
    AddCombat(*a, a->_damage, card.lines);
  AddSets(kind, card.lines);
  card.lines.emplace_back("Release to buy, slide off to cancel");
  return card;
}

InfoCard InfoCardWriter::ForSynergy(int index) {
  InfoCard card;
  if (index < 0 || index >= SynergyManager::kSynergyCount) return card;
  const std::string name = SynergyManager::NameAt(index);
  const bool colorSet = IsColorSet(index);
  card.title = name + " set";
  card.lines.push_back("Needs a " + name + " piece of all " + std::to_string(SynergyManager::Needed(index)) +
                       (colorSet ? " shapes" : " colors") + " on the board");
  card.lines.push_back("Gives every " + name + " piece x" + Number(SetBonus(index)) + " damage");
  // The members on play tiles, as the evaluation counts them.
  bool present[kColorCount] = {};
  if (const PieceManager* m = PieceManager::_instance) {
    for (const Piece* p : m->_curPieceList) {
      if (!p->_pieceData || !p->_curTile || p->_curTile->_tileType != TileType::Play) continue;
      if ((colorSet ? p->_pieceData->Color : p->_pieceData->Shape) != name) continue;
      const int member = SetIndexOf(colorSet ? p->_pieceData->Shape : p->_pieceData->Color);
      const int slot = colorSet ? member - kFirstShapeSet : member;
      if (member >= 0 && slot >= 0 && slot < (colorSet ? kShapeCount : kColorCount)) present[slot] = true;
    }
  }
  std::string counting;
  std::string missing;
  const int members = colorSet ? kShapeCount : kColorCount;
  for (int i = 0; i < members; ++i) {
    const char* member = SynergyManager::NameAt(colorSet ? kFirstShapeSet + i : i);
    std::string& list = present[i] ? counting : missing;
    list += list.empty() ? member : std::string(", ") + member;
  }
  card.lines.push_back("Counting: " + (counting.empty() ? std::string("none yet") : counting));
  if (!missing.empty()) card.lines.push_back("Missing: " + missing);
  card.lines.emplace_back(SetOn(index) ? "Complete: the bonus is on" : "Bench pieces do not count");
  return card;
}

InfoCard InfoCardWriter::ForEnemy(const EnemyData& kind, int count) {
  InfoCard card;
  card.title = Spaced(kind.SpritePath);
  card.lines.push_back(std::to_string(count) + " in the coming wave");
  if (kind.Scale >= WavePreview::kBossScale) card.lines.emplace_back("A boss");
  card.lines.push_back("Hit points " + Number(kind.HP));
  card.lines.push_back("Speed " + Number(kind.Speed));
  card.lines.push_back(SplitText(kind));
  return card;
}

InfoCard InfoCardWriter::ForWaveRest(int stage, std::size_t first) {
  InfoCard card;
  card.title = "More of the coming wave";
  const DataManager* data = DataManager::_instance;
  const std::vector<WavePreview::Entry> wave = WavePreview::WaveOf(stage);
  for (std::size_t i = first; i < wave.size(); ++i) {
    const EnemyData* kind = data ? data->GetEnemyData(wave[i].kind) : nullptr;
    if (!kind) continue;
    card.lines.push_back(std::to_string(wave[i].count) + " " + Spaced(kind->SpritePath) + ": " +
                         Number(kind->HP) + " hit points, speed " + Number(kind->Speed));
  }
  return card;
}

}  // namespace game
