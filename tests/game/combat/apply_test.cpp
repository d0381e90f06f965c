#include "game/combat/apply.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/combat/apply_destroy_effect_for_enemy.h"
#include "game/data/enemy_data.h"

namespace game {
namespace {

// A composite step as the combat steps will be: stores the binding, then passes it on.
class PassOn : public Apply {
 public:
  Apply* _next = nullptr;
  void SetApply(PieceAttackManager* _pAtkMgr) override {
    Apply::SetApply(_pAtkMgr);
    if (_next) _next->SetApply(_pAtkMgr);
  }
};

TEST(Apply, BindingReachesTheNamedStepsAndTheLatestBindingWins) {
  engine::Scene scene;
  engine::GameObject* o = scene.CreateObject("Steps");
  auto* root = o->AddComponent<PassOn>();
  auto* leaf = o->AddComponent<Apply>();
  root->_next = leaf;
  scene.Build();
  EXPECT_EQ(leaf->_pieceAtkMgr, nullptr);  // never bound, as an enemy's steps

  auto* first = reinterpret_cast<PieceAttackManager*>(0x10);
  auto* second = reinterpret_cast<PieceAttackManager*>(0x20);
  root->SetApply(first);
  EXPECT_EQ(root->_pieceAtkMgr, first);
  EXPECT_EQ(leaf->_pieceAtkMgr, first);
  root->SetApply(second);
  EXPECT_EQ(leaf->_pieceAtkMgr, second);

  // The base operations do nothing, with or without an enemy.
  leaf->OnApply();
  leaf->OnApply(nullptr);
  leaf->Restore();
  EXPECT_EQ(leaf->_pieceAtkMgr, second);
}

TEST(ApplyDestroyEffectForEnemy, NameFollowsTheSplitThenTheKind) {
  struct Case {
    const char* idx;
    const char* fusion;
    const char* expected;
  };
  const Case cases[] = {
      {"E001", "0", "CoalDestroy"},
      {"E002", "0", "TopazDestroy"},
      {"E003", "0", "RubyDestroy"},
      {"E004", "0", "DiamondDestroy"},
      {"E005", "E001/E001", "Split"},
      {"E001", "E002", "Split"},  // any Fusion but "0" splits
      {"E001", " 0", "Split"},
      {"E006", "0", ""},  // no effect for other kinds
      {"e001", "0", ""},
  };
  for (const Case& c : cases) {
    EnemyData data;
    data.EnemyIdx = c.idx;
    data.Fusion = c.fusion;
    EXPECT_EQ(ApplyDestroyEffectForEnemy::DestroyEffectName(data), c.expected) << c.idx << " " << c.fusion;
  }
}

}  // namespace
}  // namespace game
