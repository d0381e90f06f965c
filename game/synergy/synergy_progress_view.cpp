/*
 * Shows, for each set still incomplete during a run, its entry and a found-of-needed label, both
 * read from the synergy manager by one shared marker index.
 */
#include "game/synergy/synergy_progress_view.h"

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/synergy/synergy_manager.h"
#include "game/text/strings.h"

namespace game {

thread_local SynergyProgressView* SynergyProgressView::_instance = nullptr;

void SynergyProgressView::Awake() {
  engine::RegisterInstance(_instance, this);
  for (engine::GameObject* e : _entries)
    if (e) e->SetActive(false);
}

void SynergyProgressView::Refresh(const SynergyManager& synergies, bool inRun) {
  const auto on = synergies.Flags();
  for (std::size_t i = 0; i < _labels.size() && i < on.size(); ++i) {
    // Outside a run every entry is hidden, whatever its flag says.
    const int index = static_cast<int>(i);
    // The marker itself shows once the set is complete.
    if (i < _entries.size() && _entries[i]) _entries[i]->SetActive(inRun && !on[i]);
    engine::Text* t = _labels[i];
    if (!t) continue;
    // Writes into the label's own string, reusing its room, so frequent refreshes need not
    // allocate.
    Strings::FormatInto(t->text, "set.progress",
                        {{"found", synergies.MarkedCount(index)}, {"needed", SynergyManager::Needed(index)}});
  }
}

}  // namespace game
