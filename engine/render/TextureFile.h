#pragma once
// Picture files as textures. For a device that draws nothing (a headless run) only the file's header
// is read when it loads, and the pixels are decoded when something first reads them; a picture that
// turns out unreadable then logs its error and stays white.
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// The texture of a picture file, named after the file ("asphalt", so the game can tell what a surface
// is made of); null, with the error logged, when the file cannot be read.
std::shared_ptr<Texture2D> LoadTextureFile(const std::string& path);

} // namespace engine
