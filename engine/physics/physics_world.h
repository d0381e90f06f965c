#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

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

  [[nodiscard]] std::size_t ColliderCount() const;
  // Trigger contacts found by the last step, one per trigger side.
  [[nodiscard]] std::size_t ContactCount() const;

 private:
  friend class Collider2D;
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  // The collider's object became active: the step reads it again.
  void Wake(Collider2D* c);
  [[nodiscard]] std::size_t SlotOf(const Collider2D* c) const;
  // Sizes every per-collider table of the step for this many colliders.
  void Reserve(std::size_t colliders);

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

  // The step's tables (bodies, the sweep's order, contacts and events), kept out of this header.
  struct Tables;
  std::unique_ptr<Tables> _t;
};

}  // namespace engine
