#pragma once

namespace engine {

class Resources;

}  // namespace engine
