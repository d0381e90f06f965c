/*
 * Runs the guide as a small state machine over the state of the run. A routine calls Evaluate once
 * a frame; it keeps, completes or drops the step showing and then picks the next one that fits.
 * Show and EndStep bracket a step: Show sets its text, marks and time hold, and EndStep undoes
 * them, so a new step follows an EndStep. Bits in `_done` record the completed steps, while a step
 * that is merely dropped can come back. Finish stores the result and stops the routine.
 */
#include "game/flow/guide_manager.h"

#include "engine/input/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visibility.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/board/play_tile.h"
#include "game/board/tile.h"
#include "game/board/tile_manager.h"
#include "game/board/wait_tile.h"
#include "game/data/picker_item_data.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/settings_manager.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/auto_upgrade_ticket.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_manager.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/pieces/sell_piece_manager.h"
#include "game/sound/sound_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local GuideManager* GuideManager::_instance = nullptr;

namespace {

struct StepInfo {
  const char* name;
  const char* key;  // its text in the strings table; none for no step
  bool holds;       // waits for the player with the game's time held
};

// In the order of GuideManager::Step.
constexpr StepInfo kSteps[] = {
    {nullptr, nullptr, false},       {"buy", "guide.buy", true},     {"place", "guide.place", true},
    {"watch", "guide.watch", false}, {"merge", "guide.merge", true}, {"synergy", "guide.synergy", true},
    {"sell", "guide.sell", true},    {"speed", "guide.speed", true},
};

// Indexes by the enum's value, so a step added to the enum needs its row at the same place in the
// table.
const StepInfo& InfoOf(GuideManager::Step s) {
  return kSteps[static_cast<int>(s)];
}

// Buy is 1 and gives 2, Merge is 4 and gives 16.
unsigned Bit(GuideManager::Step s) {
  return 1u << static_cast<unsigned>(s);
}

constexpr float kTileMarkSize = 150.0f;
constexpr float kTicketMargin = 16.0f;

// A null mark is ignored, which lets a scene leave the marks out.
void PutMark(engine::GameObject* mark, float x, float y, float w, float h) {
  if (!mark) return;
  if (auto* r = mark->GetComponent<engine::UIRect>()) {
    r->x = x;
    r->y = y;
    r->width = w;
    r->height = h;
  }
  engine::Show(mark, true);
}

// Over a widget, a little larger than it.
void PutMarkOver(engine::GameObject* mark, const engine::GameObject* widget) {
  const auto* r = widget ? widget->GetComponent<engine::UIRect>() : nullptr;
  if (r) PutMark(mark, r->x, r->y, r->width + kTicketMargin, r->height + kTicketMargin);
}

void PutMarkOnTile(engine::Scene& scene, engine::GameObject* mark, const Tile* tile) {
  if (!tile) {
    engine::Show(mark, false);
    return;
  }
  const engine::Vec3 at = scene.GetCamera().WorldToScreenPoint(tile->Position());
  PutMark(mark, at.x, at.y, kTileMarkSize, kTileMarkSize);
}

// One index runs through the play tiles and then the wait tiles: with 10 play tiles, index 12 is
// wait tile 2. Past both lists, or below zero, the answer is null.
Tile* TileAt(int index) {
  const TileManager* m = TileManager::_instance;
  if (!m || index < 0) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (i < m->_playTiles.size()) return m->_playTiles[i];
  if (i - m->_playTiles.size() < m->_waitTiles.size()) return m->_waitTiles[i - m->_playTiles.size()];
  return nullptr;
}

bool OnBoard(const Piece* p) {
  return p && p->_curTile && p->_curTile->Type() == TileType::Play;
}

// The first piece in play waiting on the bench, or null.
Piece* BenchPiece() {
  const PieceManager* m = PieceManager::_instance;
  if (!m) return nullptr;
  for (Piece* p : m->_curPieceList)
    if (p->_curTile && p->_curTile->Type() == TileType::Wait) return p;
  return nullptr;
}

}  // namespace

void GuideManager::Awake() {
  engine::RegisterInstance(_instance, this);
}

void GuideManager::StartIfFirstRun() {
  // A key not yet stored reads as 0, so a first run starts the guide.
  if (GetScene().GetStore().GetInt(kDoneKey, 0) != 0) return;
  StartGuide();
}

void GuideManager::StartGuide() {
  // Ends a step still showing from an earlier start, which also gives the time back before the new
  // first step holds it again.
  EndStep();
  _done = 0;
  _running = true;
  // A restart reuses the routine already running; a second one would evaluate twice a frame.
  if (!IsRoutineRunning(_routine)) _routine = StartRoutine(ProcessGuide());
  Evaluate();
}

void GuideManager::OnClickedNext() {
  if (!_running || _step == Step::None) return;
  SoundManager::Play("Click");
  // Marked before Evaluate runs, or the same step could be chosen again at once.
  _done |= Bit(_step);
  EndStep();
  Evaluate();
}

void GuideManager::OnClickedSkipGuide() {
  if (!_running) return;
  SoundManager::Play("Click");
  Finish();
}

void GuideManager::OnClickedHowToPlay() {
  SoundManager::Play("Click");
  // Opened from the settings, the guide is seen over the game, not under the panel.
  if (SettingsManager* s = SettingsManager::_instance; s && engine::Shown(s->_settingsPanel))
    s->OnClickedCloseSettings();
  StartGuide();
}

const char* GuideManager::StepName() const {
  return InfoOf(_step).name;
}

void GuideManager::Relabel() {
  if (_guideText && _step != Step::None) _guideText->text = StepText();
}

const char* GuideManager::StepText() const {
  const char* key = InfoOf(_step).key;
  return key ? Strings::Get(key).c_str() : "";
}

int GuideManager::FromTile() const {
  const TileManager* m = TileManager::_instance;
  if (_step != Step::Place || !m || !_bought || !_bought->_curTile) return -1;
  return m->IndexOf(_bought->_curTile);
}

int GuideManager::ToTile() const {
  const TileManager* m = TileManager::_instance;
  if (_step != Step::Place || !m) return -1;
  // The cast is used after the test for a negative `_placeTile`. If the wanted tile is out of
  // range or taken, the first free play tile serves; with none free the answer is -1.
  const auto wanted = static_cast<std::size_t>(_placeTile);
  if (_placeTile >= 0 && wanted < m->_playTiles.size() && !m->_playTiles[wanted]->IsTaken())
    return m->IndexOf(m->_playTiles[wanted]);
  for (const Tile* t : m->_playTiles)
    if (!t->IsTaken()) return m->IndexOf(t);
  return -1;
}

float GuideManager::PlayerTimeScale() const {
  if (!_held) return GetScene().GetClock().TimeScale();
  // Sent to the background meanwhile: the player's pause stands.
  const PlayInfoManager* run = PlayInfoManager::_instance;
  // A pause that came during the hold wins over the saved scale: held at 2 and then paused gives
  // 0. If the pause was already set when the hold began, the saved scale stands, whatever it was.
  if (run && run->Paused() && !_heldPaused) return 0.0f;
  return _heldScale;
}

engine::Routine GuideManager::ProcessGuide() {
  while (_running) {
    co_await engine::NextFrame();
    Evaluate();
  }
}

void GuideManager::Evaluate() {
  if (!_running) return;
  const PlayInfoManager* run = PlayInfoManager::_instance;
  const PieceManager* pieces = PieceManager::_instance;
  const bool inRun = run && run->InRun() && !run->_finish;
  const bool countDown = inRun && !run->_playing;
  const bool stage = inRun && run->_playing;
  const int owned = pieces ? static_cast<int>(pieces->_curPieceList.size()) : 0;

  // In this switch `return` keeps the step on show, and `break` falls through to EndStep and the
  // choice of a next step.
  switch (_step) {
    case Step::Buy:
      if (!countDown) break;
      // More pieces than when the step was shown means a purchase: 0 then and 1 now. The last in
      // the list is taken as the one bought.
      if (owned > _piecesAtShow) {
        _done |= Bit(Step::Buy);
        _bought = pieces->_curPieceList.back();
        EndStep();
        Show(Step::Place);
        return;
      }
      // A refresh changes the offer: point at what it offers now.
      _ticket = PickTicket();
      // Nothing affordable drops the step without its done bit, so it can return when the gold
      // suffices.
      if (_ticket < 0) break;
      PlaceMarks();
      return;
    case Step::Place:
      if (!countDown) break;
      if (BoardPieces() > _piecesAtShow) {
        _done |= Bit(Step::Place);
        // Needed before Watch, which holds no time itself: without it the clock would stay at 0
        // and the stage could not run.
        EndStep();
        Show(Step::Watch);
        return;
      }
      // The remembered piece may be on the board already or inactive; another one from the bench
      // then takes its place.
      if (!_bought || OnBoard(_bought) || !_bought->gameObject()->ActiveInHierarchy()) _bought = BenchPiece();
      if (!_bought) break;
      PlaceMarks();
      return;
    case Step::Watch:
      if (!inRun) break;
      // The video offer's answer comes first: the panel steps aside while it shows.
      engine::Show(_guidePanel, !run->AdOfferOpen());
      // Watch usually appears in the count-down, so the lack of a stage ends it only after one has
      // been seen.
      if (stage) {
        _watchedStage = true;
      } else if (_watchedStage) {
        // The stage is over: the player has seen the pieces attack.
        _done |= Bit(Step::Watch);
        break;
      }
      return;
    case Step::None:
      break;
    // Merge, Synergy, Sell and Speed stay until the player presses Next. If the count-down ends
    // first they are dropped unmarked and may be shown again.
    default:
      if (!countDown) break;
      return;
  }
  EndStep();

  // Until Watch is done, only the first three steps are considered. Pieces already on the board
  // lead straight to Watch, even if Buy and Place were not shown.
  if (!(_done & Bit(Step::Watch))) {
    if (!inRun) return;
    if (countDown && !(_done & Bit(Step::Buy)) && BoardPieces() == 0 && !BenchPiece() && PickTicket() >= 0) {
      Show(Step::Buy);
    } else if (countDown && !(_done & Bit(Step::Place)) && BoardPieces() == 0 && BenchPiece()) {
      _bought = BenchPiece();
      Show(Step::Place);
    } else if (BoardPieces() > 0) {
      Show(Step::Watch);
    }
    return;
  }
  if (!countDown) return;
  // The order sets the priority when several fit. Speed also waits for Sell to be done.
  if (!(_done & Bit(Step::Merge)) && MergeOffered()) {
    Show(Step::Merge);
  } else if (!(_done & Bit(Step::Synergy)) && SetOnePieceAway()) {
    Show(Step::Synergy);
  } else if (!(_done & Bit(Step::Sell)) && run->_curStage >= 2 && owned > 0) {
    Show(Step::Sell);
  } else if (!(_done & Bit(Step::Speed)) && (_done & Bit(Step::Sell))) {
    Show(Step::Speed);
  } else {
    // Finishes once these four are done; until then the guide stays running with no step showing
    // and looks again next frame.
    const unsigned all = Bit(Step::Merge) | Bit(Step::Synergy) | Bit(Step::Sell) | Bit(Step::Speed);
    if ((_done & all) == all) Finish();
  }
}

void GuideManager::Show(Step step) {
  const PieceManager* pieces = PieceManager::_instance;
  _step = step;
  _watchedStage = false;
  // The baseline that Evaluate compares with. Place counts pieces on the board, because moving one
  // from the bench leaves the number owned unchanged.
  _piecesAtShow =
      step == Step::Place ? BoardPieces() : (pieces ? static_cast<int>(pieces->_curPieceList.size()) : 0);
  if (step == Step::Buy) _ticket = PickTicket();
  if (_guideText) _guideText->text = InfoOf(step).key ? Strings::Get(InfoOf(step).key) : std::string();
  engine::Show(_guidePanel, true);
  PlaceMarks();
  if (InfoOf(step).holds) Hold();
}

// Sets no done bit: callers that completed the step do so first. `_bought` is kept for the Place
// step that follows Buy.
void GuideManager::EndStep() {
  _step = Step::None;
  _ticket = -1;
  engine::Show(_guidePanel, false);
  engine::Show(_fromMark, false);
  engine::Show(_toMark, false);
  Release();
}

void GuideManager::Finish() {
  EndStep();
  _running = false;
  StopRoutine(_routine);
  engine::KeyValueStore& store = GetScene().GetStore();
  store.SetInt(kDoneKey, 1);
  // The guide ends all the same; the log says why it may come again.
  if (!store.LastError().empty()) GetScene().GetLog().Error(store.LastError());
}

void GuideManager::Hold() {
  // A second hold would save the scale of 0 as the player's own, and Release would then leave the
  // game stopped.
  if (_held) return;
  const PlayInfoManager* run = PlayInfoManager::_instance;
  engine::Clock& clock = GetScene().GetClock();
  _held = true;
  _heldScale = clock.TimeScale();
  _heldPaused = run && run->Paused();
  clock.SetTimeScale(0.0f);
}

void GuideManager::Release() {
  if (!_held) return;
  // Read while `_held` is still set; afterwards PlayerTimeScale would return the clock's present
  // 0.
  const float scale = PlayerTimeScale();
  _held = false;
  GetScene().GetClock().SetTimeScale(scale);
}

void GuideManager::PlaceMarks() {
  engine::Scene& scene = GetScene();
  // Both marks are hidden first, so one whose target has gone does not linger. Buy and Place
  // repeat this every frame to follow changes.
  engine::Show(_fromMark, false);
  engine::Show(_toMark, false);
  if (_step == Step::Buy) {
    const PiecePickerManager* shop = PiecePickerManager::_instance;
    if (!shop || _ticket < 0) return;
    PutMarkOver(_fromMark, shop->_piecePickerTickets[static_cast<std::size_t>(_ticket)]->gameObject());
  } else if (_step == Step::Merge) {
    if (const PieceUpgradeManager* u = PieceUpgradeManager::_instance)
      for (const AutoUpgradeTicket* t : u->_autoUpgradeTickets)
        if (t->gameObject()->ActiveInHierarchy()) {
          PutMarkOver(_fromMark, t->gameObject());
          break;
        }
  } else if (_step == Step::Speed) {
    if (const UIManager* ui = UIManager::_instance; ui && ui->_playSpeedImage)
      PutMarkOver(_fromMark, ui->_playSpeedImage->gameObject());
  } else if (_step == Step::Place) {
    PutMarkOnTile(scene, _fromMark, TileAt(FromTile()));
    PutMarkOnTile(scene, _toMark, TileAt(ToTile()));
  } else if (_step == Step::Sell) {
    // Where a dragged piece is sold: under the shop's control.
    if (const SellPieceManager* sell = SellPieceManager::_instance; sell && sell->_wasteTr) {
      const engine::Vec3 at = scene.GetCamera().WorldToScreenPoint(sell->_wasteTr->Position());
      PutMark(_toMark, at.x, at.y, kTileMarkSize, kTileMarkSize);
    }
  }
}

int GuideManager::PickTicket() const {
  const PiecePickerManager* shop = PiecePickerManager::_instance;
  const PlayInfoManager* run = PlayInfoManager::_instance;
  if (!shop || !run) return -1;
  // The dearest piece the gold affords (the first of equals): the price follows the strength.
  int best = -1;
  // Starting at -1 lets an offer costing 0 be chosen. With 5 gold and offers at 3, 5, 5 and 6, the
  // result is index 1.
  int bestGold = -1;
  for (std::size_t i = 0; i < shop->_piecePickerTickets.size(); ++i) {
    const PiecePickerTicket* t = shop->_piecePickerTickets[i];
    const PickerItemData* offer = t->Offer();
    if (t->_picked || !offer || offer->Gold > run->_curGold || offer->Gold <= bestGold) continue;
    best = static_cast<int>(i);
    bestGold = offer->Gold;
  }
  return best;
}

int GuideManager::BoardPieces() const {
  const PieceManager* m = PieceManager::_instance;
  if (!m) return 0;
  int n = 0;
  for (const Piece* p : m->_curPieceList) n += OnBoard(p) ? 1 : 0;
  return n;
}

// True if a merge ticket is active, or if buying an unpicked offer would complete three: two owned
// pieces with the offer's index are enough. The price is not considered here.
bool GuideManager::MergeOffered() const {
  if (const PieceUpgradeManager* u = PieceUpgradeManager::_instance)
    for (const AutoUpgradeTicket* t : u->_autoUpgradeTickets)
      if (t->gameObject()->ActiveInHierarchy()) return true;
  // A ticket that would be a third equal piece.
  const PiecePickerManager* shop = PiecePickerManager::_instance;
  const PieceManager* m = PieceManager::_instance;
  if (!shop || !m) return false;
  for (const PiecePickerTicket* t : shop->_piecePickerTickets) {
    const PickerItemData* offer = t->Offer();
    if (t->_picked || !offer) continue;
    int same = 0;
    for (const Piece* p : m->_curPieceList) same += p->_pieceIdx == offer->PieceIdx ? 1 : 0;
    if (same >= 2) return true;
  }
  return false;
}

bool GuideManager::SetOnePieceAway() const {
  const SynergyManager* s = SynergyManager::_instance;
  if (!s) return false;
  // A set needing 3 with 2 marked qualifies. Sets needing 1 are left out, since they would count
  // as one away with nothing marked.
  for (int i = 0; i < SynergyManager::kSynergyCount; ++i)
    if (SynergyManager::Needed(i) > 1 && s->MarkedCount(i) == SynergyManager::Needed(i) - 1) return true;
  return false;
}

}  // namespace game
