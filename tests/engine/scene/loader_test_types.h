/*
 * Supplies components that scene documents can name and the function that registers them under
 * those names. Probe is a plain holder of values, Life and Pool act when the scene wakes them, and
 * Needs declares conditions for its fields and its object. RegisterTypes must run before a
 * document that uses a "Loader..." type is loaded.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/event_handler.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab_ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/vec3.h"

// Component types the scene loader tests name in their documents.
namespace loadertest {

enum class Suit { Spade, Heart, Diamond, Club };

struct Target : engine::Component {
  int _value = 0;
};

// A field of every kind the scene file can set.
struct Probe : engine::Behaviour {
  bool _flag = false;
  int _count = 0;
  // Narrower than the other integers: it holds 0 to 255.
  std::uint8_t _small = 0;
  float _speed = 0.0f;
  double _ratio = 0.0;
  std::string _label;
  Suit _suit = Suit::Spade;
  // Starts with z at 7, so an offset left unset differs from one set to zero.
  engine::Vec3 _offset{0.0f, 0.0f, 7.0f};
  std::vector<int> _list;
  std::vector<bool> _bits;
  std::vector<std::string> _names;
  engine::GameObject* _obj = nullptr;
  Target* _target = nullptr;
  std::vector<engine::GameObject*> _objs;
  std::vector<Target*> _targets;
  engine::PrefabRef _spawn;
  engine::EventHandler _onClick;

  // Stays -1 until OnClicked runs, which then stores its argument here.
  int clicked = -1;
  void OnClicked(int arg) { clicked = arg; }
};

// Writes "awake ID" and "start ID" to `log`.
struct Life : engine::Component {
  // One log for all Life components, owned by whoever sets it. It must be set back to null before
  // that vector is destroyed; while it is null nothing is written.
  static inline std::vector<std::string>* log = nullptr;
  std::string _id;
  void Awake() override {
    if (log) log->push_back("awake " + _id);
  }
  void Start() override {
    if (log) log->push_back("start " + _id);
  }
};

// Copies a prefab under its own object as it wakes, like a piece pool.
struct Pool : engine::Component {
  engine::PrefabRef _template;
  int _copies = 0;
  std::vector<engine::GameObject*> made;
  void Awake() override {
    // Uses this object as the parent of each copy. Nothing is made when `_copies` is 0 or less,
    // and a name that Instantiate doesn't know adds a null to `made`.
    for (int i = 0; i < _copies; ++i) made.push_back(GetScene().Instantiate(_template.name, gameObject()));
  }
};

// References its code uses without a check, and a companion it needs on its object.
struct Needs : engine::Component {
  engine::GameObject* _obj = nullptr;
  std::vector<Target*> _targets;
  engine::GameObject* _optional = nullptr;
};

// Works on the global registry, so the types are shared by every scene in the process. The test
// fixture calls it once for each test.
inline void RegisterTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.AddEnum<Suit>(
      {{"Spade", Suit::Spade}, {"Heart", Suit::Heart}, {"Diamond", Suit::Diamond}, {"Club", Suit::Club}});
  r.Add<Target>("LoaderTarget").Field("_value", &Target::_value);
  // The strings are the keys used in documents; each is tied to a member pointer, which gives the
  // field's type.
  r.Add<Probe>("LoaderProbe")
      .Field("_flag", &Probe::_flag)
      .Field("_count", &Probe::_count)
      .Field("_small", &Probe::_small)
      .Field("_speed", &Probe::_speed)
      .Field("_ratio", &Probe::_ratio)
      .Field("_label", &Probe::_label)
      .Field("_suit", &Probe::_suit)
      .Field("_offset", &Probe::_offset)
      .Field("_list", &Probe::_list)
      .Field("_bits", &Probe::_bits)
      .Field("_names", &Probe::_names)
      .Field("_obj", &Probe::_obj)
      .Field("_target", &Probe::_target)
      .Field("_objs", &Probe::_objs)
      .Field("_targets", &Probe::_targets)
      .Field("_spawn", &Probe::_spawn)
      .Field("_onClick", &Probe::_onClick)
      .Method("OnClicked", &Probe::OnClicked);
  r.Add<Life>("LoaderLife").Field("_id", &Life::_id);
  // Required applies to the field named just before it, so `_optional` may stay unset. Check adds
  // a rule that no single field can express.
  r.Add<Needs>("LoaderNeeds")
      .Field("_obj", &Needs::_obj)
      .Required()
      .Field("_targets", &Needs::_targets)
      .Required()
      .Field("_optional", &Needs::_optional)
      .Check([](const Needs& n, std::vector<std::string>& faults) {
        // A fault is reported by adding a line to `faults`; with a Target on the same object the
        // list is left as it is.
        if (!n.gameObject()->GetComponent<Target>())
          faults.emplace_back("LoaderNeeds needs a LoaderTarget beside it");
      });
  r.Add<Pool>("LoaderPool").Field("_template", &Pool::_template).Field("_copies", &Pool::_copies);
}

}  // namespace loadertest
