#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/register_engine_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/board/play_tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/data_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/auto_upgrade_ticket.h"
#include "game/pieces/picker_shut_downer.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_anim_manager.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/pieces/sell_piece_manager.h"
#include "game/register_game_types.h"
#include "game/sound/sound.h"
#include "game/sound/sound_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/synergy/synergy_ui.h"

namespace game::piecetest {

using Strings = std::vector<std::string>;

// The kinds with a piece template: Spades of all six colors, the other Red and Green shapes, and
// the Red Spade at levels 2 and 3. The tables (fixtures/tables) also hold the level-2 and level-3
// records of every other kind, which have no template: their merges find no free piece.
inline bool Has(const Strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The point `dx`, `dy` from the tile's centre, on the table's plane: where a finger touches.
inline engine::Vec3 At(const Tile* t, float dx = 0.0f, float dy = 0.0f) {
  const engine::Vec3 p = t->Position();
  return {p.x + dx, p.y + dy, 0.0f};
}

inline const Strings& TemplateKinds() {
  static const Strings kinds = {"SpadeRed1",   "SpadeYellow1", "SpadeBlue1", "SpadePurple1", "SpadeGreen1",
                                "SpadeGrey1",  "DiamondRed1",  "HeartRed1",  "CloverRed1",   "DiamondGreen1",
                                "HeartGreen1", "CloverGreen1", "SpadeRed2",  "SpadeRed3"};
  return kinds;
}

// A template's sorting order before its first drag: every drop sets 5, a hold 10.
constexpr int kTemplateSorting = 3;

// World positions. The board: two rows of five play tiles 2 apart (y 2 and 4); the bench: two rows
// of five wait tiles (y -2 and -4). The selling area's centre lies 2 below the middle of the lower
// bench row, so that a point can be in reach of that tile and inside the area at once.
constexpr float kCol[5] = {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};
constexpr float kPlayRows[2] = {2.0f, 4.0f};
constexpr float kWaitRows[2] = {-2.0f, -4.0f};
constexpr float kSellX = 0.0f;
constexpr float kSellY = -6.0f;
// Farther than 1.2 from every tile and outside the selling area.
constexpr float kFarX = 0.0f;
constexpr float kFarY = 8.0f;

// A small run scene: the data, run, screen, tile, piece, shop, upgrade, selling, synergy and sound
// managers, ten play and ten wait tiles, a shop of three tickets, three upgrade tickets and the ten
// markers. The piece templates are prefabs of a scene text, as the shipped scene has them. The
// count-down is long, so that a stage starts only when a test starts it.
class PieceScene {
  // Declared first: the scene refers to it until it is gone.
  engine::Resources _resources;

 public:
  PieceScene() : _resources(std::string(MS_TEST_FIXTURES) + "/../game/pieces/fixtures/tables") {
    // Empty sprite files of the Red Spade's three levels only: other kinds show no sprite.
    _resources.AddRoot(std::string(MS_TEST_FIXTURES) + "/../game/pieces/fixtures/sprites");
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::SceneServices services;
    services.resources = &_resources;
    services.audio = &audio;
    scene = std::make_unique<engine::Scene>(services);
    const engine::SceneLoadResult loaded = engine::SceneLoader::LoadText(*scene, PrefabText(), "pieces.json");
    for (const std::string& e : loaded.errors) ADD_FAILURE() << e;
    BuildObjects();
    scene->Build();
    for (const std::string& e : data->LoadErrors()) ADD_FAILURE() << e;
    for (const std::string& kind : TemplateKinds())
      EXPECT_NE(data->GetPieceData(kind), nullptr) << kind << " has a template but no record";
  }

  // Starts a run and lets the drag routine take its first frame; forgets the sounds and log lines so far.
  void StartRun() {
    play->PlayGame();
    Frames(1);
    Forget();
  }
  void Forget() {
    (void)audio.TakePlayed();
    (void)scene->GetLog().Take();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) scene->Frame(1.0f / 60.0f);
  }

  // The pointer, at world points; each call is one frame.
  [[nodiscard]] engine::Vec3 Screen(float x, float y) const {
    return scene->GetCamera().WorldToScreenPoint({x, y, 0.0f});
  }
  void MouseDown(float x, float y) {
    scene->GetInput().InjectMousePosition(Screen(x, y));
    scene->GetInput().InjectMouseButton(0, true);
    Frames();
  }
  void MouseMove(float x, float y) {
    scene->GetInput().InjectMousePosition(Screen(x, y));
    Frames();
  }
  void MouseUp(float x, float y) {
    scene->GetInput().InjectMousePosition(Screen(x, y));
    scene->GetInput().InjectMouseButton(0, false);
    Frames();
  }
  // Press at `from`, move to `to`, release there.
  void Drag(engine::Vec3 from, engine::Vec3 to) {
    MouseDown(from.x, from.y);
    MouseMove(to.x, to.y);
    MouseUp(to.x, to.y);
  }
  void Drag(const Piece* p, engine::Vec3 to) { Drag(p->_tr->Position(), to); }
  void Touch(engine::TouchPhase phase, float x, float y) {
    scene->GetInput().InjectTouch(0, phase, Screen(x, y));
    Frames();
  }

  // A piece of `kind` bought onto the first free bench tile without the shop, then moved to
  // `where` when given (a move runs no check, as a drag's move does not); null when none was placed.
  Piece* Place(std::string_view kind, Tile* where = nullptr) {
    Piece* p = pieces->CreatePiece(tiles->GetEmptyWaitTile(), kind);
    if (p && where) p->LocatePiece(where);
    return p;
  }

  // A press and a release on a UI object, one frame each.
  void Click(engine::GameObject* widget) {
    scene->GetUI().QueuePointerDown(widget);
    Frames();
    scene->GetUI().QueuePointerUp(widget);
    Frames();
  }
  void Buy(std::size_t ticket) { Click(shopTickets[ticket]->gameObject()); }

  [[nodiscard]] Strings Sounds() { return audio.TakePlayed(); }
  [[nodiscard]] Strings Log() { return scene->GetLog().Take(); }
  [[nodiscard]] Strings InPlay() const {
    Strings kinds;
    for (const Piece* p : pieces->_curPieceList) kinds.push_back(p->_pieceIdx);
    return kinds;
  }
  [[nodiscard]] std::size_t ShownUpgradeTickets() const {
    return static_cast<std::size_t>(std::count_if(upgradeTickets.begin(), upgradeTickets.end(),
                                                  [](const AutoUpgradeTicket* t) { return Shown(t); }));
  }
  [[nodiscard]] int Count(std::string_view kind) const {
    return static_cast<int>(std::count_if(pieces->_curPieceList.begin(), pieces->_curPieceList.end(),
                                          [&](const Piece* p) { return p->_pieceIdx == kind; }));
  }
  [[nodiscard]] static bool Shown(const engine::GameObject* o) { return o->ActiveInHierarchy(); }
  [[nodiscard]] static bool Shown(const engine::Component* c) { return c->gameObject()->ActiveInHierarchy(); }
  [[nodiscard]] static int Sorting(const Piece* p) {
    return p->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)->sortingOrder;
  }
  [[nodiscard]] static float Synergy(const Piece* p) { return p->_pieceAttackMgr->_synergy; }
  // Whether `p` is in play and rests on `t`, with the tile naming it.
  [[nodiscard]] static bool RestsOn(const Piece* p, const Tile* t) {
    const engine::Vec3 at = p->_tr->Position();
    const engine::Vec3 tp = t->Position();
    return p->gameObject()->ActiveSelf() && p->_curTile == t && t->PieceOnTile() == p && at.x == tp.x &&
           at.y == tp.y && at.z == -2.0f;
  }

  engine::SilentAudioBackend audio;
  std::unique_ptr<engine::Scene> scene;
  DataManager* data = nullptr;
  PlayInfoManager* play = nullptr;
  UIManager* ui = nullptr;
  TileManager* tiles = nullptr;
  PieceManager* pieces = nullptr;
  PiecePickerManager* shop = nullptr;
  PieceUpgradeManager* upgrade = nullptr;
  SellPieceManager* sell = nullptr;
  SynergyManager* synergy = nullptr;
  std::vector<PlayTile*> playTiles;
  std::vector<WaitTile*> waitTiles;
  std::vector<PiecePickerTicket*> shopTickets;
  std::vector<AutoUpgradeTicket*> upgradeTickets;
  std::vector<SynergyUI*> markers;
  engine::GameObject* shopPanel = nullptr;
  engine::GameObject* showPickerBtn = nullptr;
  engine::GameObject* shutDowner = nullptr;
  engine::GameObject* upgradePanel = nullptr;
  engine::GameObject* sellArea = nullptr;

 private:
  // One prefab per template kind: sprite, solid collider tagged "Piece", the piece, its sprite
  // manager, and the attack manager on a child, as the shipped templates have them.
  static std::string PrefabText() {
    std::string text = R"({"prefabs": {)";
    bool first = true;
    for (const std::string& kind : TemplateKinds()) {
      if (!first) text += ",";
      first = false;
      const char level = kind.back();
      text += "\"Piece_" + kind + "\": {\"tag\": \"Piece\", \"components\": [" +
              R"({"type": "SpriteRenderer", "sortingOrder": )" + std::to_string(kTemplateSorting) + "}," +
              R"({"type": "BoxCollider2D", "isTrigger": false, "size": [1.6, 1.6]},)" +
              R"({"type": "Piece", "_pieceIdx": ")" + kind + R"(", "_level": )" + level + "}," +
              R"({"type": "PieceAnimManager"}],)" +
              R"("children": [{"name": "Attack", "components": [{"type": "PieceAttackManager"}]}]})";
    }
    text += R"(}, "objects": []})";
    return text;
  }

  template <class T>
  T* Add(const std::string& name, engine::GameObject* parent) {
    return scene->CreateObject(name, parent)->AddComponent<T>();
  }
  engine::GameObject* Object(const std::string& name, engine::GameObject* parent) {
    return scene->CreateObject(name, parent);
  }

  template <class T>
  T* AddTile(const std::string& name, engine::GameObject* parent, float x, float y) {
    engine::GameObject* o = Object(name, parent);
    o->SetPosition({x, y, 0.0f});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {1.8f, 1.8f, 0.0f};
    return o->AddComponent<T>();
  }

  void BuildObjects() {
    engine::GameObject* managers = Object("Managers", nullptr);
    data = Add<DataManager>("DataManager", managers);
    play = Add<PlayInfoManager>("PlayInfoManager", managers);
    play->_readyCountSec = 100;
    ui = Add<UIManager>("UIManager", managers);
    tiles = Add<TileManager>("TileManager", managers);

    engine::GameObject* board = Object("Board", nullptr);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 5; ++col)
        playTiles.push_back(
            AddTile<PlayTile>("P" + std::to_string(row * 5 + col), board, kCol[col], kPlayRows[row]));
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 5; ++col)
        waitTiles.push_back(
            AddTile<WaitTile>("W" + std::to_string(row * 5 + col), board, kCol[col], kWaitRows[row]));
    tiles->_playTiles = playTiles;
    tiles->_waitTiles = waitTiles;
    engine::GameObject* sellPoint = Object("SellPoint", board);
    sellPoint->SetPosition({kSellX, kSellY, 0.0f});

    pieces = Add<PieceManager>("PieceManager", managers);
    for (const std::string& kind : TemplateKinds()) pieces->_allPieces.push_back({"Piece_" + kind});
    for (PlayTile* t : playTiles) pieces->_tiles.push_back(t);
    for (WaitTile* t : waitTiles) pieces->_tiles.push_back(t);

    engine::GameObject* canvas = Object("Canvas", nullptr);
    shopPanel = Object("ShopPanel", canvas);
    for (int i = 0; i < 3; ++i) {
      auto* t = Add<PiecePickerTicket>("Ticket" + std::to_string(i), shopPanel);
      t->_pickPanel = Object("PickPanel", t->gameObject());
      t->_pieceImage = Add<engine::Image>("PieceImage", t->_pickPanel);
      t->_goldText = Add<engine::Text>("Price", t->_pickPanel);
      t->_pickedPanel = Object("PickedPanel", t->gameObject());
      shopTickets.push_back(t);
    }
    shutDowner = Object("CloseArea", shopPanel);
    shutDowner->AddComponent<PickerShutDowner>();
    showPickerBtn = Object("ShowPickerButton", canvas);
    shop = Add<PiecePickerManager>("PiecePickerManager", managers);
    shop->_piecePickerPanel = shopPanel;
    shop->ShowPickerBtn = showPickerBtn;
    shop->_piecePickerTickets = shopTickets;

    upgradePanel = Object("UpgradePanel", canvas);
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* o = Object("UpgradeTicket" + std::to_string(i), upgradePanel);
      auto* t = o->AddComponent<AutoUpgradeTicket>();
      t->_pieceImage = o->AddComponent<engine::Image>();
      upgradeTickets.push_back(t);
    }
    upgrade = Add<PieceUpgradeManager>("PieceUpgradeManager", managers);
    upgrade->_autoUpgradePanel = upgradePanel;
    upgrade->_autoUpgradeTickets = upgradeTickets;

    sellArea = Object("SellPieceArea", canvas);
    sell = Add<SellPieceManager>("SellPieceManager", managers);
    sell->_sellUIObj = sellArea;
    sell->_wasteTr = sellPoint;
    ui->_sellPieceObj = sellArea;
    ui->_showPickerObj = showPickerBtn;

    engine::GameObject* markerPanel = Object("SynergyPanel", canvas);
    for (int i = 0; i < SynergyManager::kSynergyCount; ++i) {
      auto* m = Add<SynergyUI>(std::string(SynergyManager::NameAt(i)) + "Synergy", markerPanel);
      m->SynergyName = SynergyManager::NameAt(i);
      markers.push_back(m);
    }
    synergy = Add<SynergyManager>("SynergyManager", managers);
    synergy->_synergerUIs = markers;

    engine::GameObject* sounds = Object("SoundManager", managers);
    sounds->AddComponent<SoundManager>();
    for (const char* name : {"Bg", "Click", "SpendMoney", "PutPiece", "Refresh"})
      Add<Sound>(name, sounds)->_name = name;
  }
};

}  // namespace game::piecetest
