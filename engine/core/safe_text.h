#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (a table's member, a scene's name, a script's word) made fit for a message: valid
// UTF-8 is kept, every byte that is not part of a valid sequence becomes "\xFF", and control
// characters become "\x0A", so a message is always valid UTF-8 on one line. Text longer than
// `maxChars` characters is cut there and ends in "...".
[[nodiscard]] std::string SafeText(std::string_view text, std::size_t maxChars = std::string_view::npos);

// SafeText in double quotes, cut after `maxChars` characters with "..." after the closing quote, so a
// message quoting a 50 MB member stays short.
[[nodiscard]] std::string QuoteText(std::string_view text, std::size_t maxChars = 60);

}  // namespace engine
