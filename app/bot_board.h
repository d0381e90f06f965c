#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace app {

// The part of a dump a bot plays by, read into plain lists: the tiles, the pieces on them, the
// shop, the upgrade tickets and the selling area.
struct BotBoard {
  struct Tile {
    bool play = false;  // a play tile (the board); otherwise a wait tile (the bench)
    double x = 0.0;
    double y = 0.0;
    bool shown = false;
    bool taken = false;
    int piece = -1;  // index in `pieces`, or -1
  };
  struct Piece {
    std::string kind;
    int level = 1;
    int tile = -1;  // index in `tiles`
  };
  struct Offer {
    std::string kind;
    int gold = 0;
    bool picked = false;
  };

  std::vector<Tile> tiles;
  std::vector<Piece> pieces;
  std::vector<Offer> shop;
  std::vector<bool> upgrades;  // per upgrade ticket: shown with an offer
  double sellX = 0.0;
  double sellY = 0.0;
  int gold = 0;
  bool playing = false;
  bool shopOpen = false;

  static BotBoard Read(const nlohmann::json& view);

  // The first free tile of the board or of the bench; -1 when there is none.
  [[nodiscard]] int FreeTile(bool play) const;
  [[nodiscard]] bool OnBoard(int piece) const {
    return tiles[static_cast<std::size_t>(pieces[static_cast<std::size_t>(piece)].tile)].play;
  }
  // How many pieces of `kind` are in play.
  [[nodiscard]] int Count(const std::string& kind) const;
};

}  // namespace app
