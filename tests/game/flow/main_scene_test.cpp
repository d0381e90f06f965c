/*
 * Loads the shipped Main.json with the real resources and checks that it fits the code: references
 * wired, pools filled, tiles and enemy path laid out so that drops and enemies behave, widgets
 * inside the screen. The fixture loads and builds a new scene for each test, and the tests then
 * reach the managers through their _instance pointers, which are of use only after that. The last
 * two tests play a run by pressing buttons by path, so the hierarchy, the active state and the
 * handler of each button are tested together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/local_ad_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/register_engine_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/board/play_tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/combat/apply_destroy_effect_for_enemy.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/data_manager.h"
#include "game/data/piece_data.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_anim_manager.h"
#include "game/enemies/enemy_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_anim_manager.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/pieces/sell_piece_manager.h"
#include "game/register_game_types.h"
#include "game/sound/sound.h"
#include "game/sound/sound_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/synergy/synergy_ui.h"

namespace game::test {
namespace {
// The shipped camera shows 24 world units on the screen's height.
constexpr float kHalfHeight = 12.0f;

// MS_TEST_FIXTURES lies two folders below the one that holds Resources.
const std::string kRepo = std::string(MS_TEST_FIXTURES) + "/../..";

// The shipped scene, loaded and built as the game does it.
class MainScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both registrations come before the load, which turns the file's text into component objects.
    // SetUp runs before each test, so they are called again whenever several tests share a
    // process.
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::SceneServices services;
    services.resources = &_resources;
    services.store = &_store;
    services.ads = &_ads;
    scene = std::make_unique<engine::Scene>(services);
    const engine::SceneLoadResult result =
        engine::SceneLoader::LoadFile(*scene, kRepo + "/Resources/Scenes/Main.json");
    // Every load error is reported before the ASSERT can stop, so one run lists them all. After a
    // fatal failure here GoogleTest skips the test's body, which would otherwise use a scene that
    // was never built.
    for (const std::string& e : result.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(result.ok);
    scene->Build();
  }

  // A missing path is recorded as a failure but still returned as null, so a caller has to check
  // before using the result.
  [[nodiscard]] engine::GameObject* Find(const char* path) const {
    engine::GameObject* o = scene->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Click is called directly on the component, so the check of the active hierarchy is what keeps
  // a test from pressing a button the player could not see. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  void Press(const char* path) {
    engine::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr);
    auto* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(o->ActiveInHierarchy()) << path;
    b->Click();
  }
  // At the default step four frames make one second.
  void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) scene->Frame(dt);
  }

  engine::Resources _resources{kRepo + "/Resources"};
  engine::KeyValueStore _store;
  engine::LocalAdService _ads;
  // Declared last and so destroyed first, while the services it was given pointers to still exist.
  std::unique_ptr<engine::Scene> scene;
};

TEST_F(MainScene, BuildsWithEveryManagerAndWidgetWired) {
  ASSERT_NE(DataManager::_instance, nullptr);
  EXPECT_TRUE(DataManager::_instance->Loaded());
  ASSERT_NE(PlayInfoManager::_instance, nullptr);
  EXPECT_EQ(PlayInfoManager::_instance->_readyCountSec, 10);
  EXPECT_NE(InGameManager::_instance, nullptr);
  EXPECT_EQ(scene->GetClock().TargetFrameRate(), 60);

  const UIManager* ui = UIManager::_instance;
  ASSERT_NE(ui, nullptr);
  // The fields have different types; as void pointers one loop can check them all for null.
  for (const void* field :
       {static_cast<const void*>(ui->_topPlayPanel), static_cast<const void*>(ui->_topPlayText),
        static_cast<const void*>(ui->_playBtn), static_cast<const void*>(ui->_playInfoPanel),
        static_cast<const void*>(ui->_lifeValue), static_cast<const void*>(ui->_goldValue),
        static_cast<const void*>(ui->_countPanel), static_cast<const void*>(ui->_nextStagePanel),
        static_cast<const void*>(ui->_countText), static_cast<const void*>(ui->_stagePanel),
        static_cast<const void*>(ui->_stageTitle), static_cast<const void*>(ui->_resultText),
        static_cast<const void*>(ui->_adChancePanel), static_cast<const void*>(ui->_showPickerObj),
        static_cast<const void*>(ui->_sellPieceObj), static_cast<const void*>(ui->_playSpeedImage)})
    EXPECT_NE(field, nullptr);
  EXPECT_EQ(ui->_playSpeedSprites, (std::vector<std::string>{"UI/Speed1", "UI/Speed2", "UI/Speed3"}));
  // The store starts empty, and a missing best stage reads as 0.
  EXPECT_EQ(ui->_topPlayText->text, "Top Stage : 0");

  // The lobby as it first shows.
  EXPECT_TRUE(ui->_topPlayPanel->ActiveInHierarchy());
  EXPECT_TRUE(ui->_playBtn->ActiveInHierarchy());
  // This asks for the whole hierarchy, so a panel counts as hidden whether its own flag or that of
  // a parent is off.
  for (const engine::GameObject* hidden :
       {ui->_playInfoPanel, ui->_countPanel, ui->_stagePanel, ui->_resultText->gameObject(),
        ui->_adChancePanel, ui->_sellPieceObj})
    EXPECT_FALSE(hidden->ActiveInHierarchy()) << hidden->Path();
}

TEST_F(MainScene, EveryNamedSoundExistsAndTheBackgroundStarts) {
  ASSERT_NE(SoundManager::_instance, nullptr);
  std::vector<std::string> names;
  for (const Sound* s : SoundManager::_instance->_sounds) names.push_back(s->_name);
  // The scene may hold more sounds than these; only the listed names have to be there.
  for (const char* name : {"Bg", "PlayBtn", "Click", "SpendMoney", "Refresh", "PutPiece", "SpendLife"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

  auto& audio = static_cast<engine::SilentAudioBackend&>(scene->GetAudio());
  // Nothing was taken from the backend before and no frame has run, so "Bg" must have started
  // while the scene was built.
  const std::vector<std::string> played = audio.TakePlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), "Bg"), played.end());
}

TEST_F(MainScene, EveryPoolEnemyIsCompleteAndThePathWindsAroundTheBoard) {
  const EnemyManager* m = EnemyManager::_instance;
  ASSERT_NE(m, nullptr);
  // A lower bound, so the pool may grow without a change here.
  ASSERT_GE(m->_enemies.size(), 60u);
  for (const Enemy* e : m->_enemies) {
    ASSERT_NE(e, nullptr);
    SCOPED_TRACE(e->_tr->Path());
    EXPECT_FALSE(e->_tr->ActiveSelf());  // pooled
    EXPECT_EQ(e->_tr->Tag(), "Enemy");
    EXPECT_EQ(e->_tr->Layer(), 8);
    EXPECT_NE(e->_animMgr, nullptr);
    EXPECT_NE(e->_healthMgr, nullptr);
    EXPECT_NE(e->_moveMgr, nullptr);
    EXPECT_NE(e->_animMgr->_spriteRdr, nullptr);
    EXPECT_NE(e->_tr->GetComponent<engine::CircleCollider2D>(), nullptr);
    EXPECT_NE(e->_applyEffectWhenArrived, nullptr);
    // The cast gives null for an unset pointer as well as for a component of another type, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<ApplyDestroyEffectForEnemy*>(e->_applywhenDestroy), nullptr);
  }
  ASSERT_NE(m->_spawnTr, nullptr);
  ASSERT_GE(m->_pointsTr.size(), 3u);
  // Every waypoint at depth 0 and on the screen (half height 10, half width 10 x 9 / 16), and the
  // whole path outside the board's tiles, so no enemy walks over a tile.
  const TileManager* tiles = TileManager::_instance;
  // The path begins at the spawn point, so the leg from there to the first waypoint is checked as
  // well.
  std::vector<engine::Vec3> path{m->_spawnTr->Position()};
  for (const engine::GameObject* p : m->_pointsTr) {
    EXPECT_EQ(p->Position().z, 0.0f) << p->Path();
    path.push_back(p->Position());
  }
  for (const engine::Vec3& p : path) {
    // With kHalfHeight at 12 the limits are 12 x 9 / 16 = 6.75 units sideways and 12 up and down,
    // both exclusive.
    EXPECT_LT(std::abs(p.x), kHalfHeight * 9.0f / 16.0f);
    EXPECT_LT(std::abs(p.y), kHalfHeight);
  }
  // Each leg is sampled at 21 points, both ends included. On a leg of 10 units the samples lie 0.5
  // apart, far less than the 2.8 width of the square tested around each tile.
  for (std::size_t leg = 0; leg + 1 < path.size(); ++leg) {
    for (int step = 0; step <= 20; ++step) {
      const engine::Vec3 at = path[leg] + (path[leg + 1] - path[leg]) * (static_cast<float>(step) / 20.0f);
      for (const PlayTile* t : tiles->_playTiles) {
        const engine::Vec3 c = t->gameObject()->Position();
        // A point is over a tile only when both distances are below 1.4. A path running along a
        // row of tiles may share their x, as long as it stays 1.4 away in y.
        EXPECT_FALSE(std::abs(at.x - c.x) < 1.4f && std::abs(at.y - c.y) < 1.4f)
            << "leg " << leg << " crosses " << t->gameObject()->Path();
      }
    }
  }
}

TEST_F(MainScene, TilesAreFarEnoughApartForADropToFindOneAndInsideTheScreen) {
  const TileManager* tiles = TileManager::_instance;
  ASSERT_NE(tiles, nullptr);
  EXPECT_GE(tiles->_playTiles.size(), 15u);
  EXPECT_GE(tiles->_waitTiles.size(), 7u);

  // Board and bench tiles go into one list, so the distance check below also compares a board tile
  // with a bench tile.
  std::vector<const Tile*> all(tiles->_playTiles.begin(), tiles->_playTiles.end());
  all.insert(all.end(), tiles->_waitTiles.begin(), tiles->_waitTiles.end());
  for (const Tile* t : all) {
    ASSERT_NE(t, nullptr);
    const engine::Vec3 p = t->gameObject()->Position();
    EXPECT_EQ(p.z, 0.0f);
    const auto* box = t->gameObject()->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    // The tile's outer edge counts, not its centre: 12 x 1080 / 1920 = 6.75. The float comes first
    // in the product; 1080 / 1920 on its own would be an integer division and give 0.
    EXPECT_LE(std::abs(p.x) + box->size.x / 2, kHalfHeight * 1080 / 1920) << t->gameObject()->Path();
    EXPECT_LE(std::abs(p.y) + box->size.y / 2, kHalfHeight) << t->gameObject()->Path();
  }
  // A drop reaches 1.2 each way from a tile's centre: no point may reach two tiles.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t k = i + 1; k < all.size(); ++k) {
      const engine::Vec3 a = all[i]->gameObject()->Position();
      const engine::Vec3 b = all[k]->gameObject()->Position();
      // Two squares reaching 1.2 from their centres are apart once the centres differ by 2.4 on at
      // least one axis. Neighbours at 2.4 and 0 pass, while 2.0 and 2.0 would overlap at the
      // corner. The 1e-4 allows for float rounding in the positions.
      EXPECT_GE(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), 2.4f - 1e-4f)
          << all[i]->gameObject()->Path() << " and " << all[k]->gameObject()->Path();
    }
  // The bench waits for the first run.
  for (const WaitTile* t : tiles->_waitTiles) EXPECT_FALSE(t->IsShown());
}

TEST_F(MainScene, EveryPieceKindHasItsTemplateAndThePoolHoldsThirteenOfEach) {
  const PieceManager* m = PieceManager::_instance;
  const DataManager* data = DataManager::_instance;
  ASSERT_NE(m, nullptr);
  const auto& kinds = data->_pieceDataList;
  ASSERT_EQ(kinds.size(), 72u);
  // An exact count, since the index arithmetic in the loop relies on it: a missing or extra copy
  // would shift every later kind.
  ASSERT_EQ(m->_pieceList.size(), kinds.size() * PieceManager::kCopiesPerTemplate);
  for (std::size_t i = 0; i < m->_pieceList.size(); ++i) {
    const Piece* p = m->_pieceList[i];
    // Integer division maps a block of copies to its kind. With 13 copies, entries 0 to 12 belong
    // to kind 0 and entry 13 is the first of kind 1.
    const PieceData& kind = kinds[i / PieceManager::kCopiesPerTemplate];
    ASSERT_EQ(p->_pieceIdx, kind.PieceIdx) << "copies in template order, at " << i;
    EXPECT_EQ(p->_level, kind.Level) << kind.PieceIdx;
    EXPECT_FALSE(p->gameObject()->ActiveSelf());
    // The press must find the piece, not the tile under it: a solid collider tagged "Piece".
    EXPECT_EQ(p->gameObject()->Tag(), "Piece");
    const auto* box = p->gameObject()->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr) << kind.PieceIdx;
    EXPECT_FALSE(box->isTrigger);
    EXPECT_NE(p->gameObject()->GetComponentInChildren<PieceAnimManager>(true), nullptr);
    EXPECT_NE(p->gameObject()->GetComponentInChildren<PieceAttackManager>(true), nullptr);
  }
  // The merge chain: the same shape and colour one level up; a top-level kind names itself.
  for (const PieceData& k : kinds) {
    // The lookup must succeed for top-level kinds too, so NextPiece may not be left empty there.
    const PieceData* next = data->GetPieceData(k.NextPiece);
    ASSERT_NE(next, nullptr) << k.PieceIdx;
    // Level 1 leads to 2 and 2 to 3; at 3 the min keeps 4 down to 3.
    EXPECT_EQ(next->Level, std::min(k.Level + 1, 3)) << k.PieceIdx;
    EXPECT_EQ(next->Shape, k.Shape) << k.PieceIdx;
    EXPECT_EQ(next->Color, k.Color) << k.PieceIdx;
    // Only first-level kinds need an entry in the shop's data; nothing is asked of the higher
    // levels.
    if (k.Level == 1)
      EXPECT_NE(data->GetPickerItemDataList(k.PieceIdx), nullptr) << "the shop sells " << k.PieceIdx;
  }
}

TEST_F(MainScene, TheShopTicketsMarkersAndSellingAreaAreWired) {
  const PieceManager* m = PieceManager::_instance;
  const TileManager* tiles = TileManager::_instance;
  // The piece manager's list must hold the play tiles and then the bench tiles, in that order:
  // comparing vectors goes element by element.
  std::vector<Tile*> expected(tiles->_playTiles.begin(), tiles->_playTiles.end());
  expected.insert(expected.end(), tiles->_waitTiles.begin(), tiles->_waitTiles.end());
  EXPECT_EQ(m->_tiles, expected);
  EXPECT_GE(PiecePickerManager::_instance->_piecePickerTickets.size(), 3u);
  EXPECT_NE(PiecePickerManager::_instance->ShowPickerBtn, nullptr);
  EXPECT_GE(PieceUpgradeManager::_instance->_autoUpgradeTickets.size(), 3u);
  ASSERT_NE(SellPieceManager::_instance, nullptr);
  ASSERT_NE(SellPieceManager::_instance->_wasteTr, nullptr);
  const SynergyManager* synergy = SynergyManager::_instance;
  ASSERT_EQ(synergy->_synergerUIs.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    // The place in the list matters: entry i must carry the name NameAt(i), or a synergy would
    // light up another one's widget.
    EXPECT_EQ(synergy->_synergerUIs[static_cast<std::size_t>(i)]->SynergyName, SynergyManager::NameAt(i));
    EXPECT_FALSE(synergy->_synergerUIs[static_cast<std::size_t>(i)]->gameObject()->ActiveSelf());
  }
  // The selling area lies under the control that shows it, and no drop there reaches a tile.
  const engine::Vec3 sell = SellPieceManager::_instance->_wasteTr->Position();
  for (const Tile* t : m->_tiles) {
    const engine::Vec3 p = t->Position();
    // Being 2.2 away on one axis is enough. A tile takes drops up to 1.2 from its centre, so at
    // least 1.0 is left between that reach and the selling point.
    EXPECT_FALSE(std::abs(p.x - sell.x) < 2.2f && std::abs(p.y - sell.y) < 2.2f) << t->gameObject()->Path();
  }
}

TEST_F(MainScene, WidgetsLieOnTheReferenceScreen) {
  const engine::GameObject* canvas = Find("/Canvas");
  ASSERT_NE(canvas, nullptr);
  for (const engine::UIRect* r : canvas->GetComponentsInChildren<engine::UIRect>(true)) {
    // x and y are a widget's centre, in pixels of a 1080 x 1920 screen. A widget at x 100 with
    // width 200 spans 0 to 200 and just passes. Hidden panels are checked along with visible ones.
    EXPECT_GE(r->x - r->width / 2, 0.0f) << r->gameObject()->Path();
    EXPECT_LE(r->x + r->width / 2, 1080.0f) << r->gameObject()->Path();
    EXPECT_GE(r->y - r->height / 2, 0.0f) << r->gameObject()->Path();
    EXPECT_LE(r->y + r->height / 2, 1920.0f) << r->gameObject()->Path();
  }
}

TEST_F(MainScene, ControlsDriveARunThroughTheirHandlers) {
  PlayInfoManager& info = *PlayInfoManager::_instance;
  const UIManager& ui = *UIManager::_instance;
  // From here on each press depends on the state the one before left, so the order of the steps
  // cannot be changed freely.
  Press("/Canvas/PlayButton");
  EXPECT_EQ(info._curLife, 10);
  EXPECT_TRUE(ui._countPanel->ActiveInHierarchy());
  EXPECT_TRUE(ui._playInfoPanel->ActiveInHierarchy());
  EXPECT_FALSE(ui._playBtn->ActiveInHierarchy());
  for (const WaitTile* t : TileManager::_instance->_waitTiles) EXPECT_TRUE(t->IsShown());

  Press("/Canvas/PlayInfoPanel/PlaySpeedButton");
  EXPECT_EQ(info._curPlaySpeed, 2);
  EXPECT_EQ(ui._playSpeedImage->sprite, "UI/Speed2");
  Press("/Canvas/PlayInfoPanel/PauseButton");
  EXPECT_FLOAT_EQ(scene->GetClock().TimeScale(), 0.0f);
  Press("/Canvas/PlayInfoPanel/PauseButton");
  // Letting go of the pause brings back the chosen speed 2, not the normal 1.
  EXPECT_FLOAT_EQ(scene->GetClock().TimeScale(), 2.0f);

  // Starts the stage at once; no frame of the count down of 10 has run.
  Press("/Canvas/CountPanel/SkipButton");
  EXPECT_TRUE(info._playing);
  EXPECT_TRUE(ui._stagePanel->ActiveInHierarchy());

  // Out of lives: the offer; the video is watched to its end.
  Frames(4);  // the requested video has loaded
  // Spends whatever is left and not a fixed 10, so the lives are exactly 0 even if the frames
  // above had cost some.
  info.SpendLife(info._curLife);
  ASSERT_TRUE(ui._adChancePanel->ActiveInHierarchy());
  Press("/Canvas/AdChancePanel/AcceptButton");
  EXPECT_TRUE(_ads.IsShowing());
  _ads.FinishNow();
  // Gives the game a frame to take in the end of the video before the reward is checked.
  Frames(1);
  // The offer came at 0 lives, so the reward of 5 leaves 5.
  EXPECT_EQ(info._curLife, 5);
  EXPECT_FALSE(ui._adChancePanel->ActiveInHierarchy());
  // The speed chosen before the offer is back, although the offer had stopped the clock.
  EXPECT_FLOAT_EQ(scene->GetClock().TimeScale(), 2.0f);

  // The second time the run ends at once.
  info.SpendLife(5);
  EXPECT_TRUE(info._finish);
  EXPECT_EQ(ui._resultText->text, "Better Next Time");
  // 12 x 0.25 = 3 seconds, by which time the result must have given way to the lobby.
  Frames(12);
  EXPECT_TRUE(ui._playBtn->ActiveInHierarchy());
  // The run was lost in stage 1 with no stage cleared, so 0 is stored. The default of -1 tells
  // that from nothing having been written.
  EXPECT_EQ(_store.GetInt("HighestScore", -1), 0);
}

TEST_F(MainScene, DecliningTheOfferEndsTheRun) {
  Press("/Canvas/PlayButton");
  Press("/Canvas/CountPanel/SkipButton");
  // A run starts with 10 lives and no frame has run since, so this takes them to exactly 0.
  PlayInfoManager::_instance->SpendLife(10);
  Press("/Canvas/AdChancePanel/DeclineButton");
  EXPECT_TRUE(PlayInfoManager::_instance->_finish);
  EXPECT_FALSE(UIManager::_instance->_adChancePanel->ActiveInHierarchy());
}

}  // namespace
}  // namespace game::test
