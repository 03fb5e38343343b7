/*
 * Raises a shared render setting when the component wakes and clears it on destruction.
 */
#include "engine/render/MenuAntiAliasing.h"

#include "engine/render/RenderSettings.h"

namespace engine {

void MenuAntiAliasing::Awake() {
    RenderSettings::antiAliasAtEveryQuality = true;
}

void MenuAntiAliasing::OnDestroy() {
    RenderSettings::antiAliasAtEveryQuality = false;
}

} // namespace engine
