#pragma once
// Number-to-text and text-to-number rules shared by every on-screen number and stored value.
//  - Format patterns "0", "00", "0.00" (zeros before the point pad, zeros after it fix the decimals),
//    "n0"/"N0" (thousands with ","), "F1"/"F2" (fixed decimals).
//  - A float is first cut to 7 significant digits, then rounded to the pattern half away from zero;
//    a negative value that rounds to zero prints without a sign.
#include <string>
#include <string_view>

namespace engine {

std::string FormatFloat(float value, std::string_view pattern);
std::string FormatDouble(double value, std::string_view pattern);
std::string FormatInt(long long value, std::string_view pattern);
// Shortest text that reads back as the same float ("150", "55.923496").
std::string FloatToText(float value);

// [ws][sign]digits[ws]; no separators, point or exponent; overflow fails.
bool ParseInt(std::string_view text, int& out);
// Invariant culture: "." is the decimal separator; surrounding white space allowed.
bool ParseFloat(std::string_view text, float& out);

} // namespace engine
