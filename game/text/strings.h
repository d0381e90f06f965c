#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/text/language.h"

namespace game {

class StringsTable;

// What a player reads, in the language of this thread's scene: every text the code writes comes
// from here. The table is set by whoever builds the scene (GameApp) and must outlive it; the
// language by the settings.
class Strings {
 public:
  // A placeholder's value: a text, or a number written in digits.
  class Arg {
   public:
    Arg(std::string_view name, std::string_view text) : _name(name), _text(text) {}
    Arg(std::string_view name, const std::string& text) : _name(name), _text(text) {}
    Arg(std::string_view name, const char* text) : _name(name), _text(text) {}
    Arg(std::string_view name, long long number) : _name(name), _number(true) {
      const auto r = std::to_chars(_digits, _digits + sizeof _digits, number);
      _length = static_cast<std::size_t>(r.ptr - _digits);
    }
    Arg(std::string_view name, int number) : Arg(name, static_cast<long long>(number)) {}

    [[nodiscard]] std::string_view Name() const { return _name; }
    [[nodiscard]] std::string_view Text() const {
      return _number ? std::string_view(_digits, _length) : _text;
    }

   private:
    std::string_view _name;
    std::string_view _text;
    bool _number = false;
    std::size_t _length = 0;
    char _digits[24] = {};
  };

  static void UseTable(const StringsTable* table);
  [[nodiscard]] static const StringsTable* Table();
  static void SetLanguage(Language language);
  [[nodiscard]] static Language CurrentLanguage();
  // The language of the system or the browser, for a first start with none chosen; English unless
  // the window or the page says otherwise (scripts and bots never do).
  static void SetSystemLanguage(Language language);
  [[nodiscard]] static Language SystemLanguage();
  // Bumped on every change of language, so that a view can tell its texts are stale.
  [[nodiscard]] static unsigned Generation();

  // The text of `key`; the key itself when there is no table or no such key (a fault of ours).
  [[nodiscard]] static const std::string& Get(std::string_view key);
  // `key`'s text with its placeholders filled, written over `out` (its room is reused: no
  // allocation once it has grown to fit).
  static void FormatInto(std::string& out, std::string_view key, std::initializer_list<Arg> args);
  [[nodiscard]] static std::string Format(std::string_view key, std::initializer_list<Arg> args);
};

}  // namespace game
