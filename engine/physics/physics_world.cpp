#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/shape_2d.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/vec3.h"

namespace engine {

namespace {

// One trigger touching one other collider, with the activation generations both had.
struct Contact {
  std::uint32_t triggerSeq;
  std::uint32_t otherSeq;
  Collider2D* trigger;
  Collider2D* other;
  std::uint32_t triggerGen;
  std::uint32_t otherGen;
};
struct Event {
  Collider2D* trigger;  // cleared when the collider is destroyed before delivery
  Collider2D* other;
  bool enter;
};
// What the last step saw of one collider; parallel to _colliders.
struct Body {
  Collider2D* collider;
  const GameObject* object;
  // The object's world position and lossy scale, read when its world version was `objectVersion`.
  std::uint64_t objectVersion;
  Vec3 position;
  Vec3 scale;
  // The collider's own inputs to `shape` when it was last computed: the offset, then the radius
  // (twice) or the size.
  float params[4];
  Shape2D shape;
  // The bounding box: low and high edge along x [0] and y [1].
  float lo[2];
  float hi[2];
  std::uint32_t sequence;
  std::uint32_t generation;
  int layer;          // the object's layer
  int contactLayers;  // the collider's, for triggers
  bool active;
  bool trigger;
  bool sortable;  // no NaN edge: a NaN box touches nothing and cannot be sorted
  bool listed;    // active, sortable, and on a layer some trigger listens for: in _order
  bool live;      // in _live: its object was active when last seen
};

}  // namespace

struct PhysicsWorld::Tables {
  std::vector<Collider2D*> _colliders;  // by sequence number
  std::vector<Body> _bodies;
  // The slots whose object may be active, ascending: the step walks only these, so the thousands
  // of pooled objects waiting inactive cost nothing. A body leaves when the step finds its object
  // inactive (or goes dormant, below) and comes back through Wake when the object is activated again.
  std::vector<std::uint32_t> _live;
  // The slots of active bodies that can be in no pair (no trigger listens for their layer and they
  // listen for nothing: the tiles and the pieces under the ranges), ascending. The step only
  // checks whether each may take part again, which takes a trigger or a listened layer.
  std::vector<std::uint32_t> _dormant;
  std::vector<std::uint32_t> _sleeping;  // gone dormant in this pass
  std::uint32_t _nextSequence = 1;

  // The listed bodies sorted by the low edge of their boxes along one axis, kept from step to step
  // because the order barely changes between two frames. The axis is the one along which fewer
  // boxes meet the triggers' extents; a change of axis sorts again from scratch.
  std::vector<std::uint32_t> _order;
  int _axis = 0;
  bool _resort = false;
  // The axis is chosen again every so many steps that search for contacts (about two seconds of
  // play), and on the first.
  static constexpr int kAxisCheckPeriod = 128;
  int _axisCheckIn = 1;
  // The layers the active triggers listen for, as a mask: only bodies on them are in the order.
  int _listenedLayers = 0;
  std::vector<std::uint32_t> _newlyListed;
  std::vector<std::uint32_t> _triggers;  // active triggers that listen for something, by sequence
  // The boxes in _order's order: edges along the axis, then along the other one. _reach[k] is the
  // largest high edge of the first k + 1, so that a walk back finds the first box that can reach.
  std::vector<float> _sortedLo;
  std::vector<float> _sortedHi;
  std::vector<float> _sortedLo2;
  std::vector<float> _sortedHi2;
  std::vector<float> _reach;
  std::vector<float> _edgesLo;  // scratch of the choice of axis
  std::vector<float> _edgesHi;
  std::vector<std::uint32_t> _hits;     // candidates of the current trigger, then its hits
  std::vector<std::uint64_t> _hitBits;  // one per slot, to sort many hits; clear between uses
  std::vector<Contact> _found;
  std::vector<Event> _enters;

  std::vector<Contact> _contacts;  // from the last step, sorted by (triggerSeq, otherSeq)
  std::vector<Event> _events;      // being delivered
  bool _stepping = false;
};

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

PhysicsWorld::PhysicsWorld() : _t(std::make_unique<Tables>()) {
  Reserve(512);
  // Contacts and events depend on the play, not on the number of colliders.
  _t->_found.reserve(1024);
  _t->_contacts.reserve(1024);
  _t->_enters.reserve(256);
  _t->_events.reserve(512);
}

void PhysicsWorld::Reserve(std::size_t colliders) {
  _t->_colliders.reserve(colliders);
  _t->_bodies.reserve(colliders);
  _t->_live.reserve(colliders);
  _t->_dormant.reserve(colliders);
  _t->_order.reserve(colliders);
  _t->_newlyListed.reserve(colliders);
  _t->_sleeping.reserve(colliders);
  _t->_triggers.reserve(colliders);
  _t->_sortedLo.reserve(colliders);
  _t->_sortedHi.reserve(colliders);
  _t->_sortedLo2.reserve(colliders);
  _t->_sortedHi2.reserve(colliders);
  _t->_reach.reserve(colliders);
  _t->_hits.reserve(colliders);
  _t->_hitBits.reserve((colliders + 63) / 64);
  _t->_edgesLo.reserve(colliders);
  _t->_edgesHi.reserve(colliders);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider2D* c : _t->_colliders) c->_world = nullptr;
}

std::size_t PhysicsWorld::ColliderCount() const {
  return _t->_colliders.size();
}

std::size_t PhysicsWorld::ContactCount() const {
  return _t->_contacts.size();
}

void PhysicsWorld::DetachAll() {
  assert(!_t->_stepping && "PhysicsWorld::DetachAll called from a trigger callback");
  for (Collider2D* c : _t->_colliders) c->_world = nullptr;
  _t->_colliders.clear();
  _t->_bodies.clear();
  _t->_live.clear();
  _t->_dormant.clear();
  _t->_order.clear();
  _t->_newlyListed.clear();
  _t->_triggers.clear();
  _t->_contacts.clear();
  _t->_found.clear();
  _t->_enters.clear();
  _t->_events.clear();
  _t->_listenedLayers = 0;
}

void PhysicsWorld::Add(Collider2D* c) {
  c->_world = this;
  c->_sequence = _t->_nextSequence++;
  // Colliders arrive as the scene is built: the step's tables grow here, never during a step.
  if (_t->_colliders.size() == _t->_colliders.capacity()) Reserve(2 * _t->_colliders.size());
  _t->_colliders.push_back(c);
  // Never seen active: the next step reads it from scratch.
  Body b{};
  b.collider = c;
  b.object = c->gameObject();
  b.objectVersion = ~std::uint64_t{0};
  b.sequence = c->_sequence;
  b.layer = c->gameObject()->Layer();
  b.contactLayers = c->contactLayers;
  b.live = true;
  _t->_bodies.push_back(b);
  _t->_live.push_back(static_cast<std::uint32_t>(_t->_bodies.size() - 1));
}

std::size_t PhysicsWorld::SlotOf(const Collider2D* c) const {
  const auto at = std::lower_bound(_t->_colliders.begin(), _t->_colliders.end(), c->_sequence,
                                   [](const Collider2D* a, std::uint32_t seq) { return a->_sequence < seq; });
  return at != _t->_colliders.end() && *at == c ? static_cast<std::size_t>(at - _t->_colliders.begin())
                                                : _t->_colliders.size();
}

void PhysicsWorld::Wake(Collider2D* c) {
  const std::size_t slot = SlotOf(c);
  if (slot == _t->_colliders.size() || _t->_bodies[slot].live) return;
  _t->_bodies[slot].live = true;
  const auto s = static_cast<std::uint32_t>(slot);
  _t->_live.insert(std::lower_bound(_t->_live.begin(), _t->_live.end(), s), s);
}

void PhysicsWorld::Remove(Collider2D* c) {
  const auto at = std::lower_bound(_t->_colliders.begin(), _t->_colliders.end(), c->_sequence,
                                   [](const Collider2D* a, std::uint32_t seq) { return a->_sequence < seq; });
  if (at != _t->_colliders.end() && *at == c) {
    const auto slot = static_cast<std::uint32_t>(at - _t->_colliders.begin());
    _t->_colliders.erase(at);
    _t->_bodies.erase(_t->_bodies.begin() + slot);
    for (std::vector<std::uint32_t>* list : {&_t->_live, &_t->_dormant}) {
      std::erase(*list, slot);
      for (std::uint32_t& l : *list) {
        if (l > slot) --l;
      }
    }
    // The sort order holds slots: drop this one and renumber the ones after it.
    std::erase(_t->_order, slot);
    for (std::uint32_t& o : _t->_order) {
      if (o > slot) --o;
    }
  }
  c->_world = nullptr;
  // A destroyed collider's pairs end without events: there is no object left to tell.
  std::erase_if(_t->_contacts, [c](const Contact& k) { return k.trigger == c || k.other == c; });
  for (Event& e : _t->_events) {
    if (e.trigger == c || e.other == c) e.trigger = nullptr;
  }
}

void PhysicsWorld::Step() {
  assert(!_t->_stepping && "PhysicsWorld::Step called from a trigger callback");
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
  if (listened != static_cast<std::uint32_t>(_t->_listenedLayers)) {
    // Another set of layers is listened for: the bodies are read again against it and the order
    // is built again from its members.
    _t->_listenedLayers = static_cast<int>(listened);
    for (const std::uint32_t slot : _t->_live) _t->_bodies[slot].listed = false;
    _t->_order.clear();
    _t->_resort = true;
    changed |= SyncPass(listened);
    assert(listened == static_cast<std::uint32_t>(_t->_listenedLayers));
  }
  return changed;
}

bool PhysicsWorld::SyncPass(std::uint32_t& listened) {
  bool changed = false;
  listened = 0;
  _t->_newlyListed.clear();
  _t->_triggers.clear();
  // Dormant bodies only need to know whether they may take part again; the few that may go back
  // among the live ones, in slot order, and are read in full below.
  std::size_t keptDormant = 0;
  for (const std::uint32_t slot : _t->_dormant) {
    Body& b = _t->_bodies[slot];
    const GameObject* o = b.object;
    if (!o->ActiveInHierarchy()) {
      b.live = false;
      continue;
    }
    const Collider2D* c = b.collider;
    if (MayPair(Listens(*c), _t->_listenedLayers, o->Layer())) {
      _t->_live.insert(std::lower_bound(_t->_live.begin(), _t->_live.end(), slot), slot);
      continue;
    }
    _t->_dormant[keptDormant++] = slot;
  }
  _t->_dormant.resize(keptDormant);
  _t->_sleeping.clear();
  std::size_t kept = 0;
  const std::size_t count = _t->_live.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint32_t slot = _t->_live[k];
    Body& b = _t->_bodies[slot];
    const Collider2D* c = b.collider;
    const GameObject* o = b.object;
    const bool objectActive = o->ActiveInHierarchy();
    if (objectActive) _t->_live[kept++] = slot;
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
    if (!MayPair(listens, _t->_listenedLayers, layer)) {
      // No trigger listens for it and it listens for nothing: it can be in no pair, so neither
      // its moves nor its shape matter. It goes dormant and is read in full again once that changes.
      changed |= b.listed || (b.active && b.trigger);
      b.active = false;
      b.listed = false;
      --kept;
      _t->_sleeping.push_back(slot);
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
    const bool listed = b.sortable && InMask(_t->_listenedLayers, layer);
    if (listed && !b.listed) _t->_newlyListed.push_back(slot);
    b.listed = listed;
    if (b.sortable && listens) {
      _t->_triggers.push_back(slot);
      listened |= static_cast<std::uint32_t>(contactLayers);
    }
  }
  _t->_live.resize(kept);
  if (!_t->_sleeping.empty()) {
    // Both lists stay in slot order: the queries walk them merged, in creation order. Merged from
    // the back within the reserved room (std::inplace_merge would ask for a buffer mid-frame).
    std::size_t i = _t->_dormant.size();
    std::size_t j = _t->_sleeping.size();
    _t->_dormant.resize(i + j);
    for (std::size_t w = i + j; j > 0;) {
      if (i > 0 && _t->_dormant[i - 1] > _t->_sleeping[j - 1]) {
        _t->_dormant[--w] = _t->_dormant[--i];
      } else {
        _t->_dormant[--w] = _t->_sleeping[--j];
      }
    }
  }
  return changed;
}

void PhysicsWorld::SortAlongAxis() {
  if (--_t->_axisCheckIn == 0) {
    _t->_axisCheckIn = _t->kAxisCheckPeriod;
    ChooseAxis();
  }
  Body* bodies = _t->_bodies.data();
  const int a = _t->_axis;
  const int a2 = 1 - a;
  // Last step's order without the bodies gone, then the new ones, each with its low edge now.
  std::size_t n = 0;
  _t->_sortedLo.resize(_t->_order.size() + _t->_newlyListed.size());
  for (const std::uint32_t slot : _t->_order) {
    if (!bodies[slot].listed) continue;
    _t->_order[n] = slot;
    _t->_sortedLo[n++] = bodies[slot].lo[a];
  }
  _t->_order.resize(n);
  for (const std::uint32_t slot : _t->_newlyListed) {
    _t->_order.push_back(slot);
    _t->_sortedLo[n++] = bodies[slot].lo[a];
  }
  std::uint32_t* order = _t->_order.data();
  float* lo = _t->_sortedLo.data();
  if (_t->_resort || _t->_newlyListed.size() > 16) {
    std::sort(order, order + n,
              [bodies, a](std::uint32_t l, std::uint32_t r) { return bodies[l].lo[a] < bodies[r].lo[a]; });
    for (std::size_t k = 0; k < n; ++k) lo[k] = bodies[order[k]].lo[a];
    _t->_resort = false;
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
  _t->_sortedHi.resize(n);
  _t->_sortedLo2.resize(n);
  _t->_sortedHi2.resize(n);
  _t->_reach.resize(n);
  _t->_hits.resize(n);
  float reach = -std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < n; ++k) {
    Body& b = bodies[order[k]];
    _t->_sortedHi[k] = b.hi[a];
    _t->_sortedLo2[k] = b.lo[a2];
    _t->_sortedHi2[k] = b.hi[a2];
    reach = std::max(reach, b.hi[a]);
    _t->_reach[k] = reach;
  }
}

void PhysicsWorld::ChooseAxis() {
  // The search's work along an axis is the number of (trigger, body) pairs whose extents overlap
  // on it. With every body's low and high edges sorted, a trigger's count is the bodies starting
  // at or before its high edge less those ending before its low edge. Only a clear gain switches,
  // so that the order is rarely rebuilt.
  double work[2];
  for (int d = 0; d < 2; ++d) {
    _t->_edgesLo.clear();
    _t->_edgesHi.clear();
    for (const Body& b : _t->_bodies) {
      if (!b.listed) continue;
      _t->_edgesLo.push_back(b.lo[d]);
      _t->_edgesHi.push_back(b.hi[d]);
    }
    std::sort(_t->_edgesLo.begin(), _t->_edgesLo.end());
    std::sort(_t->_edgesHi.begin(), _t->_edgesHi.end());
    work[d] = 0.0;
    for (const std::uint32_t t : _t->_triggers) {
      const Body& tb = _t->_bodies[t];
      const auto starting =
          std::upper_bound(_t->_edgesLo.begin(), _t->_edgesLo.end(), tb.hi[d]) - _t->_edgesLo.begin();
      const auto ended =
          std::lower_bound(_t->_edgesHi.begin(), _t->_edgesHi.end(), tb.lo[d]) - _t->_edgesHi.begin();
      work[d] += static_cast<double>(starting - ended);
    }
  }
  if (work[1 - _t->_axis] < 0.75 * work[_t->_axis]) {
    _t->_axis = 1 - _t->_axis;
    _t->_resort = true;
  }
}

void PhysicsWorld::FindContacts() {
  _t->_found.clear();
  const Body* bodies = _t->_bodies.data();
  const std::size_t n = _t->_order.size();
  // lo/hi along the sorting axis, lo2/hi2 along the other one.
  const float* lo = _t->_sortedLo.data();
  const float* hi = _t->_sortedHi.data();
  const float* lo2 = _t->_sortedLo2.data();
  const float* hi2 = _t->_sortedHi2.data();
  const int a = _t->_axis;
  const float* reach = _t->_reach.data();
  std::uint32_t* hits = _t->_hits.data();
  _t->_hitBits.resize((_t->_bodies.size() + 63) / 64);  // all clear between two triggers
  const std::size_t wordCount = _t->_hitBits.size();
  // Triggers are walked in sequence order and each one's hits are sorted, so the pairs come out
  // sorted by (trigger, other).
  for (const std::uint32_t t : _t->_triggers) {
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
      const std::uint32_t j = _t->_order[hits[i]];
      const Body& ob = bodies[j];
      if (ob.object == tb.object || !InMask(tb.contactLayers, ob.layer) || !tb.shape.Overlaps(ob.shape))
        continue;
      hits[h++] = j;
    }
    if (h > 16) {
      // Many hits: one bit per slot, read back in slot order.
      std::uint64_t* bits = _t->_hitBits.data();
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
      _t->_found.push_back(
          {tb.sequence, ob.sequence, tb.collider, ob.collider, tb.generation, ob.generation});
    }
  }
}

void PhysicsWorld::Compare() {
  _t->_events.clear();
  _t->_enters.clear();
  std::size_t i = 0;
  std::size_t k = 0;
  while (i < _t->_contacts.size() || k < _t->_found.size()) {
    if (k == _t->_found.size() ||
        (i < _t->_contacts.size() && Before(_t->_contacts[i].triggerSeq, _t->_contacts[i].otherSeq,
                                            _t->_found[k].triggerSeq, _t->_found[k].otherSeq))) {
      _t->_events.push_back({_t->_contacts[i].trigger, _t->_contacts[i].other, false});
      ++i;
    } else if (i == _t->_contacts.size() || Before(_t->_found[k].triggerSeq, _t->_found[k].otherSeq,
                                                   _t->_contacts[i].triggerSeq, _t->_contacts[i].otherSeq)) {
      _t->_enters.push_back({_t->_found[k].trigger, _t->_found[k].other, true});
      ++k;
    } else {
      // The same pair: a new life of either object means it left and came back.
      const Contact& was = _t->_contacts[i];
      const Contact& now = _t->_found[k];
      if (was.triggerGen != now.triggerGen || was.otherGen != now.otherGen) {
        _t->_events.push_back({was.trigger, was.other, false});
        _t->_enters.push_back({now.trigger, now.other, true});
      }
      ++i;
      ++k;
    }
  }
  _t->_events.insert(_t->_events.end(), _t->_enters.begin(), _t->_enters.end());
  _t->_contacts.swap(_t->_found);
}

void PhysicsWorld::Deliver() {
  _t->_stepping = true;
  // By index: a callback may destroy a collider, which clears its events here.
  for (std::size_t i = 0; i < _t->_events.size(); ++i) {
    const Event e = _t->_events[i];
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
  _t->_events.clear();
  _t->_stepping = false;
}

template <class F>
void PhysicsWorld::ForEachLive(F&& f) const {
  // The live and the dormant bodies merged back into slot (creation) order.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < _t->_live.size() || j < _t->_dormant.size()) {
    const bool fromLive =
        j == _t->_dormant.size() || (i < _t->_live.size() && _t->_live[i] < _t->_dormant[j]);
    if (!f(_t->_colliders[fromLive ? _t->_live[i++] : _t->_dormant[j++]])) return;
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
