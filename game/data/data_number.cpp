#include "game/data/data_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace game {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the run of digits starting at `from`.
std::size_t DigitsAt(std::string_view text, std::size_t from) {
  std::size_t n = 0;
  while (from + n < text.size() && IsDigit(text[from + n])) ++n;
  return n;
}

// -?digits(.digits)? ; `allowFraction` false leaves only -?digits.
bool IsPlainDecimal(std::string_view text, bool allowFraction) {
  std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  const std::size_t whole = DigitsAt(text, i);
  if (whole == 0) return false;
  i += whole;
  if (i == text.size()) return true;
  if (!allowFraction || text[i] != '.') return false;
  const std::size_t fraction = DigitsAt(text, i + 1);
  return fraction > 0 && i + 1 + fraction == text.size();
}

}  // namespace

DataNumberResult ParseDataInt(std::string_view text, std::int32_t& out) {
  if (!IsPlainDecimal(text, false)) return DataNumberResult::NotANumber;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) return DataNumberResult::OutOfRange;
  if (ec != std::errc() || end != text.data() + text.size()) return DataNumberResult::NotANumber;
  out = value;
  return DataNumberResult::Ok;
}

DataNumberResult ParseDataDouble(std::string_view text, double& out) {
  if (!IsPlainDecimal(text, true)) return DataNumberResult::NotANumber;
  // The classic locale keeps '.' the decimal point whatever the device's locale; floating-point
  // from_chars is not available in every standard library we build with.
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  if (in.fail() || !std::isfinite(value)) return DataNumberResult::OutOfRange;
  out = value;
  return DataNumberResult::Ok;
}

float DataFloat(double v) {
  constexpr auto kMax = static_cast<double>(std::numeric_limits<float>::max());
  return static_cast<float>(std::clamp(v, -kMax, kMax));
}

}  // namespace game
