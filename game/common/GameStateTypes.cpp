/*
 * Tells the engine the names of DataType's values, numbered as in the enum, and of PlayerPref.
 */
#include "game/common/GameStateTypes.h"

#include "game/common/PlayerPref.h"

namespace game {

void RegisterGameStateTypes() {
    engine::RegisterEnum<DataType>({{"None", 0}, {"int_", 1}, {"float_", 2}, {"string_", 3}});
    engine::RegisterType<PlayerPref>("PlayerPref");
}

} // namespace game
