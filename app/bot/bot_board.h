#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace app {

// The part of a dump a bot plays by, read into plain fields and lists: the run, the screens and
// the video, the tiles, the pieces on them, the shop, the upgrade tickets and the selling area.
struct BotBoard {
  struct Tile {
    bool play = false;  // a play tile (the board); otherwise a wait tile (the bench)
    double x = 0.0;
    double y = 0.0;
    bool shown = false;
    bool taken = false;
    int piece = -1;  // index in `pieces`, or -1
    bool operator==(const Tile&) const = default;
  };
  struct Piece {
    std::string kind;
    int level = 1;
    int tile = -1;  // index in `tiles`
    bool operator==(const Piece&) const = default;
  };
  struct Offer {
    std::string kind;
    int gold = 0;
    bool picked = false;
    bool operator==(const Offer&) const = default;
  };

  // The offer of the shop, not yet picked, that the gold affords and `worth` values most (the
  // first of equals), or index -1; and the lowest price on offer, picked ones aside (0 for none).
  template <class Worth>
  struct Choice {
    int index = -1;
    Worth worth{};
    int cheapest = 0;
  };
  template <class WorthOf>
  [[nodiscard]] auto BestOffer(WorthOf worthOf) const {
    Choice<decltype(worthOf(std::string()))> c;
    for (std::size_t i = 0; i < shop.size(); ++i) {
      const Offer& o = shop[i];
      if (o.picked || o.kind.empty()) continue;
      if (c.cheapest == 0 || o.gold < c.cheapest) c.cheapest = o.gold;
      if (o.gold > gold) continue;
      const auto w = worthOf(o.kind);
      if (c.index < 0 || w > c.worth) {
        c.index = static_cast<int>(i);
        c.worth = w;
      }
    }
    return c;
  }

  // `frame`, `run`, `ui` and `video` (kDumpRun).
  long long frame = 0;
  int life = 0;
  int stage = 0;
  int gold = 0;
  bool playing = false;
  bool finish = false;
  bool result = false;  // the result screen is up
  bool adOffer = false;
  bool countdown = false;
  bool videoLoaded = false;
  bool videoShowing = false;
  // `tiles`, `upgrade`, `sell` and `synergy` (kDumpTiles).
  std::vector<Tile> tiles;
  std::vector<bool> upgrades;  // per upgrade ticket: shown with an offer
  double sellX = 0.0;
  double sellY = 0.0;
  int synergiesOn = 0;  // how many of the synergies are on
  // `pieces` (kDumpPieces) and `shop` (kDumpShop).
  std::vector<Piece> pieces;
  std::vector<Offer> shop;
  bool shopOpen = false;

  bool operator==(const BotBoard&) const = default;

  // From a dump's JSON; what its parts leave out keeps the defaults.
  static BotBoard Read(const nlohmann::json& view);

  // The first free tile of the board or of the bench; -1 when there is none.
  [[nodiscard]] int FreeTile(bool play) const;
  // The tile a piece stands on; nullptr for a piece on none (one held mid-drag).
  [[nodiscard]] const Tile* TileOf(int piece) const {
    const int t = pieces[static_cast<std::size_t>(piece)].tile;
    return t >= 0 && static_cast<std::size_t>(t) < tiles.size() ? &tiles[static_cast<std::size_t>(t)]
                                                                : nullptr;
  }
  [[nodiscard]] bool OnBoard(int piece) const {
    const Tile* t = TileOf(piece);
    return t && t->play;
  }
  // How many pieces of `kind` are in play.
  [[nodiscard]] int Count(const std::string& kind) const;
};

}  // namespace app
