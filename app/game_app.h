#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/driver/script.h"
#include "app/options.h"
#include "engine/ads/fwd.h"
#include "engine/audio/fwd.h"
#include "engine/resources/fwd.h"
#include "engine/scene/fwd.h"
#include "engine/storage/fwd.h"
#include "engine/ui/fwd.h"

namespace game {
class StringsTable;
}

namespace app {

class ScriptRecorder;
class WindowedPlatform;

// Owns the platform services and the scene of one game session, headless or in a window.
class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();

  // Builds the services and the scene. On failure the reason is on `err` and nothing runs.
  // A --script is read first: its header may set the seed and the tables.
  bool Init(std::ostream& err);
  // The exit code for a failed Init: 2 for a script that cannot be read or understood, else 1.
  [[nodiscard]] int InitFailureCode() const { return _scriptFailed ? 2 : 1; }
  // Runs --frames N or --script FILE, or (in a window, without either) until the player quits;
  // returns the process exit code.
  int Run(std::ostream& out, std::ostream& err);

  // One frame of `seconds` of real time (scripts play the fixed kFrameSeconds, or a recorded
  // frame's own time); in a window it is drawn too.
  void StepFrame(float seconds = kFrameSeconds);
  // One frame of the windowed game as the player plays it: the window's events, the time since
  // the previous call (at most kMaxFrameSeconds), drawing; with --record both are written out.
  // False once the player asked to quit.
  bool PlayFrame();
  // Where the last PlayFrame's time went, in seconds: the events and the rules, then the drawing.
  struct FrameCost {
    float rules = 0.0f;
    float drawing = 0.0f;
  };
  [[nodiscard]] FrameCost LastFrameCost() const { return _lastCost; }
  // In the page, once the first frame is drawn: the sounds asked for until then are decoded and
  // start at the next frame.
  void FirstFrameDrawn();
  // The game went to the background or came back (the window's focus, the page's visibility, the
  // driver's `focus`): a run whose time runs stands still, paused, and the sound holds while away.
  void SetFocus(bool focused);
  // Saves what the window shows as a PNG file; headless there is no window and it fails. Without
  // `texts` the picture leaves the texts out: what they stand on.
  bool Screenshot(const std::string& path, std::string& error, bool texts = true);
  // A text's size at the reference size with the window's font (see WindowedPlatform); false
  // headless.
  bool MeasureText(const std::string& text, int fontSize, int wrapWidth, int& width, int& height);
  // The font size `text` is drawn at in `box` at the player's text size (headless: its scaled
  // size, without fitting).
  int DrawnFontSize(const engine::Text& text, const engine::UIRect& box);
  // Ends the --record script with its final `dump`; false (the reason on `err`) when it could not
  // be written. Run calls it when the player quits.
  bool FinishRecording(std::ostream& err);
  [[nodiscard]] bool Windowed() const { return _window != nullptr; }
  // The player closed the window or pressed Escape.
  [[nodiscard]] bool QuitRequested() const { return _quit; }

  [[nodiscard]] engine::Scene& GetScene() { return *_scene; }
  [[nodiscard]] engine::SilentAudioBackend& GetAudio() { return *_audio; }
  [[nodiscard]] engine::LocalAdService& GetAds() { return *_ads; }
  [[nodiscard]] engine::KeyValueStore& GetStore() { return *_store; }
  [[nodiscard]] const Options& GetOptions() const { return _options; }
  [[nodiscard]] const engine::Resources& GetResources() const { return *_resources; }

  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The longest frame time the window's loop hands the scene (after a stall, a drag of the window).
  static constexpr float kMaxFrameSeconds = 0.1f;

 private:
  bool OpenWindow(std::ostream& err);
  // The mode and the Daily's day from --mode and --date (or the script's header).
  void ChooseMode();
  void OpenAudioDevice(std::ostream& err);
  int RunWindowed();
  void DrawFrame();

  bool ReadScript(std::ostream& err);
  // The window or the page played by hand: no script, no counted frames, no bot.
  [[nodiscard]] bool PlayedByHand() const;
  // Played by hand, and the prefs do not record the guide finished or skipped.
  [[nodiscard]] bool GuideOnFirstStart() const;
  // Starts the first-run guide where its rule says: by hand on a first start; under a script or a
  // bot only with --guide, or from a recorded `guide` header.
  void StartGuide();

  Options _options;
  std::unique_ptr<Script> _script;
  bool _scriptFailed = false;
  // Where the tables' folder was named, for its errors: the command line or the script's header.
  std::string _dataFrom = "--data";
  std::unique_ptr<engine::Resources> _resources;
  // Every player-facing text; the scene reads it through game::Strings, so it outlives the scene.
  std::unique_ptr<game::StringsTable> _strings;
  // The table this thread read its texts from before, given back when the game goes.
  const game::StringsTable* _previousStrings = nullptr;
  std::unique_ptr<engine::KeyValueStore> _store;
  std::unique_ptr<engine::SilentAudioBackend> _audio;
  std::unique_ptr<engine::LocalAdService> _ads;
  std::unique_ptr<WindowedPlatform> _window;
  // In a window: the sound device (when one opens) and what plays through it and the recorder.
  std::unique_ptr<engine::AudioBackend> _device;
  std::unique_ptr<engine::AudioBackend> _windowAudio;
  bool _quit = false;
  bool _focused = true;
  // --record in the window: what the player does, as a script.
  std::unique_ptr<ScriptRecorder> _recorder;
  // When PlayFrame last ran; unset before the first played frame.
  std::optional<std::chrono::steady_clock::time_point> _lastPlayed;
  FrameCost _lastCost;
  // Destroyed first: its sources tell the audio backends they are going.
  std::unique_ptr<engine::Scene> _scene;
};

// Fills the component type registry once per process; safe to call from several threads.
void RegisterAllTypes();

// The resource root used when --resources is not given.
std::string DefaultResourceRoot();
// Where the build puts the generated sprites and sounds; empty when it puts none.
std::string GeneratedResourceRoot();

}  // namespace app
