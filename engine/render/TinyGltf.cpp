// The one compiled copy of tinygltf's implementation (Debian ships it as a header).
#define TINYGLTF_IMPLEMENTATION
#include "engine/render/TinyGltf.h"
