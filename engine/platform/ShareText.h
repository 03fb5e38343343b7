#pragma once
// Handing a text (a message with a link) to the platform for the player to pass on: a phone shows
// its share sheet, a desktop puts the text on the clipboard (and the game says so on screen).
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ShareResult {
    Failed,     // nothing was handed over
    SheetShown, // the platform's share sheet took the text
    CopiedToClipboard,
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareResult Share(const std::string& text) = 0;
};

// Used when no device sheet is installed (headless runs, tests): remembers and logs the texts and
// answers as a desktop would.
class RecordingShareSheet : public ShareSheet {
public:
    ShareResult Share(const std::string& text) override;
    std::vector<std::string> shared;
    ShareResult answer = ShareResult::CopiedToClipboard;
};

// Hands the text to the installed sheet; an empty text is refused (Failed).
ShareResult ShareText(const std::string& text);
// Installs the sheet (SdlShareSheet in a window); null puts back a RecordingShareSheet.
void SetShareSheet(std::unique_ptr<ShareSheet> sheet);
ShareSheet& CurrentShareSheet();

} // namespace engine
