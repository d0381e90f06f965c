#pragma once

#include <fstream>
#include <string>

#include "app/options.h"
#include "engine/input/fwd.h"
#include "engine/sdl/fwd.h"

namespace app {

// Writes what the player does in the window as a driver script that replays it: the header (seed
// and tables), then per frame the pointer changes the window reported (`input`, at world points)
// and the frame with the real time the loop gave it (`frame-time`). Each frame is flushed, so a
// crash leaves the script up to its last frame.
class ScriptRecorder {
 public:
  // Creates FILE and writes the header; false with `error` when it cannot.
  // With `guide` the header says the session began with the guide of a first start.
  bool Open(const Options& options, std::string& error, bool guide = false, const std::string& language = {});
  // More header lines, written before the first frame (what the built game chose at its start).
  void Header(const std::string& lines) { Line(lines.data(), lines.size()); }
  void Pointer(const engine::Camera& camera, const engine::PlatformEvent& e);
  void Frame(float seconds);
  // The app left the foreground or came back.
  void Focus(bool focused);
  // Writes the final `dump` and closes the file; false with `error` when something was not written.
  bool Close(std::string& error);

 private:
  void Line(const char* text, std::size_t length);

  std::ofstream _file;
  std::string _path;
  bool _open = false;
};

}  // namespace app
