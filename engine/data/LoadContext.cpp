/*
 * Turns the reader's current position into error text and finds objects by path among the roots
 * loaded so far. Readers keep objectPath and fieldPath up to date; Fail throws with them, and
 * Defer stores a copy beside the fix-up so RunDeferred can restore it.
 */
#include "engine/data/LoadContext.h"

#include "engine/core/Object.h"

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& field,
                    const std::string& what) {
    std::string s = file;
    if (!path.empty()) s += ": object \"" + path + "\"";
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s + ": " + what;
}
} // namespace

// The base is initialised before the members, so Compose reads the strings before they are moved
// from.
LoadError::LoadError(std::string file, std::string objectPath, std::string field, std::string what)
    : SceneLoadError(Compose(file, objectPath, field, what)), file_(std::move(file)),
      objectPath_(std::move(objectPath)), field_(std::move(field)), what_(std::move(what)) {}

std::string LoadContext::FieldName() const {
    std::string s;
    for (auto& part : fieldPath) {
        // Index parts attach without a dot: "Splash", "points", "[0]" give Splash.points[0].
        if (!s.empty() && !part.empty() && part[0] != '[') s += ".";
        s += part;
    }
    return s;
}

void LoadContext::Fail(const std::string& what) const {
    throw LoadError(file_, objectPath, FieldName(), what);
}

Object* LoadContext::ResolvePath(std::string_view path) const {
    if (!roots_) return nullptr;
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* r : *roots_) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r;
        // Several roots may share a name, so one without the child does not end the search.
        if (Object* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void LoadContext::Defer(std::function<void()> fixup) {
    deferred_.push_back({std::move(fixup), objectPath, fieldPath});
}

void LoadContext::RunDeferred() {
    // Moved out first, so a fix-up that calls Defer cannot invalidate the loop.
    auto list = std::move(deferred_);
    deferred_.clear();
    for (auto& f : list) {
        objectPath = f.objectPath;
        fieldPath = f.fieldPath;
        f.run();
    }
    objectPath.clear();
    fieldPath.clear();
}

std::string SaveContext::PathOf(const Object* o) const {
    return o ? o->Path() : std::string();
}

} // namespace engine
