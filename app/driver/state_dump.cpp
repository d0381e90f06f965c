/*
 * Reads the state of a running game and reports it in two forms: JSON, for dumps, and the flat
 * BotBoard, for the bot. DumpStateJson and DumpBotBoard both take a mask of parts and gather only
 * those, mostly from the managers' _instance pointers, which may be null. Pieces, tiles and
 * enemies refer to each other by index, so the order in which one helper lists them must agree
 * with the index another helper computes. Both forms share the rounding and the index helpers,
 * with null in the JSON where the board has -1 or 0.
 */
#include "app/driver/state_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/bot/bot_board.h"
#include "app/game_app.h"
#include "app/platform/windowed_platform.h"
#include "engine/ads/local_ad_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visibility.h"
#include "engine/sdl/ad_overlay.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/board/play_tile.h"
#include "game/board/tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/combat/call_object.h"
#include "game/combat/call_object_manager.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/enemy_data.h"
#include "game/data/picker_item_data.h"
#include "game/effects/effect.h"
#include "game/effects/effect_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_health_manager.h"
#include "game/enemies/enemy_look.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_move_manager.h"
#include "game/flow/damage_numbers.h"
#include "game/flow/guide_manager.h"
#include "game/flow/in_game_manager.h"
#include "game/flow/info_card_view.h"
#include "game/flow/mode_manager.h"
#include "game/flow/motion_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/run_save_manager.h"
#include "game/flow/run_stats_view.h"
#include "game/flow/settings_manager.h"
#include "game/flow/status_info_view.h"
#include "game/flow/toast_view.h"
#include "game/flow/ui_manager.h"
#include "game/flow/wave_preview.h"
#include "game/pieces/auto_upgrade_ticket.h"
#include "game/pieces/drag_view.h"
#include "game/pieces/drop_hint_view.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/pieces/sell_piece_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/synergy/synergy_progress_view.h"
#include "game/synergy/synergy_ui.h"
#include "game/text/language.h"

namespace app {

namespace {

using nlohmann::json;

// Gives the text whether or not the widget is visible. Callers that want only what the player sees
// test Shown first.
json TextOf(const engine::Text* t) {
  return t ? json(t->text) : json(nullptr);
}

// An object built member by member: the members are moved in, not copied out of an initializer
// list, which keeps the bot's many reads of the state cheap. The members come out sorted by name
// either way.
class Obj {
 public:
  // Must start as an object: get_ref in the call operator throws when the value is of another
  // type, such as a default null.
  Obj() : _j(json::object()) {}
  // Works only on a temporary, so a whole object is built in one chained expression. emplace does
  // not overwrite: if a key is given twice, the first value stays.
  Obj&& operator()(const char* key, json value) && {
    _j.get_ref<json::object_t&>().emplace(key, std::move(value));
    return std::move(*this);
  }
  // Ends the chain by moving the finished value out, which lets a function returning json return
  // the chain directly.
  operator json() && { return std::move(_j); }

 private:
  json _j;
};

// Rounded so that dumps compare as text across builds.
double CoordValue(float v) {
  // Three decimals: 1.23456 becomes 1234.56, rounds to 1235 and gives 1.235. Widening to double
  // first keeps the scaling from adding float error.
  return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}
json Coord(float v) {
  return CoordValue(v);
}

// Null, not zeros, when there is no manager, so a reader can tell a missing run from one with no
// life left. DumpBotBoard reports zeros in that case.
json DumpRun() {
  const game::PlayInfoManager* p = game::PlayInfoManager::_instance;
  if (!p) return nullptr;
  return Obj()("life", p->_curLife)("stage", p->_curStage)("gold", p->_curGold)(
      "playSpeed", p->_curPlaySpeed)("playing", p->_playing)("finish", p->_finish)("paused", p->Paused())(
      "adChance", p->AdChance())
      // The mode of the run being played (or of the last one), and a Daily's day.
      ("mode", std::string(game::RunModeName(p->Mode())))(
          "date", p->DailyDate().empty() ? json(nullptr) : json(p->DailyDate()));
}

// The toast that says why something was refused, while it shows.
json DumpToast() {
  const game::ToastView* t = game::ToastView::_instance;
  const std::string* text = t ? t->Showing() : nullptr;
  return text ? json(*text) : json(nullptr);
}

// Most texts are given even while their panel is hidden, so read them together with the flag:
// "countText" means something on screen only while "countdown" is true.
json DumpUi() {
  const game::UIManager* u = game::UIManager::_instance;
  if (!u) return nullptr;
  int speedImage = -1;
  if (u->_playSpeedImage) {
    // Finds which speed sprite the image carries now: with the second sprite set the result is 1.
    // The loop runs to the end, so if a sprite is listed twice the later index wins; with no match
    // it stays -1 and is dumped as null.
    for (std::size_t i = 0; i < u->_playSpeedSprites.size(); ++i)
      if (u->_playSpeedSprites[i] == u->_playSpeedImage->sprite) speedImage = static_cast<int>(i);
  }
  return Obj()("lobby", Shown(u->_topPlayPanel))("playButton", Shown(u->_playBtn))(
      "topStageText", TextOf(u->_topPlayText))("playInfo", Shown(u->_playInfoPanel))(
      "lifeText", TextOf(u->_lifeValue))("goldText", TextOf(u->_goldValue))(
      "countdown", Shown(u->_countPanel))("countText", TextOf(u->_countText))(
      "nextStageText", TextOf(u->_nextStagePanel))("stagePanel", Shown(u->_stagePanel))(
      "stageTitle", TextOf(u->_stageTitle))("result", Shown(u->_resultText))(
      "resultText", TextOf(u->_resultText))("adOffer", Shown(u->_adChancePanel))(
      "sellArea", Shown(u->_sellPieceObj))("shopButton", Shown(u->_showPickerObj))(
      "speedImage", speedImage < 0 ? json(nullptr) : json(speedImage))
      // Why no run can start, as the lobby shows it; null while the tables are fine.
      ("dataErrors", Shown(u->_dataErrorText) ? TextOf(u->_dataErrorText) : json(nullptr))
      // The mode the lobby's chooser has chosen (what Play starts) and the Daily's day.
      ("lobbyMode", game::ModeManager::_instance
                        ? json(std::string(game::RunModeName(game::ModeManager::_instance->Chosen())))
                        : json(nullptr))("dailyDate", game::ModeManager::_instance
                                                          ? json(game::ModeManager::_instance->Today())
                                                          : json(nullptr))("toast", DumpToast());
}

// Declared ahead of its definition because DumpInfo below already names tiles by index.
json TileIndex(const game::Tile* t);

// The player's settings and their panel.
json DumpSettings() {
  const game::SettingsManager* m = game::SettingsManager::_instance;
  if (!m) return nullptr;
  // Each entry is a pair that starts with a string, which is what makes the JSON library read the
  // nested braces as an object and not as an array. Keep that shape when adding entries.
  return {{"button", Shown(m->_settingsBtn)},
          {"open", Shown(m->_settingsPanel)},
          {"confirm", Shown(m->_confirmPanel)},
          {"music", m->MusicVolume()},
          {"effects", m->EffectsVolume()},
          {"mute", m->Muted()},
          {"bgVolume", Coord(m->BackgroundVolume())},
          {"motion", m->Motion()},
          {"numbers", m->DamageNumbers()},
          {"haptics", m->Haptics()},
          {"palette", m->ColourBlind() ? "colour-blind" : "standard"},
          {"text", m->TextSize()},
          {"language", std::string(game::LanguageCode(m->GetLanguage()))}};
}

// What the count-down shows of the coming wave, and the status bar's enemies left.
json DumpInfo() {
  // Only shown slots are listed, so a position in this array is not a slot number: with slot 0
  // hidden, slot 1 becomes entry 0.
  json wave = json::array();
  if (const game::WavePreview* w = game::WavePreview::_instance) {
    for (std::size_t i = 0; i < w->_slots.size(); ++i) {
      if (!Shown(w->_slots[i])) continue;
      // The icons, counts and boss marks run parallel to the slots but may be shorter. A slot past
      // the end of one of them gets null, or false for the boss mark, instead of an out-of-range
      // read.
      wave.push_back(
          {{"sprite", i < w->_icons.size() && w->_icons[i] ? json(w->_icons[i]->sprite) : json(nullptr)},
           {"count", i < w->_counts.size() ? TextOf(w->_counts[i]) : json(nullptr)},
           {"boss", i < w->_bossMarks.size() && Shown(w->_bossMarks[i])}});
    }
  }
  json progress = json::array();
  // Each entry shows its set's icon beside the count: named here as "Red 3/4".
  if (const game::SynergyProgressView* v = game::SynergyProgressView::_instance)
    for (std::size_t i = 0; i < v->_labels.size(); ++i) {
      const engine::Text* t = v->_labels[i];
      // Unlike the wave, a hidden label keeps its place as null, because the position is the
      // synergy's number that NameAt is asked for.
      progress.push_back(
          Shown(t) ? json(std::string(game::SynergyManager::NameAt(static_cast<int>(i))) + " " + t->text)
                   : json(nullptr));
    }
  // The loop walks the piece manager's own tile list, so each lit tile is translated by TileIndex
  // into the numbering of the dumped "tiles".
  json lit = json::array();
  if (const game::PieceManager* m = game::PieceManager::_instance)
    for (std::size_t i = 0; i < m->_tiles.size(); ++i)
      if (game::DropHintView::MayDropOn(m->_tiles[i])) lit.push_back(TileIndex(m->_tiles[i]));
  const game::StatusInfoView* status = game::StatusInfoView::_instance;
  const engine::Text* left = status ? status->_enemiesLeftText : nullptr;
  // Stays null unless the view exists and has a card.
  json card = nullptr;
  if (const game::InfoCardView* v = game::InfoCardView::_instance; v && v->Card())
    card = {{"title", v->Card()->title}, {"lines", v->Card()->lines}};
  return {{"wave", wave},
          {"card", card},
          {"synergyProgress", progress},
          {"dropTiles", lit},
          {"enemiesLeft", Shown(left) ? TextOf(left) : json(nullptr)}};
}

// The lobby's offer to continue a saved run: shown, what its label says, and whether Play is
// asking before it starts a new run over the saved one.
json DumpContinue() {
  const game::RunSaveManager* m = game::RunSaveManager::_instance;
  if (!m) return nullptr;
  // Taken once, so the flag and the text agree: a hidden button gives null for its text.
  const bool shown = Shown(m->_continueBtn);
  const game::InGameManager* lobby = game::InGameManager::_instance;
  return Obj()("shown", shown)("text", shown ? TextOf(m->_continueText) : json(nullptr))(
      "confirm", lobby && lobby->NewRunAsked());
}

// What the run did (or the last run, until the next starts), the lobby's panel of it with the
// heights of its chart's bars, and the history of the last runs with its panel.
json DumpStats() {
  const game::PlayInfoManager* info = game::PlayInfoManager::_instance;
  if (!info) return nullptr;
  // The run's own figures form the top level of the object, and "panel" and "history" are added
  // beside them below. A figure with either of those names would be overwritten.
  json j = info->Stats().ToJson();
  const game::RunStatsView* v = game::RunStatsView::_instance;
  // Without the view the figures are still returned, just without the two extra members.
  if (!v) return j;
  json bars = json::array();
  for (const engine::GameObject* b : v->_bars) {
    const auto* r = b ? b->GetComponent<engine::UIRect>() : nullptr;
    // Hidden bars are left out, so the array's length is the number of bars drawn and not the size
    // of _bars.
    if (Shown(b) && r) bars.push_back(Coord(r->height));
  }
  j["panel"] = Obj()("shown", Shown(v->_panel))("title", TextOf(v->_titleText))("gold", TextOf(v->_goldText))(
      "chart", TextOf(v->_chartText))("bars", bars)("pieces", TextOf(v->_piecesText))(
      "synergies", TextOf(v->_synergyText));
  // The runs are listed whether or not the history panel is open; only its text depends on the
  // panel.
  json runs = json::array();
  for (const game::RunHistory::Run& r : v->History().Runs())
    runs.push_back({{"mode", r.mode}, {"stage", r.stage}, {"victory", r.victory}, {"date", r.date}});
  j["history"] = Obj()("button", Shown(v->_historyBtn))("open", Shown(v->_historyPanel))(
      "text", Shown(v->_historyPanel) ? TextOf(v->_historyText) : json(nullptr))("runs", runs);
  return j;
}

// The index in `pieces` (the pieces in play) of the piece on the tile, or -1.
int PieceIndexOf(const game::Tile* t) {
  // The tile must not be null here, whereas TileIndexOf accepts null. The result is -1 for an
  // empty tile, for a missing manager, and for a piece that is not in the list of pieces in play.
  const game::PieceManager* m = game::PieceManager::_instance;
  const game::Piece* p = t->PieceOnTile();
  if (!m || !p) return -1;
  for (std::size_t i = 0; i < m->_curPieceList.size(); ++i)
    if (m->_curPieceList[i] == p) return static_cast<int>(i);
  return -1;
}
// The JSON form of PieceIndexOf, with null in place of -1; the bot's board takes the plain number.
json PieceIndexOn(const game::Tile* t) {
  const int index = PieceIndexOf(t);
  return index < 0 ? json(nullptr) : json(static_cast<std::size_t>(index));
}

// The index of the tile in `tiles` (play tiles, then wait tiles), or -1.
int TileIndexOf(const game::Tile* t) {
  const game::TileManager* m = game::TileManager::_instance;
  // A null tile, such as that of a piece standing on none, gives -1 just as a missing manager
  // does.
  return m && t ? m->IndexOf(t) : -1;
}
json TileIndex(const game::Tile* t) {
  const int index = TileIndexOf(t);
  return index < 0 ? json(nullptr) : json(index);
}

// The first-run guide: the step showing (null for none), its text, and what it points at.
json DumpGuide() {
  const game::GuideManager* g = game::GuideManager::_instance;
  auto index = [](int i) { return i < 0 ? json(nullptr) : json(i); };
  // With no guide showing, all five members are still present as nulls, so a reader can ask for
  // "step" without first testing whether the guide exists.
  if (!g || !g->StepName())
    return Obj()("step", nullptr)("text", nullptr)("ticket", nullptr)("from", nullptr)("to", nullptr);
  // The indices are passed through the lambda, so a step that points at no ticket or tile gives
  // null there.
  return Obj()("step", std::string(g->StepName()))("text", g->StepText())("ticket", index(g->TicketIndex()))(
      "from", index(g->FromTile()))("to", index(g->ToTile()));
}

json DumpPieces() {
  json pieces = json::array();
  const game::PieceManager* m = game::PieceManager::_instance;
  if (!m) return pieces;
  // Keeps the order of _curPieceList, because "held" and the "piece" of a tile are positions in
  // that same list.
  for (const game::Piece* p : m->_curPieceList) {
    const engine::Vec3 at = p->_tr->Position();
    const auto* sprite = p->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    json piece = Obj()("kind", p->_pieceIdx)("level", p->_level)("tile", TileIndex(p->_curTile))(
        "x", Coord(at.x))("y", Coord(at.y))("z", Coord(at.z))(
        "sorting", sprite ? json(sprite->sortingOrder) : json(nullptr))(
        "synergy", p->_pieceAttackMgr ? Coord(p->_pieceAttackMgr->_synergy) : json(nullptr));
    // Merges the combat figures into the entry. For a piece with no attack manager the merged
    // object is empty, so "applyDamage" is absent while "synergy" is null.
    piece.update(DumpPieceCombat(p));
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

json DumpHeld() {
  const game::PieceManager* m = game::PieceManager::_instance;
  // Both are needed: the flag says that a hold is on, and the pointer says which piece it is.
  if (!m || !m->_isHolding || !m->_curPiece) return nullptr;
  for (std::size_t i = 0; i < m->_curPieceList.size(); ++i)
    if (m->_curPieceList[i] == m->_curPiece) return i;
  // Also reached when the held piece is not among the pieces in play.
  return nullptr;
}

// How the held piece is drawn: where it drops (the pointer), where it is drawn, whether above the
// widgets, the drop mark shown on touch and the selling area's price.
json DumpDrag() {
  const game::PieceManager* m = game::PieceManager::_instance;
  const game::DragView* v = game::DragView::_instance;
  if (!m || !m->_isHolding || !m->_curPiece) return nullptr;
  const engine::Vec3 at = m->_curPiece->_tr->Position();
  const engine::SpriteRenderer* sprite = game::DragView::SpriteOf(m->_curPiece);
  // Without a sprite the offset is zero, so the drawn position equals the real one. Otherwise a
  // piece at y 2 with an offset of 0.5 is reported with "y" 2 and "drawY" 2.5.
  const engine::Vec3 offset = sprite ? sprite->drawOffset : engine::Vec3{};
  const bool mark = v && Shown(v->_dropMark);
  // Read only when the mark shows, which also guards the view pointer; the zero vector is a filler
  // that is not dumped.
  const engine::Vec3 markAt = mark ? v->_dropMark->Position() : engine::Vec3{};
  return Obj()("x", Coord(at.x))("y", Coord(at.y))("drawX", Coord(at.x + offset.x))(
      "drawY", Coord(at.y + offset.y))("overUi", sprite && sprite->overUi)("lifted", m->HeldByTouch())(
      "mark", mark ? json{{"x", Coord(markAt.x)}, {"y", Coord(markAt.y)}} : json(nullptr))(
      "sellPrice", v && Shown(v->_sellPrice) ? TextOf(v->_sellPrice) : json(nullptr));
}

json DumpShop() {
  const game::PiecePickerManager* m = game::PiecePickerManager::_instance;
  if (!m) return nullptr;
  // A ticket without an offer keeps its place, with null kind and gold, so that a position here is
  // the number the script runner's BuyTicket takes.
  json tickets = json::array();
  for (const game::PiecePickerTicket* t : m->_piecePickerTickets) {
    const game::PickerItemData* offer = t->Offer();
    tickets.push_back(Obj()("kind", offer ? json(offer->PieceIdx) : json(nullptr))(
        "gold", offer ? json(offer->Gold) : json(nullptr))("picked", t->_picked));
  }
  return Obj()("open", Shown(m->_piecePickerPanel))("button", Shown(m->ShowPickerBtn))("tickets",
                                                                                       std::move(tickets));
}

json DumpUpgrade() {
  const game::PieceUpgradeManager* m = game::PieceUpgradeManager::_instance;
  if (!m) return nullptr;
  // Hidden tickets are listed too: the position is the index that the runner's PressUpgradeTicket
  // uses.
  json tickets = json::array();
  for (const game::AutoUpgradeTicket* t : m->_autoUpgradeTickets) {
    tickets.push_back(Obj()("shown", Shown(t))("using", t->_isUsing)(
        "sprite", t->_pieceImage ? json(t->_pieceImage->sprite) : json(nullptr)));
  }
  return Obj()("panel", Shown(m->_autoUpgradePanel))("tickets", std::move(tickets));
}

json DumpSell() {
  const game::SellPieceManager* m = game::SellPieceManager::_instance;
  // The position needs both the manager and its transform; without either the result is null,
  // where the bot's board has 0, 0.
  if (!m || !m->_wasteTr) return nullptr;
  const engine::Vec3 c = m->_wasteTr->Position();
  return Obj()("x", Coord(c.x))("y", Coord(c.y));
}

json DumpSynergy() {
  const game::SynergyManager* m = game::SynergyManager::_instance;
  if (!m) return nullptr;
  json out = json::object();
  // Flags and NameAt share one numbering: flag i belongs to the set named NameAt(i).
  const auto flags = m->Flags();
  for (int i = 0; i < game::SynergyManager::kSynergyCount; ++i)
    out[game::SynergyManager::NameAt(i)] = flags[static_cast<std::size_t>(i)];
  json markers = json::array();
  for (const game::SynergyUI* u : m->_synergerUIs) markers.push_back(Shown(u));
  // Sits in the same object as the sets, so no set may be named "markers". The list follows the
  // order of _synergerUIs.
  out["markers"] = std::move(markers);
  return out;
}

// The type is passed in by the caller, which knows which of the manager's two lists the tile came
// from.
json DumpTile(const game::Tile* t, const char* type) {
  const engine::Vec3 p = t->gameObject()->Position();
  return Obj()("type", type)("x", Coord(p.x))("y", Coord(p.y))("shown", t->gameObject()->ActiveInHierarchy())(
      "taken", t->_takenTile)("piece", PieceIndexOn(t));
}

// The bot's counterpart of DumpTile, with plain numbers and -1 for no piece. The values are given
// by position, so their order must follow the members of BotBoard::Tile.
BotBoard::Tile BotTile(const game::Tile* t, bool play) {
  const engine::Vec3 p = t->gameObject()->Position();
  return {play,          CoordValue(p.x), CoordValue(p.y), t->gameObject()->ActiveInHierarchy(),
          t->_takenTile, PieceIndexOf(t)};
}

json DumpTiles() {
  json tiles = json::array();
  const game::TileManager* m = game::TileManager::_instance;
  if (!m) return tiles;
  // Play tiles have to come first to match TileIndexOf: with 20 play tiles, the first wait tile is
  // number 20.
  for (const auto* t : m->_playTiles) tiles.push_back(DumpTile(t, "Play"));
  for (const auto* t : m->_waitTiles) tiles.push_back(DumpTile(t, "Wait"));
  return tiles;
}

// The pool enemies in play, in pool order.
json DumpEnemies() {
  json enemies = json::array();
  const game::EnemyManager* m = game::EnemyManager::_instance;
  if (!m) return enemies;
  for (std::size_t i = 0; i < m->_enemies.size(); ++i) {
    const game::Enemy* e = m->_enemies[i];
    // Enemies resting in the pool are skipped, so a position in the result is not a pool index.
    // DumpProjectiles counts by this same test and must change along with it.
    if (!e->_tr->ActiveInHierarchy()) continue;
    const engine::Vec3 p = e->_tr->Position();
    json entry = {{"idx", e->_enemyData ? json(e->_enemyData->EnemyIdx) : json(nullptr)},
                  {"hp", Coord(e->_healthMgr->_curHp)},
                  {"x", Coord(p.x)},
                  {"y", Coord(p.y)},
                  {"scale", Coord(e->_tr->LocalScale().x)},
                  {"live", e->_healthMgr->_isLive},
                  {"target", e->_moveMgr->_curTargetPointIdx}};
    // Where the scene is drawn: the body's sprite box across, in world units, and its sprite.
    const auto* look = e->gameObject()->GetComponent<game::EnemyLook>();
    // "drawn" and "sprite" are added only for a drawn scene. Elsewhere the keys are missing, not
    // null, so a dump from an undrawn run does not carry them.
    if (look && look->_body && look->GetScene().Drawn()) {
      const auto* sprite = look->_body->GetComponent<engine::SpriteRenderer>();
      // The absolute value keeps the width positive for a body mirrored by a negative scale: size
      // 2 at scale -1.5 gives 3.
      entry["drawn"] = Coord(look->_spriteSize * std::fabs(look->_body->LossyScale().x));
      entry["sprite"] = sprite ? json(sprite->sprite) : json(nullptr);
    }
    enemies.push_back(entry);
  }
  return enemies;
}

json DumpWave() {
  const game::EnemyManager* m = game::EnemyManager::_instance;
  if (!m) return nullptr;
  // This is the manager's own counter, not the length of the dumped "enemies", so the two can be
  // compared.
  return Obj()("active", m->_activeEnemyCount)("respawning", m->Respawning());
}

json DumpVideo(GameApp& game) {
  const engine::LocalAdService& ads = game.GetAds();
  return Obj()("loaded", ads.IsLoaded())("showing", ads.IsShowing());
}

// The projectiles in flight or lingering, in pool order; `target` indexes the dumped enemies.
json DumpProjectiles() {
  json shots = json::array();
  const game::CallObjectManager* m = game::CallObjectManager::_instance;
  const game::EnemyManager* enemies = game::EnemyManager::_instance;
  if (!m) return shots;
  for (const game::CallObject* c : m->_callObjs) {
    // Tests the object's own switch, whereas the enemies are tested through their whole hierarchy.
    if (!c->gameObject()->ActiveSelf()) continue;
    json target = nullptr;
    if (enemies && c->TargetInPlay()) {
      // Counts the active enemies that stand before the target in the pool. With A active, B
      // resting and C active, a shot at C gets 1, which is C's place in the dumped "enemies".
      int index = 0;
      for (const game::Enemy* e : enemies->_enemies) {
        if (e == c->_targetEnemy) {
          target = index;
          break;
        }
        // Comes after the comparison, so the target itself is not counted.
        if (e->_tr->ActiveInHierarchy()) ++index;
      }
    }
    const engine::Vec3 p = c->gameObject()->Position();
    shots.push_back({{"name", c->_callObjectName}, {"x", Coord(p.x)}, {"y", Coord(p.y)}, {"target", target}});
  }
  return shots;
}

// The catalogue effects showing, in catalogue order.
json DumpEffects() {
  json effects = json::array();
  const game::EffectManager* m = game::EffectManager::_instance;
  if (!m) return effects;
  for (const game::Effect* e : m->Effects()) {
    // Effects that are switched off stay in the catalogue and are skipped, so a position here is
    // not a catalogue index.
    if (!e->gameObject()->ActiveSelf()) continue;
    const engine::Vec3 p = e->gameObject()->Position();
    effects.push_back({{"name", e->_effectName}, {"x", Coord(p.x)}, {"y", Coord(p.y)}});
  }
  return effects;
}

json Colour(engine::Vec3 c) {
  // Three bare numbers make a JSON array, in the same form as the overlay's colours in
  // DumpUiRects.
  return {Coord(c.x), Coord(c.y), Coord(c.z)};
}

// One shown widget for `ui.rects`: where it is, what it draws and whether a finger can press it.
json WidgetEntry(GameApp& game, const engine::GameObject* o, const engine::UIRect& r, int parent) {
  json w = {{"path", o->Path()},     {"parent", parent},        {"x", Coord(r.x)},
            {"y", Coord(r.y)},       {"width", Coord(r.width)}, {"height", Coord(r.height)},
            {"hit", r.raycastTarget}};
  bool control = false;
  // One pass over the components fills in everything at once: an object may carry an image, a text
  // and a button together. If it had two images, the later one would replace the earlier.
  for (const auto& c : o->Components()) {
    const engine::Component* k = c.get();
    // Any Behaviour counts, not just a Button, since a script on the widget may handle the press
    // itself.
    control = control || dynamic_cast<const engine::Button*>(k) || dynamic_cast<const engine::Behaviour*>(k);
    if (const auto* image = dynamic_cast<const engine::Image*>(k)) {
      w["image"] = {
          {"sprite", image->sprite}, {"color", Colour(image->color)}, {"alpha", Coord(image->alpha)}};
    } else if (const auto* text = dynamic_cast<const engine::Text*>(k)) {
      // At the player's text size, as drawn.
      const int fontSize = game.DrawnFontSize(*text, r);
      json t = {{"text", text->text}, {"fontSize", fontSize}, {"color", Colour(text->color)}};
      int width = 0;
      int height = 0;
      // Measured as the window draws it: wrapped at the box's width.
      if (game.MeasureText(text->text, fontSize, static_cast<int>(r.width), width, height)) {
        t["inkWidth"] = width;
        t["inkHeight"] = height;
      }
      w["text"] = t;
    }
  }
  // A handler is not enough: the rectangle must also take hits. "hit" without "control" marks a
  // widget that takes the pointer but has nothing to press.
  w["control"] = control && r.raycastTarget;
  return w;
}

// Walks depth first and lists a parent before its children, so "parent" points to an earlier
// entry, or is -1 at the top.
void CollectWidgets(GameApp& game, const engine::GameObject* o, int parent, json& out) {
  // Leaves out the whole subtree, since nothing below an inactive object is shown.
  if (!o->ActiveInHierarchy()) return;
  if (const auto* r = o->GetComponent<engine::UIRect>()) {
    out.push_back(WidgetEntry(game, o, *r, parent));
    // An object without a rectangle is not listed and passes its own parent on, so "parent" is the
    // nearest listed ancestor. The index is a by-value copy, so siblings are not affected.
    parent = static_cast<int>(out.size()) - 1;
  }
  for (const engine::GameObject* child : o->Children()) CollectWidgets(game, child, parent, out);
}

}  // namespace

json DumpUiRects(GameApp& game) {
  json rects = json::array();
  for (const engine::GameObject* root : game.GetScene().Roots()) CollectWidgets(game, root, -1, rects);
  // The advertising overlay is drawn over the scene's widgets, in its own order.
  const engine::AdOverlay::Items overlay =
      engine::AdOverlay::Layout(game.GetAds(), 1080, 1920, WindowedPlatform::AdWords());
  // Overlay items number their parents among themselves, so these are shifted past the scene's
  // widgets: with 40 widgets, parent 2 becomes 42. Take it before the loop, as the array grows
  // inside it.
  const int first = static_cast<int>(rects.size());
  for (std::size_t i = 0; i < overlay.count; ++i) {
    const engine::AdOverlay::Item& item = overlay.items[i];
    // Brings byte channels to the 0 to 1 range that the widgets use: 128 becomes 0.502.
    const auto rgb = [](auto c) {
      return json{Coord(c[0] / 255.0f), Coord(c[1] / 255.0f), Coord(c[2] / 255.0f)};
    };
    json w = {{"path", std::string("/AdOverlay/") + item.name},
              {"parent", item.parent < 0 ? -1 : first + item.parent},
              {"x", Coord(item.rect.x)},
              {"y", Coord(item.rect.y)},
              {"width", Coord(item.rect.width)},
              {"height", Coord(item.rect.height)},
              {"hit", item.control},
              {"control", item.control}};
    // An item whose fill has zero alpha draws no box, so it gets no "image".
    if (item.fill[3] > 0)
      w["image"] = {{"sprite", ""}, {"color", rgb(item.fill)}, {"alpha", Coord(item.fill[3] / 255.0f)}};
    if (item.text[0] != '\0') {
      json t = {{"text", item.text}, {"fontSize", static_cast<int>(item.fontSize)}, {"color", rgb(item.ink)}};
      int width = 0;
      int height = 0;
      if (game.MeasureText(item.text, static_cast<int>(item.fontSize), static_cast<int>(item.rect.width),
                           width, height)) {
        t["inkWidth"] = width;
        t["inkHeight"] = height;
      }
      w["text"] = t;
    }
    rects.push_back(w);
  }
  return rects;
}

// Accepts a null piece. The answer is then an empty object and not null, because DumpPieces merges
// it into an entry and update needs an object.
json DumpPieceCombat(const game::Piece* piece) {
  const game::PieceAttackManager* a = piece ? piece->_pieceAttackMgr : nullptr;
  if (!a) return json::object();
  return Obj()("applyDamage", Coord(a->_applyDamage));
}

// Overwrites only the parts asked for. The other fields keep what an earlier call left, so a
// caller that reuses a board must request each part it is going to read.
void DumpBotBoard(GameApp& game, unsigned parts, BotBoard& b) {
  if (parts & kDumpRun) {
    b.frame = static_cast<long long>(game.GetScene().GetClock().FrameCount());
    const game::PlayInfoManager* p = game::PlayInfoManager::_instance;
    // Without a manager the run reads as zeros and false, so the bot sees a game that is not
    // playing.
    b.life = p ? p->_curLife : 0;
    b.stage = p ? p->_curStage : 0;
    b.gold = p ? p->_curGold : 0;
    b.playing = p && p->_playing;
    b.finish = p && p->_finish;
    const game::UIManager* u = game::UIManager::_instance;
    b.result = u && Shown(u->_resultText);
    b.adOffer = u && Shown(u->_adChancePanel);
    b.countdown = u && Shown(u->_countPanel);
    const engine::LocalAdService& ads = game.GetAds();
    b.videoLoaded = ads.IsLoaded();
    b.videoShowing = ads.IsShowing();
  }
  if (parts & kDumpTiles) {
    b.tiles.clear();
    if (const game::TileManager* m = game::TileManager::_instance) {
      // Same order as DumpTiles, so a piece's tile number indexes this vector too.
      for (const auto* t : m->_playTiles) b.tiles.push_back(BotTile(t, true));
      for (const auto* t : m->_waitTiles) b.tiles.push_back(BotTile(t, false));
    }
    // One flag per ticket in ticket order, true only when the ticket is both shown and in use.
    b.upgrades.clear();
    if (const game::PieceUpgradeManager* m = game::PieceUpgradeManager::_instance)
      for (const game::AutoUpgradeTicket* t : m->_autoUpgradeTickets)
        b.upgrades.push_back(Shown(t) && t->_isUsing);
    const game::SellPieceManager* sell = game::SellPieceManager::_instance;
    // Reset first, so a position from an earlier look does not remain when the selling area is
    // missing.
    b.sellX = b.sellY = 0.0;
    if (sell && sell->_wasteTr) {
      const engine::Vec3 c = sell->_wasteTr->Position();
      b.sellX = CoordValue(c.x);
      b.sellY = CoordValue(c.y);
    }
    // The sum of the flags that are set: with two of them true it is 2.
    b.synergiesOn = 0;
    if (const game::SynergyManager* m = game::SynergyManager::_instance)
      for (const bool on : m->Flags()) b.synergiesOn += on ? 1 : 0;
  }
  if (parts & kDumpPieces) {
    // Resized rather than cleared: the kinds keep their strings' room from one look to the next.
    const game::PieceManager* m = game::PieceManager::_instance;
    // With no manager the size is 0, so the loop below does not run and m is not dereferenced.
    // Entries that survive the resize hold old values, which is why the loop writes kind, level
    // and tile for each one.
    b.pieces.resize(m ? m->_curPieceList.size() : 0);
    for (std::size_t i = 0; i < b.pieces.size(); ++i) {
      const game::Piece* p = m->_curPieceList[i];
      b.pieces[i].kind = p->_pieceIdx;
      b.pieces[i].level = p->_level;
      b.pieces[i].tile = TileIndexOf(p->_curTile);
    }
  }
  if (parts & kDumpShop) {
    const game::PiecePickerManager* m = game::PiecePickerManager::_instance;
    b.shopOpen = m && Shown(m->_piecePickerPanel);
    // Reuses the entries as the pieces do, and keeps one per ticket, so an index here is a ticket
    // number.
    b.shop.resize(m ? m->_piecePickerTickets.size() : 0);
    for (std::size_t i = 0; i < b.shop.size(); ++i) {
      const game::PiecePickerTicket* t = m->_piecePickerTickets[i];
      const game::PickerItemData* offer = t->Offer();
      if (offer) {
        b.shop[i].kind = offer->PieceIdx;
      } else {
        // A reused entry may still hold the kind of an earlier offer. Clearing it empties the
        // string but normally keeps its storage.
        b.shop[i].kind.clear();
      }
      b.shop[i].gold = offer ? offer->Gold : 0;
      b.shop[i].picked = t->_picked;
    }
  }
}

json DumpStateJson(GameApp& game, unsigned parts) {
  engine::Scene& scene = game.GetScene();
  // Parts not asked for leave their keys out altogether. The library sorts an object's keys, so
  // the order of the blocks below does not show in the output.
  json d = json::object();
  if (parts & kDumpRun) {
    d["frame"] = scene.GetClock().FrameCount();
    d["timeScale"] = scene.GetClock().TimeScale();
    d["run"] = DumpRun();
    d["ui"] = DumpUi();
    // The rectangles need both the run part and the layout part. The object test matters when
    // there is no UI manager: indexing a null value would turn it into an object, and "ui" would
    // no longer read as null.
    if ((parts & kDumpLayout) && d["ui"].is_object()) d["ui"]["rects"] = DumpUiRects(game);
    // The key is looked up first, so that a best score not yet stored gives null and not a number.
    const engine::KeyValueStore& store = scene.GetStore();
    d["store"] = Obj()("HighestScore",
                       store.HasKey("HighestScore") ? json(store.GetInt("HighestScore")) : json(nullptr));
  }
  if (parts & kDumpTiles) d["tiles"] = DumpTiles();
  if (parts & kDumpEnemies) d["enemies"] = DumpEnemies();
  if (parts & kDumpRun) {
    d["wave"] = DumpWave();
  }
  if (parts & kDumpHelp) {
    d["continue"] = DumpContinue();
    d["settings"] = DumpSettings();
    // Works without a settings manager too: "settings" is then null, and indexing a null value
    // makes it an object, so it ends up holding this one member.
    d["settings"]["audioSuspended"] = scene.GetAudio().Suspended();
    // What a phone would have felt, and the sprites drawn in other hues.
    const engine::Haptics& haptics = scene.GetHaptics();
    d["haptics"] = Obj()("count", haptics.Count())("last", std::string(haptics.Last()))(
        "ms", haptics.LastMilliseconds());
    // Only the number of recoloured sprites is given, not which ones they are.
    d["palette"] = Obj()("recoloured", scene.GetPalette().Recolours().size());
    // The motion under way where the scene is drawn.
    if (const game::MotionManager* motion = game::MotionManager::_instance)
      d["motion"] = Obj()("shake", motion->Shaking())("shards", motion->ShardsFlying())(
          "coins", motion->CoinsFlying())("pulls", motion->PullsFlying())("banner", motion->BannerGrowing())(
          "result", motion->ResultGrowing())(
          "numbers", game::DamageNumbers::_instance ? game::DamageNumbers::_instance->Shown() : 0);
    d["info"] = DumpInfo();
    d["guide"] = DumpGuide();
    d["stats"] = DumpStats();
  }
  if (parts & kDumpPieces) {
    d["pieces"] = DumpPieces();
    // An index into "pieces", so it is dumped under the same part.
    d["held"] = DumpHeld();
    d["drag"] = DumpDrag();
  }
  if (parts & kDumpShop) d["shop"] = DumpShop();
  if (parts & kDumpTiles) {
    d["upgrade"] = DumpUpgrade();
    d["sell"] = DumpSell();
    d["synergy"] = DumpSynergy();
  }
  // Projectiles go with the enemies part because their "target" is a position in "enemies".
  if (parts & kDumpEnemies) {
    d["projectiles"] = DumpProjectiles();
    d["effects"] = DumpEffects();
  }
  if (parts & kDumpRun) d["video"] = DumpVideo(game);
  // Has a part of its own, so a caller can read the state without calling Take or TakePlayed.
  if (parts & kDumpLog) {
    d["log"] = scene.GetLog().Take();
    d["sounds"] = game.GetAudio().TakePlayed();
  }
  return d;
}

// Writes the default parts on one line: an indent of -1 means no line breaks. Text outside ASCII
// is written as it is and not escaped, and an invalid byte becomes the Unicode replacement
// character.
std::string DumpState(GameApp& game) {
  // Replace, not throw: a byte that is not UTF-8 must never stop the dump.
  return DumpStateJson(game).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace app
