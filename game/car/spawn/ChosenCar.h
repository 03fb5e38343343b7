#pragma once
// The car the player drives: the stored choice ("CarSelected") when the player owns that car
// ("Car" + index = 1; car 0 is always owned). A choice of a car not owned, or beyond the list (an
// older store, a hand edit), falls back to the owned car nearest to it (the lower one on a tie),
// which is stored in its place with one log line. Read by the garage and by the vehicle spawner.
namespace game {

bool CarOwned(int index);

// The owned car nearest to `wanted` among the first `carCount` cars (0 when there are none).
int NearestOwnedCar(int wanted, int carCount);

// The stored choice, mended as above when it names a car the player cannot drive.
int ChosenCar(int carCount);

} // namespace game
