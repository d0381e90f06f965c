#pragma once

namespace engine {

// Placeholder: the input module fills this in.
class Camera {};

}  // namespace engine
