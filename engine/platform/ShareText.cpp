/*
 * Keeps one share sheet in a slot that starts with a recording sheet, so a text can be handed on
 * without a null check.
 */
#include "engine/platform/ShareText.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<ShareSheet>& ShareSlot() {
    static std::unique_ptr<ShareSheet> sheet = std::make_unique<RecordingShareSheet>();
    return sheet;
}
} // namespace

ShareResult RecordingShareSheet::Share(const std::string& text) {
    shared.push_back(text);
    Log::Info("Share: " + text);
    return answer;
}

ShareResult ShareText(const std::string& text) {
    if (text.empty()) {
        Log::Warning("Nothing to share: the text is empty");
        return ShareResult::Failed;
    }
    return ShareSlot()->Share(text);
}

void SetShareSheet(std::unique_ptr<ShareSheet> sheet) {
    // The assignment destroys the previous sheet, so a reference from CurrentShareSheet must not
    // be kept across it.
    ShareSlot() = sheet ? std::move(sheet) : std::make_unique<RecordingShareSheet>();
}

ShareSheet& CurrentShareSheet() {
    return *ShareSlot();
}

} // namespace engine
