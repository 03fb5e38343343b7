/*
 * Reads the stored value as whichever type the caller asks for. Each conversion tests the active
 * alternative before its std::get, so the get cannot throw, and ends in zero, false or empty text
 * when nothing is stored. Text that fails to parse as a number also gives zero.
 */
#include "engine/core/Value.h"

#include "engine/core/TextFormat.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// A float as the nearest int it truncates to, held at the int's limits (NaN reads 0).
int SaturatedInt(float f) {
    if (std::isnan(f)) return 0;
    // 2147483648 is a power of two and exact as a float, while the int maximum 2147483647 is not.
    // The cast below is undefined outside the int range, so 3e9 has to stop here.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return int(f);
}
} // namespace

int Value::AsInt() const {
    if (IsInt()) return std::get<int>(v_);
    if (IsFloat()) return SaturatedInt(std::get<float>(v_));
    if (IsBool()) return std::get<bool>(v_) ? 1 : 0;
    if (IsText()) {
        int out = 0;
        return ParseInt(std::get<std::string>(v_), out) ? out : 0;
    }
    return 0;
}

float Value::AsFloat() const {
    if (IsFloat()) return std::get<float>(v_);
    if (IsInt()) return float(std::get<int>(v_));
    if (IsBool()) return std::get<bool>(v_) ? 1.0f : 0.0f;
    if (IsText()) {
        float out = 0;
        return ParseFloat(std::get<std::string>(v_), out) ? out : 0.0f;
    }
    return 0.0f;
}

bool Value::AsBool() const {
    if (IsBool()) return std::get<bool>(v_);
    if (IsInt()) return std::get<int>(v_) != 0;
    // NaN differs from zero, so it reads true here although AsInt gives 0.
    if (IsFloat()) return std::get<float>(v_) != 0.0f;
    if (IsText()) return std::get<std::string>(v_) == "true";
    return false;
}

std::string Value::AsText() const {
    if (IsText()) return std::get<std::string>(v_);
    if (IsInt()) return std::to_string(std::get<int>(v_));
    if (IsFloat()) return FloatToText(std::get<float>(v_));
    if (IsBool()) return std::get<bool>(v_) ? "True" : "False";
    return "";
}

std::string Value::Describe() const {
    if (IsNone()) return "none";
    if (IsText()) return "\"" + std::get<std::string>(v_) + "\"";
    if (IsBool()) return std::get<bool>(v_) ? "true" : "false";
    return AsText();
}

} // namespace engine
