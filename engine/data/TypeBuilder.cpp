/*
 * Holds the part of the JSON field layer that needs no templates: error texts, the tables of enum
 * names and record fields, and the codecs for rotations, colours, values, references and call
 * lists. Readers test the JSON kind first and leave through ctx.Fail on a mismatch, pushing onto
 * ctx.fieldPath around nested values so that the message can name the spot. A reference by path is
 * only queued while reading; its callback later looks up the object and writes through a pointer
 * into the field, so the instance must stay at its address until the queue has run.
 */
#include "engine/data/TypeBuilder.h"

#include <map>

namespace engine {

// The article is part of the text because FailType pastes it after "got". An integer of either
// sign gives "an integer", while 3.0 gives "a number".
std::string JsonKind(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a text";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    default:
        return "an unknown value";
    }
}

void FailType(LoadContext& ctx, const char* expected, const json& got) {
    ctx.Fail(std::string("expected ") + expected + ", got " + JsonKind(got));
}

// `range` arrives ready worded, for example "-128 to 127" for a signed 8-bit field.
void FailRange(LoadContext& ctx, const json& got, const std::string& range) {
    ctx.Fail("number out of range: " + got.dump() + " (this field holds " + range + ")");
}

namespace {
// The function-local static is built on first call, so registrations made during static
// initialization find a live map.
std::map<std::type_index, std::vector<std::pair<std::string, int>>>& EnumTable() {
    static std::map<std::type_index, std::vector<std::pair<std::string, int>>> t;
    return t;
}
// Map entries do not move when others are added, so a field list stays valid while nested records
// register theirs.
std::map<std::type_index, std::vector<std::unique_ptr<FieldBase>>>& RecordTable() {
    static std::map<std::type_index, std::vector<std::unique_ptr<FieldBase>>> t;
    return t;
}
} // namespace

// Replaces the whole list: a second call for the same type drops the earlier names.
void RegisterEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    EnumTable()[type] = std::move(names);
}

// Uses find rather than operator[], so asking about an unregistered enum gives null and leaves no
// empty entry behind.
const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type) {
    auto it = EnumTable().find(type);
    return it == EnumTable().end() ? nullptr : &it->second;
}

// Creates an empty list on first request; RecordFields takes emptiness to mean "not registered
// yet" and fills it in place.
std::vector<std::unique_ptr<FieldBase>>& RecordFieldTable(std::type_index type) {
    return RecordTable()[type];
}

// `out` needs room for maxCount floats. Slots beyond the JSON array keep what the caller put
// there, which is how defaults work.
void ReadFloats(float* out, size_t minCount, size_t maxCount, const json& j, LoadContext& ctx,
                const char* expected) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) FailType(ctx, expected, j);
    for (size_t i = 0; i < j.size(); ++i) {
        // Tested before the index is pushed, so a wrong kind is reported against the whole array,
        // while a range error names the element.
        if (!j[i].is_number()) FailType(ctx, expected, j);
        ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
        Codec<float>::Read(out[i], j[i], ctx);
        ctx.fieldPath.pop_back();
    }
}

// The length decides the meaning: [0, 90, 0] is read as angles, four numbers as a quaternion,
// which is normalized so that rounded file values still give a unit rotation.
void Codec<Quat>::Read(Quat& v, const json& j, LoadContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    ReadFloats(f, 3, 4, j, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    v = j.size() == 3 ? Quat::Euler(f[0], f[1], f[2]) : Quat{f[0], f[1], f[2], f[3]}.Normalized();
}

// Saves three angles even if the file gave four numbers; Read accepts both forms.
void Codec<Quat>::Write(const Quat& v, json& j, SaveContext&) {
    Vec3 e = v.EulerAngles();
    j = json::array({e.x, e.y, e.z});
}

void Codec<Color>::Read(Color& v, const json& j, LoadContext& ctx) {
    // Three numbers leave f[3] at 1, so [1, 0, 0] is opaque red.
    float f[4] = {1, 1, 1, 1};
    ReadFloats(f, 3, 4, j, ctx, "a colour [r, g, b] or [r, g, b, a]");
    v = {f[0], f[1], f[2], f[3]};
}

// The JSON kind picks the Value kind: 5 becomes an int and 5.0 a float. With a 32-bit int,
// 2147483648 fails the in_range test and falls through to the float branch.
void Codec<Value>::Read(Value& v, const json& j, LoadContext& ctx) {
    if (j.is_null())
        v = Value{};
    else if (j.is_boolean())
        v = Value(j.get<bool>());
    else if (j.is_number_integer() &&
             (j.is_number_unsigned() ? std::in_range<int>(j.get<json::number_unsigned_t>())
                                     : std::in_range<int>(j.get<json::number_integer_t>())))
        v = Value(j.get<int>());
    else if (j.is_number()) {
        float f = 0;
        // Brings the range check along, so 1e39 is an error instead of infinity.
        Codec<float>::Read(f, j, ctx);
        v = Value(f);
    } else if (j.is_string())
        v = Value(j.get<std::string>());
    else
        FailType(ctx, "a number, boolean, text or null", j);
}

void Codec<Value>::Write(const Value& v, json& j, SaveContext&) {
    if (v.IsNone())
        j = nullptr;
    else if (v.IsBool())
        j = v.AsBool();
    else if (v.IsInt())
        j = v.AsInt();
    else if (v.IsFloat())
        j = v.AsFloat();
    else
        j = v.AsText();
}

// Compares the exact registered name, so a derived type is not found under its base's name. The
// first live match wins; null means none.
Component* FindComponentByType(Object& o, std::string_view typeName) {
    const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
    for (auto& c : o.components()) {
        if (c->destroyed() || !c->type()) continue;
        if (c->type()->name == typeName) return c.get();
    }
    (void)wanted;
    return nullptr;
}

// Null and an empty path return without calling `set`, so callers clear their field beforehand. A
// resource calls `set` at once, a path only later.
void ReadObjectReference(const json& j, LoadContext& ctx,
                         std::function<void(Object*, const std::string&)> set) {
    if (j.is_null()) return;
    std::string path, component;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key != "path" && key != "component" && key != "resource")
                ctx.Fail("unknown member \"" + key +
                         "\" in a reference (use \"path\", \"component\" or \"resource\")");
            if (!value.is_string()) ctx.Fail("reference member \"" + key + "\" must be a text");
        }
        if (j.contains("component")) component = j["component"].get<std::string>();
        // Checked while reading, so a misspelt type fails here and not in the queued callback.
        if (!component.empty() && !TypeRegistry::Instance().Find(component))
            ctx.Fail("unknown component type \"" + component + "\"");
        // A resource takes precedence: the function returns before it looks at "path".
        if (j.contains("resource")) {
            std::string name = j["resource"].get<std::string>();
            const Object* prefab = Resources::LoadPrefab(name);
            if (!prefab) ctx.Fail("resource \"" + name + "\" not found");
            set(const_cast<Object*>(prefab), component);
            return;
        }
        if (!j.contains("path")) ctx.Fail("a reference needs \"path\" or \"resource\"");
        path = j["path"].get<std::string>();
    } else {
        FailType(ctx, "a path text, {\"path\": ...} or {\"resource\": ...}", j);
    }
    if (path.empty()) return;
    LoadContext* c = &ctx;
    // The target may stand further down in the file, so the lookup waits. Strings and callback are
    // copied, but ctx is held by pointer and must outlive the queue.
    ctx.Defer([c, path, component, set] {
        Object* o = c->ResolvePath(path);
        if (!o) c->Fail("unresolved path \"" + path + "\"");
        set(o, component);
    });
}

void Codec<CallList>::Read(CallList& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) FailType(ctx, "an array of bindings", j);
    v.bindings.clear();
    // Sized once up front, because queued callbacks keep the address of each binding's target.
    v.bindings.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
        const json& b = j[i];
        if (!b.is_object()) FailType(ctx, "a binding {\"target\", \"component\", \"op\", \"arg\"}", b);
        for (auto& [key, value] : b.items())
            if (key != "target" && key != "component" && key != "op" && key != "arg")
                ctx.Fail("unknown member \"" + key + "\" in a binding");
        if (!b.contains("component") || !b["component"].is_string() || !b.contains("op") ||
            !b["op"].is_string())
            ctx.Fail("a binding needs \"component\" and \"op\" texts");
        Binding& out = v.bindings[i];
        out.component = b["component"].get<std::string>();
        out.operation = b["op"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Instance().Find(out.component);
        if (!info) ctx.Fail("unknown component type \"" + out.component + "\"");
        // Verified against the registered operations, so a misspelt name stops the load instead of
        // surfacing when the binding is called.
        if (!info->FindOperation(out.operation))
            ctx.Fail("component " + out.component + " has no operation \"" + out.operation + "\"");
        if (b.contains("arg")) Codec<Value>::Read(out.argument, b["arg"], ctx);
        if (!b.contains("target")) ctx.Fail("a binding needs a \"target\" path");
        Ref<Object>* target = &out.target;
        std::string component = out.component;
        LoadContext* c = &ctx;
        // The object must carry the binding's own component type; a component named inside the
        // target reference is ignored.
        ReadObjectReference(b["target"], ctx, [target, component, c](Object* o, const std::string&) {
            if (!FindComponentByType(*o, component))
                c->Fail("binding target \"" + o->Path() + "\" has no component " + component);
            *target = o;
        });
        ctx.fieldPath.pop_back();
    }
}

void Codec<CallList>::Write(const CallList& v, json& j, SaveContext& s) {
    j = json::array();
    for (auto& b : v.bindings) {
        json x = {{"target", s.PathOf(b.target.get())}, {"component", b.component}, {"op", b.operation}};
        if (!b.argument.IsNone()) Codec<Value>::Write(b.argument, x["arg"], s);
        j.push_back(std::move(x));
    }
}

void Codec<CallList>::Remap(CallList& v, const RemapTable& t) {
    // Targets with no entry in the table keep pointing where they did.
    for (auto& b : v.bindings)
        if (auto* m = t.Map(b.target.get())) b.target = m;
}

// Walks the keys of the JSON, so a field that is absent keeps its current value, such as wait = 2.
// `inst` must be of the type the fields were built for.
void ReadFields(const std::vector<std::unique_ptr<FieldBase>>& fields, void* inst, const json& j,
                LoadContext& ctx, const char* typeName) {
    for (auto& [key, value] : j.items()) {
        const FieldBase* field = nullptr;
        // There is no break, so the last field registered under a name wins.
        for (auto& f : fields)
            if (f->name() == key) field = f.get();
        // Pushed before the check so that the error path includes the unknown key.
        ctx.fieldPath.push_back(key);
        if (!field) ctx.Fail(std::string("unknown field of ") + typeName);
        field->Read(inst, value, ctx);
        ctx.fieldPath.pop_back();
    }
}

void WriteFields(const std::vector<std::unique_ptr<FieldBase>>& fields, const void* inst, json& j,
                 SaveContext& s) {
    j = json::object();
    for (auto& f : fields)
        f->Write(inst, j[f->name()], s);
}

} // namespace engine
