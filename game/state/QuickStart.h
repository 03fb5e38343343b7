#pragma once
// Buttons of the stand-in main menu and level list (until the real menu screens exist): they store
// the mode the driving scene reads and open the track through the loading screen.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace game {

class QuickStart : public engine::Component {
public:
    void OpenFreeRide();
    void OpenStuntMode();
    void OpenLevel(int level); // career level number, 1 = "Level 1"
    void OpenLevelSelection();
    void BackToMenu();
    static void Register(engine::TypeBuilder<QuickStart>& t);

    static constexpr int kFreeRideIndex = 3;
    static constexpr int kFirstLevelIndex = 4;

private:
    void LoadThroughLoadingScreen(int buildIndex);
};

} // namespace game
