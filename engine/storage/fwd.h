#pragma once

namespace engine {

class KeyValueStore;

}  // namespace engine
