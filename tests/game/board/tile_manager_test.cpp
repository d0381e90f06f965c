/*
 * Checks how TileManager prepares, hides and searches the tiles, first on a board built in code
 * and then on one loaded from scene text. Creating the manager hides the bench, PlayGame shows it
 * and resets the tiles, and FinishGame hides it again. The play tiles stay visible throughout. The
 * tests write the tiles' fields directly to imitate leftovers of an earlier run, then read them
 * back through the accessors. A tile's taken flag decides both whether its piece is reported and
 * whether GetEmptyWaitTile may return it.
 */
#include "game/board/tile_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "game/board/play_tile.h"
#include "game/board/register_board_types.h"
#include "game/board/wait_tile.h"

namespace game {
namespace {

// Stands for a piece left on a tile by an earlier run; only compared, never used.
Piece* StalePiece() {
  // Static storage gives the same address on each call, so results can be compared for equality.
  // No Piece is ever constructed there, so the pointer must not be dereferenced.
  alignas(8) static char storage[8];
  return reinterpret_cast<Piece*>(storage);
}

// A board of three play tiles in a row and a bench of four wait tiles below it, 2.5 apart.
class TileManagerTest : public ::testing::Test {
 protected:
  // The manager's two lists are filled before Build, because the bench is hidden during Build and
  // the manager has to know its tiles by then.
  void SetUp() override {
    engine::GameObject* managerObject = scene.CreateObject("TileManager");
    manager = managerObject->AddComponent<TileManager>();
    engine::GameObject* board = scene.CreateObject("Board");
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* o = Cell(board, "Play" + std::to_string(i), 2.5f * static_cast<float>(i), 0.0f);
      playTiles.push_back(o->AddComponent<PlayTile>());
    }
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* o = Cell(board, "Wait" + std::to_string(i), 2.5f * static_cast<float>(i), -3.0f);
      waitTiles.push_back(o->AddComponent<WaitTile>());
    }
    manager->_playTiles = playTiles;
    manager->_waitTiles = waitTiles;
    scene.Build();
  }

  engine::GameObject* Cell(engine::GameObject* parent, const std::string& name, float x, float y) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->SetPosition({x, y, 0.0f});
    // Two units wide at a spacing of 2.5, so neighbours leave a gap of 0.5 and a point can lie in
    // at most one cell.
    o->AddComponent<engine::BoxCollider2D>()->size = {2.0f, 2.0f, 0.0f};
    return o;
  }

  // One entry per wait tile in bench order, so a whole bench compares against a vector of four
  // equal values.
  std::vector<bool> BenchShown() const {
    std::vector<bool> shown;
    for (const WaitTile* t : waitTiles) shown.push_back(t->IsShown());
    return shown;
  }

  engine::Scene scene;
  TileManager* manager = nullptr;
  std::vector<PlayTile*> playTiles;
  std::vector<WaitTile*> waitTiles;
};

// Runs nothing beyond SetUp, so it sees the state that building the scene leaves behind.
TEST_F(TileManagerTest, CreationRegistersAndHidesOnlyTheBench) {
  EXPECT_EQ(TileManager::_instance, manager);
  EXPECT_EQ(BenchShown(), std::vector<bool>(4, false));
  for (const PlayTile* t : playTiles) EXPECT_TRUE(t->IsShown());
}

TEST_F(TileManagerTest, TileTakesItsOwnObjectAndColliderAndAPointQueryFindsIt) {
  // The bench is hidden after creation, and one of the two tiles queried below belongs to it.
  manager->PlayGame();
  scene.Frame(1.0f / 60.0f);
  for (Tile* t : std::vector<Tile*>{playTiles[1], waitTiles[2]}) {
    EXPECT_EQ(t->_tr, t->gameObject());
    ASSERT_NE(t->_collider, nullptr);
    EXPECT_EQ(t->_collider->gameObject(), t->gameObject());
    const engine::Vec3 p = t->Position();
    // The offset point is off centre but within the box's half width of 1: the play tile at (2.5,
    // 0) is queried at (3, -0.5) and the wait tile at (5, -3) at (5.5, -3.5).
    EXPECT_EQ(scene.GetPhysics().OverlapPoint(p.x + 0.5f, p.y - 0.5f), t->_collider);
  }
}

TEST_F(TileManagerTest, PlayGameShowsTheBenchAndSetsEveryTileForANewRun) {
  // What an earlier run left behind: taken tiles with their pieces, and a kind the scene got wrong.
  playTiles[0]->_takenTile = true;
  playTiles[0]->SetCurPiece(StalePiece());
  // Kinds are swapped in both directions, here and on the first wait tile, so PlayGame must set
  // the kind from the list a tile is in and not trust the stored value.
  playTiles[1]->_tileType = TileType::Wait;
  waitTiles[3]->_takenTile = true;
  waitTiles[3]->SetCurPiece(StalePiece());
  waitTiles[0]->_tileType = TileType::Play;

  manager->PlayGame();

  EXPECT_EQ(BenchShown(), std::vector<bool>(4, true));
  for (const PlayTile* t : playTiles) {
    EXPECT_EQ(t->Type(), TileType::Play);
    EXPECT_FALSE(t->IsTaken());
    // Null because the tile is free, not because the pointer was cleared.
    EXPECT_EQ(t->PieceOnTile(), nullptr);
  }
  for (const WaitTile* t : waitTiles) {
    EXPECT_EQ(t->Type(), TileType::Wait);
    EXPECT_FALSE(t->IsTaken());
    EXPECT_EQ(t->PieceOnTile(), nullptr);
  }
  // The stale reference stays; nobody reads it while the tile is free.
  EXPECT_EQ(playTiles[0]->_curPiece, StalePiece());
  EXPECT_EQ(manager->GetEmptyWaitTile(), waitTiles[0]);
}

// Placing a piece takes two separate writes. Until the taken flag is set PieceOnTile reports null,
// and setting it reveals the piece stored earlier.
TEST_F(TileManagerTest, SetCurPieceLeavesTheTakenFlagAlone) {
  manager->PlayGame();
  waitTiles[1]->SetCurPiece(StalePiece());
  EXPECT_FALSE(waitTiles[1]->IsTaken());
  EXPECT_EQ(waitTiles[1]->PieceOnTile(), nullptr);
  waitTiles[1]->_takenTile = true;
  EXPECT_EQ(waitTiles[1]->PieceOnTile(), StalePiece());
}

TEST_F(TileManagerTest, GetEmptyWaitTileReturnsTheFirstFreeTileInBenchOrder) {
  struct Case {
    std::vector<bool> taken;
    int expected;  // index into the bench, -1 for none
  };
  const std::vector<Case> cases = {
      {{false, false, false, false}, 0}, {{true, false, false, false}, 1}, {{true, true, true, false}, 3},
      {{false, true, true, true}, 0},  // a tile freed early in the bench comes before later ones
      {{true, false, true, false}, 1},   {{true, true, true, true}, -1},
  };
  manager->PlayGame();
  for (const Case& c : cases) {
    // Overwrites all four flags, so no case depends on the one before it.
    for (std::size_t i = 0; i < waitTiles.size(); ++i) waitTiles[i]->_takenTile = c.taken[i];
    // A full bench must give null; -1 stands for that, as it is no valid index.
    WaitTile* expected = c.expected < 0 ? nullptr : waitTiles[c.expected];
    EXPECT_EQ(manager->GetEmptyWaitTile(), expected) << "expected bench tile " << c.expected;
  }
}

TEST_F(TileManagerTest, FinishGameHidesOnlyTheBenchAndVisibilityDoesNotChooseTheTile) {
  manager->PlayGame();
  waitTiles[0]->_takenTile = true;
  manager->FinishGame();
  EXPECT_EQ(BenchShown(), std::vector<bool>(4, false));
  for (const PlayTile* t : playTiles) EXPECT_TRUE(t->IsShown());
  // The first tile is still taken after FinishGame and the second is free though hidden, so the
  // search goes by the flag alone.
  EXPECT_EQ(manager->GetEmptyWaitTile(), waitTiles[1]);

  manager->PlayGame();
  EXPECT_EQ(BenchShown(), std::vector<bool>(4, true));
  // PlayGame has freed the first tile, so it comes first again.
  EXPECT_EQ(manager->GetEmptyWaitTile(), waitTiles[0]);
}

// The manager is listed before the board, so its tile paths point at objects that come later in
// the text. P1 and W0 carry unusual values on purpose, to show that fields are loaded as written
// until PlayGame resets them.
TEST(TileTypesTest, TheSceneFileNamesTilesKindsAndTheManagersArrays) {
  engine::RegisterPhysicsTypes();
  RegisterBoardTypes();
  RegisterBoardTypes();  // again: nothing changes
  engine::Scene scene;
  const auto result = engine::SceneLoader::LoadText(scene, R"({
    "objects": [
      {"name": "Tiles", "components": [{"type": "TileManager",
        "_playTiles": ["/Board/P0", "/Board/P1"], "_waitTiles": ["/Board/W1", "/Board/W0"]}]},
      {"name": "Board", "children": [
        {"name": "P0", "components": [{"type": "BoxCollider2D"}, {"type": "PlayTile"}]},
        {"name": "P1", "components": [{"type": "BoxCollider2D"}, {"type": "PlayTile", "_tileType": "Wait"}]},
        {"name": "W0", "components": [{"type": "BoxCollider2D"}, {"type": "WaitTile", "_takenTile": true}]},
        {"name": "W1", "components": [{"type": "BoxCollider2D"}, {"type": "WaitTile", "_tileType": "Wait"}]}
      ]}
    ]})",
                                                    "tiles.json");
  // Prints the loader's first error on failure, and guards against an empty error list.
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
  scene.Build();
  TileManager* manager = scene.Find("/Tiles")->GetComponent<TileManager>();
  ASSERT_EQ(manager->_playTiles.size(), 2u);
  ASSERT_EQ(manager->_waitTiles.size(), 2u);
  EXPECT_EQ(manager->_playTiles[1]->Type(), TileType::Wait);
  // The text lists W1 before W0, so index 1 is W0, the tile loaded as taken. Bench order follows
  // this array and not the order of the board's children.
  EXPECT_TRUE(manager->_waitTiles[1]->IsTaken());
  EXPECT_EQ(manager->_waitTiles[0]->gameObject()->Name(), "W1");
  EXPECT_FALSE(manager->_waitTiles[0]->IsShown());

  manager->PlayGame();
  EXPECT_EQ(manager->_playTiles[1]->Type(), TileType::Play);
  // W1 is returned because it is first in the array, even though W0 is free by now as well.
  EXPECT_EQ(manager->GetEmptyWaitTile(), manager->_waitTiles[0]);

  // A kind name that does not exist must fail the load instead of falling back to a default. A
  // second scene keeps this apart from the one loaded above.
  engine::Scene bad;
  const auto wrong = engine::SceneLoader::LoadText(
      bad, R"({"objects": [{"components": [{"type": "PlayTile", "_tileType": "Bench"}]}]})", "bad.json");
  EXPECT_FALSE(wrong.ok);
}

}  // namespace
}  // namespace game
