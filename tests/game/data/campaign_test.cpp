// The shipped campaign as the game reads it: the tables load without a complaint, every kind they
// name has its sprite, and every stage can be played to its end (no split that never stops).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_app.h"
#include "engine/resources/resources.h"
#include "game/data/enemy_data.h"
#include "game/data/game_data_loader.h"
#include "game/data/picker_item_data.h"
#include "game/data/piece_data.h"
#include "game/data/stage_enemy_data.h"

namespace {

std::vector<std::string> Keys(const std::string& list) {
  std::vector<std::string> out;
  if (list == "0") return out;
  std::size_t at = 0;
  while (at <= list.size()) {
    const std::size_t slash = list.find('/', at);
    out.push_back(list.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return out;
}

class Campaign : public ::testing::Test {
 protected:
  void SetUp() override {
    _resources = std::make_unique<engine::Resources>(app::DefaultResourceRoot());
    if (const std::string generated = app::GeneratedResourceRoot(); !generated.empty())
      _resources->AddRoot(generated);
    game::GameDataLoader loader(_enemies, _pieces, _items, _stages);
    const bool ok = loader.Load([this](std::string_view name) { return _resources->LoadText(name); });
    for (const std::string& e : loader.Errors()) ADD_FAILURE() << e;
    ASSERT_TRUE(ok);
  }

  std::unique_ptr<engine::Resources> _resources;
  std::vector<game::EnemyData> _enemies;
  std::vector<game::PieceData> _pieces;
  std::vector<game::PickerItemData> _items;
  std::vector<game::StageEnemyData> _stages;
};

TEST_F(Campaign, LoadsWithThirtyStagesAndEveryKindHasItsSprite) {
  EXPECT_GE(_stages.size(), 30u);
  EXPECT_GE(_enemies.size(), 10u);
  for (const game::EnemyData& e : _enemies)
    EXPECT_TRUE(_resources->HasSprite("Enemy/" + e.SpritePath)) << e.EnemyIdx << ": Enemy/" << e.SpritePath;
  for (const game::PieceData& p : _pieces) {
    const std::string sprite = "Piece/Level" + std::to_string(p.Level) + "/" + p.PieceIdx;
    EXPECT_TRUE(_resources->HasSprite(sprite)) << p.PieceIdx << ": " << sprite;
  }
}

TEST_F(Campaign, EveryStageEndsBecauseNoKindSplitsBackIntoItself) {
  std::map<std::string, std::vector<std::string>> splits;
  for (const game::EnemyData& e : _enemies) splits.emplace(e.EnemyIdx, Keys(e.Fusion));
  // A walk of the Fusion graph from every kind: a kind met again on its own path would split for
  // ever, and its wave would never end.
  enum class Mark { New, OnPath, Done };
  std::map<std::string, Mark> mark;
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& kind) {
    Mark& m = mark[kind];
    if (m == Mark::Done) return;
    if (m == Mark::OnPath) {
      std::string loop;
      for (const std::string& k : path) loop += k + " > ";
      ADD_FAILURE() << "splitting loop: " << loop << kind;
      return;
    }
    m = Mark::OnPath;
    path.push_back(kind);
    const auto it = splits.find(kind);
    ASSERT_NE(it, splits.end()) << "no enemy kind " << kind;
    for (const std::string& next : it->second) visit(next);
    path.pop_back();
    mark[kind] = Mark::Done;
  };
  std::set<int> numbers;
  for (const game::StageEnemyData& s : _stages) {
    numbers.insert(s.Stage);
    for (const std::string& kind : Keys(s.Enemys)) visit(kind);
  }
  for (const game::EnemyData& e : _enemies) visit(e.EnemyIdx);
  // Stages 1 to N, each once: the run reaches every one of them.
  ASSERT_EQ(numbers.size(), _stages.size());
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), static_cast<int>(_stages.size()));
}

}  // namespace
