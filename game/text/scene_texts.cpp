#include "game/text/scene_texts.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/text/strings.h"
#include "game/text/strings_table.h"

namespace game {

namespace {

bool ShowsKey(const StringsTable& table, const engine::Text& t) {
  for (Language l : kLanguages) {
    const std::string* text = table.Find(l, t.key);
    if (text && *text == t.text) return true;
  }
  return false;
}

}  // namespace

void SceneTexts::Fill(engine::Scene& scene) {
  const StringsTable* table = Strings::Table();
  if (!table) return;
  for (std::size_t i = 0; i < scene.ObjectCount(); ++i) {
    for (const auto& c : scene.ObjectAt(i)->Components()) {
      auto* t = engine::GameObject::As<engine::Text>(c.get());
      if (!t || t->key.empty()) continue;
      const std::string* english = table->Find(Language::English, t->key);
      if (!english || english->find('{') != std::string::npos || !ShowsKey(*table, *t)) continue;
      t->text = Strings::Get(t->key);
    }
  }
}

}  // namespace game
