/*
 * Turns numbers into patterned text and text back into numbers. Formatting goes through decimal
 * digits: the value becomes a Digits record, the pattern becomes a Pattern, and Compose rounds,
 * pads, groups and signs the result. NaN and infinities are answered before that path, since they
 * have no digits. The parsers trim white space, demand that the whole remaining text is used, and
 * leave the output argument untouched on failure.
 */
#include "engine/core/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

struct Pattern {
    int minIntegerDigits = 1;
    int decimals = 0;
    bool grouped = false;
};

// An empty pattern means a plain integer. The letter forms default to two decimals when no count
// follows, so "n" acts like "n2". In the digit forms only zeros and a comma before the point
// count: "#,##0.0" gives grouping, one integer digit and one decimal.
Pattern ParsePattern(std::string_view p) {
    Pattern out;
    if (p.empty()) return out;
    char c = p[0];
    if ((c == 'n' || c == 'N' || c == 'f' || c == 'F') && p.size() >= 1) {
        out.grouped = (c == 'n' || c == 'N');
        out.decimals = p.size() > 1 ? std::atoi(std::string(p.substr(1)).c_str()) : 2;
        return out;
    }
    auto dot = p.find('.');
    std::string_view intPart = p.substr(0, dot);
    int zeros = 0;
    for (char ch : intPart) {
        if (ch == '0') ++zeros;
        if (ch == ',') out.grouped = true;
    }
    out.minIntegerDigits = zeros;
    if (dot != std::string_view::npos) {
        for (char ch : p.substr(dot + 1))
            if (ch == '0') ++out.decimals;
    }
    return out;
}

// Decimal digits of |value| with the position of the decimal point: value = 0.d1d2d3... * 10^point.
struct Digits {
    std::string digits; // no leading zeros unless the value is 0
    int point = 0;
    bool negative = false;
};

// Lets snprintf do the first rounding and reads its exponent form back: 123.456 at 7 digits prints
// as 1.234560e+02, which becomes digits "123456" and point 3. A carry such as 9.99999999 to 10 is
// already reflected in the exponent.
Digits SignificantDigits(double value, int significant) {
    Digits d;
    d.negative = std::signbit(value);
    value = std::fabs(value);
    // Zero gets point 1, so its single digit counts as an integer digit.
    if (value == 0.0) {
        d.digits.assign(1, '0');
        d.point = 1;
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
    // buf like "1.234560e+02"
    std::string s(buf);
    auto e = s.find('e');
    int exp = std::atoi(s.c_str() + e + 1);
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    d.point = exp + 1;
    // trim trailing zeros
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Rounds the digit string half away from zero to `decimals` places; returns integer and fraction text.
void RoundTo(const Digits& in, int decimals, std::string& intText, std::string& fracText) {
    // Build a digit array with `point` integer digits.
    std::string all;
    int intDigits = in.point;
    // Below 0.1 the zeros after the point are made explicit: 0.05 has digits "5" and point -1,
    // giving "05" with no integer digits.
    if (intDigits <= 0) {
        all = std::string(size_t(-intDigits), '0') + in.digits;
        intDigits = 0;
    } else {
        all = in.digits;
        if (int(all.size()) < intDigits) all += std::string(size_t(intDigits - int(all.size())), '0');
    }
    int keep = intDigits + decimals;
    if (int(all.size()) < keep) all += std::string(size_t(keep - int(all.size())), '0');
    // Only the first dropped digit decides. 1.005f is stored slightly below 1.005, but the cut to
    // 7 digits made it "1005", so two decimals give 1.01.
    bool roundUp = int(all.size()) > keep && all[size_t(keep)] >= '5';
    all.resize(size_t(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0) {
            if (all[size_t(i)] == '9') {
                all[size_t(i)] = '0';
                --i;
            } else {
                ++all[size_t(i)];
                break;
            }
        }
        // The carry ran off the front and adds an integer digit: 9.96 to one decimal goes from
        // "99" to "00" to "100", read as 10.0. With nothing kept, as for 0.7 to no decimals, this
        // also supplies the lone "1".
        if (i < 0) {
            all.insert(all.begin(), '1');
            ++intDigits;
        }
    }
    intText = all.substr(0, size_t(intDigits));
    fracText = all.substr(size_t(intDigits));
    // Leading zeros go, so a zero integer part becomes empty and the pattern alone decides the
    // padding.
    size_t nz = intText.find_first_not_of('0');
    intText = nz == std::string::npos ? "" : intText.substr(nz);
}

// A comma follows a digit when a multiple of three digits remains, so "1234567" becomes
// "1,234,567".
std::string Group(const std::string& digits) {
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[size_t(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Compose(const Digits& d, const Pattern& p) {
    std::string intText, fracText;
    RoundTo(d, p.decimals, intText, fracText);
    // Padding comes before grouping, so padded zeros are grouped too.
    if (int(intText.size()) < p.minIntegerDigits)
        intText = std::string(size_t(p.minIntegerDigits - int(intText.size())), '0') + intText;
    if (p.grouped) intText = Group(intText);
    // The sign is decided on the rounded text, so -0.004 with "0.00" prints "0.00". The comma is
    // skipped because grouping has already run.
    bool allZero = intText.find_first_not_of("0,") == std::string::npos &&
                   fracText.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negative && !allZero) ? "-" : "";
    out += intText;
    if (p.decimals > 0) out += "." + fracText;
    return out;
}

} // namespace

std::string FormatFloat(float value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Compose(SignificantDigits(double(value), 7), ParsePattern(pattern));
}

std::string FormatDouble(double value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Compose(SignificantDigits(value, 15), ParsePattern(pattern));
}

std::string FormatInt(long long value, std::string_view pattern) {
    Digits d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic keeps the most negative value valid, which has no positive
    // long long counterpart.
    unsigned long long mag = d.negative ? 0ull - (unsigned long long)value : (unsigned long long)value;
    d.digits = std::to_string(mag);
    d.point = int(d.digits.size());
    return Compose(d, ParsePattern(pattern));
}

std::string FloatToText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so r.ptr marks the end of the text.
    std::string s(buf, r.ptr);
    if (s == "-0") s = "-0";
    return s;
}

namespace {
bool IsWs(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
std::string_view Trim(std::string_view t) {
    while (!t.empty() && IsWs(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsWs(t.back()))
        t.remove_suffix(1);
    return t;
}
} // namespace

bool ParseInt(std::string_view text, int& out) {
    std::string_view t = Trim(text);
    bool neg = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        neg = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return false;
    long long v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // The limit is one above the int maximum so that 2147483648 can still become the int
        // minimum once negated. Checking at each digit also keeps v from overflowing on long
        // input.
        if (v > (long long)std::numeric_limits<int>::max() + 1) return false;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    out = int(v);
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    std::string_view t = Trim(text);
    // from_chars does not accept a leading plus sign.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    float v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // Stopping early counts as failure, so "1.5x" is rejected, as is a value out of float range.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    out = v;
    return true;
}

} // namespace engine
