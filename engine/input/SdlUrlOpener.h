#pragma once
// Opens checked outside links with the desktop's or phone's browser through SDL (no shell involved).
#include "engine/platform/OpenUrl.h"

namespace engine {

class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

} // namespace engine
