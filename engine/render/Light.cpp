/*
 * Keeps one class-wide list of enabled lights, filled by OnEnable, emptied by OnDisable, and
 * searched in list order by Sun.
 */
#include "engine/render/Light.h"

namespace engine {

Light::~Light() {
    // Without this, Sun could return a dangling pointer to a light destroyed while listed.
    list().Remove(this);
}

EnabledList<Light>& Light::list() {
    static EnabledList<Light> l;
    return l;
}

void Light::OnEnable() {
    list().Add(this);
}
void Light::OnDisable() {
    list().Remove(this);
}

Light* Light::Sun() {
    for (auto* l : list().items())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void Light::Register(TypeBuilder<Light>& t) {
    t.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

} // namespace engine
