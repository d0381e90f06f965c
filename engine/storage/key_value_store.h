#pragma once

namespace engine {

// Placeholder: the storage module fills this in.
class KeyValueStore {};

}  // namespace engine
