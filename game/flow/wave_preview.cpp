/*
 * Counts a stage's enemies by kind and writes the result into a fixed row of UI slots. Show takes
 * the data from WaveOf, then walks the slots rather than the kinds, so a short wave or an unknown
 * stage switches the spare slots off. The icon, count and mark lists run parallel to the slots by
 * index and may be shorter or hold nulls.
 */
#include "game/flow/wave_preview.h"

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/data/index_list.h"
#include "game/text/strings.h"

namespace game {

thread_local WavePreview* WavePreview::_instance = nullptr;

void WavePreview::Awake() {
  engine::RegisterInstance(_instance, this);
}

std::vector<WavePreview::Entry> WavePreview::WaveOf(int stage) {
  std::vector<Entry> wave;
  const DataManager* data = DataManager::_instance;
  const StageEnemyData* record = data ? data->GetStageEnemyData(stage) : nullptr;
  if (!record) return wave;
  const IndexList items(record->Enemys);
  for (std::size_t i = 0; i < items.Count(); ++i) {
    const std::string_view kind = items.At(i);
    bool counted = false;
    // The search keeps first-appearance order: A, B, A gives A with 2, then B with 1.
    for (Entry& e : wave) {
      if (e.kind == kind) {
        ++e.count;
        counted = true;
        break;
      }
    }
    if (counted) continue;
    const EnemyData* enemy = data->GetEnemyData(kind);
    // A kind without a record is still counted, with an empty sprite path and no boss mark.
    wave.push_back({std::string(kind), enemy ? "Enemy/" + enemy->SpritePath : std::string(), 1,
                    enemy && enemy->Scale >= kBossScale});
  }
  return wave;
}

void WavePreview::Show(int stage) {
  const std::vector<Entry> wave = WaveOf(stage);
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    const bool last = i + 1 == _slots.size();
    const bool used = i < wave.size();
    if (_slots[i]) _slots[i]->SetActive(used);
    if (!used) continue;
    int count = wave[i].count;
    bool boss = wave[i].boss;
    // The last slot also counts every kind that has no slot of its own.
    if (last)
      for (std::size_t k = i + 1; k < wave.size(); ++k) {
        // With 3 slots and counts 4, 2, 1, 5, the third slot shows 1 + 5 = 6 as "wave.more".
        count += wave[k].count;
        boss = boss || wave[k].boss;
      }
    if (i < _icons.size() && _icons[i]) _icons[i]->sprite = wave[i].sprite;
    if (i < _counts.size() && _counts[i])
      Strings::FormatInto(_counts[i]->text, last && wave.size() > _slots.size() ? "wave.more" : "wave.count",
                          {{"count", count}});
    if (i < _bossMarks.size() && _bossMarks[i]) _bossMarks[i]->SetActive(boss);
  }
}

}  // namespace game
