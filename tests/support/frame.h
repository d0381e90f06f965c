#pragma once

// The fixed frame time the tests step their scenes by: one frame at 60 per second.
inline constexpr float kFrame = 1.0f / 60.0f;
