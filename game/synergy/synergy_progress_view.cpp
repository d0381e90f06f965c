#include "game/synergy/synergy_progress_view.h"

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/synergy/synergy_manager.h"

namespace game {

thread_local SynergyProgressView* SynergyProgressView::_instance = nullptr;

void SynergyProgressView::Awake() {
  engine::RegisterInstance(_instance, this);
  for (engine::Text* t : _labels)
    if (t) t->gameObject()->SetActive(false);
}

void SynergyProgressView::Refresh(const SynergyManager& synergies, bool inRun) {
  const auto on = synergies.Flags();
  for (std::size_t i = 0; i < _labels.size() && i < on.size(); ++i) {
    engine::Text* t = _labels[i];
    if (!t) continue;
    const int index = static_cast<int>(i);
    // The marker itself shows once the set is complete.
    t->gameObject()->SetActive(inRun && !on[i]);
    t->text = std::string(SynergyManager::NameAt(index)) + " " +
              std::to_string(synergies.MarkedCount(index)) + "/" +
              std::to_string(SynergyManager::Needed(index));
  }
}

}  // namespace game
