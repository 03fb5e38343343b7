#pragma once
// Leaves out the triangles of a UI batch that cannot show: those whose three corners are fully
// transparent (hidden panels and faded-out pictures still in the layout). Blending them changes no
// pixel, but a software rasteriser pays for every pixel they cover.
#include "engine/render/RenderDevice.h"

#include <vector>

namespace engine {

// The batch's indices without those triangles, and its commands pointing into them (same order,
// same textures and clips; a command left with nothing keeps a count of 0).
void CullInvisibleUi(const UiBatch& batch, std::vector<uint32_t>& indices, std::vector<UiCommand>& commands);

// Joins neighbouring commands that draw with the same picture and clip into one (their index ranges
// follow each other after culling) and leaves out empty ones: fewer draw calls, the same pixels.
void JoinUiRuns(std::vector<UiCommand>& commands);

} // namespace engine
