#pragma once
// What a collider's face is made of, for whatever rolls or slides on it (tyres read their grip and
// rolling resistance from it). A collider carries one surface; a collider that is made of several
// (a terrain) answers per point.
namespace engine {

enum class Surface { Asphalt, Concrete, Grass, Dirt, Sand, Snow, Ice, Wood, Metal };

// Makes the names above ("Asphalt", "Grass"...) readable in scene files.
void RegisterSurfaceNames();

} // namespace engine
