#include "game/pieces/piece.h"

#include <gtest/gtest.h>

#include "game/combat/apply.h"
#include "game/enemies/enemy.h"
#include "game/pieces/piece_action.h"
#include "game/pieces/piece_scene.h"

namespace game::piecetest {
namespace {

// A piece placed again after it left play gets its record, its sprite and its attack manager's
// binding afresh; a level outside 1 to 3 leaves the sprite as it was.
TEST(PieceTest, APiecePlacedAgainIsSetUpAfreshAndAnOddLevelKeepsItsSprite) {
  PieceScene s;
  s.StartRun();
  Piece* p = s.Place("SpadeRed1");
  s.Drag(p, {kSellX, kSellY, 0.0f});
  ASSERT_FALSE(p->gameObject()->ActiveSelf());
  // Leaving play clears nothing; the last tile is still named.
  EXPECT_EQ(p->_curTile, s.waitTiles[0]);
  p->_pieceData = nullptr;
  p->_pieceAttackMgr->_piece = nullptr;
  p->_pieceAnimMgr->_spriteRdr->sprite.clear();

  ASSERT_EQ(s.Place("SpadeRed1", s.playTiles[1]), p);
  EXPECT_TRUE(PieceScene::RestsOn(p, s.playTiles[1]));
  EXPECT_EQ(p->_pieceData, s.data->GetPieceData("SpadeRed1"));
  EXPECT_EQ(p->_pieceAttackMgr->_piece, p);
  EXPECT_EQ(p->_pieceAnimMgr->_spriteRdr->sprite, "Piece/Level1/SpadeRed1");

  s.Drag(p, {kSellX, kSellY, 0.0f});
  p->_level = 4;
  p->_pieceAnimMgr->_spriteRdr->sprite = "Kept";
  s.Forget();
  ASSERT_EQ(s.Place("SpadeRed1"), p);
  EXPECT_EQ(p->_pieceAnimMgr->_spriteRdr->sprite, "Kept");
  EXPECT_EQ(s.Log(), (Strings{"현재 피스 데이터 인덱스 :  SpadeRed1"}));
}

class CountingApply : public Apply {
 public:
  using Apply::OnApply;
  int plain = 0;
  Enemy* enemy = nullptr;
  void OnApply() override { ++plain; }
  void OnApply(Enemy* e) override { enemy = e; }
};

TEST(PieceActionTest, ActRunsItsStepWithAndWithoutATarget) {
  engine::Scene scene;
  engine::GameObject* o = scene.CreateObject("Action");
  auto* step = o->AddComponent<CountingApply>();
  auto* action = o->AddComponent<PieceAction>();
  action->_apply = step;
  scene.Build();
  action->Act();
  EXPECT_EQ(step->plain, 1);
  Enemy target;
  action->Act(&target);
  EXPECT_EQ(step->enemy, &target);
  EXPECT_EQ(step->plain, 1);
}

}  // namespace
}  // namespace game::piecetest
