/*
 * Registers the three start-up components under their class names; a further one needs its header
 * and a line here.
 */
#include "game/screens/startup/StartupTypes.h"

#include "game/screens/startup/ConscentPopup.h"
#include "game/screens/startup/LoadingScreen.h"
#include "game/screens/startup/Splash.h"

namespace game {

void RegisterStartupTypes() {
    engine::RegisterType<Splash>("Splash");
    engine::RegisterType<LoadingScreen>("LoadingScreen");
    engine::RegisterType<ConscentPopup>("ConscentPopup");
}

} // namespace game
