#pragma once
// A menu button that sends the player to the store page of the first app the game advertises.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace services {

class NewGame : public engine::Component {
public:
    void NewGameButton();
    // The attribution client's callback with the store link to open.
    void onOpenStoreLinkGenerated(std::string link);

    static void Register(engine::TypeBuilder<NewGame>& t);
};

void RegisterCrossPromoTypes();

} // namespace services
