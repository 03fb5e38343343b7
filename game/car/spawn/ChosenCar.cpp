#include "game/car/spawn/ChosenCar.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace game {

using engine::PlayerPrefs;

bool CarOwned(int index) {
    return index == 0 || (index > 0 && PlayerPrefs::GetInt("Car" + std::to_string(index)) == 1);
}

int NearestOwnedCar(int wanted, int carCount) {
    int best = 0;
    for (int i = 1; i < carCount; ++i)
        if (CarOwned(i) && std::abs(int64_t(i) - wanted) < std::abs(int64_t(best) - wanted)) best = i;
    return best;
}

int ChosenCar(int carCount) {
    int stored = PlayerPrefs::GetInt("CarSelected", 0);
    if (carCount <= 0) return stored;
    if (stored >= 0 && stored < carCount && CarOwned(stored)) return stored;
    int car = NearestOwnedCar(stored, carCount);
    engine::Log::Warningf("CarSelected {} is not an owned car: car {} is chosen instead", stored, car);
    PlayerPrefs::SetInt("CarSelected", car);
    return car;
}

} // namespace game
