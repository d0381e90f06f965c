/*
 * Checks the world shape that a collider works out from its object's transform, and how colliders
 * become known to the physics world and the type registry. The shape test runs once for each
 * ShapeCase, building a parent and child scene around one circle or box. The registration tests
 * cover the order of colliders within a scene, and the lookup of both types and their fields by
 * name.
 */
#include "engine/physics/collider_2d.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

struct ShapeCase {
  const char* what;
  bool circle;
  Vec3 parentScale;
  Vec3 localScale;
  Vec3 offset;
  Shape2D expected;  // the object sits at (10, 0) under a parent at the origin
};

// Adds nothing to its base; it gives TEST_P and the list of cases below a common name.
class ColliderWorldShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderWorldShape, FollowsPositionOffsetAndLossyScale) {
  const ShapeCase& c = GetParam();
  Scene scene;
  GameObject* parent = scene.CreateObject("parent");
  parent->SetLocalScale(c.parentScale);
  GameObject* o = scene.CreateObject("o", parent);
  o->SetLocalScale(c.localScale);
  // Sets the world position, so the object sits at x 10 whatever the parent's scale.
  o->SetPosition({10.0f, 0.0f, 0.0f});
  Collider2D* collider = nullptr;
  if (c.circle) {
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = 1.0f;
    collider = circle;
  } else {
    auto* box = o->AddComponent<BoxCollider2D>();
    // Sides of 2 and 4 give half extents of 1 and 2 before scaling.
    box->size = {2.0f, 4.0f, 0.0f};
    collider = box;
  }
  // Set through the base class, since both shapes share the offset.
  collider->offset = c.offset;
  scene.Build();

  const Shape2D s = collider->WorldShape();
  EXPECT_FLOAT_EQ(s.x, c.expected.x);
  EXPECT_FLOAT_EQ(s.y, c.expected.y);
  EXPECT_FLOAT_EQ(s.halfX, c.expected.halfX);
  EXPECT_FLOAT_EQ(s.halfY, c.expected.halfY);
  EXPECT_EQ(s.kind, c.expected.kind);
}

constexpr Vec3 kOne{1.0f, 1.0f, 1.0f};
constexpr auto kCircle = Shape2D::Kind::Circle;
constexpr auto kBox = Shape2D::Kind::Box;

INSTANTIATE_TEST_SUITE_P(
    ColliderShapes, ColliderWorldShape,
    ::testing::Values(
        ShapeCase{"plain circle", true, kOne, kOne, {}, {10.0f, 0.0f, 1.0f, 1.0f, kCircle}},
        // The radius takes the larger scale factor, sign ignored; the offset is scaled with sign.
        ShapeCase{"scaled circle",
                  true,
                  {2.0f, 1.0f, 1.0f},
                  {1.0f, -1.5f, 1.0f},
                  {1.0f, 1.0f, 0.0f},
                  {12.0f, -1.5f, 2.0f, 2.0f, kCircle}},
        ShapeCase{"plain box", false, kOne, kOne, {}, {10.0f, 0.0f, 1.0f, 2.0f, kBox}},
        ShapeCase{"scaled box",
                  false,
                  {-1.0f, 2.0f, 1.0f},
                  {1.5f, 1.0f, 1.0f},
                  {0.0f, 0.5f, 0.0f},
                  {10.0f, 1.0f, 1.5f, 4.0f, kBox}}),
    [](const auto& test) {
      // Test names may hold letters, digits and underscores but no spaces, so the description is
      // adapted.
      std::string name = test.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(ColliderRegistration, RegistersWithItsSceneInCreationOrder) {
  Scene scene;
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  // The component on b is added first on purpose, so that the order of adding and the order of the
  // objects differ.
  auto* cb = b->AddComponent<CircleCollider2D>();
  auto* ca = a->AddComponent<BoxCollider2D>();
  scene.Build();
  EXPECT_EQ(scene.GetPhysics().ColliderCount(), 2u);
  EXPECT_LT(ca->Sequence(), cb->Sequence());         // object order, not the order components were added
  auto* late = a->AddComponent<CircleCollider2D>();  // after the build: registered at once
  // A collider added after the build comes after those already registered, although its object was
  // created first.
  EXPECT_GT(late->Sequence(), cb->Sequence());
  EXPECT_EQ(scene.GetPhysics().ColliderCount(), 3u);
}

TEST(ColliderRegistration, SceneFileKnowsBothShapesAndTheirFields) {
  // Fills the global registry, which has to happen before the lookups below.
  RegisterPhysicsTypes();
  for (const auto& [type, shapeField] :
       {std::pair{"CircleCollider2D", "radius"}, {"BoxCollider2D", "size"}}) {
    const ComponentType* t = TypeRegistry::Global().Find(type);
    // Stops the test here when the type is missing, as the pointer is used next.
    ASSERT_NE(t, nullptr) << type;
    for (const char* field : {"isTrigger", "offset", "enabled", shapeField})
      EXPECT_NE(t->FindField(field), nullptr) << type << "." << field;
    // The new component lives until the end of this statement, so the cast pointer is compared
    // within it and not kept.
    EXPECT_NE(dynamic_cast<Collider2D*>(t->create().get()), nullptr) << type;
  }
}

}  // namespace
}  // namespace engine
