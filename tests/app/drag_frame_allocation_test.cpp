#include <gtest/gtest.h>

#include "game/flow/play_info_manager.h"
#include "game/pieces/piece_manager.h"
#include "support/alloc_counter.h"
#include "support/shipped_board.h"
#include "support/shipped_stage.h"

namespace {

// The shipped game between stages with 22 pieces in play: once warmed up, a frame of dragging a
// piece with the mouse allocates nothing.
TEST(DragFrameAllocation, DraggingAPieceOverAFullBoardAllocatesNothing) {
  auto game = testsupport::BootShippedGame("drag-alloc-test");
  testsupport::FillTheBoard(*game);
  ASSERT_EQ(game::PieceManager::_instance->_curPieceList.size(), 22u);
  testsupport::HoldAPiece(*game);
  ASSERT_TRUE(game::PieceManager::_instance->_isHolding);
  int i = 0;
  for (int w = 0; w < 120; ++w) testsupport::DragFrame(*game, i++);
  const std::size_t before = testsupport::AllocationCount();
  for (int f = 0; f < 5000; ++f) testsupport::DragFrame(*game, i++);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0u);
  EXPECT_TRUE(game::PieceManager::_instance->_isHolding);
  EXPECT_FALSE(game::PlayInfoManager::_instance->_playing);
}

}  // namespace
