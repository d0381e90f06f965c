/*
 * Turns live window events into lines of a replayable script. Open truncates the file and writes
 * the header, Pointer and Focus add the input lines of a frame, Frame ends that frame, and Close
 * adds the final dump. Lines after the header pass through Line, which drops them unless _open is
 * set, so calls before Open or after Close write nothing.
 */
#include "app/driver/script_recorder.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "app/driver/script.h"
#include "engine/input/camera.h"
#include "engine/sdl/sdl_event_pump.h"

namespace app {

namespace {

// The float nearest `world` whose way back through the camera lands exactly on `screen`, so that
// the replay injects the very pixel the window reported; `world` itself when none is close.
float ExactCoordinate(const engine::Camera& camera, float world, float screen, bool vertical) {
  // The other axis is held at 0, so each axis is searched on its own.
  auto back = [&](float w) {
    const engine::Vec3 s =
        camera.WorldToScreenPoint(vertical ? engine::Vec3{0.0f, w, 0.0f} : engine::Vec3{w, 0.0f, 0.0f});
    return vertical ? s.y : s.x;
  };
  if (back(world) == screen) return world;
  float down = world;
  float up = world;
  // Tries up to 16 neighbouring floats on each side, nearest first and the lower one first at
  // equal distance.
  for (int step = 0; step < 16; ++step) {
    down = std::nextafter(down, -INFINITY);
    up = std::nextafter(up, INFINITY);
    if (back(down) == screen) return down;
    if (back(up) == screen) return up;
  }
  return world;
}

char* Number(char* at, char* end, float v) {
  return WriteNumber(at, end, v);
}

// Copies without the terminating zero and returns the place after the copy, so calls can be
// chained. There is no bound check: the caller's buffer must have room.
char* Text(char* at, const char* text) {
  while (*text) *at++ = *text++;
  return at;
}

}  // namespace

bool ScriptRecorder::Open(const Options& options, std::string& error, bool guide,
                          const std::string& language) {
  _path = options.record;
  _file.open(_path, std::ios::binary | std::ios::trunc);
  if (!_file) {
    error = "--record: cannot write " + _path;
    return false;
  }
  _file << "# Played in the window; replay it with merge-suits --headless --script FILE\n";
  _file << RecordHeader(options.seed, options.dataDir, {}, {}, guide, language);
  _file.flush();
  // Read after the flush, so a header that could not be written fails here and not at the first
  // frame.
  _open = static_cast<bool>(_file);
  if (!_open) error = "--record: cannot write " + _path;
  return _open;
}

void ScriptRecorder::Line(const char* text, std::size_t length) {
  if (_open) _file.write(text, static_cast<std::streamsize>(length));
}

void ScriptRecorder::Pointer(const engine::Camera& camera, const engine::PlatformEvent& e) {
  using Kind = engine::PlatformEvent::Kind;
  if (e.kind == Kind::Quit) return;
  const engine::Vec3 world = camera.ScreenToWorldPoint(e.screen);
  const float x = ExactCoordinate(camera, world.x, e.screen.x, false);
  const float y = ExactCoordinate(camera, world.y, e.screen.y, true);
  char buf[96];
  char* end = buf + sizeof buf;
  char* at = Text(buf, "input ");
  if (e.touch) {
    at = Text(at, e.kind == Kind::PointerDown ? "touch began "
                  : e.kind == Kind::PointerUp ? "touch ended "
                                              : "touch moved ");
  } else {
    at = Text(at, e.kind == Kind::PointerDown ? "press " : e.kind == Kind::PointerUp ? "release " : "move ");
  }
  at = Number(at, end, x);
  *at++ = ' ';
  at = Number(at, end, y);
  // Id 0 is left out: a press with id 3 ends in " 3", one with id 0 ends after y.
  if (e.id != 0) {
    *at++ = ' ';
    at = std::to_chars(at, end, e.id).ptr;
  }
  *at++ = '\n';
  Line(buf, static_cast<std::size_t>(at - buf));
}

// Call it after the frame's Pointer and Focus calls: on replay those only queue input, and this
// line plays the frame that reads it.
void ScriptRecorder::Frame(float seconds) {
  char buf[64];
  char* at = Text(buf, "frame-time ");
  // The exact value the scene was given: a float, written as the double it is.
  at = WriteNumber(at, buf + sizeof buf - 1, static_cast<double>(seconds));
  *at++ = '\n';
  Line(buf, static_cast<std::size_t>(at - buf));
  if (_open) _file.flush();
}

void ScriptRecorder::Focus(bool focused) {
  const char* line = focused ? "input focus gained\n" : "input focus lost\n";
  Line(line, std::strlen(line));
}

bool ScriptRecorder::Close(std::string& error) {
  if (!_open) return false;
  _file << "dump\n";
  _file.flush();
  // Stream errors stick, so this one test after the flush also catches a write that failed frames
  // ago.
  const bool ok = static_cast<bool>(_file);
  _file.close();
  _open = false;
  if (!ok) error = "--record: cannot write " + _path;
  return ok;
}

}  // namespace app
