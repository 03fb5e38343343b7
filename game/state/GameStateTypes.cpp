/*
 * Registers the start-up components and the DataType enum by name.
 */
#include "game/state/GameStateTypes.h"

#include "game/state/ConscentPopup.h"
#include "game/state/LoadingScreen.h"
#include "game/state/PlayerPref.h"
#include "game/state/Splash.h"

namespace game {

void RegisterGameStateTypes() {
    // The numbers are written out by hand, so they must be kept in step with DataType.
    engine::RegisterEnum<DataType>({{"None", 0}, {"int_", 1}, {"float_", 2}, {"string_", 3}});
    engine::RegisterType<PlayerPref>("PlayerPref");
    engine::RegisterType<Splash>("Splash");
    engine::RegisterType<LoadingScreen>("LoadingScreen");
    engine::RegisterType<ConscentPopup>("ConscentPopup");
}

} // namespace game
