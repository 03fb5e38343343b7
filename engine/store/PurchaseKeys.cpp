/*
 * Judges a progress key by its spelling alone.
 */
#include "engine/store/PurchaseKeys.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool IsPurchaseKey(std::string_view key) {
    if (key == "Coins" || key == "Gems") return true;
    constexpr std::string_view car = "Car";
    // At least one digit must follow: "Car12" passes, "Car" and "CarX" do not.
    if (key.size() <= car.size() || key.substr(0, car.size()) != car) return false;
    std::string_view number = key.substr(car.size());
    return std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace engine
