#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/shape_2d.h"
#include "engine/scene/vec3.h"

namespace engine {

class Collider2D;
class GameObject;

// Overlap tests between the scene's colliders: trigger contacts once a frame, and queries.
//
// Step() reads every active collider's shape from its object, finds each overlapping pair in which
// at least one side is a trigger, and compares them with the previous step. Once the whole step is
// done it delivers the changes to every Behaviour on the trigger's object: first all leaves, then all
// enters, each group ordered by the trigger's sequence number and then the other collider's. When
// both sides are triggers, each gets its own event. A collider that became inactive (object
// deactivated, or `enabled` cleared) leaves at the next step, and its leave is delivered although its
// object is inactive; an object deactivated and reactivated between two steps leaves and enters
// again. Callbacks may move, activate and deactivate objects: the events of a step are a snapshot,
// and the changes are seen by the next step. Pairs of two solids and two colliders of the same object
// raise nothing.
//
// The step reads through the hierarchy only the objects whose world version changed, and when no
// collider moved, changed its shape or flags, or changed activation, it ends at once: the contacts
// stay those of the last step. Otherwise a sort-and-sweep along one axis keeps the pair tests to
// the colliders whose boxes can meet; only colliders on a layer some trigger listens for take part
// in it (the tiles and pieces under the ranges are never candidates).
//
// Queries walk the colliders of objects that may be active and read their transforms when called. Collider
// pointers handed out stay valid as long as the collider's object, which is the life of the scene.
class PhysicsWorld {
 public:
  // Every layer, for queries that do not filter.
  static constexpr int kAllLayers = -1;

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  void Step();
  // Forgets every collider without events, before the scene destroys its objects: the world is
  // empty afterwards and the colliders no longer know it.
  void DetachAll();

  // The solid collider containing the point: where several do, the one nearest the camera (smallest
  // world z of its object), then the one created last. nullptr when none.
  [[nodiscard]] Collider2D* OverlapPoint(float x, float y) const;
  // Appends every active collider, trigger or solid, overlapping the circle (touching counts) whose
  // object's layer bit is set in `layerMask`, in creation order.
  void OverlapCircleAll(float x, float y, float radius, int layerMask, std::vector<Collider2D*>& out) const;
  // The same into a caller's buffer: stores at most out.size() colliders and returns how many it stored.
  int OverlapCircleNonAlloc(float x, float y, float radius, int layerMask, std::span<Collider2D*> out) const;

  [[nodiscard]] std::size_t ColliderCount() const { return _colliders.size(); }
  // Trigger contacts found by the last step, one per trigger side.
  [[nodiscard]] std::size_t ContactCount() const { return _contacts.size(); }

 private:
  friend class Collider2D;
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  // The collider's object became active: the step reads it again.
  void Wake(Collider2D* c);
  [[nodiscard]] std::size_t SlotOf(const Collider2D* c) const;
  // Sizes every per-collider table of the step for this many colliders.
  void Reserve(std::size_t colliders);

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

  // Calls f with the collider of every live and dormant body in slot order while it returns true.
  template <class F>
  void ForEachLive(F&& f) const;
  // Brings every body up to date with its collider (objects are read through the hierarchy only
  // when their world version moved) and lists the triggers and the bodies new to the order.
  // False when nothing that decides a contact changed since the last step.
  bool Sync();
  // One walk of the live bodies against _listenedLayers; `listened` gets the layers the active
  // triggers listen for.
  bool SyncPass(std::uint32_t& listened);
  void SortAlongAxis();
  void ChooseAxis();
  void FindContacts();
  void Compare();
  void Deliver();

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

}  // namespace engine
