/*
 * Checks the return value of SetSprite and the name it leaves in `sprite`, first with a Resources
 * over a temporary folder, then in a scene without one.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(SpriteRenderer, MissingSpriteShowsNone) {
  std::string pattern = (fs::temp_directory_path() / "sprite_test_XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a mutable buffer.
  const fs::path root = mkdtemp(pattern.data());
  fs::create_directories(root / "Enemy");
  std::ofstream(root / "Enemy/Coal.png") << "png";
  {
    Resources resources(root);
    Scene scene({.resources = &resources});
    auto* sprite = scene.CreateObject("Enemy")->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(sprite->SetSprite("Enemy/Coal"));
    EXPECT_EQ(sprite->sprite, "Enemy/Coal");
    EXPECT_FALSE(sprite->SetSprite("Enemy/Ruby"));
    // The refused name also clears the Enemy/Coal set before it, rather than keeping the old
    // sprite.
    EXPECT_EQ(sprite->sprite, "");
    EXPECT_FALSE(sprite->SetSprite("../Enemy/Coal"));
  }
  {
    // Without resources the name is taken as it is.
    Scene scene;
    auto* sprite = scene.CreateObject("Enemy")->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(sprite->SetSprite("Enemy/Ruby"));
    EXPECT_EQ(sprite->sprite, "Enemy/Ruby");
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace engine
