/*
 * Pins down which texts the data tables accept as numbers and how a double is narrowed to float.
 * Tables of cases run through ParseDataInt and ParseDataDouble, checking the result code and the
 * output value together, and a third table feeds DataFloat directly. Cases share no state, and a
 * failure prints the text or input that caused it.
 */
#include "game/data/data_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace game {
namespace {

using R = DataNumberResult;

TEST(DataNumber, IntegersArePlainDecimalsWithinThirtyTwoBits) {
  struct Case {
    const char* text;
    R result;
    std::int32_t value;
  };
  // The lowest value is written as -2147483647 - 1 because 2147483648 alone does not fit a 32-bit
  // int.
  const Case cases[] = {
      {"12", R::Ok, 12},
      {"-3", R::Ok, -3},
      {"0", R::Ok, 0},
      {"007", R::Ok, 7},
      {"2147483647", R::Ok, 2147483647},
      {"-2147483648", R::Ok, -2147483647 - 1},
      {"2147483648", R::OutOfRange, 0},
      {"-99999999999999999999", R::OutOfRange, 0},
      {"2.5", R::NotANumber, 0},
      {"2.0", R::NotANumber, 0},
      {"1e3", R::NotANumber, 0},
      {" 5", R::NotANumber, 0},
      {"5 ", R::NotANumber, 0},
      {"+1", R::NotANumber, 0},
      {"0x10", R::NotANumber, 0},
      {"", R::NotANumber, 0},
      {"-", R::NotANumber, 0},
      {"--1", R::NotANumber, 0},
      {"1,000", R::NotANumber, 0},
  };
  for (const Case& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(ParseDataInt(c.text, value), c.result) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

TEST(DataNumber, DoublesNeedDigitsOnBothSidesOfThePoint) {
  // 400 nines are far beyond a double's limit of about 1.8e308. The case table holds only a
  // pointer to this string, so it must outlive the table.
  const std::string huge(400, '9');
  struct Case {
    const char* text;
    R result;
    double value;
  };
  const Case cases[] = {
      {"1.5", R::Ok, 1.5},           {"-0.25", R::Ok, -0.25},     {"12", R::Ok, 12.0},
      {"1.50", R::Ok, 1.5},          {"0.1", R::Ok, 0.1},         {"1.", R::NotANumber, 0.0},
      {".5", R::NotANumber, 0.0},    {"-.5", R::NotANumber, 0.0}, {"1e3", R::NotANumber, 0.0},
      {"1.5e2", R::NotANumber, 0.0}, {"1,5", R::NotANumber, 0.0}, {"+1.5", R::NotANumber, 0.0},
      {" 1.5", R::NotANumber, 0.0},  {"inf", R::NotANumber, 0.0}, {"nan", R::NotANumber, 0.0},
      {"1.2.3", R::NotANumber, 0.0}, {"", R::NotANumber, 0.0},    {huge.c_str(), R::OutOfRange, 0.0},
  };
  for (const Case& c : cases) {
    double value = 0.0;
    EXPECT_EQ(ParseDataDouble(c.text, value), c.result) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// What the game holds a table's double in: beyond a float's range the largest float of the sign.
TEST(DataNumber, DoublesBecomeFloatsStoppingAtTheLargest) {
  constexpr float kMax = std::numeric_limits<float>::max();
  const std::pair<double, float> cases[] = {
      {1.5, 1.5f}, {-0.25, -0.25f}, {0.0, 0.0f}, {1e300, kMax}, {-1e300, -kMax}, {3.5e38, kMax},
  };
  // The comparison is exact: 3.5e38 lies just above the largest float, about 3.4028e38, and must
  // give that float, not infinity.
  for (const auto& [in, out] : cases) EXPECT_EQ(DataFloat(in), out) << in;
}

}  // namespace
}  // namespace game
