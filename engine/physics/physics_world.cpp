#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/collider_2d.h"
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
  _shapes.reserve(512);
  _bodies.reserve(512);
  _minX.reserve(512);
  _maxX.reserve(512);
  _minY.reserve(512);
  _maxY.reserve(512);
  _near.reserve(512);
  _triggers.reserve(256);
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
}

void PhysicsWorld::Remove(Collider2D* c) {
  const auto at = std::lower_bound(_colliders.begin(), _colliders.end(), c->_sequence,
                                   [](const Collider2D* a, std::uint32_t seq) { return a->_sequence < seq; });
  if (at != _colliders.end() && *at == c) _colliders.erase(at);
  c->_world = nullptr;
  // A destroyed collider's pairs end without events: there is no object left to tell.
  std::erase_if(_contacts, [c](const Contact& k) { return k.trigger == c || k.other == c; });
  for (Event& e : _events) {
    if (e.trigger == c || e.other == c) e.trigger = nullptr;
  }
}

void PhysicsWorld::Step() {
  assert(!_stepping && "PhysicsWorld::Step called from a trigger callback");
  Gather();
  FindContacts();
  Compare();
  Deliver();
}

void PhysicsWorld::Gather() {
  // Sized for every collider and trimmed to the active ones: no growth checks in the loop.
  const std::size_t all = _colliders.size();
  _shapes.resize(all);
  _bodies.resize(all);
  _minX.resize(all);
  _maxX.resize(all);
  _minY.resize(all);
  _maxY.resize(all);
  _triggers.clear();
  std::size_t n = 0;
  for (Collider2D* c : _colliders) {
    if (!c->IsActive()) continue;
    if (c->isTrigger) _triggers.push_back(static_cast<std::uint32_t>(n));
    const Shape2D s = c->WorldShape();
    _shapes[n] = s;
    _minX[n] = s.x - s.halfX;
    _maxX[n] = s.x + s.halfX;
    _minY[n] = s.y - s.halfY;
    _maxY[n] = s.y + s.halfY;
    _bodies[n] = {c, c->gameObject(), c->_sequence, c->gameObject()->Generation()};
    ++n;
  }
  _shapes.resize(n);
  _bodies.resize(n);
  // Whole words of flags; the padding stays clear.
  _near.assign((n + 7) / 8 * 8, 0);
}

void PhysicsWorld::FindContacts() {
  _found.clear();
  const std::size_t n = _bodies.size();
  const std::size_t words = _near.size() / 8;
  const float* minX = _minX.data();
  const float* maxX = _maxX.data();
  const float* minY = _minY.data();
  const float* maxY = _maxY.data();
  std::uint8_t* near = _near.data();
  // Triggers and the others are both walked in sequence order, so the pairs come out sorted.
  for (const std::uint32_t t : _triggers) {
    const Shape2D ts = _shapes[t];
    // Bounding boxes first, without branches so that the loop vectorises: most pairs are far apart.
    const float tMinX = minX[t];
    const float tMaxX = maxX[t];
    const float tMinY = minY[t];
    const float tMaxY = maxY[t];
    for (std::size_t j = 0; j < n; ++j) {
      const bool overlapX = (maxX[j] >= tMinX) & (minX[j] <= tMaxX);
      const bool overlapY = (maxY[j] >= tMinY) & (minY[j] <= tMaxY);
      near[j] = static_cast<std::uint8_t>(overlapX & overlapY);
    }
    const Body& tb = _bodies[t];
    // Eight flags at a time: nearly every word is empty.
    for (std::size_t w = 0; w < words; ++w) {
      std::uint64_t bits;
      std::memcpy(&bits, near + w * 8, sizeof bits);
      while (bits != 0) {
        const std::size_t j = w * 8 + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
        bits &= bits - 1;
        const Body& ob = _bodies[j];
        if (ob.object == tb.object || !ts.Overlaps(_shapes[j])) continue;
        _found.push_back({tb.sequence, ob.sequence, tb.collider, ob.collider, tb.generation, ob.generation});
      }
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
