/*
 * Fills the function table by name, stopping at the first name the lookup cannot find.
 */
#include "engine/render/GlFunctions.h"

namespace engine::gl {

// The macro's return leaves Load itself, so entries after a missing one keep their earlier values.
// `missing` may be null.
bool Functions::Load(void* (*lookup)(const char*), const char** missing) {
#define STUNT_GL_LOAD(type, name)                                                                            \
    name = reinterpret_cast<type>(lookup("gl" #name));                                                       \
    if (!name) {                                                                                             \
        if (missing) *missing = "gl" #name;                                                                  \
        return false;                                                                                        \
    }
    STUNT_GL_FUNCTIONS(STUNT_GL_LOAD)
#undef STUNT_GL_LOAD
    return true;
}

} // namespace engine::gl
