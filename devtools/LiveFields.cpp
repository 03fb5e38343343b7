/*
 * Maps a type and field name to a pair of functions that read and write a Rigidbody value through
 * its getter and setter, with JSON on the outside. Reading and writing look the pair up in one
 * shared table, and a name that isn't listed gives false with nothing touched, so the caller can
 * fall back to ordinary field access.
 */
#include "devtools/LiveFields.h"

#include "engine/data/LoadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

#include <functional>

namespace app {

namespace {

using engine::Rigidbody;

struct LiveField {
    // Both names are string literals, so the raw pointers stay valid as long as the table does.
    const char* type;
    const char* field;
    std::function<nlohmann::json(engine::Component&)> read;
    std::function<void(engine::Component&, const nlohmann::json&, engine::LoadContext&)> write;
};

// A Rigidbody field read through its getter and written through its setter (which tells the
// physics world), in the field's own JSON form.
template <class V, class Setter>
LiveField BodyField(const char* field, V (Rigidbody::*get)() const, Setter set) {
    return {"Rigidbody", field,
            [get](engine::Component& c) {
                nlohmann::json j;
                engine::SaveContext s;
                // The unchecked cast relies on the caller: the type name passed to the lookup must
                // be that of the component passed with it.
                engine::Codec<V>::Write((static_cast<Rigidbody&>(c).*get)(), j, s);
                return j;
            },
            [set](engine::Component& c, const nlohmann::json& j, engine::LoadContext& ctx) {
                // Decoding starts from a default V, not from the body's present value, so whatever
                // the codec leaves unset reaches the setter as the default.
                V v{};
                engine::Codec<V>::Read(v, j, ctx);
                (static_cast<Rigidbody&>(c).*set)(v);
            }};
}

const std::vector<LiveField>& Table() {
    // Built once, on the first lookup, and never changed after, so the pointers handed out by Find
    // stay valid.
    static const std::vector<LiveField> table = {
        BodyField("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity),
        BodyField("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity),
        BodyField("mass", &Rigidbody::mass, &Rigidbody::SetMass),
        BodyField("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic),
        BodyField("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity),
        BodyField("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass),
    };
    return table;
}

const LiveField* Find(const std::string& type, const std::string& field) {
    for (auto& f : Table())
        if (type == f.type && field == f.field) return &f;
    return nullptr;
}

} // namespace

bool ReadLiveField(engine::Component& c, const std::string& type, const std::string& field,
                   nlohmann::json& out) {
    const LiveField* f = Find(type, field);
    if (!f) return false;
    out = f->read(c);
    return true;
}

bool WriteLiveField(engine::Component& c, const std::string& type, const std::string& field,
                    const nlohmann::json& value, engine::LoadContext& ctx) {
    const LiveField* f = Find(type, field);
    if (!f) return false;
    f->write(c, value, ctx);
    return true;
}

} // namespace app
