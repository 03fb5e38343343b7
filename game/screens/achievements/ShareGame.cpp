/*
 * Passes the share message to the platform and records the share unless the platform reports a
 * failure.
 */
#include "game/screens/achievements/ShareGame.h"

#include "engine/platform/ShareText.h"
#include "game/common/Constant.h"
#include "game/common/StoredKeys.h"
#include "game/screens/achievements/AchievementManager.h"

namespace game {

std::string ShareGame::Message() {
    std::string link = Constant::Setting("shareLink");
    return link.empty() ? std::string() : "Drive through rings and pull stunts in Stunt Rings: " + link;
}

void ShareGame::Share() {
    AchievementManager::PlayClick();
    engine::ShareResult result = engine::ShareText(Message());
    if (result == engine::ShareResult::Failed) return;
    WritePref(keys::Share, 1.0f);
    if (result != engine::ShareResult::CopiedToClipboard || !copiedNote) return;
    copiedNote->SetActive(true);
    // Dropping the hide still pending restarts the time: a second share 1.5 seconds into a 2
    // second note keeps it up for 2 more, not 0.5.
    CancelInvoke("HideCopiedNote");
    Invoke([this] { copiedNote->SetActive(false); }, noteSeconds, "HideCopiedNote");
}

} // namespace game
