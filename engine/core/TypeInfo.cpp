/*
 * Keeps one record per component type, findable by C++ type or by name, and the tables that map
 * originals to their copies. The type map owns the records and the name map only points into it.
 * TypeInfoFor adds a minimal record for a type that has none, so its callers always get one.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"

namespace engine {

const Operation* TypeInfo::FindOperation(std::string_view op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
}

const FieldBase* TypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields)
        if (f->name() == field) return f.get();
    return nullptr;
}

// Built on first use, so registration during static initialisation does not depend on file order.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// Adding a type again reuses its record, so pointers already handed out stay valid and its
// operations and fields are kept.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    auto& slot = byType_[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->type = type;
    } else if (!slot->name.empty()) {
        // Drops the old name, which would otherwise still lead to the renamed record.
        byName_.erase(slot->name);
    }
    slot->name = name;
    byName_[std::move(name)] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

// The names come out sorted, as the map is ordered by name.
std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : byName_)
        out.push_back(name);
    return out;
}

// Null means the object is not in the table, which lets a caller tell copied objects from others.
Object* RemapTable::Map(const Object* o) const {
    auto it = objects_.find(o);
    return it == objects_.end() ? nullptr : it->second;
}

Component* RemapTable::Map(const Component* c) const {
    auto it = components_.find(c);
    return it == components_.end() ? nullptr : it->second;
}

namespace detail {
const TypeInfo* TypeInfoFor(std::type_index type, unsigned callbacks,
                            std::function<std::unique_ptr<Component>(const Component&)> clone) {
    auto& reg = TypeRegistry::Instance();
    // An existing record wins, and the callbacks and clone arguments are then ignored.
    if (auto* info = reg.Find(type)) return info;
    // A type nobody registered (a test's own component): give it a record so that the frame loop,
    // Instantiate and messages still know it.
    TypeInfo& info = reg.Add(type.name(), type);
    info.callbacks = callbacks;
    if (clone) {
        // The record is held by unique_ptr and never removed, so the lambda can keep its address.
        // Each copy is given this record as its type information; without a clone function,
        // info.clone stays empty.
        const TypeInfo* self = &info;
        info.clone = [clone, self](const Component& src) {
            auto c = clone(src);
            AttachTypeInfo(*c, self);
            return c;
        };
    }
    return &info;
}
} // namespace detail

void AttachTypeInfo(Component& c, const TypeInfo* info) {
    c.type_ = info;
}

} // namespace engine
