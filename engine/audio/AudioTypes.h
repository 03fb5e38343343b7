#pragma once
namespace engine {
// Registers AudioSource and AudioListener and the ".wav" clip loader (clips are also looked up in
// assets/audio/). Safe to call more than once.
void RegisterAudioTypes();
} // namespace engine
