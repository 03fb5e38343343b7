#pragma once
// What a collider's face is made of, for whatever rolls or slides on it (tyres read their grip and
// rolling resistance from it). A collider carries one surface; a collider that is made of several
// (a terrain) answers per point.
#include <string_view>

namespace engine {

enum class Surface { Asphalt, Concrete, Grass, Dirt, Sand, Snow, Ice, Wood, Metal, Rock };

// Makes the names above ("Asphalt", "Grass"...) readable in scene files.
void RegisterSurfaceNames();
// The surface of a name, whatever its case ("grass", the name of a terrain layer); `otherwise` for
// a name that is none of them.
Surface SurfaceNamed(std::string_view name, Surface otherwise);

} // namespace engine
