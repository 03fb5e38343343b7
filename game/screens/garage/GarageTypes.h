#pragma once

namespace game {
// Registers the garage's component types (car selection, the showroom's turning stand).
void RegisterGarageTypes();
} // namespace game
