/*
 * Maps a strategy name to a new object owned by the caller. Matching is exact, case included, and
 * RunBotSession tests for nullptr before it starts any run.
 */
#include "app/bot/bot_strategy.h"

#include "app/bot/expert_strategy.h"
#include "app/bot/greedy_strategy.h"
#include "app/bot/idle_strategy.h"
#include "app/bot/random_strategy.h"

namespace app {

std::unique_ptr<BotStrategy> MakeBotStrategy(const std::string& name) {
  if (name == "idle") return std::make_unique<IdleStrategy>();
  if (name == "random") return std::make_unique<RandomStrategy>();
  if (name == "greedy") return std::make_unique<GreedyStrategy>();
  if (name == "expert") return std::make_unique<ExpertStrategy>();
  return nullptr;
}

}  // namespace app
