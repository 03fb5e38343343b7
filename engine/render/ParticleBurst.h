#pragma once
// A one-off effect (a ring's burst, an explosion): when it starts, every emitter on its object and
// below emits `count` particles at once; once they have all died out the object removes itself.
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

class ParticleBurst : public Component {
public:
    int count = 60;

    void Start() override;
    void Update() override;

    static void Register(TypeBuilder<ParticleBurst>& t) { t.field("count", &ParticleBurst::count); }

private:
    bool started_ = false;
};

} // namespace engine
