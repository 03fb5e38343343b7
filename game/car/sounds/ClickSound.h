#pragma once
// The click of the driving controls: the audio resource "click4" played once at full volume at the
// position of the main camera (the object tagged "MainCamera"). Without a main camera it throws
// engine::MissingReference, ending the calling handler.
namespace game {
void PlayClickAtCamera();
}
