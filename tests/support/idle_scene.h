#pragma once

#include "engine/scene/scene.h"

namespace testsupport {

// A scene of a few hundred objects shaped like the game's lobby and board: widgets with texts,
// solid tiles, trigger ranges and moving circles, and behaviours whose routines wait a frame or
// a few seconds. Shared by the allocation test and the frame benchmarks. With `walking` false the
// enemy pool is inactive, as in the lobby; with it true 100 enemies walk through the ranges.
void BuildIdleScene(engine::Scene& scene, bool walking = false);

}  // namespace testsupport
