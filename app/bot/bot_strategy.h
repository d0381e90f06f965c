#pragma once

#include <memory>
#include <string>

namespace app {

class BotPlayer;

// How a bot plays: what it does when the run starts and in each count-down. It acts only through
// the player's commands (BotPlayer::Do and its helpers) and sees only what the dump shows.
class BotStrategy {
 public:
  virtual ~BotStrategy() = default;
  virtual void RunStarted(BotPlayer& /*player*/) {}
  // Called once at the start of every count-down; the stage starts when the strategy skips or when
  // the count-down runs out.
  virtual void CountDown(BotPlayer& player) = 0;
};

// "idle", "random", "greedy" or "expert"; nullptr for any other name.
std::unique_ptr<BotStrategy> MakeBotStrategy(const std::string& name);

}  // namespace app
