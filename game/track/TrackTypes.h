#pragma once
// Registers the track's component types for scene files: road, driving line, hazards and props.
namespace game {
void RegisterTrackTypes();
}
