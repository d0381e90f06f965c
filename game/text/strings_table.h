#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/text/language.h"

namespace game {

// Every player-facing text of every language, read from Strings/<code>.json: one object of keys
// named by purpose ("settings.title") to texts, where a number or a name goes in as a named
// placeholder ("Top Stage : {stage}"). English is the source of truth: every language has exactly
// its keys, and each text exactly its key's placeholders. Immutable once loaded.
class StringsTable {
 public:
  // The text of a resource by its bare name ("Strings/en"); nothing when there is none.
  using TextSource = std::function<std::optional<std::string>(std::string_view name)>;

  // Reads and checks every language. Null on the first fault, with one line on `error` naming the
  // file, the key and the member: Strings/ko.json["toast.gold"]: lacks the placeholder {gold}
  [[nodiscard]] static std::unique_ptr<StringsTable> Load(const TextSource& source, std::string& error);

  // The text of `key` in `language`; null for a key the tables do not have.
  [[nodiscard]] const std::string* Find(Language language, std::string_view key) const;
  // Every key, in order, with its English text.
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& English() const { return _texts[0]; }

 private:
  std::map<std::string, std::string, std::less<>> _texts[kLanguages.size()];
};

}  // namespace game
