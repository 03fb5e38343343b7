#pragma once
// Registers the components that show runs: the ghost car, the replay screen, the ghost setting.
namespace game {
void RegisterReplayViewTypes();
}
