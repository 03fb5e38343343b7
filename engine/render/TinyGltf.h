#pragma once
// Debian's tinygltf with the options the engine builds it with: pictures are decoded by the engine's
// one picture decoder (engine/render/Png.h, over Debian's libstb), not by tinygltf's stb_image
// calls, and pictures named by uri are read by the model loader, which keeps them in the model's folder.
// Every file that uses tinygltf includes this header; TinyGltf.cpp holds its one implementation.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
