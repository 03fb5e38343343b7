#pragma once
// The main menu's share button: hands a message with the game's store link (build setting
// "shareLink") to the platform and stores "Share" = 1, which the first achievement measures. Where
// the link went to the clipboard (a desktop), `copiedNote` is shown for `noteSeconds`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace game {

class ShareGame : public engine::Component {
public:
    engine::Ref<engine::Object> copiedNote;
    float noteSeconds = 2;

    void Share();
    // The text handed over: a line about the game and the store link; "" when no link is set.
    static std::string Message();

    static void Register(engine::TypeBuilder<ShareGame>& t) {
        t.field("copiedNote", &ShareGame::copiedNote)
            .field("noteSeconds", &ShareGame::noteSeconds)
            .op("Share", &ShareGame::Share);
    }
};

} // namespace game
