#pragma once

#include <cstddef>
#include <string_view>

namespace game {

// The entries of an enemy index list, the `Enemys` of a stage or the `Fusion` of an enemy kind:
// the text cut at every "/", without trimming, empty entries counted ("E001//E002" has three
// entries, the middle one empty; "" has one empty entry). Views into the text: valid as long as it.
// Allocates nothing, so it can be used while a scene runs.
class IndexList {
 public:
  explicit IndexList(std::string_view text) : _text(text) {}

  [[nodiscard]] std::size_t Count() const;
  // The i-th entry (0-based, i < Count()).
  [[nodiscard]] std::string_view At(std::size_t i) const;

  // Calls fn(std::string_view entry) for every entry in order.
  template <class F>
  void ForEach(F&& fn) const {
    std::size_t from = 0;
    for (;;) {
      const std::size_t slash = _text.find('/', from);
      if (slash == std::string_view::npos) {
        fn(_text.substr(from));
        return;
      }
      fn(_text.substr(from, slash - from));
      from = slash + 1;
    }
  }

 private:
  std::string_view _text;
};

}  // namespace game
