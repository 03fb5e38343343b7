#pragma once
// Sharing on a desktop through SDL: the text goes to the system clipboard. (A phone build installs
// its platform's share sheet in its place.)
#include "engine/platform/ShareText.h"

namespace engine {

class SdlShareSheet : public ShareSheet {
public:
    ShareResult Share(const std::string& text) override;
};

} // namespace engine
