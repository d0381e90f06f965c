#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses outside JSON text without throwing. Arrays and objects nested deeper than `maxDepth` are
// refused, and every failure (bad syntax, bytes that are not UTF-8, a number beyond double range)
// gives false with `error` set to a short, safe message: "syntax error at line 3, column 5: ...".
[[nodiscard]] bool ParseJsonLimited(std::string_view text, std::size_t maxDepth, nlohmann::json& out,
                                    std::string& error);

}  // namespace engine
