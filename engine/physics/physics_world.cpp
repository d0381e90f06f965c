#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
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

// A trigger that listens for some layer.
bool Listens(const Collider2D& c) {
  return c.isTrigger && c.contactLayers != 0;
}

// A body can be in a pair only when it listens or some trigger listens for its layer
// (`listenedLayers`); the others go dormant.
bool MayPair(bool listens, int listenedLayers, int layer) {
  return listens || InMask(listenedLayers, layer);
}

bool Before(std::uint32_t triggerA, std::uint32_t otherA, std::uint32_t triggerB, std::uint32_t otherB) {
  return triggerA != triggerB ? triggerA < triggerB : otherA < otherB;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  Reserve(512);
  // Contacts and events depend on the play, not on the number of colliders.
  _found.reserve(1024);
  _contacts.reserve(1024);
  _enters.reserve(256);
  _events.reserve(512);
}

void PhysicsWorld::Reserve(std::size_t colliders) {
  _colliders.reserve(colliders);
  _bodies.reserve(colliders);
  _live.reserve(colliders);
  _dormant.reserve(colliders);
  _order.reserve(colliders);
  _newlyListed.reserve(colliders);
  _sleeping.reserve(colliders);
  _triggers.reserve(colliders);
  _sortedLo.reserve(colliders);
  _sortedHi.reserve(colliders);
  _sortedLo2.reserve(colliders);
  _sortedHi2.reserve(colliders);
  _reach.reserve(colliders);
  _hits.reserve(colliders);
  _hitBits.reserve((colliders + 63) / 64);
  _edgesLo.reserve(colliders);
  _edgesHi.reserve(colliders);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider2D* c : _colliders) c->_world = nullptr;
}

void PhysicsWorld::DetachAll() {
  assert(!_stepping && "PhysicsWorld::DetachAll called from a trigger callback");
  for (Collider2D* c : _colliders) c->_world = nullptr;
  _colliders.clear();
  _bodies.clear();
  _live.clear();
  _dormant.clear();
  _order.clear();
  _newlyListed.clear();
  _triggers.clear();
  _contacts.clear();
  _found.clear();
  _enters.clear();
  _events.clear();
  _listenedLayers = 0;
}

void PhysicsWorld::Add(Collider2D* c) {
  c->_world = this;
  c->_sequence = _nextSequence++;
  // Colliders arrive as the scene is built: the step's tables grow here, never during a step.
  if (_colliders.size() == _colliders.capacity()) Reserve(2 * _colliders.size());
  _colliders.push_back(c);
  // Never seen active: the next step reads it from scratch.
  Body b{};
  b.collider = c;
  b.object = c->gameObject();
  b.objectVersion = ~std::uint64_t{0};
  b.sequence = c->_sequence;
  b.layer = c->gameObject()->Layer();
  b.contactLayers = c->contactLayers;
  b.live = true;
  _bodies.push_back(b);
  _live.push_back(static_cast<std::uint32_t>(_bodies.size() - 1));
}

std::size_t PhysicsWorld::SlotOf(const Collider2D* c) const {
  const auto at = std::lower_bound(_colliders.begin(), _colliders.end(), c->_sequence,
                                   [](const Collider2D* a, std::uint32_t seq) { return a->_sequence < seq; });
  return at != _colliders.end() && *at == c ? static_cast<std::size_t>(at - _colliders.begin())
                                            : _colliders.size();
}

void PhysicsWorld::Wake(Collider2D* c) {
  const std::size_t slot = SlotOf(c);
  if (slot == _colliders.size() || _bodies[slot].live) return;
  _bodies[slot].live = true;
  const auto s = static_cast<std::uint32_t>(slot);
  _live.insert(std::lower_bound(_live.begin(), _live.end(), s), s);
}

void PhysicsWorld::Remove(Collider2D* c) {
  const auto at = std::lower_bound(_colliders.begin(), _colliders.end(), c->_sequence,
                                   [](const Collider2D* a, std::uint32_t seq) { return a->_sequence < seq; });
  if (at != _colliders.end() && *at == c) {
    const auto slot = static_cast<std::uint32_t>(at - _colliders.begin());
    _colliders.erase(at);
    _bodies.erase(_bodies.begin() + slot);
    for (std::vector<std::uint32_t>* list : {&_live, &_dormant}) {
      std::erase(*list, slot);
      for (std::uint32_t& l : *list) {
        if (l > slot) --l;
      }
    }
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
  SortAlongAxis();
  FindContacts();
  Compare();
  Deliver();
}

bool PhysicsWorld::Sync() {
  std::uint32_t listened = 0;
  bool changed = SyncPass(listened);
  if (listened != static_cast<std::uint32_t>(_listenedLayers)) {
    // Another set of layers is listened for: the bodies are read again against it and the order
    // is built again from its members.
    _listenedLayers = static_cast<int>(listened);
    for (const std::uint32_t slot : _live) _bodies[slot].listed = false;
    _order.clear();
    _resort = true;
    changed |= SyncPass(listened);
    assert(listened == static_cast<std::uint32_t>(_listenedLayers));
  }
  return changed;
}

bool PhysicsWorld::SyncPass(std::uint32_t& listened) {
  bool changed = false;
  listened = 0;
  _newlyListed.clear();
  _triggers.clear();
  // Dormant bodies only need to know whether they may take part again; the few that may go back
  // among the live ones, in slot order, and are read in full below.
  std::size_t keptDormant = 0;
  for (const std::uint32_t slot : _dormant) {
    Body& b = _bodies[slot];
    const GameObject* o = b.object;
    if (!o->ActiveInHierarchy()) {
      b.live = false;
      continue;
    }
    const Collider2D* c = b.collider;
    if (MayPair(Listens(*c), _listenedLayers, o->Layer())) {
      _live.insert(std::lower_bound(_live.begin(), _live.end(), slot), slot);
      continue;
    }
    _dormant[keptDormant++] = slot;
  }
  _dormant.resize(keptDormant);
  _sleeping.clear();
  std::size_t kept = 0;
  const std::size_t count = _live.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t slot = _live[k];
    Body& b = _bodies[slot];
    const Collider2D* c = b.collider;
    const GameObject* o = b.object;
    const bool objectActive = o->ActiveInHierarchy();
    if (objectActive) _live[kept++] = slot;
    b.live = objectActive;
    if (!c->enabled || !objectActive) {
      changed |= b.active;
      b.active = false;
      b.listed = false;
      continue;
    }
    const bool trigger = c->isTrigger;
    const int layer = o->Layer();
    const int contactLayers = c->contactLayers;
    const bool listens = Listens(*c);
    if (!MayPair(listens, _listenedLayers, layer)) {
      // No trigger listens for it and it listens for nothing: it can be in no pair, so neither
      // its moves nor its shape matter. It goes dormant and is read in full again once that changes.
      changed |= b.listed || (b.active && b.trigger);
      b.active = false;
      b.listed = false;
      --kept;
      _sleeping.push_back(slot);
      continue;
    }
    // Only objects that moved are read through the hierarchy.
    bool moved = false;
    if (o->WorldVersion() != b.objectVersion) {
      moved = true;
      b.objectVersion = o->WorldVersion();
      const bool root = o->Parent() == nullptr;
      b.position = root ? o->LocalPosition() : o->Position();
      b.scale = root ? o->LocalScale() : o->LossyScale();
    }
    if (b.layer != layer || b.contactLayers != contactLayers) {
      changed = true;
      b.layer = layer;
      b.contactLayers = contactLayers;
    }
    const std::uint32_t generation = o->Generation();
    float params[4] = {c->offset.x, c->offset.y, 0.0f, 0.0f};
    if (c->Kind() == Shape2D::Kind::Circle) {
      params[2] = params[3] = static_cast<const CircleCollider2D*>(c)->radius;
    } else {
      params[2] = static_cast<const BoxCollider2D*>(c)->size.x;
      params[3] = static_cast<const BoxCollider2D*>(c)->size.y;
    }
    // Unmoved, with the same offset and size, and still the same life: the shape is the one it
    // had (a NaN never compares equal, so such a body is read again every step, as it must be).
    const bool same = !moved && b.active && generation == b.generation && trigger == b.trigger &&
                      params[0] == b.params[0] && params[1] == b.params[1] && params[2] == b.params[2] &&
                      params[3] == b.params[3];
    if (!same) {
      std::copy(params, params + 4, b.params);
      const Shape2D s = ColliderShapeAt(*c, b.position, b.scale);
      if (!b.active || generation != b.generation || trigger != b.trigger || s.x != b.shape.x ||
          s.y != b.shape.y || s.halfX != b.shape.halfX || s.halfY != b.shape.halfY) {
        changed = true;
        b.shape = s;
        b.lo[0] = s.x - s.halfX;
        b.hi[0] = s.x + s.halfX;
        b.lo[1] = s.y - s.halfY;
        b.hi[1] = s.y + s.halfY;
        b.generation = generation;
        b.trigger = trigger;
        b.active = true;
        // A box with a NaN edge overlaps nothing; kept out of the order, where it would break the sort.
        b.sortable =
            !(std::isnan(b.lo[0]) || std::isnan(b.hi[0]) || std::isnan(b.lo[1]) || std::isnan(b.hi[1]));
      }
    }
    // Only bodies some trigger listens for go into the order: the rest can never be reported.
    const bool listed = b.sortable && InMask(_listenedLayers, layer);
    if (listed && !b.listed) _newlyListed.push_back(slot);
    b.listed = listed;
    if (b.sortable && listens) {
      _triggers.push_back(slot);
      listened |= static_cast<std::uint32_t>(contactLayers);
    }
  }
  _live.resize(kept);
  if (!_sleeping.empty()) {
    // Both lists stay in slot order: the queries walk them merged, in creation order. Merged from
    // the back within the reserved room (std::inplace_merge would ask for a buffer mid-frame).
    std::size_t i = _dormant.size();
    std::size_t j = _sleeping.size();
    _dormant.resize(i + j);
    for (std::size_t w = i + j; j > 0;) {
      if (i > 0 && _dormant[i - 1] > _sleeping[j - 1]) {
        _dormant[--w] = _dormant[--i];
      } else {
        _dormant[--w] = _sleeping[--j];
      }
    }
  }
  return changed;
}

void PhysicsWorld::SortAlongAxis() {
  if (--_axisCheckIn == 0) {
    _axisCheckIn = kAxisCheckPeriod;
    ChooseAxis();
  }
  Body* bodies = _bodies.data();
  const int a = _axis;
  const int a2 = 1 - a;
  // Last step's order without the bodies gone, then the new ones, each with its low edge now.
  std::size_t n = 0;
  _sortedLo.resize(_order.size() + _newlyListed.size());
  for (const std::uint32_t slot : _order) {
    if (!bodies[slot].listed) continue;
    _order[n] = slot;
    _sortedLo[n++] = bodies[slot].lo[a];
  }
  _order.resize(n);
  for (const std::uint32_t slot : _newlyListed) {
    _order.push_back(slot);
    _sortedLo[n++] = bodies[slot].lo[a];
  }
  std::uint32_t* order = _order.data();
  float* lo = _sortedLo.data();
  if (_resort || _newlyListed.size() > 16) {
    std::sort(order, order + n,
              [bodies, a](std::uint32_t l, std::uint32_t r) { return bodies[l].lo[a] < bodies[r].lo[a]; });
    for (std::size_t k = 0; k < n; ++k) lo[k] = bodies[order[k]].lo[a];
    _resort = false;
  } else {
    // Insertion sort: between two frames most bodies keep their place.
    for (std::size_t i = 1; i < n; ++i) {
      const std::uint32_t slot = order[i];
      const float key = lo[i];
      std::size_t k = i;
      for (; k > 0 && key < lo[k - 1]; --k) {
        order[k] = order[k - 1];
        lo[k] = lo[k - 1];
      }
      order[k] = slot;
      lo[k] = key;
    }
  }
  _sortedHi.resize(n);
  _sortedLo2.resize(n);
  _sortedHi2.resize(n);
  _reach.resize(n);
  _hits.resize(n);
  float reach = -std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < n; ++k) {
    Body& b = bodies[order[k]];
    _sortedHi[k] = b.hi[a];
    _sortedLo2[k] = b.lo[a2];
    _sortedHi2[k] = b.hi[a2];
    reach = std::max(reach, b.hi[a]);
    _reach[k] = reach;
  }
}

void PhysicsWorld::ChooseAxis() {
  // The search's work along an axis is the number of (trigger, body) pairs whose extents overlap
  // on it. With every body's low and high edges sorted, a trigger's count is the bodies starting
  // at or before its high edge less those ending before its low edge. Only a clear gain switches,
  // so that the order is rarely rebuilt.
  double work[2];
  for (int d = 0; d < 2; ++d) {
    _edgesLo.clear();
    _edgesHi.clear();
    for (const Body& b : _bodies) {
      if (!b.listed) continue;
      _edgesLo.push_back(b.lo[d]);
      _edgesHi.push_back(b.hi[d]);
    }
    std::sort(_edgesLo.begin(), _edgesLo.end());
    std::sort(_edgesHi.begin(), _edgesHi.end());
    work[d] = 0.0;
    for (const std::uint32_t t : _triggers) {
      const Body& tb = _bodies[t];
      const auto starting = std::upper_bound(_edgesLo.begin(), _edgesLo.end(), tb.hi[d]) - _edgesLo.begin();
      const auto ended = std::lower_bound(_edgesHi.begin(), _edgesHi.end(), tb.lo[d]) - _edgesHi.begin();
      work[d] += static_cast<double>(starting - ended);
    }
  }
  if (work[1 - _axis] < 0.75 * work[_axis]) {
    _axis = 1 - _axis;
    _resort = true;
  }
}

void PhysicsWorld::FindContacts() {
  _found.clear();
  const Body* bodies = _bodies.data();
  const std::size_t n = _order.size();
  // lo/hi along the sorting axis, lo2/hi2 along the other one.
  const float* lo = _sortedLo.data();
  const float* hi = _sortedHi.data();
  const float* lo2 = _sortedLo2.data();
  const float* hi2 = _sortedHi2.data();
  const int a = _axis;
  const float* reach = _reach.data();
  std::uint32_t* hits = _hits.data();
  _hitBits.resize((_bodies.size() + 63) / 64);  // all clear between two triggers
  const std::size_t wordCount = _hitBits.size();
  // Triggers are walked in sequence order and each one's hits are sorted, so the pairs come out
  // sorted by (trigger, other).
  for (const std::uint32_t t : _triggers) {
    const Body& tb = bodies[t];
    const float tLo = tb.lo[a];
    const float tHi = tb.hi[a];
    const float tLo2 = tb.lo[1 - a];
    const float tHi2 = tb.hi[1 - a];
    // Boxes first, without branches: most of the window misses along the other axis. The window
    // of the order that can overlap along the axis starts at the first box whose prefix reaches
    // this low edge (the reach only grows) and ends where the low edges pass this high edge.
    std::size_t m = 0;
    const auto first = static_cast<std::size_t>(std::lower_bound(reach, reach + n, tLo) - reach);
    for (std::size_t k = first; k < n && lo[k] <= tHi; ++k) {
      hits[m] = static_cast<std::uint32_t>(k);
      const bool overlap = hi[k] >= tLo;
      const bool overlap2 = (hi2[k] >= tLo2) & (lo2[k] <= tHi2);
      m += static_cast<std::size_t>(overlap & overlap2);
    }
    // Then the exact shapes, turning ranks into slots.
    std::size_t h = 0;
    for (std::size_t i = 0; i < m; ++i) {
      const std::uint32_t j = _order[hits[i]];
      const Body& ob = bodies[j];
      if (ob.object == tb.object || !InMask(tb.contactLayers, ob.layer) || !tb.shape.Overlaps(ob.shape))
        continue;
      hits[h++] = j;
    }
    if (h > 16) {
      // Many hits: one bit per slot, read back in slot order.
      std::uint64_t* bits = _hitBits.data();
      std::size_t low = wordCount;
      std::size_t high = 0;
      for (std::size_t i = 0; i < h; ++i) {
        const std::size_t w = hits[i] / 64;
        bits[w] |= std::uint64_t{1} << (hits[i] % 64);
        low = std::min(low, w);
        high = std::max(high, w);
      }
      h = 0;
      for (std::size_t w = low; w <= high; ++w) {
        for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
          hits[h++] = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
        bits[w] = 0;
      }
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
      Behaviour* b = components[c]->AsBehaviour();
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

template <class F>
void PhysicsWorld::ForEachLive(F&& f) const {
  // The live and the dormant bodies merged back into slot (creation) order.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < _live.size() || j < _dormant.size()) {
    const bool fromLive = j == _dormant.size() || (i < _live.size() && _live[i] < _dormant[j]);
    if (!f(_colliders[fromLive ? _live[i++] : _dormant[j++]])) return;
  }
}

Collider2D* PhysicsWorld::OverlapPoint(float x, float y) const {
  Collider2D* best = nullptr;
  float bestZ = std::numeric_limits<float>::infinity();
  ForEachLive([&](Collider2D* c) {
    if (c->isTrigger || !c->IsActive()) return true;
    if (!c->WorldShape().Contains(x, y)) return true;
    const float z = c->gameObject()->Position().z;
    // Later colliders win ties: walked in creation order, so `<=`.
    if (z <= bestZ) {
      bestZ = z;
      best = c;
    }
    return true;
  });
  return best;
}

void PhysicsWorld::OverlapCircleAll(float x, float y, float radius, int layerMask,
                                    std::vector<Collider2D*>& out) const {
  ForEachLive([&](Collider2D* c) {
    if (InMask(layerMask, c->gameObject()->Layer()) && c->IsActive() &&
        c->WorldShape().OverlapsCircle(x, y, radius))
      out.push_back(c);
    return true;
  });
}

int PhysicsWorld::OverlapCircleNonAlloc(float x, float y, float radius, int layerMask,
                                        std::span<Collider2D*> out) const {
  std::size_t stored = 0;
  ForEachLive([&](Collider2D* c) {
    if (stored == out.size()) return false;
    if (InMask(layerMask, c->gameObject()->Layer()) && c->IsActive() &&
        c->WorldShape().OverlapsCircle(x, y, radius))
      out[stored++] = c;
    return true;
  });
  return static_cast<int>(stored);
}

}  // namespace engine
