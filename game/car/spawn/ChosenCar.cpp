/*
 * Settles which car is driven: a usable stored index is returned as it is, any other is replaced
 * by NearestOwnedCar's pick and written back.
 */
#include "game/car/spawn/ChosenCar.h"

#include "engine/core/Log.h"
#include "game/common/StoredKeys.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace game {

bool CarOwned(int index) {
    return index == 0 || (index > 0 && ReadPref(keys::OwnedCar, index) == 1);
}

int NearestOwnedCar(int wanted, int carCount) {
    int best = 0;
    // Only a strictly nearer car replaces the best, so with 2 and 4 owned, wanted 3 gives 2. The
    // 64-bit difference cannot overflow on extreme stored values.
    for (int i = 1; i < carCount; ++i)
        if (CarOwned(i) && std::abs(int64_t(i) - wanted) < std::abs(int64_t(best) - wanted)) best = i;
    return best;
}

int ChosenCar(int carCount) {
    int stored = ReadPref(keys::CarSelected);
    // With no cars there is nothing to check against, so the store is left untouched.
    if (carCount <= 0) return stored;
    if (stored >= 0 && stored < carCount && CarOwned(stored)) return stored;
    int car = NearestOwnedCar(stored, carCount);
    engine::Log::Warningf("CarSelected {} is not an owned car: car {} is chosen instead", stored, car);
    WritePref(keys::CarSelected, car);
    return car;
}

} // namespace game
