#include "game/text/strings.h"

#include <set>

#include "game/text/strings_table.h"

namespace game {

namespace {
thread_local const StringsTable* t_table = nullptr;
thread_local Language t_language = Language::English;
thread_local unsigned t_generation = 0;
thread_local Language t_system = Language::English;
}  // namespace

void Strings::UseTable(const StringsTable* table) {
  t_table = table;
  ++t_generation;
}

void Strings::SetSystemLanguage(Language language) {
  t_system = language;
}

Language Strings::SystemLanguage() {
  return t_system;
}

const StringsTable* Strings::Table() {
  return t_table;
}

void Strings::SetLanguage(Language language) {
  if (language == t_language) return;
  t_language = language;
  ++t_generation;
}

Language Strings::CurrentLanguage() {
  return t_language;
}

unsigned Strings::Generation() {
  return t_generation;
}

const std::string& Strings::Get(std::string_view key) {
  if (t_table) {
    if (const std::string* text = t_table->Find(t_language, key)) return *text;
  }
  // Not in the table: shown as its key, so the fault is plain on the screen and in the dump. Each
  // is kept, so that what was handed out stays valid.
  thread_local std::set<std::string, std::less<>> missing;
  auto it = missing.find(key);
  if (it == missing.end()) it = missing.emplace(key).first;
  return *it;
}

void Strings::FormatInto(std::string& out, std::string_view key, std::initializer_list<Arg> args) {
  const std::string& text = Get(key);
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out.push_back(text[i]);
      continue;
    }
    const std::size_t end = text.find('}', i + 1);
    if (end == std::string::npos) {
      out.append(text, i, std::string::npos);
      break;
    }
    const std::string_view name(text.data() + i + 1, end - i - 1);
    bool filled = false;
    for (const Arg& a : args) {
      if (a.Name() == name) {
        out.append(a.Text());
        filled = true;
        break;
      }
    }
    // A placeholder the code does not fill stays as written.
    if (!filled) out.append(text, i, end - i + 1);
    i = end;
  }
}

std::string Strings::Format(std::string_view key, std::initializer_list<Arg> args) {
  std::string out;
  FormatInto(out, key, args);
  return out;
}

}  // namespace game
