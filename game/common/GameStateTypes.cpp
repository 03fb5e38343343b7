#include "game/common/GameStateTypes.h"

#include "game/screens/startup/ConscentPopup.h"
#include "game/screens/startup/LoadingScreen.h"
#include "game/common/PlayerPref.h"
#include "game/screens/startup/Splash.h"

namespace game {

void RegisterGameStateTypes() {
    engine::RegisterEnum<DataType>({{"None", 0}, {"int_", 1}, {"float_", 2}, {"string_", 3}});
    engine::RegisterType<PlayerPref>("PlayerPref");
    engine::RegisterType<Splash>("Splash");
    engine::RegisterType<LoadingScreen>("LoadingScreen");
    engine::RegisterType<ConscentPopup>("ConscentPopup");
}

} // namespace game
