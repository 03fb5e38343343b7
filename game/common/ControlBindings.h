#pragma once
// The player's key and pad bindings (engine::InputBindings) kept in the progress store under
// "ControlBindings". A stored value read back is held to the binding table's form: anything else
// (too long, an unknown action, key or button) gives the defaults and one log line.
namespace game {

// Applies the stored bindings, when they changed since the last call (so a bad value logs once).
void ApplyStoredBindings();
// Stores the bindings in use.
void StoreBindings();
// Restores and stores the default bindings.
void RestoreDefaultBindings();

} // namespace game
