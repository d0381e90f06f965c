#include "app/driver/script_runner.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <ostream>
#include <string>

#include "app/driver/state_dump.h"
#include "app/game_app.h"
#include "app/platform/windowed_platform.h"
#include "engine/ads/local_ad_service.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "engine/sdl/sdl_event_pump.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/flow/guide_manager.h"
#include "game/flow/settings_manager.h"
#include "game/pieces/auto_upgrade_ticket.h"
#include "game/pieces/picker_shut_downer.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/text/language.h"

namespace app {

namespace {

engine::TouchPhase PhaseOf(const std::string& word) {
  if (word == "began") return engine::TouchPhase::Began;
  if (word == "moved") return engine::TouchPhase::Moved;
  if (word == "stationary") return engine::TouchPhase::Stationary;
  if (word == "ended") return engine::TouchPhase::Ended;
  return engine::TouchPhase::Canceled;
}

}  // namespace

int ScriptRunner::Run(const Script& script, const std::string& fileName) {
  for (const Command& c : script.commands) {
    // Closing the window ends the script as it ends the game.
    if (_game.QuitRequested()) break;
    std::string error;
    if (!Execute(c, error)) {
      _err << fileName << ":" << c.line << ": " << error << '\n';
      return 2;
    }
  }
  _out.flush();
  return 0;
}

void ScriptRunner::Frames(long long n) {
  for (long long i = 0; i < n && !_game.QuitRequested(); ++i) _game.StepFrame();
}

engine::GameObject* ScriptRunner::FindControl(const char* method) {
  engine::Scene& scene = _game.GetScene();
  auto known =
      std::find_if(_wired.begin(), _wired.end(), [method](const Wired& w) { return w.method == method; });
  if (known == _wired.end()) known = _wired.insert(_wired.end(), Wired{method, {}, 0});
  Wired& wired = *known;
  // Prefer a control the player can see; several may be wired to one handler. The first shown one
  // in scene order wins: among those already found, else among the objects not yet looked at.
  for (engine::GameObject* o : wired.controls)
    if (o->ActiveInHierarchy()) return o;
  while (wired.searched < scene.ObjectCount()) {
    engine::GameObject* o = scene.ObjectAt(wired.searched++);
    const auto* button = o->GetComponent<engine::Button>();
    if (!button) continue;
    const bool wiredHere =
        std::any_of(button->onClick.begin(), button->onClick.end(),
                    [method](const auto& h) { return h.method && h.method->name == method; });
    if (!wiredHere) continue;
    wired.controls.push_back(o);
    if (o->ActiveInHierarchy()) return o;
  }
  return wired.controls.empty() ? nullptr : wired.controls.front();
}

bool ScriptRunner::VideoCoversTheGame() {
  return _game.GetAds().IsShowing();
}

void ScriptRunner::PressWidget(engine::GameObject* widget) {
  if (!VideoCoversTheGame()) {
    engine::UISystem& ui = _game.GetScene().GetUI();
    ui.QueuePointerDown(widget);
    ui.QueuePointerUp(widget);
  }
  Frames(1);
}

void ScriptRunner::PointerDownOn(engine::GameObject* widget) {
  if (!VideoCoversTheGame()) _game.GetScene().GetUI().QueuePointerDown(widget);
  Frames(1);
}

void ScriptRunner::PointerUpOn(engine::GameObject* widget) {
  if (!VideoCoversTheGame()) _game.GetScene().GetUI().QueuePointerUp(widget);
  Frames(1);
}

bool ScriptRunner::PressControl(const char* method, std::string& error) {
  engine::GameObject* control = FindControl(method);
  if (!control) {
    error = std::string("the scene has no control wired to ") + method;
    return false;
  }
  // A hidden control cannot be pressed; the press then does nothing, as on the device.
  PressWidget(control);
  return true;
}

bool ScriptRunner::BuyTicket(long long index, bool leave, std::string& error) {
  const game::PiecePickerManager* shop = game::PiecePickerManager::_instance;
  if (!shop || index < 0 || static_cast<std::size_t>(index) >= shop->_piecePickerTickets.size()) {
    error = "the shop has no ticket " + std::to_string(index);
    return false;
  }
  engine::GameObject* ticket = shop->_piecePickerTickets[static_cast<std::size_t>(index)]->gameObject();
  // A press in one frame and the release in the next, as a finger does.
  PointerDownOn(ticket);
  if (leave) {
    // The finger slides off the ticket and lifts outside it.
    if (!VideoCoversTheGame()) _game.GetScene().GetUI().QueuePointerExit(ticket);
    PointerUpOn(nullptr);
  } else {
    PointerUpOn(ticket);
  }
  return true;
}

bool ScriptRunner::PressUpgradeTicket(long long index, std::string& error) {
  const game::PieceUpgradeManager* upgrades = game::PieceUpgradeManager::_instance;
  if (!upgrades || index < 0 || static_cast<std::size_t>(index) >= upgrades->_autoUpgradeTickets.size()) {
    error = "there is no upgrade ticket " + std::to_string(index);
    return false;
  }
  PressWidget(upgrades->_autoUpgradeTickets[static_cast<std::size_t>(index)]->gameObject());
  return true;
}

bool ScriptRunner::CloseShop(std::string& error) {
  engine::Scene& scene = _game.GetScene();
  engine::GameObject* area = nullptr;
  engine::GameObject* hidden = nullptr;
  for (std::size_t i = 0; i < scene.ObjectCount() && !area; ++i) {
    engine::GameObject* o = scene.ObjectAt(i);
    if (!o->GetComponent<game::PickerShutDowner>()) continue;
    if (o->ActiveInHierarchy()) {
      area = o;
    } else if (!hidden) {
      hidden = o;
    }
  }
  // Hidden with its panel, the press lands nowhere, as on the device.
  if (!area) area = hidden;
  if (!area) {
    error = "the scene has no area that closes the shop";
    return false;
  }
  PressWidget(area);
  return true;
}

bool ScriptRunner::GuideControl(const std::string& word, std::string& error) {
  game::GuideManager* guide = game::GuideManager::_instance;
  if (word == "start") {
    if (!guide) {
      error = "the scene has no guide";
      return false;
    }
    // As the window starts it, between frames; the frame then runs.
    guide->StartGuide();
    Frames(1);
    return true;
  }
  // Next and Skip guide are pressed where the coach panel shows them; with no guide showing there
  // is nothing to press, and the frame runs as it would.
  if (!guide || guide->CurrentStep() == game::GuideManager::Step::None) {
    Frames(1);
    return true;
  }
  return PressControl(word == "next" ? "OnClickedNext" : "OnClickedSkipGuide", error);
}

bool ScriptRunner::Execute(const Command& c, std::string& error) {
  engine::Scene& scene = _game.GetScene();
  engine::Input& input = scene.GetInput();
  const engine::Camera& camera = scene.GetCamera();
  switch (c.kind) {
    case CommandKind::Play:
      return PressControl("OnClickedPlayBtn", error);
    case CommandKind::Settings: {
      static const std::pair<const char*, const char*> kControls[] = {
          {"open", "OnClickedSettings"},
          {"close", "OnClickedCloseSettings"},
          {"music-up", "OnClickedMusicUp"},
          {"music-down", "OnClickedMusicDown"},
          {"effects-up", "OnClickedEffectsUp"},
          {"effects-down", "OnClickedEffectsDown"},
          {"mute", "OnClickedMute"},
          {"reset", "OnClickedResetBest"},
          {"reset-yes", "OnClickedConfirmReset"},
          {"reset-no", "OnClickedCancelReset"},
          {"language", "OnClickedLanguage"}};
      for (const auto& [word, method] : kControls)
        if (c.text == word) return PressControl(method, error);
      // A switch is pressed only when it is not already in the state asked for.
      const game::SettingsManager* settings = game::SettingsManager::_instance;
      struct Switch {
        const char* word;  // "motion ", then the state wanted
        const char* on;    // the state that the getter's true is
        bool (game::SettingsManager::*now)() const;
        const char* method;
      };
      static constexpr Switch kSwitches[] = {
          {"motion ", "on", &game::SettingsManager::Motion, "OnClickedMotion"},
          {"numbers ", "on", &game::SettingsManager::DamageNumbers, "OnClickedNumbers"},
          {"haptics ", "on", &game::SettingsManager::Haptics, "OnClickedHaptics"},
          {"palette ", "colour-blind", &game::SettingsManager::ColourBlind, "OnClickedPalette"}};
      for (const Switch& s : kSwitches) {
        const std::string_view word(s.word);
        if (c.text.rfind(word, 0) != 0) continue;
        if (!settings) {
          error = "no settings in the scene";
          return false;
        }
        const bool want = c.text.substr(word.size()) == s.on;
        if (want == (settings->*s.now)()) {
          Frames(1);
          return true;
        }
        return PressControl(s.method, error);
      }
      // The text size steps through its sizes: pressed until it shows the one asked for, at most
      // once round (a hidden switch takes no press, as on the device).
      if (c.text.rfind("text ", 0) == 0) {
        if (!settings) {
          error = "no settings in the scene";
          return false;
        }
        const int want = std::stoi(c.text.substr(5));
        std::size_t presses = 0;
        for (; presses + 1 < std::size(game::SettingsManager::kTextSizes) && settings->TextSize() != want;
             ++presses)
          if (!PressControl("OnClickedTextSize", error)) return false;
        if (presses == 0) Frames(1);
        return true;
      }
      if (c.text.rfind("language ", 0) == 0) {
        if (!settings) {
          error = "no settings in the scene";
          return false;
        }
        // Set as the system's language would be: the panel need not be open.
        game::SettingsManager::_instance->SetLanguage(*game::LanguageFromCode(c.text.substr(9)));
        Frames(1);
        return true;
      }
      error = "no settings control " + c.text;
      return false;
    }
    case CommandKind::Stats:
      return PressControl("OnClickedCloseStats", error);
    case CommandKind::History:
      return PressControl(c.text == "open" ? "OnClickedHistory" : "OnClickedCloseHistory", error);
    case CommandKind::FocusLost:
    case CommandKind::FocusGained:
      // The device tells the game between frames, as the window's events arrive before a frame.
      _game.SetFocus(c.kind == CommandKind::FocusGained);
      Frames(1);
      return true;
    case CommandKind::Continue:
      return PressControl("OnClickedContinue", error);
    case CommandKind::NewRun:
      return PressControl(c.text == "yes" ? "OnClickedNewRun" : "OnClickedKeepRun", error);
    case CommandKind::Guide:
      return GuideControl(c.text, error);
    case CommandKind::Skip:
      return PressControl("OnClickedSkipCount", error);
    case CommandKind::Speed:
      return PressControl("OnClickedPlaySpeed", error);
    case CommandKind::Pause:
      return PressControl("OnClickedPause", error);
    case CommandKind::AdAccept:
      return PressControl("PlayRewardAd", error);
    case CommandKind::AdDecline:
      return PressControl("CloseAdChange", error);
    case CommandKind::AdFinish:
    case CommandKind::AdClose: {
      engine::LocalAdService& ads = _game.GetAds();
      if (!ads.IsShowing()) {
        error = "no video is showing";
        return false;
      }
      if (c.kind == CommandKind::AdFinish) {
        ads.FinishNow();
      } else {
        ads.CloseEarly();
      }
      // The device reports the end of the video right away; deliver it on the main thread now.
      ads.Pump(0.0f);
      return true;
    }
    case CommandKind::Frames:
      Frames(c.count);
      return true;
    case CommandKind::Seconds:
      Frames(std::llround(c.seconds * 60.0));
      return true;
    case CommandKind::Press:
    case CommandKind::Move:
    case CommandKind::Release: {
      // Injected changes become the next frame's input state, read in its input phase.
      if (!VideoCoversTheGame()) {
        input.InjectMousePosition(camera.WorldToScreenPoint({c.x, c.y, 0.0f}));
        if (c.kind == CommandKind::Press) input.InjectMouseButton(0, true);
        if (c.kind == CommandKind::Release) input.InjectMouseButton(0, false);
      }
      Frames(1);
      return true;
    }
    case CommandKind::FrameTime:
      if (!_game.QuitRequested()) _game.StepFrame(static_cast<float>(c.seconds));
      return true;
    case CommandKind::InputFocus:
      // As the window's focus events arrive: before the next frame, which this does not play.
      _game.SetFocus(c.text == "gained");
      return true;
    case CommandKind::InputPress:
    case CommandKind::InputMove:
    case CommandKind::InputRelease:
    case CommandKind::InputTouch: {
      // As the window hands a pointer on: queued for the next frame, no frame played.
      engine::PlatformEvent e;
      e.kind = c.kind == CommandKind::InputPress     ? engine::PlatformEvent::Kind::PointerDown
               : c.kind == CommandKind::InputRelease ? engine::PlatformEvent::Kind::PointerUp
                                                     : engine::PlatformEvent::Kind::PointerMove;
      e.touch = c.kind == CommandKind::InputTouch;
      e.id = static_cast<int>(c.count);
      e.screen = camera.WorldToScreenPoint({c.x, c.y, 0.0f});
      if (e.touch && c.text != "began" && c.text != "moved" && c.text != "ended") {
        // Phases the window never reports go straight to the input model.
        if (!VideoCoversTheGame()) input.InjectTouch(e.id, PhaseOf(c.text), e.screen);
        return true;
      }
      if (e.touch && c.text == "began") e.kind = engine::PlatformEvent::Kind::PointerDown;
      if (e.touch && c.text == "ended") e.kind = engine::PlatformEvent::Kind::PointerUp;
      WindowedPlatform::Route(scene, _game.GetAds(), e);
      return true;
    }
    case CommandKind::Touch:
      if (!VideoCoversTheGame())
        input.InjectTouch(0, PhaseOf(c.text), camera.WorldToScreenPoint({c.x, c.y, 0.0f}));
      Frames(1);
      return true;
    case CommandKind::Buy:
    case CommandKind::BuyLeave:
      return BuyTicket(c.count, c.kind == CommandKind::BuyLeave, error);
    case CommandKind::Refresh:
      return PressControl("BuyRefresh", error);
    case CommandKind::OpenShop:
      return PressControl("OpenPickerPanel", error);
    case CommandKind::CloseShop:
      return CloseShop(error);
    case CommandKind::Ticket:
      return PressUpgradeTicket(c.count, error);
    case CommandKind::Screenshot:
      return _game.Screenshot(c.text, error);
    case CommandKind::Backdrop:
      return _game.Screenshot(c.text, error, false);
    case CommandKind::Dump:
      _out << DumpState(_game) << '\n';
      return true;
    case CommandKind::Mode: {
      static const std::pair<const char*, const char*> kControls[] = {{"normal", "OnClickedNormal"},
                                                                      {"hard", "OnClickedHard"},
                                                                      {"endless", "OnClickedEndless"},
                                                                      {"daily", "OnClickedDaily"}};
      for (const auto& [word, method] : kControls)
        if (c.text == word) return PressControl(method, error);
      error = "no mode " + c.text;
      return false;
    }
    case CommandKind::Seed:
    case CommandKind::Data:
    case CommandKind::Date:
      // Header lines: taken before the game was built.
      return true;
  }
  return true;
}

}  // namespace app
