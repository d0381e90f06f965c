/*
 * Builds the whole pool of pieces up front, tracks which are in play, and turns touch or mouse
 * input into picking up, moving, merging and selling. `_pieceList` is the pool and `_curPieceList`
 * the part in play: placing a piece adds it there and RemoveFromPlay takes it out. PlayGame starts
 * a routine that reads the pointer every frame and drives PickUp and Release, which share the hold
 * through `_curPiece` and `_isHolding`. Creating, merging and selling end with the upgrade and
 * synergy checks.
 */
#include "game/pieces/piece_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/board/tile.h"
#include "game/board/wait_tile.h"
#include "game/combat/piece_attack_manager.h"
#include "game/data/piece_data.h"
#include "game/effects/effect_manager.h"
#include "game/flow/haptic_cue.h"
#include "game/flow/info_card_view.h"
#include "game/flow/motion_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/toast_view.h"
#include "game/flow/ui_manager.h"
#include "game/pieces/drag_view.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_upgrade_manager.h"
#include "game/pieces/sell_piece_manager.h"
#include "game/sound/sound_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/text/strings.h"

namespace game {

// Each thread has its own pointer, so an instance registered on one thread is not seen from
// another.
thread_local PieceManager* PieceManager::_instance = nullptr;

namespace {
// A drop lands on the first tile closer than this on both axes.
constexpr float kReach = 1.2f;
constexpr int kRestingSorting = 5;
constexpr int kHeldSorting = 10;
// How far a press on a piece must move during a stage before it counts as a drag (world units).
constexpr float kDragSlop = 0.4f;

void RunPieceChecks(std::vector<Piece*>& list) {
  if (PieceUpgradeManager::_instance) PieceUpgradeManager::_instance->CheckChanceToUpgrade(list);
  if (SynergyManager::_instance) SynergyManager::_instance->CheckSynergy(list);
}

}  // namespace

void PieceManager::Awake() {
  // When registration is refused, no second pool is built.
  if (!engine::RegisterInstance(_instance, this)) return;
  engine::Scene& scene = GetScene();
  _pieceList.reserve(_allPieces.size() * kCopiesPerTemplate);
  // 72 kinds at 13 copies, plus the lists in play, never grow after this.
  _curPieceList.reserve(_allPieces.size() * kCopiesPerTemplate);
  for (const engine::PrefabRef& t : _allPieces) {
    for (int i = 0; i < kCopiesPerTemplate; ++i) {
      engine::GameObject* copy = scene.Instantiate(t.name, gameObject());
      if (!copy) {
        scene.GetLog().Write("PieceManager: no piece template named " + t.name);
        // A missing template would fail for each copy, so it is logged once and skipped.
        break;
      }
      // Inactive means free to FindFreePiece, so a copy must start this way.
      copy->SetActive(false);
      if (Piece* p = copy->GetComponent<Piece>()) _pieceList.push_back(p);
    }
  }
}

void PieceManager::PlayGame() {
  // The old routine is stopped first, or two would read the same input.
  StopRoutine(_touchingCor);
  _isHolding = false;
  _curPiece = nullptr;
  _touchingCor = StartRoutine(ProcessTouching());
  _curPieceList.clear();
  // Deactivating the pool makes every copy available to the new game.
  for (Piece* p : _pieceList) p->gameObject()->SetActive(false);
}

void PieceManager::StartStage() {
  // Dragging is off during a stage, so a piece still in hand goes back to its own tile first.
  if (_isHolding && _curPiece) {
    // A piece merged away during the hold has no tile to go back to.
    if (_curPiece->gameObject()->ActiveSelf()) _curPiece->LocatePiece(_curPiece->_curTile);
    SetHeldSorting(_curPiece, kRestingSorting);
    ShowRange(_curPiece, false);
    _curPiece = nullptr;
    _isHolding = false;
  }
  if (UIManager::_instance) UIManager::_instance->InactiveSellPiece();
  // Hooks never change the list, but walk by index so that a change could not break the walk.
  for (std::size_t i = 0; i < _curPieceList.size(); ++i) _curPieceList[i]->StartStage();
}

void PieceManager::FinishStage() {
  for (std::size_t i = 0; i < _curPieceList.size(); ++i) _curPieceList[i]->FinishStage();
}

void PieceManager::FinishGame() {
  // This ends the pointer routine as well; PlayGame starts it again.
  StopAllRoutines();
  for (Piece* p : _curPieceList)
    if (p->_curTile && p->_curTile->_tileType == TileType::Wait) p->gameObject()->SetActive(false);
}

// Returns null once all copies of the kind are in play.
Piece* PieceManager::FindFreePiece(std::string_view _pIdx) const {
  for (Piece* p : _pieceList)
    if (!p->gameObject()->ActiveSelf() && p->_pieceIdx == _pIdx) return p;
  return nullptr;
}

// Runs no checks, so a caller that restores several pieces can call RunChecks once at the end.
bool PieceManager::RestorePiece(Tile* _tile, std::string_view _pIdx) {
  Piece* p = FindFreePiece(_pIdx);
  if (!p) return false;
  p->CreatePiece(_tile);
  _curPieceList.push_back(p);
  return true;
}

void PieceManager::RunChecks() {
  RunPieceChecks(_curPieceList);
}

Piece* PieceManager::CreatePiece(WaitTile* _wTile, std::string_view _pIdx) {
  Piece* placed = FindFreePiece(_pIdx);
  if (placed) {
    placed->CreatePiece(_wTile);
    _curPieceList.push_back(placed);
  }
  // The checks run even when no copy was free and null is returned.
  RunPieceChecks(_curPieceList);
  return placed;
}

// Deactivating returns the copy to the pool. The tile is not touched here: callers free it first,
// while `_curTile` still names the right one.
void PieceManager::RemoveFromPlay(Piece* piece) {
  piece->gameObject()->SetActive(false);
  const auto it = std::find(_curPieceList.begin(), _curPieceList.end(), piece);
  if (it != _curPieceList.end()) _curPieceList.erase(it);
}

void PieceManager::UpgradePiece(Tile* _tile, std::string_view _pIdx,
                                const std::vector<Piece*>& _lowLvPieces) {
  // Callers make sure a merged piece can be placed before they take the three away.
  MotionManager* motion =
      MotionManager::_instance && MotionManager::_instance->Drawn() ? MotionManager::_instance : nullptr;
  // The list walked here must not be `_curPieceList` itself, because RemoveFromPlay erases from
  // that one.
  for (Piece* p : _lowLvPieces) {
    if (motion)
      if (const auto* sprite = p->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
        motion->PullInto(p->_tr->Position(), _tile->gameObject()->Position(), sprite->sprite);
    // The tiles are freed before the merged piece is placed, so `_tile` may be one of them.
    p->_curTile->Free();
    RemoveFromPlay(p);
  }
  if (Piece* next = FindFreePiece(_pIdx)) {
    GetScene().GetLog().Write("PieceManager if (_pIdx.Equals(_pieces[i]._pieceIdx)) " + next->_pieceIdx);
    next->CreatePiece(_tile);
    _curPieceList.push_back(next);
    SoundManager::Play("Merge");
    PlayHaptic(GetScene(), HapticCue::Merge);
    // A piece at its top level sounds its rise over the merge.
    if (next->_level == Piece::kTopLevel) SoundManager::Play("LevelUp");
    if (EffectManager::_instance) EffectManager::_instance->ExcuteEffect("Merge", next->gameObject());
    if (motion) motion->Glow(next->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true));
  }
  RunPieceChecks(_curPieceList);
}

// DragView shows this same amount, so price and payment agree: level 2 gives 5. A level outside 1
// to 3 gives 0, for which SellPiece adds no gold.
int PieceManager::SellGold(int level) {
  switch (level) {
    case 1:
      return 3;
    case 2:
      return 5;
    case 3:
      return 7;
    default:
      return 0;
  }
}

void PieceManager::SellPiece(Piece* _p) {
  SoundManager::Play("SpendMoney");
  if (_p->_pieceData && PlayInfoManager::_instance) {
    const int gold = SellGold(_p->_pieceData->Level);
    if (gold > 0) PlayInfoManager::_instance->AddGold(gold);
  }
  _p->_curTile->Free();
  RemoveFromPlay(_p);
  RunPieceChecks(_curPieceList);
}

void PieceManager::SetHeldSorting(Piece* piece, int order) {
  if (auto* sprite = piece->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
    sprite->sortingOrder = order;
}

void PieceManager::ShowRange(Piece* piece, bool shown) {
  if (PieceAttackManager* attack = piece->gameObject()->GetComponentInChildren<PieceAttackManager>(true))
    attack->ShowRange(shown);
}

void PieceManager::PickUp(engine::Vec3 p, bool touch) {
  engine::Collider2D* hit = GetScene().GetPhysics().OverlapPoint(p.x, p.y);
  // Only the collider returned for the point is examined; if it is not a piece, no hold begins.
  if (!hit || hit->gameObject()->Tag() != "Piece") return;
  Piece* piece = hit->gameObject()->GetComponent<Piece>();
  if (!piece) return;
  // Only the piece in hand shows its reach.
  if (_curPiece && _curPiece != piece) ShowRange(_curPiece, false);
  ShowRange(piece, true);
  _isHolding = true;
  _curPiece = piece;
  _heldByTouch = touch;
  if (touch) GetScene().GetLog().Write("PieceManager Touching 1");
  SetHeldSorting(piece, kHeldSorting);
  if (touch) GetScene().GetLog().Write("PieceManager Touching 2");
  if (UIManager::_instance) UIManager::_instance->ActiveSellPiece();
}

// Settles a drop in a fixed order: the tile or merge first, then the sale, then the end of the
// hold, and last the sound or message.
void PieceManager::Release(engine::Vec3 p, bool touch) {
  if (touch) GetScene().GetLog().Write("PieceManager Touching 5");
  Piece* held = _curPiece;
  // An upgrade ticket may have merged the held piece away during the hold: putting it back would
  // claim a tile for a piece out of play, so there is nothing to drop or sell.
  if (!held->gameObject()->ActiveSelf()) {
    EndHold();
    return;
  }
  Tile* target = nullptr;
  for (Tile* t : _tiles) {
    const engine::Vec3 tp = t->Position();
    // The first match in list order wins. With a tile at x = 2.0, a drop at 3.1 is within reach
    // and one at 3.3 is not; y must pass as well.
    if (std::fabs(tp.x - p.x) < kReach && std::fabs(tp.y - p.y) < kReach) {
      target = t;
      break;
    }
  }
  bool moved = false;
  std::string_view refusal;  // why the drop went back, for the player
  // A drop on its own tile, or on none, is no move and gives no message; the piece just goes back
  // below.
  if (target && target != held->_curTile) {
    PieceUpgradeManager* upgrades = PieceUpgradeManager::_instance;
    if (!target->_takenTile) {
      held->LocatePiece(target);
      moved = true;
    } else if (target->_curPiece && target->_curPiece->_pieceIdx == held->_pieceIdx && upgrades) {
      moved = upgrades->CheckThreePiece(target->_curPiece, held, _curPieceList);
      // The reason is asked for only after the merge was refused, when both pieces are still in
      // play.
      if (!moved) refusal = upgrades->WhyNoMerge(target->_curPiece, held, _curPieceList);
    } else {
      refusal = Strings::Get("toast.tile_taken");
    }
  }
  // The merge has taken the held piece out of play; every other outcome leaves it on a tile.
  if (!moved) held->LocatePiece(held->_curTile);
  // The selling area is tested at the pointer, whatever the tile search found. The piece already
  // stands on a tile by now, so SellPiece frees the one it really holds.
  const bool sell = SellPieceManager::_instance && SellPieceManager::_instance->CheckSellPiece(p);
  bool sold = false;
  if (sell) {
    if (touch) GetScene().GetLog().Write("SellPieceManager._instance.CheckSellPiece() 1: True");
    // A merged piece is no longer in play: there is nothing left to sell.
    if (held->gameObject()->ActiveSelf()) {
      SellPiece(held);
      sold = true;
    }
  } else if (touch) {
    GetScene().GetLog().Write("SellPieceManager._instance.CheckSellPiece()2 : False");
  }
  EndHold();
  // A sale outranks a refusal: a piece dropped on a taken tile inside the selling area is sold
  // without a toast.
  if (sold) {
    SoundManager::Play("Sell");
  } else if (!refusal.empty()) {
    ToastView::Show(refusal);
  }
}

void PieceManager::EndHold() {
  if (_curPiece) {
    // A merged or sold piece is deactivated, not destroyed, so it can still be reset here and
    // leaves no held look on the pooled copy.
    SetHeldSorting(_curPiece, kRestingSorting);
    ShowRange(_curPiece, false);
  }
  _curPiece = nullptr;
  _isHolding = false;
  SoundManager::Play("PutPiece");
  if (UIManager::_instance) UIManager::_instance->InactiveSellPiece();
  // LocatePiece runs no checks itself, so a plain move reaches the synergies here.
  if (SynergyManager::_instance) SynergyManager::_instance->CheckSynergy(_curPieceList);
}

void PieceManager::WatchStageDrag(engine::Vec3 p, bool press, bool move, bool release) {
  // Remembers whether the press began on a piece, and where, so that later movement is measured
  // from that point.
  if (press) {
    const engine::Collider2D* hit = GetScene().GetPhysics().OverlapPoint(p.x, p.y);
    _stagePress = hit && hit->gameObject()->Tag() == "Piece";
    _stagePressAt = p;
  } else if (release) {
    _stagePress = false;
  } else if (!move) {
    return;
  } else if (_stagePress &&
             (std::fabs(p.x - _stagePressAt.x) > kDragSlop || std::fabs(p.y - _stagePressAt.y) > kDragSlop)) {
    // Clearing the flag limits the toast to one per press. A move of 0.3 on both axes stays
    // silent, while 0.5 on either one shows it.
    _stagePress = false;
    ToastView::Show(Strings::Get("toast.move_between_stages"));
  }
}

engine::Routine PieceManager::ProcessTouching() {
  co_await engine::NextFrame();
  engine::Scene& scene = GetScene();
  const engine::Input& input = scene.GetInput();
  const engine::Camera& camera = scene.GetCamera();
  while (true) {
    const bool stage = PlayInfoManager::_instance && PlayInfoManager::_instance->_playing;
    // Any touch takes precedence over the mouse, and only the first touch is read.
    const bool touch = input.TouchCount() > 0;
    engine::Vec3 screen;
    bool press = false;
    bool move = false;
    bool release = false;
    if (touch) {
      const engine::Touch t = input.GetTouch(0);
      screen = t.position;
      press = t.phase == engine::TouchPhase::Began;
      move = t.phase == engine::TouchPhase::Moved;
      release = t.phase == engine::TouchPhase::Ended;
    } else {
      screen = input.MousePosition();
      press = input.GetMouseButtonDown(0);
      // The button also counts as held in the frame it goes down, so the press is excluded to keep
      // the two apart.
      move = !press && input.GetMouseButton(0);
      release = input.GetMouseButtonUp(0);
    }
    const engine::Vec3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const engine::Vec3 p{world.x, world.y, 0.0f};
    // A press that closes an information card does nothing else.
    const bool cardTakesIt = InfoCardView::_instance && InfoCardView::_instance->BlocksPointer();
    if (stage) {
      // Pieces stay put during a stage; the input is only read to say so.
      WatchStageDrag(p, press && !cardTakesIt, move, release);
    } else {
      // Forgets a press begun in a stage, so it cannot raise the toast in the next one.
      _stagePress = false;
      if (press) {
        if (!cardTakesIt) PickUp(p, touch);
      } else if (move) {
        // Only the position changes: the piece keeps its tile until Release decides.
        if (_isHolding && _curPiece) _curPiece->_tr->SetPosition({p.x, p.y, 0.0f});
      } else if (release) {
        if (_isHolding && _curPiece) Release(p, touch);
      }
    }
    // This runs during stages too, so a hold that StartStage ended is also cleared from the
    // drawing.
    if (DragView::_instance) DragView::_instance->Follow();
    co_await engine::NextFrame();
  }
}

}  // namespace game
