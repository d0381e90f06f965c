#pragma once

#include "app/options.h"

namespace app {

// The game in a browser page: frames run on the page's animation frames, the stored values are
// copied to the browser's storage after every write, and the page hears when the first frame
// is drawn. Only the web build has it.
class BrowserLoop {
 public:
  // Builds the game and hands the frames to the browser; returns at once with the exit code of
  // the start (non-zero when the game could not start; the page then shows an error).
  static int Start(Options options);
};

}  // namespace app
