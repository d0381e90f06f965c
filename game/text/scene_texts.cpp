/*
 * Carries texts already on screen over to the current language. Fill walks every Text with a key,
 * Relabelled looks for a language whose pattern the shown text fits, and Fills recovers the
 * placeholder values from it. Since the result fits the new language's pattern in turn, a later
 * change of language can start from it.
 */
#include "game/text/scene_texts.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/text/strings.h"
#include "game/text/strings_table.h"

namespace game {

namespace {

struct Filled {
  std::string name;
  std::string value;
};

// Whether `text` is `pattern` with its placeholders filled ("2 gold" is "{gold} gold" with 2), and
// with what. Each placeholder takes the shortest run up to the literal part after it.
bool Fills(std::string_view pattern, std::string_view text, std::vector<Filled>& values) {
  values.clear();
  std::size_t p = 0;
  std::size_t t = 0;
  while (p < pattern.size()) {
    if (pattern[p] != '{') {
      if (t >= text.size() || text[t] != pattern[p]) return false;
      ++p;
      ++t;
      continue;
    }
    const std::size_t close = pattern.find('}', p);
    if (close == std::string_view::npos) return false;
    const std::string_view name = pattern.substr(p + 1, close - p - 1);
    p = close + 1;
    const std::size_t next = pattern.find('{', p);
    const std::string_view literal = pattern.substr(p, next == std::string_view::npos ? next : next - p);
    // The search starts at t + 1, so a value has at least one character. For "{gold} gold" and "2
    // gold" the literal " gold" is found at 1, giving "2". A last placeholder takes the rest of
    // the text; two with nothing between them have no boundary and fail the match.
    const std::size_t end = literal.empty()
                                ? (next == std::string_view::npos ? text.size() : std::string_view::npos)
                                : text.find(literal, t + 1);
    if (end == std::string_view::npos || end <= t) return false;
    values.push_back({std::string(name), std::string(text.substr(t, end - t))});
    t = end;
  }
  // Text left over after the pattern means no match.
  return t == text.size();
}

// The current language's text for `t`, when it shows its key's text in some language.
bool Relabelled(const StringsTable& table, const engine::Text& t, std::string& out) {
  std::vector<Filled> values;
  // The first language that fits wins, English before Korean.
  for (Language l : kLanguages) {
    const std::string* pattern = table.Find(l, t.key);
    if (!pattern || !Fills(*pattern, t.text, values)) continue;
    const std::string& current = Strings::Get(t.key);
    out.clear();
    for (std::size_t i = 0; i < current.size(); ++i) {
      const std::size_t close = current[i] == '{' ? current.find('}', i) : std::string::npos;
      if (close == std::string::npos) {
        out.push_back(current[i]);
        continue;
      }
      const std::string_view name(current.data() + i + 1, close - i - 1);
      // Values go in by name, so a language may order its placeholders differently.
      for (const Filled& v : values)
        if (v.name == name) out += v.value;
      i = close;
    }
    return true;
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
      if (std::string text; Relabelled(*table, *t, text)) t->text = text;
    }
  }
}

}  // namespace game
