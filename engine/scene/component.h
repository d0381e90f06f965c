#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class Behaviour;
class GameObject;
class Scene;

// What the window draws of a component: the drawer asks every component of every shown object
// each frame, and a virtual call answers it for less than a chain of dynamic_casts.
enum class Drawn : std::uint8_t { Nothing, Sprite, Line, Particles, Widget };

// Something attached to a GameObject. The object owns its components; a component lives as
// long as its object, which lives as long as the scene.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  [[nodiscard]] GameObject* gameObject() const { return _gameObject; }
  [[nodiscard]] Scene& GetScene() const;
  // The name the scene file and the type registry know this component by.
  [[nodiscard]] std::string_view TypeName() const { return _typeName; }

  // Called once for every object as the scene is built, in scene order ("when it is created").
  virtual void Awake() {}
  // Called once after every Awake ("once all objects exist").
  virtual void Start() {}
  // Activation changes of the object or an ancestor, after Awake.
  virtual void OnEnable() {}
  virtual void OnDisable() {}

  // This component as a Behaviour, or nullptr: cheaper than a dynamic_cast where every
  // component of an object is asked (activation changes, contact and pointer delivery).
  [[nodiscard]] virtual Behaviour* AsBehaviour() { return nullptr; }
  [[nodiscard]] virtual Drawn DrawnAs() const { return Drawn::Nothing; }

 private:
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  std::string_view _typeName;  // the registry's text, which lives as long as the process
};

}  // namespace engine
