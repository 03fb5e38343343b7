#pragma once
// Run-time description of a component type: its name, how to make and copy it, its operations
// (for named messages and button bindings) and its fields (for scene files and Instantiate).
// The field codecs live in engine/data; the core only sees their abstract interface.
#include "engine/core/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class Object;
class LoadContext; // engine/data: resolves paths and resources while a file loads
class SaveContext; // engine/data: writes references back as paths
class RemapTable;  // engine/core: original -> copy, used by Instantiate

// One field of a component or record, read and written by name.
class FieldBase {
public:
    explicit FieldBase(std::string name) : name_(std::move(name)) {}
    virtual ~FieldBase() = default;
    const std::string& name() const { return name_; }
    // Reads the JSON value into the field of `instance`; throws LoadError naming the field.
    virtual void Read(void* instance, const nlohmann::json& value, LoadContext& ctx) const = 0;
    virtual void Write(const void* instance, nlohmann::json& out, SaveContext& ctx) const = 0;
    // Points references inside a copy at the copy's own objects.
    virtual void Remap(void* instance, const RemapTable& table) const = 0;

private:
    std::string name_;
};

using Operation = std::function<void(Component&, const Value&)>;

enum CallbackBits : unsigned {
    kHasUpdate = 1u << 0,
    kHasFixedUpdate = 1u << 1,
    kHasLateUpdate = 1u << 2,
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;                // null if not default-constructible
    std::function<std::unique_ptr<Component>(const Component&)> clone; // null if not copyable
    void* (*cast)(Component*) = nullptr; // component -> start of the concrete type, for fields
    unsigned callbacks = 0;
    // Within each per-frame and per-step pass, lower orders run first (0 for most types).
    int order = 0;
    std::map<std::string, Operation, std::less<>> operations;
    std::vector<std::unique_ptr<FieldBase>> fields;

    const Operation* FindOperation(std::string_view op) const;
    const FieldBase* FindField(std::string_view field) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    TypeInfo& Add(std::string name, std::type_index type);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    TypeInfo* FindMutable(std::type_index type);
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
};

class RemapTable {
public:
    void Add(const Object* from, Object* to) { objects_[from] = to; }
    void Add(const Component* from, Component* to) { components_[from] = to; }
    Object* Map(const Object* o) const;
    Component* Map(const Component* c) const;

private:
    std::map<const Object*, Object*> objects_;
    std::map<const Component*, Component*> components_;
};

} // namespace engine
