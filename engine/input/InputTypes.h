#pragma once
namespace engine {
// Input has no components of its own; kept so every library offers the same entry point.
void RegisterInputTypes();
} // namespace engine
