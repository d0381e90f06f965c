// Pieces between stages: a frame with 22 pieces in play and one of them dragged by the mouse, and
// one synergy evaluation over those 22 pieces (goals under 5 microseconds each, with no allocation
// in the dragging frame).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "game/pieces/piece_manager.h"
#include "game/synergy/synergy_manager.h"
#include "support/alloc_counter.h"
#include "support/shipped_board.h"
#include "support/shipped_stage.h"

namespace {

void BM_DragFrameWith22Pieces(benchmark::State& state) {
  auto game = testsupport::BootShippedGame("bench-drag");
  testsupport::FillTheBoard(*game);
  testsupport::HoldAPiece(*game);
  int i = 0;
  for (int w = 0; w < 120; ++w) testsupport::DragFrame(*game, i++);
  const std::size_t before = testsupport::AllocationCount();
  for (auto _ : state) testsupport::DragFrame(*game, i++);
  const std::size_t allocations = testsupport::AllocationCount() - before;
  state.counters["pieces"] = static_cast<double>(game::PieceManager::_instance->_curPieceList.size());
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragFrameWith22Pieces)->Unit(benchmark::kMicrosecond);

void BM_CheckSynergy22Pieces(benchmark::State& state) {
  auto game = testsupport::BootShippedGame("bench-synergy");
  testsupport::FillTheBoard(*game);
  game::SynergyManager* synergy = game::SynergyManager::_instance;
  const auto& list = game::PieceManager::_instance->_curPieceList;
  for (auto _ : state) synergy->CheckSynergy(list);
  state.counters["pieces"] = static_cast<double>(list.size());
}
BENCHMARK(BM_CheckSynergy22Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace
