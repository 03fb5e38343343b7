/*
 * Turns C++ members and methods into named entries that JSON can drive. RegisterType<T> adds a
 * TypeInfo to the registry, sets its hooks and lets T::Register list fields and operations through
 * a TypeBuilder. A field becomes a MemberField, which hides its types behind FieldBase and
 * forwards to the Codec picked at compile time from the member's type; containers and records
 * recurse into further codecs. Read fills a member from JSON, Write does the reverse, and Remap
 * swaps references by a table. Reference codecs may finish after Read returns, through callbacks
 * that hold the member's address.
 */
#pragma once
// Registration of component types, their fields and operations, and the JSON codecs of field types.
//
//   class Splash : public engine::Component {
//   public:
//       float wait = 2;
//       void Go();
//       static void Register(engine::TypeBuilder<Splash>& t) {
//           t.field("wait", &Splash::wait).op("Go", &Splash::Go);
//       }
//   };
//   engine::RegisterType<Splash>("Splash");
//
// Field types understood: bool, integers, float, double, std::string, enums (number or registered
// name), Vec2, Vec3 ([x,y,z]), Quat (Euler [x,y,z] or [x,y,z,w]), Color ([r,g,b(,a)]), std::vector and
// std::array of those, records with a static Register(RecordBuilder<R>&), Ref<Object> and Ref<T> for a
// component T (a path "A/B", {"path": "A/B"}, {"path": ..., "component": "Type"} or {"resource": "Prefab"}),
// ResourceRef<T> ({"resource": "name"}), CallList (an array of bindings) and Value.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/CallList.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using json = nlohmann::json;

// Leaves by exception through ctx.Fail. The codecs rely on this and use the JSON value straight
// after the check, with no else branch.
[[noreturn]] void FailType(LoadContext& ctx, const char* expected, const json& got);
std::string JsonKind(const json& j);

// Enumeration names for scene files: RegisterEnum<DataType>({{"None", 0}, {"int_", 1}}).
void RegisterEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names);
const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type);
// typeid(E) is the key that the enum codec looks up, so E must be the very type of the field.
template <class E> void RegisterEnum(std::vector<std::pair<std::string, int>> names) {
    RegisterEnumNames(typeid(E), std::move(names));
}

// The primary template has no body, so a field of an unsupported type does not compile. Enable is
// the slot through which enable_if specializations cover whole families of types.
template <class M, class Enable = void> struct Codec; // Read, Write, Remap

// Declared early because the concept below needs a reference to it, not its definition.
template <class R> class RecordBuilder;
// Any class with a static Register that accepts RecordBuilder<R>& qualifies; no base class or
// separate registration call is needed.
template <class R>
concept Record = std::is_class_v<R> && requires(RecordBuilder<R>& b) {
    R::Register(b);
};

// ---- scalars ----
template <> struct Codec<bool> {
    // Strict on purpose of kind: the numbers 0 and 1 are refused, as is the text "true".
    static void Read(bool& v, const json& j, LoadContext& ctx) {
        if (!j.is_boolean()) FailType(ctx, "a boolean", j);
        v = j.get<bool>();
    }
    static void Write(const bool& v, json& j, SaveContext&) { j = v; }
    static void Remap(bool&, const RemapTable&) {}
};

[[noreturn]] void FailRange(LoadContext& ctx, const json& got, const std::string& range);

// bool counts as integral too; excluding it keeps it with the strict codec above.
template <class M> struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static void Read(M& v, const json& j, LoadContext& ctx) {
        using Limits = std::numeric_limits<M>;
        bool fits = false;
        // The unsigned test comes first because is_number_integer holds for both representations.
        // Fetching a value of 2^63 or more as signed would change it before the range check saw
        // it.
        if (j.is_number_unsigned())
            fits = std::in_range<M>(j.get<json::number_unsigned_t>());
        else if (j.is_number_integer())
            fits = std::in_range<M>(j.get<json::number_integer_t>());
        else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) {
            // Whole floats such as 3.0 are accepted, while 3.5 ends in the type error.
            // Limits::digits leaves out the sign bit, so a 32-bit int gives top = 2^31: 2147483647
            // passes and 2147483648 does not. Comparing with max() would be inexact for 64-bit
            // types, whose maximum rounds up when turned into a double.
            double d = j.get<double>(), top = std::ldexp(1.0, Limits::digits); // 2^31 for int
            fits = d >= (Limits::is_signed ? -top : 0.0) && d < top;
        } else
            FailType(ctx, "an integer", j);
        if (!fits) FailRange(ctx, j, std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()));
        // Converted only after the check, since casting an out-of-range double to an integer is
        // undefined behaviour.
        v = j.is_number_float() ? M(j.get<double>()) : j.get<M>();
    }
    static void Write(const M& v, json& j, SaveContext&) { j = v; }
    static void Remap(M&, const RemapTable&) {}
};

template <class M> struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static void Read(M& v, const json& j, LoadContext& ctx) {
        // Integers are welcome here, so "wait": 2 fills a float field.
        if (!j.is_number()) FailType(ctx, "a number", j);
        // Compared as a double before narrowing: 1e39 is a valid double but exceeds the largest
        // float, about 3.4e38.
        if (std::abs(j.get<double>()) > double(std::numeric_limits<M>::max()))
            FailRange(ctx, j, "plus or minus " + json(std::numeric_limits<M>::max()).dump());
        v = j.get<M>();
    }
    static void Write(const M& v, json& j, SaveContext&) { j = v; }
    static void Remap(M&, const RemapTable&) {}
};

template <> struct Codec<std::string> {
    static void Read(std::string& v, const json& j, LoadContext& ctx) {
        // Null is taken as an empty text. Write puts out an empty text, not null, so the two are
        // not told apart after saving.
        if (j.is_null()) {
            v.clear();
            return;
        }
        if (!j.is_string()) FailType(ctx, "a text", j);
        v = j.get<std::string>();
    }
    static void Write(const std::string& v, json& j, SaveContext&) { j = v; }
    static void Remap(std::string&, const RemapTable&) {}
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& v, const json& j, LoadContext& ctx) {
        if (j.is_number()) {
            int n = 0;
            // Reuses the whole-number and range checks of int: 2.0 is read as 2 and 2.5 is
            // refused. The number need not have a registered name.
            Codec<int>::Read(n, j, ctx);
            v = E(n);
            return;
        }
        if (j.is_string()) {
            // Names must match exactly, including case. For an enum without registered names every
            // text ends at the failure below.
            if (auto* names = EnumNames(typeid(E)))
                for (auto& [name, value] : *names)
                    if (name == j.get<std::string>()) {
                        v = E(value);
                        return;
                    }
            ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
        }
        FailType(ctx, "an enumeration name or number", j);
    }
    // The first name registered for a value is the one saved, so with two names for 1 the earlier
    // is written. A value without a name is saved as its number, which Read takes back.
    static void Write(const E& v, json& j, SaveContext&) {
        if (auto* names = EnumNames(typeid(E)))
            for (auto& [name, value] : *names)
                if (value == int(v)) {
                    j = name;
                    return;
                }
        j = int(v);
    }
    static void Remap(E&, const RemapTable&) {}
};

// ---- math ----
void ReadFloats(float* out, size_t minCount, size_t maxCount, const json& j, LoadContext& ctx,
                const char* expected);

template <> struct Codec<Vec2> {
    // ReadFloats fills consecutive floats from &v.x, so x and y must stay adjacent and in this
    // order.
    static void Read(Vec2& v, const json& j, LoadContext& ctx) { ReadFloats(&v.x, 2, 2, j, ctx, "[x, y]"); }
    static void Write(const Vec2& v, json& j, SaveContext&) { j = json::array({v.x, v.y}); }
    static void Remap(Vec2&, const RemapTable&) {}
};
template <> struct Codec<Vec3> {
    static void Read(Vec3& v, const json& j, LoadContext& ctx) {
        // As with Vec2, this depends on y and z following x in memory.
        ReadFloats(&v.x, 3, 3, j, ctx, "[x, y, z]");
    }
    static void Write(const Vec3& v, json& j, SaveContext&) { j = json::array({v.x, v.y, v.z}); }
    static void Remap(Vec3&, const RemapTable&) {}
};
template <> struct Codec<Quat> {
    static void Read(Quat& v, const json& j, LoadContext& ctx);
    static void Write(const Quat& v, json& j, SaveContext&);
    static void Remap(Quat&, const RemapTable&) {}
};
template <> struct Codec<Color> {
    static void Read(Color& v, const json& j, LoadContext& ctx);
    // Alpha is written out even when it is 1, so a colour read from three numbers is saved with
    // four.
    static void Write(const Color& v, json& j, SaveContext&) { j = json::array({v.r, v.g, v.b, v.a}); }
    static void Remap(Color&, const RemapTable&) {}
};
template <> struct Codec<Value> {
    static void Read(Value& v, const json& j, LoadContext& ctx);
    static void Write(const Value& v, json& j, SaveContext&);
    // Empty because a Value holds nothing, a boolean, a number or text, and no object that could
    // be swapped.
    static void Remap(Value&, const RemapTable&) {}
};

// ---- containers ----
template <class M> struct Codec<std::vector<M>> {
    // The JSON array replaces the contents; elements from the member's default do not survive.
    static void Read(std::vector<M>& v, const json& j, LoadContext& ctx) {
        if (!j.is_array()) FailType(ctx, "an array", j);
        v.clear();
        // All elements exist before the first is read. Reference codecs queue callbacks holding an
        // element's address, and growing the vector one by one would move the earlier elements
        // from under them.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
            Codec<M>::Read(v[i], j[i], ctx);
            ctx.fieldPath.pop_back();
        }
    }
    static void Write(const std::vector<M>& v, json& j, SaveContext& s) {
        j = json::array();
        for (auto& e : v) {
            json x;
            Codec<M>::Write(e, x, s);
            j.push_back(std::move(x));
        }
    }
    // Passes the table down to each element, so references inside vectors of records are reached
    // as well.
    static void Remap(std::vector<M>& v, const RemapTable& t) {
        for (auto& e : v)
            Codec<M>::Remap(e, t);
    }
};

template <class M, size_t N> struct Codec<std::array<M, N>> {
    // A shorter JSON array is allowed and leaves the rest untouched: with N = 4, [7, 8] sets the
    // first two elements and the last two keep their values. A longer one is an error.
    static void Read(std::array<M, N>& v, const json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() > N)
            FailType(ctx, ("an array of at most " + std::to_string(N)).c_str(), j);
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
            Codec<M>::Read(v[i], j[i], ctx);
            ctx.fieldPath.pop_back();
        }
    }
    static void Write(const std::array<M, N>& v, json& j, SaveContext& s) {
        j = json::array();
        for (auto& e : v) {
            json x;
            Codec<M>::Write(e, x, s);
            j.push_back(std::move(x));
        }
    }
    static void Remap(std::array<M, N>& v, const RemapTable& t) {
        for (auto& e : v)
            Codec<M>::Remap(e, t);
    }
};

// ---- references ----
// Resolves an object reference now or after the file's objects exist. Calls set(obj) with the target.
void ReadObjectReference(const json& j, LoadContext& ctx,
                         std::function<void(Object*, const std::string& component)> set);
Component* FindComponentByType(Object& o, std::string_view typeName);

template <> struct Codec<Ref<Object>> {
    static void Read(Ref<Object>& v, const json& j, LoadContext& ctx) {
        // Cleared first because null and an empty path never reach the callback; without this, the
        // earlier target would survive an explicit null.
        v = nullptr;
        // The callback may run after this function has returned, so it keeps the member's address
        // rather than the local reference. The instance must not be moved or destroyed in between.
        Ref<Object>* target = &v;
        ReadObjectReference(j, ctx, [target](Object* o, const std::string&) { *target = o; });
    }
    static void Write(const Ref<Object>& v, json& j, SaveContext& s) {
        j = v.get() ? json(s.PathOf(v.get())) : json(nullptr);
    }
    static void Remap(Ref<Object>& v, const RemapTable& t) {
        // No entry in the table means the target has no replacement, and the reference stays as it
        // is.
        if (auto* m = t.Map(v.get())) v = m;
    }
};

// T must be a complete type where this is instantiated, because is_base_of inspects it.
template <class T> struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(Ref<T>& v, const json& j, LoadContext& ctx) {
        v = nullptr;
        Ref<T>* target = &v;
        LoadContext* c = &ctx;
        ReadObjectReference(j, ctx, [target, c](Object* o, const std::string& component) {
            T* found = nullptr;
            // A named component is looked up by its exact type name; without a name,
            // GetComponent<T> chooses.
            if (!component.empty()) {
                // The cast gives null if the named type exists on the object but is not a T, so a
                // component unsuited to the field ends in the same error as an absent one.
                found = dynamic_cast<T*>(FindComponentByType(*o, component));
                if (!found) c->Fail("object \"" + o->Path() + "\" has no component " + component);
            } else {
                found = o->GetComponent<T>();
                if (!found) c->Fail("object \"" + o->Path() + "\" has no component of the field's type");
            }
            *target = found;
        });
    }
    static void Write(const Ref<T>& v, json& j, SaveContext& s) {
        if (!v.get()) {
            j = nullptr;
            return;
        }
        const Component* c = v.get(); // the component's own members may hide object() or type()
        // The type name is saved beside the path so that loading looks for this concrete type and
        // not just for something that is a T.
        j = json::object({{"path", s.PathOf(&c->object())}});
        if (auto* info = c->type()) j["component"] = info->name;
    }
    static void Remap(Ref<T>& v, const RemapTable& t) {
        // The table works with Component pointers, so the query goes up to the base and the result
        // is cast back down to T.
        if (auto* m = t.Map(static_cast<const Component*>(v.get()))) v = dynamic_cast<T*>(m);
    }
};

template <class T> struct Codec<ResourceRef<T>> {
    // Unlike object paths, assets are looked up during the read itself, with nothing queued. The
    // name is kept next to the asset because it is what Write saves.
    static void Read(ResourceRef<T>& v, const json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        if (!j.is_object() || !j.contains("resource") || !j["resource"].is_string())
            FailType(ctx, "{\"resource\": name}", j);
        v.name = j["resource"].get<std::string>();
        v.asset = Resources::Load<T>(v.name);
        if (!v.asset) ctx.Fail("resource \"" + v.name + "\" not found");
    }
    static void Write(const ResourceRef<T>& v, json& j, SaveContext&) {
        // An empty name is saved as null, which Read turns back into an empty reference.
        j = v.name.empty() ? json(nullptr) : json::object({{"resource", v.name}});
    }
    static void Remap(ResourceRef<T>&, const RemapTable&) {}
};

template <> struct Codec<CallList> {
    static void Read(CallList& v, const json& j, LoadContext& ctx);
    static void Write(const CallList& v, json& j, SaveContext& s);
    static void Remap(CallList& v, const RemapTable& t);
};

// ---- fields ----
template <class T, class M> class MemberField : public FieldBase {
public:
    MemberField(std::string name, M T::*member) : FieldBase(std::move(name)), member_(member) {}
    // `inst` must have been made from a T*. A cast from void* adjusts nothing, so a pointer to a
    // base part could address the wrong bytes; the cast hook set in RegisterType yields the right
    // pointer. The same holds for Write and Remap.
    void Read(void* inst, const json& j, LoadContext& ctx) const override {
        Codec<M>::Read(static_cast<T*>(inst)->*member_, j, ctx);
    }
    void Write(const void* inst, json& j, SaveContext& s) const override {
        Codec<M>::Write(static_cast<const T*>(inst)->*member_, j, s);
    }
    void Remap(void* inst, const RemapTable& t) const override {
        Codec<M>::Remap(static_cast<T*>(inst)->*member_, t);
    }

private:
    M T::*member_;
};

std::vector<std::unique_ptr<FieldBase>>& RecordFieldTable(std::type_index type);
void ReadFields(const std::vector<std::unique_ptr<FieldBase>>& fields, void* inst, const json& j,
                LoadContext& ctx, const char* typeName);
void WriteFields(const std::vector<std::unique_ptr<FieldBase>>& fields, const void* inst, json& j,
                 SaveContext& s);

template <class R> class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<std::unique_ptr<FieldBase>>& fields) : fields_(fields) {}
    template <class M, class B> RecordBuilder& field(std::string name, M B::*member) {
        // Turns a pointer to a base member into one of R. The conversion is implicit only from
        // base to derived, so a member of an unrelated class does not compile.
        M R::*own = member;
        fields_.push_back(std::make_unique<MemberField<R, M>>(std::move(name), own));
        return *this;
    }

private:
    // Refers to the shared table entry itself, so each field() call is stored there directly.
    std::vector<std::unique_ptr<FieldBase>>& fields_;
};

// Runs R::Register on first use and returns the stored list afterwards. Emptiness is the marker,
// so a record that registers no fields has Register called on every use, without effect on the
// list.
template <Record R> const std::vector<std::unique_ptr<FieldBase>>& RecordFields() {
    auto& table = RecordFieldTable(typeid(R));
    if (table.empty()) {
        RecordBuilder<R> b(table);
        R::Register(b);
    }
    return table;
}

template <Record R> struct Codec<R> {
    static void Read(R& v, const json& j, LoadContext& ctx) {
        // Needed before ReadFields, because items() would also walk an array and present its
        // indexes as keys.
        if (!j.is_object()) FailType(ctx, "an object", j);
        ReadFields(RecordFields<R>(), &v, j, ctx, "record");
    }
    static void Write(const R& v, json& j, SaveContext& s) { WriteFields(RecordFields<R>(), &v, j, s); }
    // Asks each field in turn, so references nested several records deep are reached.
    static void Remap(R& v, const RemapTable& t) {
        for (auto& f : RecordFields<R>())
            f->Remap(&v, t);
    }
};

// ---- operations ----
namespace detail {
// The choice is made on D, the argument type without const and reference. bool must be tested
// before the integral branch, which would accept it too and go through AsInt. The assertion
// depends on D, so it fires only for an operation whose argument type fits no branch.
template <class A> A FromValue(const Value& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return v.AsBool();
    else if constexpr (std::is_enum_v<D>)
        return D(v.AsInt());
    else if constexpr (std::is_integral_v<D>)
        return D(v.AsInt());
    else if constexpr (std::is_floating_point_v<D>)
        return D(v.AsFloat());
    else if constexpr (std::is_same_v<D, std::string>)
        return v.AsText();
    else if constexpr (std::is_same_v<D, Value>)
        return v;
    else
        static_assert(sizeof(D) == 0, "operation argument must be a number, boolean, enum, text or Value");
}
} // namespace detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Members of a base class register on the derived type too.
    template <class M, class B> TypeBuilder& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T> || std::is_same_v<B, T>);
        // Instances arrive as T*, so the member pointer is rebased from B to T; this matters when
        // B does not lie at the start of T.
        M T::*own = member;
        info_.fields.push_back(std::make_unique<MemberField<T, M>>(std::move(name), own));
        return *this;
    }
    // For methods without arguments: the Value passed in is ignored and a result is dropped.
    template <class R, class B> TypeBuilder& op(std::string name, R (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T> || std::is_same_v<B, T>);
        // Assigning by name lets a later op replace an earlier one of the same name. The cast to
        // T& is unchecked, so the operation may only be run on a component that is a T.
        info_.operations[std::move(name)] = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    // For methods with one argument, converted from the Value on each call according to A.
    template <class R, class B, class A> TypeBuilder& op(std::string name, R (B::*fn)(A)) {
        static_assert(std::is_base_of_v<B, T> || std::is_same_v<B, T>);
        info_.operations[std::move(name)] = [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(detail::FromValue<A>(v));
        };
        return *this;
    }
    // Takes any callable, for operations that are not a method of T or that want the Value
    // unconverted.
    TypeBuilder& op(std::string name, std::function<void(T&, const Value&)> fn) {
        info_.operations[std::move(name)] = [fn](Component& c, const Value& v) { fn(static_cast<T&>(c), v); };
        return *this;
    }
    // Runs this type's per-frame and per-step callbacks after (positive) or before (negative) others.
    TypeBuilder& order(int o) {
        info_.order = o;
        return *this;
    }
    TypeInfo& info() { return info_; }

private:
    // Points at the registry's entry, so the builder only needs to live as long as the Register
    // call.
    TypeInfo& info_;
};

// Registers T under `name` (once; a second call is ignored). T::Register(TypeBuilder<T>&) adds fields.
template <class T> void RegisterType(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto& reg = TypeRegistry::Instance();
    if (reg.Find(name)) return;
    TypeInfo& info = reg.Add(name, typeid(T));
    info.callbacks = engine::detail::CallbackMask<T>();
    // Goes through T* before becoming void*, because the address may differ from the Component*
    // under multiple inheritance. MemberField casts back to exactly T*.
    info.cast = [](Component* c) -> void* { return static_cast<T*>(c); };
    // A type that cannot be default constructed, an abstract one included, is still registered but
    // gets no create hook; the clone hook below depends on the copy constructor in the same way.
    if constexpr (std::is_default_constructible_v<T>)
        info.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
    if constexpr (std::is_copy_constructible_v<T>)
        info.clone = [](const Component& src) -> std::unique_ptr<Component> {
            // `src` must be exactly a T, as a further derived object would be sliced. Members are
            // copied as they are, so references still lead to the source's targets until Remap
            // swaps them.
            auto c = std::make_unique<T>(static_cast<const T&>(src));
            // The copy is made with make_unique and not MakeComponent, so it is given the source's
            // type information explicitly.
            AttachTypeInfo(*c, src.type());
            return c;
        };
    // Register is optional; without it the type has no fields or operations. One inherited from a
    // base that takes TypeBuilder<Base>& does not match, so a derived type needs its own.
    if constexpr (requires(TypeBuilder<T> & b) { T::Register(b); }) {
        TypeBuilder<T> b(info);
        T::Register(b);
    }
}

} // namespace engine
