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

// Plain-colour triangles marked in their texture coordinates (kPlainUv), which the UI shader reads
// as white whatever picture is bound, so they can share a draw with pictures. False, and nothing
// marked, when a vertex is also used by a command with a picture.
constexpr float kPlainUv = -4;
bool MarkPlainVertices(const std::vector<uint32_t>& indices, const std::vector<UiCommand>& commands,
                       std::vector<UiVertex>& vertices);

// Joins neighbouring commands that draw with the same picture and clip into one (their index ranges
// follow each other after culling) and leaves out empty ones: fewer draw calls, the same pixels.
// With `plainJoinsAny` (plain vertices marked) a plain-colour command joins a neighbour of any picture.
void JoinUiRuns(std::vector<UiCommand>& commands, bool plainJoinsAny);

} // namespace engine
