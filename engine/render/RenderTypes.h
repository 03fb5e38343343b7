#pragma once
namespace engine {
// Registers the render components (MeshRenderer, Camera, Light, RadialBlur), their enumerations and
// the resource loaders for pictures (".png", ".jpg"), cube maps (".cubemap.png", a strip of six
// faces), materials (".mat") and glTF models (".glb", ".gltf", named with the extension). Safe to call more than once.
void RegisterRenderTypes();
} // namespace engine
