/*
 * Loads one strings file per language and refuses the whole table at the first fault, so a table
 * that loads has the same keys and placeholders in every language. Load parses each file, has
 * Placeholders check each text, and compares every language after English with the English texts
 * already stored. Find then only looks up.
 */
#include "game/text/strings_table.h"

#include <nlohmann/json.hpp>
#include <set>

namespace game {

namespace {

std::string FileOf(Language l) {
  return "Strings/" + std::string(LanguageCode(l)) + ".json";
}

// The placeholders of a text ({stage}, {gold}); false with `fault` set for a brace left open or a
// bad name.
bool Placeholders(const std::string& text, std::set<std::string>& names, std::string& fault) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a stray brace gets here: the jump to `end` below skips the one that closes a
    // placeholder.
    if (text[i] == '}') {
      fault = "a } without its {";
      return false;
    }
    if (text[i] != '{') continue;
    const std::size_t end = text.find('}', i + 1);
    if (end == std::string::npos) {
      fault = "a { left open";
      return false;
    }
    const std::string name = text.substr(i + 1, end - i - 1);
    // This also catches a nested brace: "{a{b}" gives the name "a{b", which has a character
    // outside the set.
    if (name.empty() ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") != std::string::npos) {
      fault = "the placeholder {" + name + "} is not a lower-case name";
      return false;
    }
    names.insert(name);
    i = end;
  }
  return true;
}

}  // namespace

std::unique_ptr<StringsTable> StringsTable::Load(const TextSource& source, std::string& error) {
  auto table = std::make_unique<StringsTable>();
  // English must come first in kLanguages and have index 0, since the checks below read _texts[0]
  // as complete.
  for (Language l : kLanguages) {
    const std::string file = FileOf(l);
    const std::optional<std::string> text = source("Strings/" + std::string(LanguageCode(l)));
    if (!text) {
      error = file + ": missing";
      return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
      error = file + ": not JSON";
      return nullptr;
    }
    if (!doc.is_object()) {
      error = file + ": not an object of keys to texts";
      return nullptr;
    }
    auto& texts = table->_texts[static_cast<std::size_t>(l)];
    for (const auto& [key, value] : doc.items()) {
      const std::string where = file + "[\"" + key + "\"]";
      if (!value.is_string()) {
        error = where + ": not a text";
        return nullptr;
      }
      std::set<std::string> names;
      std::string fault;
      if (!Placeholders(value.get<std::string>(), names, fault)) {
        error = where + ": " + fault;
        return nullptr;
      }
      if (l != Language::English) {
        const auto english = table->_texts[0].find(key);
        if (english == table->_texts[0].end()) {
          error = where + ": a key English does not have";
          return nullptr;
        }
        std::set<std::string> wanted;
        // The result can be ignored: this English text passed the same check when it was loaded.
        Placeholders(english->second, wanted, fault);
        // Compared as sets in both directions, so order and repeats are free to differ between
        // languages.
        for (const std::string& name : wanted) {
          if (!names.count(name)) {
            error = where + ".{" + name + "}: the placeholder is missing (English has it)";
            return nullptr;
          }
        }
        for (const std::string& name : names) {
          if (!wanted.count(name)) {
            error = where + ".{" + name + "}: a placeholder English does not have";
            return nullptr;
          }
        }
      }
      texts.emplace(key, value.get<std::string>());
    }
    if (l == Language::English) continue;
    // Extra keys were refused above; this finds the absent ones, which makes the key sets equal.
    for (const auto& [key, english] : table->_texts[0]) {
      if (!texts.count(key)) {
        error = file + "[\"" + key + "\"]: missing (English has it)";
        return nullptr;
      }
    }
  }
  return table;
}

const std::string* StringsTable::Find(Language language, std::string_view key) const {
  const auto& texts = _texts[static_cast<std::size_t>(language)];
  const auto it = texts.find(key);
  // Points into the table's own map, so it is valid only while the table lives.
  return it == texts.end() ? nullptr : &it->second;
}

}  // namespace game
