/*
 * Shows the figures of the last run and the list of earlier runs in the lobby. RunEnded files the
 * run in `_history` and remembers its outcome, LobbyShown then fills and opens the panel, and
 * LobbyLeft hides everything for the next run. The figures are not kept here: FillPanel reads them
 * from PlayInfoManager when it runs, so they must still be the ended run's when the lobby appears
 * or the language changes. Texts and the chart's area may be null, but the entries of `_bars` must
 * be real objects.
 */
#include "game/flow/run_stats_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visibility.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/data/data_manager.h"
#include "game/flow/play_info_manager.h"
#include "game/sound/sound_manager.h"
#include "game/synergy/synergy_manager.h"
#include "game/text/names.h"
#include "game/text/strings.h"

namespace game {

thread_local RunStatsView* RunStatsView::_instance = nullptr;

namespace {

using engine::Show;

// The chart's bars: a stage without a life lost shows as a thin grey line, a lost life in red.
constexpr float kEmptyBarHeight = 6.0f;
constexpr engine::Vec3 kLossColor{0.86f, 0.3f, 0.3f};
constexpr engine::Vec3 kNoLossColor{0.45f, 0.48f, 0.58f};

// Lets a scene leave out any of the texts: a null target is skipped.
void SetText(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}

// "Red Spade 2", as the piece's sprite shows it; the key itself for a kind the table lacks.
std::string KindName(const std::string& kind) {
  // Without a DataManager the key is returned as well, so callers need no check of their own.
  const DataManager* data = DataManager::_instance;
  const PieceData* p = data ? data->GetPieceData(kind) : nullptr;
  if (!p) return kind;
  return Strings::Format("stats.piece_kind",
                         {{"kind", Names::PieceKind(p->Color, p->Shape)}, {"level", p->Level}});
}

}  // namespace

void RunStatsView::Awake() {
  engine::RegisterInstance(_instance, this);
  Show(_panel, false);
  Show(_historyPanel, false);
}

// Without a prefs file no history file is set and nothing is loaded.
void RunStatsView::Start() {
  const std::filesystem::path& prefs = GetScene().GetStore().File();
  if (prefs.empty()) return;
  std::filesystem::path file = prefs;
  // Swaps the extension, so `prefs.json` gives `prefs.history.json` in the same folder.
  file.replace_extension(".history.json");
  _history.SetFile(file);
  // A platform that mirrors the folder (the browser's storage) copies what was set aside too.
  if (_history.Load(GetScene().GetLog())) GetScene().GetStore().NotifyWritten();
}

void RunStatsView::LobbyLeft() {
  Show(_panel, false);
  Show(_historyPanel, false);
  Show(_historyBtn, false);
}

// Has to run while PlayInfoManager still holds the ended run, since mode and stage come from
// there. Without a manager the call records nothing and leaves `_ranOnce` as it was.
void RunStatsView::RunEnded(bool victory) {
  const PlayInfoManager* info = PlayInfoManager::_instance;
  if (!info) return;
  RunHistory::Run run;
  run.mode = std::string(RunModeName(info->Mode()));
  // On a victory `_curStage` already stands one past the last stage, so 31 is stored as 30; on a
  // defeat it is the stage the run was lost in.
  run.stage = victory ? info->_curStage - 1 : info->_curStage;
  run.victory = victory;
  run.date = RunHistory::Today();
  if (_history.Add(std::move(run), GetScene().GetLog())) GetScene().GetStore().NotifyWritten();
  // Set whatever Add returned, so the panel does not depend on the history reaching the disk.
  _ranOnce = true;
  _lastVictory = victory;
}

// Before the first ended run there are no figures to tell, so the History control appears alone.
void RunStatsView::LobbyShown() {
  Show(_historyBtn, true);
  if (!_ranOnce) return;
  FillPanel();
  Show(_panel, true);
}

// Rewrites the texts without opening or closing a panel. FillPanel waits for an ended run, because
// `_lastVictory` says nothing before one.
void RunStatsView::Relabel() {
  if (_ranOnce) FillPanel();
  FillHistory();
}

void RunStatsView::FillPanel() {
  const PlayInfoManager* info = PlayInfoManager::_instance;
  if (!info) return;
  const RunStats& s = info->Stats();
  const bool victory = _lastVictory;
  const int cleared = s.StagesCleared();
  // A lost run ended in the stage after the last cleared one: with 7 cleared, the title names
  // stage 8.
  SetText(_titleText, victory
                          ? Strings::Format("stats.won", {{"cleared", cleared}})
                          : Strings::Format("stats.lost", {{"stage", cleared + 1}, {"cleared", cleared}}));
  SetText(_goldText, Strings::Format("stats.gold", {{"earned", s.GoldEarned()}, {"spent", s.GoldSpent()}}));

  // The chart: one bar a stage, or a few stages a bar when the run had more stages than bars.
  const std::vector<int> lost(s.LivesLostByStage().begin(),
                              s.LivesLostByStage().begin() + static_cast<std::ptrdiff_t>(s.StagesPlayed()));
  // At least 1, so that a run without a stage played still gives a `perBar` of 1 and not a zero to
  // divide by.
  const std::size_t stages = std::max<std::size_t>(lost.size(), 1);
  const std::size_t bars = std::max<std::size_t>(_bars.size(), 1);
  // Rounded up, so the bars suffice for every stage: 45 stages on 20 bars give 64 / 20 = 3 stages
  // a bar, where rounding down would leave 5 stages without one.
  const std::size_t perBar = (stages + bars - 1) / bars;
  // A first pass finds the largest sum of a bar, which the heights are scaled against, so it must
  // finish before any bar is sized.
  int most = 0;
  int total = 0;
  for (std::size_t b = 0; b * perBar < lost.size(); ++b) {
    int sum = 0;
    for (std::size_t k = b * perBar; k < std::min(lost.size(), (b + 1) * perBar); ++k) sum += lost[k];
    most = std::max(most, sum);
  }
  // Rounding `perBar` up can leave bars over: 45 stages at 3 a bar use 15 of the 20.
  const std::size_t shown = (lost.size() + perBar - 1) / perBar;
  const engine::UIRect* area = _chart ? _chart->GetComponent<engine::UIRect>() : nullptr;
  // Bars no wider than a few stages' worth, so that a short table still reads as a chart.
  const float slot =
      area && shown > 0 ? std::min(area->width / static_cast<float>(shown), area->width / 8.0f) : 0.0f;
  // The used bars are centred on the area's `x`. With a width of 800 and 4 bars the slot is capped
  // at 100, so they start 200 left of the centre.
  const float left = area ? area->x - slot * static_cast<float>(shown) / 2.0f : 0.0f;
  // The bars stand on the chart's foot, wherever the text size has moved it.
  const float bottom = area ? area->y - 0.5f * area->height : _barBottom;
  // Goes over all bars, not just the used ones, so that those left from a longer run are hidden.
  for (std::size_t b = 0; b < _bars.size(); ++b) {
    engine::GameObject* bar = _bars[b];
    const bool used = b * perBar < lost.size();
    Show(bar, used);
    if (!used) continue;
    int sum = 0;
    for (std::size_t k = b * perBar; k < std::min(lost.size(), (b + 1) * perBar); ++k) sum += lost[k];
    total += sum;
    // A bar with a loss is at least 18 high, three times an empty one, so a single life stays
    // visible beside a large loss. With a maximum of 100 and `most` at 10, a sum of 5 gives 50,
    // while a sum of 1 would give 10 and is raised to 18.
    const float h = sum > 0 ? std::max(kEmptyBarHeight * 3.0f, _barMaxHeight * static_cast<float>(sum) /
                                                                   static_cast<float>(std::max(most, 1)))
                            : kEmptyBarHeight;
    if (auto* r = bar->GetComponent<engine::UIRect>()) {
      r->height = h;
      // `y` is the bar's middle, so half the height is added to keep its foot in place. Height and
      // `y` have to change together.
      r->y = bottom + h / 2.0f;
      if (area) {
        r->x = left + slot * (static_cast<float>(b) + 0.5f);
        r->width = std::max(slot * 0.8f, 2.0f);
      }
    }
    if (auto* image = bar->GetComponent<engine::Image>()) image->color = sum > 0 ? kLossColor : kNoLossColor;
  }
  SetText(_chartText, total == 0 ? Strings::Get("stats.no_life_lost")
                      : perBar > 1
                          ? Strings::Format("stats.lives_lost_bar", {{"total", total}, {"most", most}})
                          : Strings::Format("stats.lives_lost_stage", {{"total", total}, {"most", most}}));
  const int played = static_cast<int>(lost.size());
  SetText(_chartStagesText, played == 1 ? Strings::Get("stats.chart_one_stage")
                            : perBar > 1
                                ? Strings::Format("stats.chart_stages_bar",
                                                  {{"last", played}, {"per_bar", static_cast<int>(perBar)}})
                                : Strings::Format("stats.chart_stages", {{"last", played}}));

  // Pointers into the run's own table, good for this call as nothing here changes the stats.
  std::vector<const RunStats::Kind*> kinds;
  for (const RunStats::Kind& k : s.Kinds())
    if (k.damage > 0.0 || k.finished > 0) kinds.push_back(&k);
  std::sort(kinds.begin(), kinds.end(), [](const RunStats::Kind* a, const RunStats::Kind* b) {
    // Equal damage falls back to the kind's key, which keeps the order the same on every refill.
    return a->damage != b->damage ? a->damage > b->damage : a->kind < b->kind;
  });
  std::string pieces = Strings::Get(kinds.empty() ? "stats.no_damage" : "stats.damage_title");
  for (std::size_t i = 0; i < kinds.size() && i < kShownKinds; ++i)
    pieces += "\n" + Strings::Format("stats.damage_line", {{"kind", KindName(kinds[i]->kind)},
                                                           {"damage", std::llround(kinds[i]->damage)},
                                                           {"finished", kinds[i]->finished}});
  // With 6 kinds, four are listed and this line counts the other 2.
  if (kinds.size() > kShownKinds)
    pieces +=
        "\n" + Strings::Format("stats.more_kinds", {{"count", static_cast<int>(kinds.size() - kShownKinds)}});
  SetText(_piecesText, pieces);

  std::string synergies;
  for (int i = 0; i < RunStats::kSynergyCount; ++i) {
    // The index is the marker order of RunStats, and NameAt must follow the same order or stages
    // land under the wrong name.
    const int n = s.SynergyStages()[static_cast<std::size_t>(i)];
    if (n <= 0) continue;
    Names::Append(synergies, Strings::Format("stats.synergy", {{"set", Names::Set(SynergyManager::NameAt(i))},
                                                               {"stages", n}}));
  }
  SetText(_synergyText, synergies.empty() ? Strings::Get("stats.no_synergy")
                                          : Strings::Format("stats.synergies", {{"list", synergies}}));
}

void RunStatsView::FillHistory() {
  // At least one line, which gives the text for an empty history its room.
  const std::size_t lines = std::max<std::size_t>(_history.Runs().size(), 1);
  if (auto* r = _historyText ? _historyText->gameObject()->GetComponent<engine::UIRect>() : nullptr;
      r && _lineHeight > 0.0f) {
    // Lines grow with the player's text size.
    const float line = _lineHeight * static_cast<float>(GetScene().GetUI().TextPercent()) / 100.0f;
    // Half a line is added as slack. With `_lineHeight` 30, a text size of 150 % and 4 runs, a
    // line is 45 and the height 202.5; the middle then sits 101.25 below `_historyTop`, so the top
    // edge stays put as the list grows.
    r->height = line * static_cast<float>(lines) + line / 2.0f;
    r->y = _historyTop - r->height / 2.0f;
  }
  if (_history.Runs().empty()) {
    SetText(_historyText, Strings::Get("history.empty"));
    return;
  }
  std::string text;
  for (const RunHistory::Run& r : _history.Runs()) {
    // The mode is stored as text; one that ParseRunMode does not know is shown as it was stored,
    // and the run is still listed.
    const std::optional<RunMode> mode = ParseRunMode(r.mode);
    if (!text.empty()) text += "\n";
    text +=
        Strings::Format(r.victory ? "history.won" : "history.lost",
                        {{"date", r.date}, {"mode", mode ? Names::Mode(*mode) : r.mode}, {"stage", r.stage}});
  }
  SetText(_historyText, text);
}

void RunStatsView::OnClickedCloseStats() {
  SoundManager::Play("Click");
  Show(_panel, false);
}

void RunStatsView::OnClickedHistory() {
  SoundManager::Play("Click");
  // Another game on the same prefs may have added runs since.
  if (_history.Load(GetScene().GetLog())) GetScene().GetStore().NotifyWritten();
  // Filled after the load and before the panel shows, so the list includes what was just read.
  FillHistory();
  Show(_historyPanel, true);
}

void RunStatsView::OnClickedCloseHistory() {
  SoundManager::Play("Click");
  Show(_historyPanel, false);
}

}  // namespace game
