/*
 * Reads a step tree without running it, choosing by each step's dynamic type what to record. One
 * summary is passed by reference through the whole recursion, so nested steps and sibling branches
 * add to the same result. A launch step leads on into the tree of the projectile it names, found
 * through the pool. A step of a type not tested for adds nothing and ends its branch.
 */
#include "game/combat/attack_summary.h"

#include <algorithm>

#include "game/combat/apply.h"
#include "game/combat/apply_call_object.h"
#include "game/combat/apply_damage.h"
#include "game/combat/apply_find_close_enemy_list.h"
#include "game/combat/apply_find_next_target.h"
#include "game/combat/apply_multi.h"
#include "game/combat/apply_range.h"
#include "game/combat/apply_repeat.h"
#include "game/combat/apply_slow.h"
#include "game/combat/call_object.h"
#include "game/combat/call_object_manager.h"

namespace game {

namespace {

// Deep enough for any tree the scene wires; a cycle stops here instead of looping.
constexpr int kMaxDepth = 16;

// Takes the first exact match whether it is free or in flight, since only its tree is read.
// Without a match the launch is still reported as a projectile, with nothing below it.
const CallObject* ProjectileNamed(const std::string& name) {
  const CallObjectManager* m = CallObjectManager::_instance;
  if (!m) return nullptr;
  for (const CallObject* c : m->_callObjs)
    if (c && c->_callObjectName == name) return c;
  return nullptr;
}

void Walk(const Apply* a, AttackSummary& s, int depth) {
  // The root enters at depth 0, so steps at depths 0 to 16 are read and deeper ones ignored.
  if (!a || depth > kMaxDepth) return;
  ++depth;
  if (const auto* multi = dynamic_cast<const ApplyMulti*>(a)) {
    for (const Apply* child : multi->_applys) Walk(child, s, depth);
  } else if (const auto* call = dynamic_cast<const ApplyCallObject*>(a)) {
    s.projectile = true;
    if (const CallObject* shot = ProjectileNamed(call->_callObjectName)) Walk(shot->_apply, s, depth);
  } else if (const auto* chain = dynamic_cast<const ApplyFindCloseEnemyList*>(a)) {
    // The longest chain wins: chains of 3 and 5 report 5.
    s.chainCount = std::max(s.chainCount, chain->_maxCount);
    Walk(chain->_apply, s, depth);
  } else if (const auto* range = dynamic_cast<const ApplyRange*>(a)) {
    s.area = true;
    s.areaRange = std::max(s.areaRange, range->_range);
    Walk(range->_apply, s, depth);
  } else if (const auto* next = dynamic_cast<const ApplyFindNextTarget*>(a)) {
    s.jump = true;
    Walk(next->_apply, s, depth);
  } else if (const auto* slow = dynamic_cast<const ApplySlow*>(a)) {
    // Both values come from the same step; with several slows, the last one walked is reported.
    s.slowValue = slow->_slowValue;
    s.slowSeconds = slow->_duration;
  } else if (const auto* repeat = dynamic_cast<const ApplyRepeat*>(a)) {
    s.repeatCount = std::max(s.repeatCount, repeat->_repeatCount);
    s.repeatGapSec = repeat->_repeatGapSec;
    Walk(repeat->_apply, s, depth);
  } else if (dynamic_cast<const ApplyDamage*>(a)) {
    // Counts visits, not hits: one damage step below a repeat of 3 adds 1.
    ++s.damageSteps;
  }
}

}  // namespace

AttackSummary AttackSummary::Of(const Apply* root) {
  AttackSummary s;
  Walk(root, s, 0);
  return s;
}

}  // namespace game
