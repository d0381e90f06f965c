#pragma once

#include <string>

namespace app {

class GameApp;

// The whole observable state as one line of JSON (the driver's `dump`). Reading the log and the
// sounds empties them, so each dump shows what happened since the previous one.
std::string DumpState(GameApp& game);

}  // namespace app
