// Finding objects across the live scenes (the active scene first, then the objects kept across
// loads). Only active objects that are not being destroyed are found: by name (depth-first), by a
// path "Root/Child/..." from a scene's root, or by tag.
#include "engine/core/Engine.h"

namespace engine {

namespace {

bool Findable(const Object& o) {
    return o.activeInHierarchy() && !o.destroyed();
}

// The first findable object depth-first below o (o too) that `match` accepts.
template <class Match> Object* FirstFound(Object& o, const Match& match) {
    if (!Findable(o)) return nullptr;
    if (match(o)) return &o;
    for (auto& c : o.children())
        if (Object* f = FirstFound(*c, match)) return f;
    return nullptr;
}

void CollectTag(Object& o, std::string_view tag, std::vector<Object*>& out) {
    if (!Findable(o)) return;
    if (o.tag == tag) out.push_back(&o);
    for (auto& c : o.children())
        CollectTag(*c, tag, out);
}

} // namespace

Object* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (!path.empty() && path[0] == '/') path.remove_prefix(1);
        for (Scene* s : {active_.get(), persistent_.get()})
            if (Object* o = s->FindPath(path))
                if (Findable(*o)) return o;
        return nullptr;
    }
    Object* found = nullptr;
    ForEachRoot([&](Object& r) {
        if (!found) found = FirstFound(r, [&](const Object& o) { return o.name == nameOrPath; });
    });
    return found;
}

Object* Engine::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    ForEachRoot([&](Object& r) {
        if (!found) found = FirstFound(r, [&](const Object& o) { return o.tag == tag; });
    });
    return found;
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    ForEachRoot([&](Object& r) { CollectTag(r, tag, out); });
    return out;
}

Object* Find(std::string_view nameOrPath) {
    return Engine::Current().Find(nameOrPath);
}

Object* FindWithTag(std::string_view tag) {
    return Engine::Current().FindWithTag(tag);
}

} // namespace engine
