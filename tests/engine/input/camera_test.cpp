/*
 * Checks how an orthographic camera maps screen pixels to world units and back, and how a
 * component sets that camera up. ScreenToWorldPoint is compared with worked values first, then
 * both directions are run against each other with a moved camera. The last test goes through a
 * scene and reads its camera after Build.
 */
#include "engine/input/camera.h"

#include <gtest/gtest.h>

#include "engine/input/camera_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct ScreenCase {
  Vec3 screen;
  Vec3 world;
};

// The default camera: 20 world units high on 1920 pixels (96 per unit), 11.25 wide, at z -10.
TEST(Camera, PortraitScreenMapsToTheVisibleWorld) {
  const Camera cam;
  // The centre is (540, 960) and y grows upwards. The point (636, 864) lies 96 pixels right of it
  // and 96 below, so it maps to (1, -1). The screen z is a distance from the camera: 12.5 from z
  // -10 gives 2.5.
  const ScreenCase cases[] = {
      {{540, 960, 0}, {0, 0, -10}}, {{0, 0, 0}, {-5.625f, -10, -10}},  {{1080, 1920, 0}, {5.625f, 10, -10}},
      {{636, 864, 10}, {1, -1, 0}}, {{540, 960, 12.5f}, {0, 0, 2.5f}},
  };
  for (const auto& c : cases) {
    const Vec3 w = cam.ScreenToWorldPoint(c.screen);
    EXPECT_FLOAT_EQ(w.x, c.world.x) << c.screen.x << "," << c.screen.y;
    EXPECT_FLOAT_EQ(w.y, c.world.y) << c.screen.x << "," << c.screen.y;
    EXPECT_FLOAT_EQ(w.z, c.world.z);
  }
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 96.0f);
}

TEST(Camera, RoundTripsWithAMovedCamera) {
  Camera cam;
  cam.SetPosition({3.25f, -1.5f, -10});
  cam.SetOrthographicSize(6.4f);
  // The orthographic size is half the visible height, so 1280 pixels cover 12.8 units, or 100
  // pixels per unit.
  cam.SetScreenSize(720, 1280);
  for (float sx : {0.0f, 1.0f, 359.5f, 360.0f, 719.0f, 720.0f}) {
    for (float sy : {0.0f, 1.0f, 640.0f, 1279.0f, 1280.0f}) {
      const Vec3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint({sx, sy, 10}));
      EXPECT_NEAR(back.x, sx, 1e-3f);
      EXPECT_NEAR(back.y, sy, 1e-3f);
      EXPECT_FLOAT_EQ(back.z, 10.0f);
    }
  }
  for (Vec3 world : {Vec3{3.25f, -1.5f, 0}, Vec3{-0.35f, 2.8f, -2}, Vec3{6.0f, -7.9f, 0}}) {
    const Vec3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-5f);
    EXPECT_NEAR(back.y, world.y, 1e-5f);
    EXPECT_FLOAT_EQ(back.z, world.z);
  }
  // The camera's position is the screen centre.
  const Vec3 centre = cam.WorldToScreenPoint({3.25f, -1.5f, 0});
  EXPECT_FLOAT_EQ(centre.x, 360.0f);
  EXPECT_FLOAT_EQ(centre.y, 640.0f);
}

TEST(CameraSettings, SetsTheScenesCameraWhenCreated) {
  Scene scene;
  GameObject* o = scene.CreateObject("Main Camera");
  o->SetPosition({1, 2, -20});
  auto* settings = o->AddComponent<CameraSettings>();
  // The fields are filled in before Build, and the camera is read after it. The position comes
  // from the object, not from a field of the component.
  settings->orthographicSize = 8;
  settings->screenWidth = 540;
  settings->screenHeight = 960;
  scene.Build();
  const Camera& cam = scene.GetCamera();
  EXPECT_EQ(cam.Position(), Vec3(1, 2, -20));
  EXPECT_FLOAT_EQ(cam.OrthographicSize(), 8.0f);
  EXPECT_EQ(cam.ScreenWidth(), 540);
  EXPECT_EQ(cam.ScreenHeight(), 960);
}

}  // namespace
}  // namespace engine
