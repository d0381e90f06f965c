#include "game/flow/info_card_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/data/data_manager.h"
#include "game/flow/info_card_writer.h"
#include "game/flow/play_info_manager.h"
#include "game/flow/wave_preview.h"
#include "game/pieces/piece.h"
#include "game/pieces/piece_manager.h"
#include "game/pieces/piece_picker_ticket.h"
#include "game/synergy/synergy_manager.h"
#include "game/synergy/synergy_progress_view.h"
#include "game/synergy/synergy_ui.h"

namespace game {

thread_local InfoCardView* InfoCardView::_instance = nullptr;

namespace {
// The reference screen's height: the card goes to the half the finger is not on.
constexpr float kScreenHeight = 1920.0f;
}  // namespace

void InfoCardView::Awake() {
  engine::RegisterInstance(_instance, this);
  Close();
}

void InfoCardView::Start() {
  StartRoutine(ProcessPress());
}

void InfoCardView::Close() {
  if (_card) _card->SetActive(false);
  CoverTakesPresses(false);
  _source = Source::None;
  _ticket = nullptr;
}

engine::Routine InfoCardView::ProcessPress() {
  const engine::Input& input = GetScene().GetInput();
  while (true) {
    engine::Vec3 screen;
    bool press = false;
    bool held = false;
    bool release = false;
    if (input.TouchCount() > 0) {
      const engine::Touch t = input.GetTouch(0);
      screen = t.position;
      press = t.phase == engine::TouchPhase::Began;
      held = t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary;
      release = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    } else {
      screen = input.MousePosition();
      press = input.GetMouseButtonDown(0);
      held = !press && input.GetMouseButton(0);
      release = input.GetMouseButtonUp(0);
    }
    if (press) {
      OnPress(screen);
    } else if (held) {
      OnHeld(screen);
    } else if (release) {
      OnRelease();
    }
    // What the card was about has gone: the count-down ran out under a held piece, the shop shut,
    // the run ended.
    const PlayInfoManager* run = PlayInfoManager::_instance;
    if (_source != Source::None && !(run && run->InRun())) Close();
    const PieceManager* pieces = PieceManager::_instance;
    if (_source == Source::HeldPiece && !(pieces && pieces->_isHolding)) Close();
    if (_source == Source::Ticket && !(_ticket && _ticket->gameObject()->ActiveInHierarchy())) Close();
    co_await engine::NextFrame();
  }
}

void InfoCardView::OnPress(engine::Vec3 screen) {
  if (_source == Source::Kept) {
    Close();
    _swallowing = true;
    return;
  }
  _pending = true;
  _pressTime = GetScene().GetClock().RealTime();
  _pressAt = screen;
}

void InfoCardView::OnHeld(engine::Vec3 screen) {
  const bool moved = std::hypot(screen.x - _pressAt.x, screen.y - _pressAt.y) > _slop;
  if (_pending) {
    if (moved) {
      _pending = false;
    } else if (GetScene().GetClock().RealTime() - _pressTime >= static_cast<double>(_holdSeconds)) {
      _pending = false;
      OpenAt(_pressAt);
    }
    return;
  }
  if (_source == Source::HeldPiece && moved) Close();
  if (_source == Source::Ticket) {
    const engine::UIRect* r = _ticket ? _ticket->gameObject()->GetComponent<engine::UIRect>() : nullptr;
    if (!r || !r->Contains(screen)) Close();
  }
}

void InfoCardView::OnRelease() {
  _pending = false;
  _swallowing = false;
  if (_source == Source::Ticket || _source == Source::HeldPiece) {
    Close();
  } else if (_source == Source::Kept) {
    CoverTakesPresses(true);
  }
}

void InfoCardView::CoverTakesPresses(bool takes) {
  // Under the finger's own press the cover only dims: taking presses would pull the pointer off
  // the ticket it holds.
  if (auto* r = _cover ? _cover->GetComponent<engine::UIRect>() : nullptr) r->raycastTarget = takes;
  if (_hint) _hint->SetActive(takes);
}

bool InfoCardView::OpenOnLabel(engine::Vec3 screen) {
  // Synergies: the progress entry of an incomplete set, the marker of a complete one.
  const SynergyProgressView* progress = SynergyProgressView::_instance;
  const SynergyManager* synergies = SynergyManager::_instance;
  for (int i = 0; i < SynergyManager::kSynergyCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const bool entry = progress && at < progress->_entries.size() && Under(progress->_entries[at], screen);
    const bool marker = synergies && at < synergies->_synergerUIs.size() && synergies->_synergerUIs[at] &&
                        Under(synergies->_synergerUIs[at]->gameObject(), screen);
    if (entry || marker) {
      Show(InfoCardWriter::ForSynergy(i), Source::Kept, screen.y);
      return true;
    }
  }
  // The coming wave: a slot per kind, the last one summing up any kinds beyond it.
  const WavePreview* preview = WavePreview::_instance;
  const PlayInfoManager* run = PlayInfoManager::_instance;
  const DataManager* data = DataManager::_instance;
  if (!preview || !run || !data) return false;
  for (std::size_t i = 0; i < preview->_slots.size(); ++i) {
    if (!Under(preview->_slots[i], screen)) continue;
    const std::vector<WavePreview::Entry> wave = WavePreview::WaveOf(run->_curStage);
    if (i >= wave.size()) return false;
    if (i + 1 == preview->_slots.size() && wave.size() > preview->_slots.size()) {
      Show(InfoCardWriter::ForWaveRest(run->_curStage, i), Source::Kept, screen.y);
    } else if (const EnemyData* kind = data->GetEnemyData(wave[i].kind)) {
      Show(InfoCardWriter::ForEnemy(*kind, wave[i].count), Source::Kept, screen.y);
    }
    return true;
  }
  return false;
}

bool InfoCardView::Under(const engine::GameObject* widget, engine::Vec3 screen) const {
  if (!widget || !widget->ActiveInHierarchy()) return false;
  const engine::UIRect* r = widget->GetComponent<engine::UIRect>();
  if (!r) return false;
  // A label answers a finger over an area no smaller than a control's.
  return std::fabs(screen.x - r->x) <= 0.5f * std::max(r->width, _minArea) &&
         std::fabs(screen.y - r->y) <= 0.5f * std::max(r->height, _minArea);
}

void InfoCardView::OpenAt(engine::Vec3 screen) {
  engine::Scene& scene = GetScene();
  const engine::GameObject* pressed = scene.GetUI().Pressed();
  // A press on a control belongs to it; only the controls that explain something open a card.
  if (const auto* ticket = pressed ? pressed->GetComponent<PiecePickerTicket>() : nullptr) {
    if (ticket->Offer() && !ticket->_picked) {
      Show(InfoCardWriter::ForOffer(*ticket->Offer()), Source::Ticket, screen.y);
      _ticket = ticket;
    }
    return;
  }
  if (OpenOnLabel(screen) || pressed) return;
  const PieceManager* pieces = PieceManager::_instance;
  if (pieces && pieces->_isHolding && pieces->_curPiece) {
    Show(InfoCardWriter::ForPiece(*pieces->_curPiece, false), Source::HeldPiece, screen.y);
    return;
  }
  const PlayInfoManager* run = PlayInfoManager::_instance;
  if (!run || !run->_playing) return;
  // During a stage no piece is picked up: the press looks under the finger itself.
  const engine::Vec3 world = scene.GetCamera().ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  const engine::Collider2D* hit = scene.GetPhysics().OverlapPoint(world.x, world.y);
  if (!hit || hit->gameObject()->Tag() != "Piece") return;
  if (const Piece* piece = hit->gameObject()->GetComponent<Piece>())
    Show(InfoCardWriter::ForPiece(*piece, true), Source::Kept, screen.y);
}

void InfoCardView::Show(InfoCard card, Source source, float pointerY) {
  _shown = std::move(card);
  _source = source;
  CoverTakesPresses(false);
  if (!_card || !_plate || !_title) return;
  const std::size_t n = std::min(_shown.lines.size(), _lines.size());
  // A card that stays keeps a row for its hint.
  const std::size_t rows = n + (source == Source::Kept && _hint ? 1 : 0);
  // Rows grow with the player's text size.
  const float grow = static_cast<float>(GetScene().GetUI().TextPercent()) / 100.0f;
  const float titleHeight = _titleHeight * grow;
  const float lineHeight = _lineHeight * grow;
  const float height = 2.0f * _padding + titleHeight + lineHeight * static_cast<float>(rows);
  // Away from the finger: low on the screen for a press on its upper half, high for the lower.
  const bool below = pointerY >= 0.5f * kScreenHeight;
  const float top = below ? _lowBottom + height : _highTop;
  _plate->y = top - 0.5f * height;
  _plate->height = height;
  _title->text = _shown.title;
  if (auto* r = _title->gameObject()->GetComponent<engine::UIRect>()) {
    r->y = top - _padding - 0.5f * titleHeight;
    r->height = titleHeight;
  }
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    engine::Text* line = _lines[i];
    line->gameObject()->SetActive(i < n);
    if (i >= n) continue;
    line->text = _shown.lines[i];
    if (auto* r = line->gameObject()->GetComponent<engine::UIRect>()) {
      r->y = top - _padding - titleHeight - lineHeight * (static_cast<float>(i) + 0.5f);
      r->height = lineHeight;
    }
  }
  if (auto* r = _hint ? _hint->GetComponent<engine::UIRect>() : nullptr) {
    r->y = top - _padding - titleHeight - lineHeight * (static_cast<float>(n) + 0.5f);
    r->height = lineHeight;
  }
  _card->SetActive(true);
}

}  // namespace game
