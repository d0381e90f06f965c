/*
 * Turns the JSON of a dump into the flat BotBoard and answers simple questions about its lists.
 * Read looks up each part on its own, so a dump holding only some parts still gives a usable
 * board, with defaults for the rest. The helpers below put up with absent and null entries, while
 * FreeTile and Count scan the finished lists.
 */
#include "app/bot/bot_board.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

using nlohmann::json;

// Only a missing or null key yields the fallback; a value of an incompatible type makes get<T>()
// throw instead.
template <class T>
T Get(const json& j, const char* key, T fallback) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  return it->get<T>();
}

// The array under `key`, by reference (value() would copy it); an empty one when there is none.
const json& ArrayAt(const json& j, const char* key) {
  // Static, because the caller receives a reference that must outlive this call.
  static const json kEmpty = json::array();
  const auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : kEmpty;
}

// The object under `key`; nullptr when there is none (null, as the dump writes a missing manager).
const json* ObjectAt(const json& j, const char* key) {
  const auto it = j.find(key);
  // The pointer leads into `j`, so it is valid only while that document lives unchanged.
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace

BotBoard BotBoard::Read(const json& view) {
  BotBoard b;
  b.frame = Get<long long>(view, "frame", 0);
  if (const json* run = ObjectAt(view, "run")) {
    b.life = Get<int>(*run, "life", 0);
    b.stage = Get<int>(*run, "stage", 0);
    b.gold = Get<int>(*run, "gold", 0);
    b.playing = Get<bool>(*run, "playing", false);
    b.finish = Get<bool>(*run, "finish", false);
  }
  if (const json* ui = ObjectAt(view, "ui")) {
    b.result = Get<bool>(*ui, "result", false);
    b.adOffer = Get<bool>(*ui, "adOffer", false);
    b.countdown = Get<bool>(*ui, "countdown", false);
  }
  if (const json* video = ObjectAt(view, "video")) {
    b.videoLoaded = Get<bool>(*video, "loaded", false);
    b.videoShowing = Get<bool>(*video, "showing", false);
  }
  for (const json& t : ArrayAt(view, "tiles")) {
    // Each entry is appended, even an incomplete one, because Tile::piece and Piece::tile are
    // positions in these lists; skipping one would shift the later indices.
    b.tiles.push_back(Tile{Get<std::string>(t, "type", "") == "Play", Get<double>(t, "x", 0.0),
                           Get<double>(t, "y", 0.0), Get<bool>(t, "shown", false),
                           Get<bool>(t, "taken", false), Get<int>(t, "piece", -1)});
  }
  for (const json& p : ArrayAt(view, "pieces"))
    b.pieces.push_back(
        Piece{Get<std::string>(p, "kind", ""), Get<int>(p, "level", 1), Get<int>(p, "tile", -1)});
  if (const auto shop = view.find("shop"); shop != view.end() && shop->is_object()) {
    b.shopOpen = Get<bool>(*shop, "open", false);
    for (const json& t : ArrayAt(*shop, "tickets"))
      b.shop.push_back(
          Offer{Get<std::string>(t, "kind", ""), Get<int>(t, "gold", 0), Get<bool>(t, "picked", false)});
  }
  if (const auto up = view.find("upgrade"); up != view.end() && up->is_object()) {
    // A ticket that is not on offer still adds a false, so positions in `upgrades` match those of
    // the tickets.
    for (const json& t : ArrayAt(*up, "tickets"))
      b.upgrades.push_back(Get<bool>(t, "shown", false) && Get<bool>(t, "using", false));
  }
  if (const auto sell = view.find("sell"); sell != view.end() && sell->is_object()) {
    b.sellX = Get<double>(*sell, "x", 0.0);
    b.sellY = Get<double>(*sell, "y", 0.0);
  }
  if (const json* synergy = ObjectAt(view, "synergy")) {
    // Only a literal true counts: {"a": true, "b": false, "c": 1} adds one.
    for (const auto& [name, value] : synergy->items())
      if (value.is_boolean() && value.get<bool>()) ++b.synergiesOn;
  }
  return b;
}

int BotBoard::FreeTile(bool play) const {
  // All three conditions must hold, and ties go to the lowest index, in the dump's order.
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].play == play && tiles[i].shown && !tiles[i].taken) return static_cast<int>(i);
  return -1;
}

int BotBoard::Count(const std::string& kind) const {
  int n = 0;
  // Level plays no part: a level 3 piece counts once, like a level 1 piece.
  for (const Piece& p : pieces) n += p.kind == kind ? 1 : 0;
  return n;
}

}  // namespace app
