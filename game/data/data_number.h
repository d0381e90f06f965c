#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// Numbers in the data tables are written plainly: an optional minus sign and decimal digits, and for
// a fraction a point with digits on both sides ("12", "-3", "1.5"). Everything else is refused, so
// that a typo in a table is caught at load instead of being read as something else: an exponent
// ("1e3"), a plus sign, spaces, hexadecimal, an empty text, and a point with no digit before or after
// it ("1.", ".5").
enum class DataNumberResult { Ok, NotANumber, OutOfRange };

// A 32-bit signed integer; a fractional part ("2.5", also "2.0") is NotANumber.
[[nodiscard]] DataNumberResult ParseDataInt(std::string_view text, std::int32_t& out);
// A finite double; a value too large for a double is OutOfRange.
[[nodiscard]] DataNumberResult ParseDataDouble(std::string_view text, double& out);

// A table's double as the float the game holds it in. Beyond a float's range it stops at the largest
// float of its sign (the plain conversion is undefined there).
[[nodiscard]] float DataFloat(double v);

}  // namespace game
