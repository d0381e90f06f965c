/*
 * Gives the flow tests a run scene without reading a scene file. The constructor fills the store,
 * creates the scene on the shared resources and store, sets the widget and tile pointers by hand
 * and only then calls Build, so components are built with their fields in place. Tests act through
 * the manager pointers, step time with Frames, and read the result from widgets, clock, sound
 * backend and store. Those raw pointers belong to the scene and are valid only while the FlowScene
 * lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/play_tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/data/data_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/sound/sound.h"
#include "game/sound/sound_manager.h"
#include "game/synergy/synergy_manager.h"

namespace game::test {

// A small run scene built in code: the managers, the screens' widgets, two play tiles, two bench
// tiles and the sounds the flow plays. Tables come from a fixture folder.
struct FlowSceneOptions {
  // With 0 the next stage is already playing when the call that begins its count down returns, so
  // a test needs no frames to reach it.
  int readyCountSec = 10;
  std::string tables = "tables";  // folder below tests/game/flow/fixtures
  int storedHighestScore = -1;    // -1: nothing stored
};

class FlowScene {
  // Declared first: the scene refers to them until it is gone.
  engine::Resources _resources;
  engine::KeyValueStore _store;

 public:
  // The tables are found by going up from MS_TEST_FIXTURES and down into this folder's own
  // fixtures; "broken_tables" picks a set that fails to load.
  explicit FlowScene(FlowSceneOptions options = {})
      : _resources(std::string(MS_TEST_FIXTURES) + "/../game/flow/fixtures/" + options.tables) {
    // 0 is a real result, so only a negative option leaves the key absent. The value goes in
    // before Build, so whatever reads it while the scene is built finds it.
    if (options.storedHighestScore >= 0) _store.SetInt("HighestScore", options.storedHighestScore);
    engine::SceneServices services;
    services.resources = &_resources;
    services.store = &_store;
    scene = std::make_unique<engine::Scene>(services);
    BuildObjects(options.readyCountSec);
    scene->Build();
  }

  // `n` frames of `dt` real seconds; 0.25 keeps the sums of game time exact.
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) scene->Frame(dt);
  }

  [[nodiscard]] engine::SilentAudioBackend& Audio() {
    // No audio service was handed to the scene, and this cast relies on it running the silent
    // backend in that case. A static_cast would not notice another type.
    return static_cast<engine::SilentAudioBackend&>(scene->GetAudio());
  }
  [[nodiscard]] engine::KeyValueStore& Store() { return _store; }
  [[nodiscard]] float TimeScale() const { return scene->GetClock().TimeScale(); }
  // Looks at the object's own flag only: a text inside a hidden panel still counts as shown, so
  // tests ask about the panel itself.
  [[nodiscard]] static bool Shown(const engine::GameObject* o) { return o->ActiveSelf(); }
  [[nodiscard]] static bool Shown(const engine::Component* c) { return c->gameObject()->ActiveSelf(); }

  // Loses the run: lives to 0, then the offer declined.
  void LoseRun() {
    info->SpendLife(info->_curLife);
    // The first time in a run, zero lives open the offer, and closing it without new lives ends
    // the run. Once the chance is used, SpendLife ends the run itself and no panel is up, hence
    // the check.
    if (Shown(ui->_adChancePanel)) ui->CloseAdChange();
  }

  std::unique_ptr<engine::Scene> scene;
  DataManager* data = nullptr;
  UIManager* ui = nullptr;
  InGameManager* inGame = nullptr;
  PlayInfoManager* info = nullptr;
  TileManager* tiles = nullptr;
  engine::GameObject* stagePanel = nullptr;

 private:
  template <class T>
  T* Add(const char* name, engine::GameObject* parent) {
    // Each call makes a new object for its one component, so names may repeat, as the tiles' do.
    return scene->CreateObject(name, parent)->AddComponent<T>();
  }

  void BuildObjects(int readyCountSec) {
    engine::Scene& s = *scene;
    engine::GameObject* managers = s.CreateObject("Managers");
    data = Add<DataManager>("DataManager", managers);
    ui = Add<UIManager>("UIManager", managers);
    inGame = Add<InGameManager>("InGameManager", managers);
    info = Add<PlayInfoManager>("PlayInfoManager", managers);
    info->_readyCountSec = readyCountSec;
    tiles = Add<TileManager>("TileManager", managers);
    Add<PieceManager>("PieceManager", managers);
    Add<PiecePickerManager>("PiecePickerManager", managers);
    Add<PieceUpgradeManager>("PieceUpgradeManager", managers);
    Add<SynergyManager>("SynergyManager", managers);
    engine::GameObject* sounds = s.CreateObject("SoundManager", managers);
    sounds->AddComponent<SoundManager>();
    // The audio backend reports played sounds by these names, and the tests compare with them.
    for (const char* name : {"Bg", "PlayBtn", "Click"}) Add<Sound>(name, sounds)->_name = name;

    engine::GameObject* board = s.CreateObject("Board");
    for (int i = 0; i < 2; ++i) tiles->_playTiles.push_back(Add<PlayTile>("PlayTile", board));
    for (int i = 0; i < 2; ++i) tiles->_waitTiles.push_back(Add<WaitTile>("WaitTile", board));

    engine::GameObject* canvas = s.CreateObject("Canvas");
    ui->_topPlayPanel = s.CreateObject("TopPlayPanel", canvas);
    ui->_topPlayText = Add<engine::Text>("TopPlayText", ui->_topPlayPanel);
    ui->_playBtn = s.CreateObject("PlayButton", canvas);
    ui->_playInfoPanel = s.CreateObject("PlayInfoPanel", canvas);
    ui->_lifeValue = Add<engine::Text>("LifeValue", ui->_playInfoPanel);
    ui->_goldValue = Add<engine::Text>("GoldValue", ui->_playInfoPanel);
    ui->_countPanel = s.CreateObject("CountPanel", canvas);
    ui->_nextStagePanel = Add<engine::Text>("NextStageText", ui->_countPanel);
    ui->_countText = Add<engine::Text>("CountText", ui->_countPanel);
    stagePanel = ui->_stagePanel = s.CreateObject("StagePanel", canvas);
    ui->_stageTitle = Add<engine::Text>("StageTitle", ui->_stagePanel);
    ui->_resultText = Add<engine::Text>("ResultText", canvas);
    ui->_adChancePanel = s.CreateObject("AdChancePanel", canvas);
    ui->_showPickerObj = s.CreateObject("ShowPickerButton", canvas);
    ui->_sellPieceObj = s.CreateObject("SellPiece", canvas);
    ui->_playSpeedImage = Add<engine::Image>("PlaySpeedButton", canvas);
    // Speed n shows entry n - 1: speed 3 gives "UI/Speed3", while 0 and 4 have no entry and leave
    // the image as it is.
    ui->_playSpeedSprites = {"UI/Speed1", "UI/Speed2", "UI/Speed3"};
    ui->_playSpeedImage->sprite = "UI/Speed1";
    // Not hidden by hand below: after Build with tables that load it must be hidden already, which
    // a test checks.
    ui->_dataErrorText = Add<engine::Text>("DataErrorText", canvas);

    // As the shipped scene places them in the lobby.
    ui->_playInfoPanel->SetActive(false);
    ui->_stagePanel->SetActive(false);
    ui->_adChancePanel->SetActive(false);
    ui->_sellPieceObj->SetActive(false);
  }
};

}  // namespace game::test
