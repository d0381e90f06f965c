#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

// The languages the game's texts are written in; English is the default and the source of truth.
enum class Language { English = 0, Korean = 1 };

inline constexpr std::array<Language, 2> kLanguages = {Language::English, Language::Korean};

// "en", "ko": the code a strings file, the driver and the dump name a language by.
[[nodiscard]] constexpr std::string_view LanguageCode(Language l) {
  return l == Language::Korean ? "ko" : "en";
}

[[nodiscard]] constexpr std::optional<Language> LanguageFromCode(std::string_view code) {
  for (Language l : kLanguages)
    if (LanguageCode(l) == code) return l;
  return std::nullopt;
}

// A locale as the system or the browser names it ("ko-KR", "ko", "en_US.UTF-8"): Korean when it
// starts with "ko", else English.
[[nodiscard]] constexpr Language LanguageOfLocale(std::string_view locale) {
  return locale.substr(0, 2) == "ko" ? Language::Korean : Language::English;
}

}  // namespace game
