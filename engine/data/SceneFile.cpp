/*
 * Turns scene and prefab documents into object trees and writes trees back as JSON. BuildObject
 * does the central work: it creates an object or copies a prefab, applies the members and recurses
 * into the children, while the LoadContext carries the location that errors quote. Fix-ups
 * deferred along the way run after the last root is built. Build does all this in one go into a
 * given scene, whereas JsonPreparation spreads it over budgeted steps into a scene of its own.
 * InstallSceneTable gives the engine the list of scenes and the source that creates such
 * preparations.
 */
#include "engine/data/SceneFile.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"

#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// Any other key fails the load, so a misspelled member is not silently ignored. A member added to
// BuildObject must be added here too.
bool IsObjectKey(const std::string& k) {
    return k == "name" || k == "tag" || k == "active" || k == "layer" || k == "transform" ||
           k == "components" || k == "children" || k == "prefab";
}

// Members left out keep their present value, which for a prefab copy is the prefab's own. The
// field path is set before each Codec call so that its errors name the member, as in transform,
// position.
void ReadTransform(Object& o, const json& t, LoadContext& ctx) {
    ctx.fieldPath = {"transform"};
    if (!t.is_object()) FailType(ctx, "an object", t);
    for (auto& [key, value] : t.items()) {
        ctx.fieldPath = {"transform", key};
        if (key == "position") {
            Vec3 p;
            Codec<Vec3>::Read(p, value, ctx);
            o.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            Quat q;
            Codec<Quat>::Read(q, value, ctx);
            o.transform().SetLocalRotation(q);
        } else if (key == "scale") {
            Vec3 s;
            Codec<Vec3>::Read(s, value, ctx);
            o.transform().SetLocalScale(s);
        } else {
            ctx.Fail("unknown transform member (use position, rotation, scale)");
        }
    }
    ctx.fieldPath.clear();
}

// Errors are located by index, such as components[2], until the type name is known, and by type
// name from then on. The component is either created and added or, with "existing", looked up on
// the object; "enabled" and the fields are then applied the same way to both.
void ReadComponent(Object& o, const json& c, LoadContext& ctx, size_t index) {
    ctx.fieldPath = {"components[" + std::to_string(index) + "]"};
    if (!c.is_object()) FailType(ctx, "a component {\"type\", \"enabled\", \"fields\"}", c);
    for (auto& [key, value] : c.items())
        if (key != "type" && key != "enabled" && key != "fields" && key != "existing")
            ctx.Fail("unknown member \"" + key + "\" (use type, enabled, fields, existing)");
    if (!c.contains("type") || !c["type"].is_string()) ctx.Fail("a component needs a \"type\" text");
    std::string typeName = c["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    ctx.fieldPath = {typeName};
    if (!info) ctx.Fail("unknown component type \"" + typeName + "\"");
    // "existing": true sets fields of the component the object already has (from its prefab).
    bool existing = c.contains("existing") && c["existing"].is_boolean() && c["existing"].get<bool>();
    Component* raw = existing ? o.GetComponent(typeName) : nullptr;
    if (existing && !raw) ctx.Fail("no " + typeName + " on this object to set fields of (\"existing\")");
    // A type without a create function is still usable through "existing", because `raw` is then
    // already set.
    if (!info->create && !raw) ctx.Fail("component type \"" + typeName + "\" cannot be created from a file");
    if (!raw) raw = o.AddComponent(info->create());
    if (c.contains("enabled")) {
        if (!c["enabled"].is_boolean()) FailType(ctx, "a boolean for \"enabled\"", c["enabled"]);
        raw->SetEnabled(c["enabled"].get<bool>());
    }
    if (c.contains("fields")) {
        const json& fields = c["fields"];
        if (!fields.is_object()) FailType(ctx, "an object of fields", fields);
        // Field readers take an untyped instance pointer, so the component must first go through
        // its own type's cast.
        void* inst = info->cast(raw);
        for (auto& [key, value] : fields.items()) {
            ctx.fieldPath = {typeName, key};
            const FieldBase* field = info->FindField(key);
            if (!field) ctx.Fail("unknown field of " + typeName);
            field->Read(inst, value, ctx);
        }
    }
    ctx.fieldPath.clear();
}

// Declared ahead because BuildChildren and BuildObject call each other.
Object* BuildObject(const json& j, Scene& scene, Object* parent, LoadContext& ctx, size_t index);

void BuildChildren(const json& j, Scene& scene, Object& o, LoadContext& ctx) {
    if (!j.contains("children")) return;
    ctx.fieldPath = {"children"};
    if (!j["children"].is_array()) FailType(ctx, "an array", j["children"]);
    // The check above reports against the parent; from here each BuildObject call sets its own
    // location.
    ctx.fieldPath.clear();
    size_t i = 0;
    for (auto& child : j["children"])
        BuildObject(child, scene, &o, ctx, i++);
}

void ReadComponents(const json& j, Object& o, LoadContext& ctx) {
    if (!j.contains("components")) return;
    ctx.fieldPath = {"components"};
    if (!j["components"].is_array()) FailType(ctx, "an array", j["components"]);
    size_t i = 0;
    for (auto& c : j["components"])
        ReadComponent(o, c, ctx, i++);
}

// The order matters for error locations: the name is settled before the object's path is taken,
// and the children come last because they overwrite the context. Children listed beside "prefab"
// are built as further objects under the copy.
Object* BuildObject(const json& j, Scene& scene, Object* parent, LoadContext& ctx, size_t index) {
    std::string parentPath = parent ? parent->Path() : "";
    // The name has not been checked yet, so the place is given by index: entry 2 under Canvas is
    // "Canvas/[2]", and a root entry is "[2]".
    std::string where = (parentPath.empty() ? "" : parentPath + "/") + "[" + std::to_string(index) + "]";
    ctx.objectPath = where;
    ctx.fieldPath.clear();
    if (!j.is_object()) FailType(ctx, "an object description", j);
    for (auto& [key, value] : j.items()) {
        (void)value;
        if (!IsObjectKey(key)) {
            ctx.fieldPath = {key};
            ctx.Fail("unknown object member (use name, tag, active, layer, transform, components, children, "
                     "prefab)");
        }
    }
    Object* o = nullptr;
    if (j.contains("prefab")) {
        ctx.fieldPath = {"prefab"};
        if (!j["prefab"].is_string()) FailType(ctx, "a resource name", j["prefab"]);
        std::string name = j["prefab"].get<std::string>();
        // Null means the prefab file is missing. A malformed prefab throws its own LoadError,
        // which names the prefab's file rather than this one.
        const Object* prefab = Resources::LoadPrefab(name);
        if (!prefab) ctx.Fail("prefab \"" + name + "\" not found in resources");
        // The scene is passed explicitly because the copy belongs in the scene being built, which
        // need not be the active one.
        o = Engine::Current().InstantiateObject(*prefab, parent, nullptr, nullptr, &scene);
    } else {
        if (!j.contains("name") || !j["name"].is_string()) {
            ctx.fieldPath = {"name"};
            ctx.Fail("every object needs a \"name\" text");
        }
        o = scene.CreateObject(j["name"].get<std::string>(), parent);
    }
    // Matters for prefab copies, where the name is optional and replaces the copied one; a plain
    // object already has it.
    if (j.contains("name")) {
        ctx.fieldPath = {"name"};
        if (!j["name"].is_string()) FailType(ctx, "a text", j["name"]);
        o->name = j["name"].get<std::string>();
    }
    ctx.objectPath = o->Path();
    if (j.contains("tag")) {
        ctx.fieldPath = {"tag"};
        if (!j["tag"].is_string()) FailType(ctx, "a text", j["tag"]);
        o->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        ctx.fieldPath = {"layer"};
        Codec<int>::Read(o->layer, j["layer"], ctx);
    }
    if (j.contains("transform")) ReadTransform(*o, j["transform"], ctx);
    ReadComponents(j, *o, ctx);
    // Applied after the components, so their fields are filled in before the active state changes.
    if (j.contains("active")) {
        ctx.fieldPath = {"active"};
        if (!j["active"].is_boolean()) FailType(ctx, "a boolean", j["active"]);
        o->SetActive(j["active"].get<bool>());
    }
    BuildChildren(j, scene, *o, ctx);
    // Building the children left the context pointing at the last descendant; put it back on this
    // object.
    ctx.objectPath = o->Path();
    ctx.fieldPath.clear();
    return o;
}

// Counts the entry and its listed descendants. An entry with two children, one of which has a
// child, gives 4. A prefab counts as one, however large its tree is.
int CountIn(const json& j) {
    int n = 1;
    if (j.is_object() && j.contains("children") && j["children"].is_array())
        for (auto& c : j["children"])
            n += CountIn(c);
    return n;
}

// The result refers into `doc`, which must outlive it.
const json& ObjectList(const json& doc, LoadContext& ctx) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.fieldPath = {"objects"};
        ctx.Fail("a scene file is an object with an \"objects\" array");
    }
    return doc["objects"];
}

// Where a JSON error sits, in the loader's words: the object path by names ("Canvas/HUD", or "[2]"
// for an entry whose name was not read yet) and the field ("Splash.wait", "transform.position[0]").
LoadError LoadErrorAt(const std::string& file, const JsonError& e) {
    // For objects[2].components[0].fields.wait, with labels HUD and Splash read on the way, the
    // loop yields object "HUD", the components case sets the field to "Splash", and the last loop
    // appends ".wait".
    const auto& steps = e.where();
    std::string object, field;
    size_t i = 0;
    // objects[i] and children[j] name the object; the member after the last one is the field.
    while (i + 1 < steps.size() && (steps[i].key == "objects" || steps[i].key == "children") &&
           steps[i + 1].index >= 0) {
        // Parsing can stop before the entry itself is opened; there is then no label and the index
        // stands in.
        bool hasEntry = i + 2 < steps.size();
        const std::string& name = hasEntry ? steps[i + 2].label : std::string();
        object += (object.empty() ? "" : "/") +
                  (name.empty() ? "[" + std::to_string(steps[i + 1].index) + "]" : name);
        i += 2;
    }
    // Needs the "type" text to have come before the error. Otherwise the field stays as the raw
    // path, such as components[0].fields.wait.
    if (i + 2 < steps.size() && steps[i].key == "components" && steps[i + 1].index >= 0 &&
        !steps[i + 2].label.empty() && steps[i + 2].key == "fields") {
        field = steps[i + 2].label;
        i += 3;
    }
    for (; i < steps.size(); ++i) {
        if (steps[i].index >= 0)
            field += "[" + std::to_string(steps[i].index) + "]";
        else
            field += (field.empty() ? "" : ".") + steps[i].key;
    }
    std::string what = e.kind() == JsonError::Kind::Syntax ? "malformed JSON: " + e.problem() : e.problem();
    return LoadError(file, object, field, what);
}

// Loads one scene in steps: the first parses the document, later work builds whole roots, and the
// last runs the fix-ups. `ctx_` is initialised from `file_` and keeps the address of `roots_`, so
// `file_` must be declared before it and the object must stay in place while loading.
class JsonPreparation : public ScenePreparation {
public:
    JsonPreparation(std::string file, std::string name, int buildIndex)
        : file_(std::move(file)), scene_(std::make_unique<Scene>(std::move(name), buildIndex)),
          ctx_(file_, &roots_) {}

    // Parsing costs 1 and a root costs its object count. A root is never split, so the budget can
    // be overrun: with budget 10 and roots of 6, 6 and 1 objects, the first call goes 9, 3, -3 and
    // returns false, and the second builds the last root and returns true. Load errors are thrown
    // from here.
    bool Step(int budget) override {
        if (!parsed_) {
            doc_ = SceneFile::ReadDocument(file_);
            // Called for its check alone: the code below relies on "objects" being an array.
            ObjectList(doc_, ctx_);
            total_ = SceneFile::CountObjects(doc_);
            parsed_ = true;
            budget -= 1;
        }
        const json& list = doc_["objects"];
        while (next_ < list.size() && budget > 0) {
            int n = CountIn(list[next_]);
            roots_.push_back(BuildObject(list[next_], *scene_, nullptr, ctx_, next_));
            built_ += n;
            budget -= n;
            ++next_;
        }
        if (next_ < list.size()) return false;
        // References may point at roots built in a later step, so this waits for the last one. The
        // flag keeps another call after completion from running the fix-ups twice.
        if (!resolved_) {
            ctx_.RunDeferred();
            resolved_ = true;
        }
        return true;
    }
    float progress() const override {
        // A file without objects has a total of 0 and goes straight from 0 to 1 once parsed.
        return total_ > 0 ? float(built_) / float(total_) : (parsed_ ? 1.0f : 0.0f);
    }
    // Hands over ownership, so a second call returns null.
    std::unique_ptr<Scene> Take() override { return std::move(scene_); }

private:
    std::string file_;
    std::unique_ptr<Scene> scene_;
    std::vector<Object*> roots_;
    LoadContext ctx_;
    json doc_;
    bool parsed_ = false, resolved_ = false;
    size_t next_ = 0;
    int total_ = 0, built_ = 0;
};

} // namespace

json SceneFile::ReadDocument(const std::string& file) {
    FileRead read = ReadAsset(file);
    if (!read) throw LoadError(file, "", "", read.reason);
    try {
        return ParseJson(read.bytes);
    } catch (const JsonError& e) {
        throw LoadErrorAt(file, e);
    }
}

std::vector<Object*> SceneFile::Build(const json& doc, Scene& scene, const std::string& file) {
    std::vector<Object*> roots;
    LoadContext ctx(file, &roots);
    const json& list = ObjectList(doc, ctx);
    size_t i = 0;
    for (auto& j : list)
        roots.push_back(BuildObject(j, scene, nullptr, ctx, i++));
    ctx.RunDeferred();
    return roots;
}

std::unique_ptr<Scene> SceneFile::Load(const std::string& file, std::string name, int buildIndex) {
    JsonPreparation prep(file, std::move(name), buildIndex);
    // The budget is so large that one step normally finishes the scene.
    while (!prep.Step(1 << 30)) {
    }
    return prep.Take();
}

// A document of the wrong shape counts as 0 here, where ObjectList would throw.
int SceneFile::CountObjects(const json& doc) {
    int n = 0;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
        for (auto& j : doc["objects"])
            n += CountIn(j);
    return n;
}

// Leaves out what equals the default: the "Untagged" tag, active and enabled states that are true,
// and empty lists. No "prefab" member is written, so a prefab copy is saved as its full tree.
// Rotation is written as three Euler angles.
json SceneFile::SaveObject(const Object& o) {
    SaveContext s;
    json j;
    j["name"] = o.name;
    if (o.tag != "Untagged") j["tag"] = o.tag;
    if (!o.activeSelf()) j["active"] = false;
    const Transform& t = o.transform();
    Vec3 p = t.localPosition(), e = t.localEulerAngles(), sc = t.localScale();
    j["transform"] = {
        {"position", {p.x, p.y, p.z}}, {"rotation", {e.x, e.y, e.z}}, {"scale", {sc.x, sc.y, sc.z}}};
    json comps = json::array();
    for (auto& c : o.components()) {
        // Without a type and its cast the fields cannot be reached, so such a component is
        // skipped.
        if (!c->type() || !c->type()->cast) continue;
        json cj = {{"type", c->type()->name}};
        if (!c->enabled()) cj["enabled"] = false;
        json fields = json::object();
        // The cast function takes a non-const component; the result is held as const because it is
        // only read.
        const void* inst = c->type()->cast(const_cast<Component*>(c.get()));
        for (auto& f : c->type()->fields)
            f->Write(inst, fields[f->name()], s);
        if (!fields.empty()) cj["fields"] = fields;
        comps.push_back(cj);
    }
    if (!comps.empty()) j["components"] = comps;
    json children = json::array();
    for (auto& c : o.children())
        children.push_back(SaveObject(*c));
    if (!children.empty()) j["children"] = children;
    return j;
}

std::unique_ptr<ScenePreparation> JsonSceneSource::Prepare(const SceneEntry& entry, int buildIndex) {
    std::string file = entry.file;
    // With folder "assets/scenes", "menu.json" becomes "assets/scenes/menu.json", while an
    // absolute path is kept. The file is not opened until the first Step, so a missing one is
    // reported there.
    if (!file.empty() && file[0] != '/') file = folder_ + "/" + file;
    return std::make_unique<JsonPreparation>(file, entry.name, buildIndex);
}

std::string ScenePath(const std::string& assetsFolder, const SceneEntry& entry) {
    if (!entry.file.empty() && entry.file[0] == '/') return entry.file;
    return assetsFolder + "/scenes/" + entry.file;
}

// The whole table is checked before the engine is touched, so a bad entry throws and leaves the
// engine's present table and source in place.
void InstallSceneTable(Engine& engine, const std::string& assetsFolder) {
    std::string file = assetsFolder + "/scenes/scenes.json";
    json doc = SceneFile::ReadDocument(file);
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw LoadError(file, "", "scenes", "the scene table is an object with a \"scenes\" array");
    std::vector<SceneEntry> entries;
    size_t i = 0;
    for (auto& s : doc["scenes"]) {
        std::string where = "scenes[" + std::to_string(i++) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string())
            throw LoadError(file, "", where, "each scene needs \"name\" and \"file\" texts");
        entries.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    engine.sceneTable().Set(std::move(entries));
    engine.SetSceneSource(std::make_unique<JsonSceneSource>(assetsFolder + "/scenes"));
}

} // namespace engine
