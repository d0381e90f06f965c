/*
 * Builds string keys from the tables' own words and looks them up in the current language; enemies
 * alone have a fallback for unknown names.
 */
#include "game/text/names.h"

#include "game/text/strings.h"
#include "game/text/strings_table.h"

namespace game {

const std::string& Names::Set(std::string_view name) {
  return Strings::Get("name." + std::string(name));
}

std::string Names::PieceKind(std::string_view color, std::string_view shape) {
  return Strings::Format("name.piece_kind", {{"color", Set(color)}, {"shape", Set(shape)}});
}

std::string Names::Enemy(std::string_view sprite) {
  const std::string key = "enemy." + std::string(sprite);
  // Asked of the table first, because Get answers an unknown key with the key itself, which would
  // show "enemy.CoalCluster" instead of "Coal Cluster".
  if (const StringsTable* t = Strings::Table(); t && t->Find(Strings::CurrentLanguage(), key))
    return Strings::Get(key);
  std::string out;
  for (std::size_t i = 0; i < sprite.size(); ++i) {
    const char c = sprite[i];
    if (i > 0 && c >= 'A' && c <= 'Z') out += ' ';
    out += c;
  }
  return out;
}

const std::string& Names::Mode(RunMode mode) {
  return Strings::Get("mode." + std::string(RunModeName(mode)));
}

void Names::Append(std::string& list, std::string_view item) {
  if (!list.empty()) list += Strings::Get("list.separator");
  list += item;
}

}  // namespace game
