#pragma once
// Registers the obstacle and prop components for scene files.
namespace game {
void RegisterObstacleTypes();
}
