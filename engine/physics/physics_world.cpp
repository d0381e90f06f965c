#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_shape.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

bool InMask(int layerMask, int layer) {
  if (layer < 0 || layer > 31) return false;
  return ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

bool Before(std::uint32_t triggerA, std::uint32_t otherA, std::uint32_t triggerB, std::uint32_t otherB) {
  return triggerA != triggerB ? triggerA < triggerB : otherA < otherB;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  // Enough for the whole game's scene, so that play never grows these.
  _colliders.reserve(512);
  _bodies.reserve(512);
  _order.reserve(512);
  _newlyListed.reserve(512);
  _triggers.reserve(512);
  _sortedMinX.reserve(512);
  _sortedMaxX.reserve(512);
  _sortedMinY.reserve(512);
  _sortedMaxY.reserve(512);
  _reach.reserve(512);
  _hits.reserve(512);
  _found.reserve(1024);
  _contacts.reserve(1024);
  _enters.reserve(256);
  _events.reserve(512);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider2D* c : _colliders) c->_world = nullptr;
}

void PhysicsWorld::Add(Collider2D* c) {
  c->_world = this;
  c->_sequence = _nextSequence++;
  _colliders.push_back(c);
  // Never seen active: the next step reads it from scratch.
  Body b{};
  b.collider = c;
  b.object = c->gameObject();
  b.objectVersion = ~std::uint64_t{0};
  b.sequence = c->_sequence;
  _bodies.push_back(b);
}

void PhysicsWorld::Remove(Collider2D* c) {
  const auto at = std::lower_bound(_colliders.begin(), _colliders.end(), c->_sequence,
                                   [](const Collider2D* a, std::uint32_t seq) { return a->_sequence < seq; });
  if (at != _colliders.end() && *at == c) {
    const auto slot = static_cast<std::uint32_t>(at - _colliders.begin());
    _colliders.erase(at);
    _bodies.erase(_bodies.begin() + slot);
    // The sort order holds slots: drop this one and renumber the ones after it.
    std::erase(_order, slot);
    for (std::uint32_t& o : _order) {
      if (o > slot) --o;
    }
  }
  c->_world = nullptr;
  // A destroyed collider's pairs end without events: there is no object left to tell.
  std::erase_if(_contacts, [c](const Contact& k) { return k.trigger == c || k.other == c; });
  for (Event& e : _events) {
    if (e.trigger == c || e.other == c) e.trigger = nullptr;
  }
}

void PhysicsWorld::Step() {
  assert(!_stepping && "PhysicsWorld::Step called from a trigger callback");
  // Nothing moved, appeared, vanished or changed shape: the contacts are those of the last step.
  if (!Sync()) return;
  SortByMinX();
  FindContacts();
  Compare();
  Deliver();
}

bool PhysicsWorld::Sync() {
  bool changed = false;
  _newlyListed.clear();
  _triggers.clear();
  const auto count = static_cast<std::uint32_t>(_bodies.size());
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    Body& b = _bodies[slot];
    const Collider2D* c = b.collider;
    const GameObject* o = b.object;
    if (!c->enabled || !o->ActiveInHierarchy()) {
      changed |= b.active;
      b.active = false;
      b.listed = false;
      continue;
    }
    // Only objects that moved are read through the hierarchy.
    if (o->WorldVersion() != b.objectVersion) {
      b.objectVersion = o->WorldVersion();
      const bool root = o->Parent() == nullptr;
      b.position = root ? o->LocalPosition() : o->Position();
      b.scale = root ? o->LocalScale() : o->LossyScale();
    }
    const Shape2D s = ColliderShapeAt(*c, b.position, b.scale);
    const std::uint32_t generation = o->Generation();
    const bool trigger = c->isTrigger;
    if (!b.active || generation != b.generation || trigger != b.trigger || s.x != b.shape.x ||
        s.y != b.shape.y || s.halfX != b.shape.halfX || s.halfY != b.shape.halfY) {
      changed = true;
      b.shape = s;
      b.minX = s.x - s.halfX;
      b.maxX = s.x + s.halfX;
      b.minY = s.y - s.halfY;
      b.maxY = s.y + s.halfY;
      b.generation = generation;
      b.trigger = trigger;
      b.active = true;
      // A box with a NaN edge overlaps nothing; kept out of the order, where it would break the sort.
      b.sortable = !(std::isnan(b.minX) || std::isnan(b.maxX) || std::isnan(b.minY) || std::isnan(b.maxY));
    }
    if (b.sortable && !b.listed) _newlyListed.push_back(slot);
    b.listed = b.sortable;
    if (b.listed && trigger) _triggers.push_back(slot);
  }
  return changed;
}

void PhysicsWorld::SortByMinX() {
  Body* bodies = _bodies.data();
  std::erase_if(_order, [bodies](std::uint32_t slot) { return !bodies[slot].listed; });
  _order.insert(_order.end(), _newlyListed.begin(), _newlyListed.end());
  auto byMinX = [bodies](std::uint32_t a, std::uint32_t b) { return bodies[a].minX < bodies[b].minX; };
  if (_newlyListed.size() > 16) {
    std::sort(_order.begin(), _order.end(), byMinX);
  } else {
    // Insertion sort: between two frames most bodies keep their place.
    for (std::size_t i = 1; i < _order.size(); ++i) {
      const std::uint32_t slot = _order[i];
      std::size_t k = i;
      for (; k > 0 && byMinX(slot, _order[k - 1]); --k) _order[k] = _order[k - 1];
      _order[k] = slot;
    }
  }
  const std::size_t n = _order.size();
  _sortedMinX.resize(n);
  _sortedMaxX.resize(n);
  _sortedMinY.resize(n);
  _sortedMaxY.resize(n);
  _reach.resize(n);
  _hits.resize(n);
  float reach = -std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < n; ++k) {
    Body& b = bodies[_order[k]];
    b.rank = static_cast<std::uint32_t>(k);
    _sortedMinX[k] = b.minX;
    _sortedMaxX[k] = b.maxX;
    _sortedMinY[k] = b.minY;
    _sortedMaxY[k] = b.maxY;
    reach = std::max(reach, b.maxX);
    _reach[k] = reach;
  }
}

void PhysicsWorld::FindContacts() {
  _found.clear();
  const Body* bodies = _bodies.data();
  const std::size_t n = _order.size();
  const float* minX = _sortedMinX.data();
  const float* maxX = _sortedMaxX.data();
  const float* minY = _sortedMinY.data();
  const float* maxY = _sortedMaxY.data();
  const float* reach = _reach.data();
  std::uint32_t* hits = _hits.data();
  // Triggers are walked in sequence order and each one's hits are sorted, so the pairs come out
  // sorted by (trigger, other).
  for (const std::uint32_t t : _triggers) {
    const Body& tb = bodies[t];
    const float tMinX = tb.minX;
    const float tMaxX = tb.maxX;
    const float tMinY = tb.minY;
    const float tMaxY = tb.maxY;
    // The window of the order that can overlap in x: back while the boxes before still reach this
    // left edge, on while their left edges are not past this right edge.
    std::size_t first = tb.rank;
    while (first > 0 && reach[first - 1] >= tMinX) --first;
    std::size_t last = tb.rank + 1;
    while (last < n && minX[last] <= tMaxX) ++last;
    // Boxes first, without branches: most of the window misses in y.
    std::size_t m = 0;
    for (std::size_t k = first; k < last; ++k) {
      hits[m] = static_cast<std::uint32_t>(k);
      const bool overlapX = (maxX[k] >= tMinX) & (minX[k] <= tMaxX);
      const bool overlapY = (maxY[k] >= tMinY) & (minY[k] <= tMaxY);
      m += static_cast<std::size_t>(overlapX & overlapY);
    }
    // Then the exact shapes, turning ranks into slots.
    std::size_t h = 0;
    for (std::size_t i = 0; i < m; ++i) {
      const std::uint32_t j = _order[hits[i]];
      const Body& ob = bodies[j];
      if (ob.object == tb.object || !tb.shape.Overlaps(ob.shape)) continue;
      hits[h++] = j;
    }
    if (h > 16) {
      std::sort(hits, hits + h);
    } else {
      for (std::size_t i = 1; i < h; ++i) {
        const std::uint32_t v = hits[i];
        std::size_t k = i;
        for (; k > 0 && v < hits[k - 1]; --k) hits[k] = hits[k - 1];
        hits[k] = v;
      }
    }
    for (std::size_t i = 0; i < h; ++i) {
      const Body& ob = bodies[hits[i]];
      _found.push_back({tb.sequence, ob.sequence, tb.collider, ob.collider, tb.generation, ob.generation});
    }
  }
}

void PhysicsWorld::Compare() {
  _events.clear();
  _enters.clear();
  std::size_t i = 0;
  std::size_t k = 0;
  while (i < _contacts.size() || k < _found.size()) {
    if (k == _found.size() || (i < _contacts.size() && Before(_contacts[i].triggerSeq, _contacts[i].otherSeq,
                                                              _found[k].triggerSeq, _found[k].otherSeq))) {
      _events.push_back({_contacts[i].trigger, _contacts[i].other, false});
      ++i;
    } else if (i == _contacts.size() || Before(_found[k].triggerSeq, _found[k].otherSeq,
                                               _contacts[i].triggerSeq, _contacts[i].otherSeq)) {
      _enters.push_back({_found[k].trigger, _found[k].other, true});
      ++k;
    } else {
      // The same pair: a new life of either object means it left and came back.
      const Contact& was = _contacts[i];
      const Contact& now = _found[k];
      if (was.triggerGen != now.triggerGen || was.otherGen != now.otherGen) {
        _events.push_back({was.trigger, was.other, false});
        _enters.push_back({now.trigger, now.other, true});
      }
      ++i;
      ++k;
    }
  }
  _events.insert(_events.end(), _enters.begin(), _enters.end());
  _contacts.swap(_found);
}

void PhysicsWorld::Deliver() {
  _stepping = true;
  // By index: a callback may destroy a collider, which clears its events here.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    const Event e = _events[i];
    if (!e.trigger) continue;
    const auto& components = e.trigger->gameObject()->Components();
    for (std::size_t c = 0; c < components.size(); ++c) {
      auto* b = dynamic_cast<Behaviour*>(components[c].get());
      if (!b) continue;
      if (e.enter) {
        b->OnTriggerEnter2D(e.other);
      } else {
        b->OnTriggerExit2D(e.other);
      }
    }
  }
  _events.clear();
  _stepping = false;
}

Collider2D* PhysicsWorld::OverlapPoint(float x, float y) const {
  Collider2D* best = nullptr;
  float bestZ = std::numeric_limits<float>::infinity();
  for (Collider2D* c : _colliders) {
    if (c->isTrigger || !c->IsActive()) continue;
    if (!c->WorldShape().Contains(x, y)) continue;
    const float z = c->gameObject()->Position().z;
    // Later colliders win ties: walked in creation order, so `<=`.
    if (z <= bestZ) {
      bestZ = z;
      best = c;
    }
  }
  return best;
}

void PhysicsWorld::OverlapCircleAll(float x, float y, float radius, int layerMask,
                                    std::vector<Collider2D*>& out) const {
  for (Collider2D* c : _colliders) {
    if (!InMask(layerMask, c->gameObject()->Layer()) || !c->IsActive()) continue;
    if (c->WorldShape().OverlapsCircle(x, y, radius)) out.push_back(c);
  }
}

int PhysicsWorld::OverlapCircleNonAlloc(float x, float y, float radius, int layerMask,
                                        std::span<Collider2D*> out) const {
  std::size_t stored = 0;
  for (Collider2D* c : _colliders) {
    if (stored == out.size()) break;
    if (!InMask(layerMask, c->gameObject()->Layer()) || !c->IsActive()) continue;
    if (c->WorldShape().OverlapsCircle(x, y, radius)) out[stored++] = c;
  }
  return static_cast<int>(stored);
}

}  // namespace engine
