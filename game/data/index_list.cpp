/*
 * Finds entries by scanning the text for slashes on each call.
 */
#include "game/data/index_list.h"

namespace game {

std::size_t IndexList::Count() const {
  std::size_t n = 1;
  for (char c : _text)
    if (c == '/') ++n;
  return n;
}

std::string_view IndexList::At(std::size_t i) const {
  std::size_t from = 0;
  // Needs i < Count(): a failed find returns npos, and npos + 1 wraps to 0.
  for (std::size_t k = 0; k < i; ++k) from = _text.find('/', from) + 1;
  const std::size_t slash = _text.find('/', from);
  return slash == std::string_view::npos ? _text.substr(from) : _text.substr(from, slash - from);
}

}  // namespace game
