#pragma once
// The one argument a named message or a button binding carries: none, integer, float, boolean or text.
#include <string>
#include <variant>

namespace engine {

class Value {
public:
    using Storage = std::variant<std::monostate, int, float, bool, std::string>;
    Value() = default;
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(float(v)) {}
    Value(bool v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}

    bool IsNone() const { return v_.index() == 0; }
    bool IsInt() const { return v_.index() == 1; }
    bool IsFloat() const { return v_.index() == 2; }
    bool IsBool() const { return v_.index() == 3; }
    bool IsText() const { return v_.index() == 4; }

    // Conversions a receiver with a parameter applies; none gives the type's zero value.
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsText() const;
    std::string Describe() const; // for diagnostics: "3", "0.5", "true", "\"abc\"", "none"

    const Storage& storage() const { return v_; }
    bool operator==(const Value&) const = default;

private:
    Storage v_;
};

} // namespace engine
