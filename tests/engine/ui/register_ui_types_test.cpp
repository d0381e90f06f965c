/*
 * Loads UI and camera components from JSON fields through the global type registry and compares
 * the resulting members. Load finds the type, creates a component and hands each field to its
 * registered read function. One Reader serves all the loads and gathers their errors, which are
 * checked once at the end.
 */
#include "engine/ui/register_ui_types.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/camera_settings.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Keeps the error messages and ignores the path calls, so a message carries no position in the
// file. Deferred references are dropped, never resolved; the fields loaded below hold none, since
// onClick is an empty array.
struct Reader : FieldReader {
  std::vector<std::string> errors;
  void Fail(std::string message) override { errors.push_back(std::move(message)); }
  void Push(std::string_view) override {}
  void Push(std::size_t) override {}
  void Pop() override {}
  void DeferReference(std::string, std::function<void(GameObject*, FieldReader&)>) override {}
  std::string_view ReferencePath() const override { return {}; }
  bool HasPrefab(std::string_view) const override { return false; }
};

// Reads `fields` into a fresh component of the registered type, as the scene loader does.
std::unique_ptr<Component> Load(const char* type, const nlohmann::json& fields, Reader& reader) {
  const ComponentType* t = TypeRegistry::Global().Find(type);
  if (!t) {
    // ADD_FAILURE lets the function go on to return a value, which a fatal ASSERT could not do
    // here. The null result stays null through the caller's dynamic_cast, and ASSERT_NE then ends
    // the test.
    ADD_FAILURE() << type << " is not registered";
    return nullptr;
  }
  auto c = t->create();
  for (const auto& [name, value] : fields.items()) {
    const FieldInfo* f = t->FindField(name);
    if (!f) {
      ADD_FAILURE() << type << " has no field " << name;
      continue;
    }
    f->read(c.get(), value, reader);
  }
  return c;
}

TEST(RegisterUITypes, SceneFilesSetEveryField) {
  RegisterUITypes();
  RegisterUITypes();  // again: no duplicates, nothing lost
  Reader reader;

  auto rect = Load(
      "UIRect", {{"x", 540}, {"y", 96.5}, {"width", 300}, {"height", 120}, {"raycastTarget", false}}, reader);
  auto* r = dynamic_cast<UIRect*>(rect.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Center(), Vec3(540, 96.5f));
  EXPECT_FLOAT_EQ(r->width, 300);
  EXPECT_FLOAT_EQ(r->height, 120);
  EXPECT_FALSE(r->raycastTarget);

  auto text = Load("Text", {{"text", "Top Stage : 0"}, {"fontSize", 64}, {"color", {1, 0.5, 0}}}, reader);
  auto* t = dynamic_cast<Text*>(text.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, "Top Stage : 0");
  EXPECT_EQ(t->fontSize, 64);
  EXPECT_EQ(t->color, Vec3(1, 0.5f, 0));

  auto image = Load("Image", {{"sprite", "UI/Speed1"}, {"color", {0.2, 0.2, 0.2}}}, reader);
  auto* i = dynamic_cast<Image*>(image.get());
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->sprite, "UI/Speed1");

  auto button = Load("Button", {{"onClick", nlohmann::json::array()}, {"interactable", false}}, reader);
  auto* b = dynamic_cast<Button*>(button.get());
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->interactable);
  EXPECT_NE(TypeRegistry::Global().Find("Button")->FindMethod("Click"), nullptr);

  auto cam = Load("CameraSettings",
                  {{"orthographicSize", 9.6}, {"screenWidth", 1080}, {"screenHeight", 1920}}, reader);
  auto* c = dynamic_cast<CameraSettings*>(cam.get());
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->orthographicSize, 9.6f);

  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(reader.errors.empty()) << reader.errors.front();
  // The five are x, y, width, height and raycastTarget. If the second RegisterUITypes had appended
  // its fields again, this would be 10.
  EXPECT_EQ(TypeRegistry::Global().Find("UIRect")->fields.size(), 5u);
}

}  // namespace
}  // namespace engine
