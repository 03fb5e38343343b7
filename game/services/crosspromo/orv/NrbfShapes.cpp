/*
 * Describes the classes the settings graph may contain: their type names as written in the stream,
 * and their members in stream order. Member order and types come from one table, built on first
 * use and read through ClassOf. TypeName produces a name, while NamesShape tests one and is looser
 * for the generic lists, whose names embed assembly details that can vary.
 */
#include "game/services/crosspromo/orv/NrbfShapes.h"

#include "game/services/crosspromo/orv/ORV_Data.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace ORV_Sorel::nrbf {

namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
// The full name is used when TypeName writes a list name. On reading, only the part before the
// first comma is compared, so another runtime version is accepted too.
constexpr std::string_view kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// An assembly's simple name: not empty, no space at either end, none of the characters that
// delimit the parts of a qualified type name, no control characters.
bool PlainAssemblyName(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("[]=\"\\").find(c) != std::string_view::npos)
            return false;
    return true;
}

// The assembly simple name of "System.Collections.Generic.List`1[[<element>, <assembly>, ...]]"
// with the wanted element type, or nothing when the name is not of that form.
std::optional<std::string_view> ListAssembly(std::string_view name, std::string_view element) {
    // The length test comes before the suffix is taken, so that prefix and closing brackets cannot
    // overlap and substr cannot start out of range.
    if (name.substr(0, kListPrefix.size()) != kListPrefix || name.size() < kListPrefix.size() + 2 ||
        name.substr(name.size() - 2) != "]]")
        return std::nullopt;
    std::string_view inner = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - 2);
    // A bracket left inside would mean a nested generic, an array or a second type argument, none
    // of which these lists have.
    if (inner.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    std::size_t comma = inner.find(", ");
    if (comma == std::string_view::npos || inner.substr(0, comma) != element) return std::nullopt;
    std::string_view rest = inner.substr(comma + 2);
    std::string_view assembly = rest.substr(0, rest.find(','));
    if (!PlainAssemblyName(assembly)) return std::nullopt;
    return assembly;
}

// The reader fetches values by position, so reordering members here also means changing the
// indexes in NrbfReader's Resolve, Apps and ListItems.
std::map<Shape, ClassShape> MakeClasses() {
    std::map<Shape, ClassShape> c;
    c[Shape::OrvData] = {Shape::OrvData,
                         false,
                         {{"remoteSettings_ORV", BinType::Class, Shape::RemoteSettings},
                          {"appsList", BinType::Class, Shape::AppsList},
                          {"creativeGroup", BinType::Class, Shape::CreativeGroup}}};
    ClassShape remote{Shape::RemoteSettings, false, {}};
    // Built from the struct's own name table, so the expected members follow that table when it
    // changes.
    for (const char* name : RemoteSettings_ORV::kMemberNames)
        remote.members.push_back({name, BinType::String});
    c[Shape::RemoteSettings] = remote;
    c[Shape::AppsList] = {Shape::AppsList, false, {{"gameList", BinType::SystemClass, Shape::AppList}}};
    c[Shape::CreativeGroup] = {Shape::CreativeGroup,
                               false,
                               {{"appNames_GP", BinType::SystemClass, Shape::StringList},
                                {"appNames_IOS", BinType::SystemClass, Shape::StringList}}};
    c[Shape::AppData] = {Shape::AppData,
                         false,
                         {{"name", BinType::String},
                          {"playStoreLink", BinType::String},
                          {"appStoreLink", BinType::String},
                          {"imageUrls", BinType::SystemClass, Shape::StringList}}};
    c[Shape::StringList] = {
        Shape::StringList,
        true,
        {{"_items", BinType::StringArray}, {"_size", BinType::Primitive}, {"_version", BinType::Primitive}}};
    // Unlike the text list, whose _items has a type of its own in the format, this array is
    // declared as a class type with a name and a library id.
    c[Shape::AppList] = {Shape::AppList,
                         true,
                         {{"_items", BinType::Class, Shape::AppArray},
                          {"_size", BinType::Primitive},
                          {"_version", BinType::Primitive}}};
    return c;
}

} // namespace

// `library` matters only for AppList, whose name embeds the assembly of its element type; for the
// other shapes it may be empty.
std::string TypeName(Shape shape, std::string_view library) {
    switch (shape) {
    case Shape::OrvData:
        return "ORV_Sorel.ORV_Data";
    case Shape::RemoteSettings:
        return "ORV_Sorel.RemoteSettings_ORV";
    case Shape::AppsList:
        return "ORV_Sorel.AppsList";
    case Shape::CreativeGroup:
        return "ORV_Sorel.CreativeGroup";
    case Shape::AppData:
        return "ORV_Sorel.AppData_Struct";
    case Shape::AppArray:
        return "ORV_Sorel.AppData_Struct[]";
    case Shape::StringList:
        return std::string(kListPrefix) + "System.String, " + std::string(kMscorlib) + "]]";
    case Shape::AppList:
        return std::string(kListPrefix) + "ORV_Sorel.AppData_Struct, " + std::string(library) + "]]";
    }
    return {};
}

bool NamesShape(std::string_view typeName, Shape shape) {
    switch (shape) {
    case Shape::StringList:
        // A name that is not a list of texts yields an empty optional, which compares unequal to
        // "mscorlib".
        return ListAssembly(typeName, "System.String") == "mscorlib";
    case Shape::AppList:
        // The assembly may have any plain name here, because the app's own library is not fixed by
        // this table.
        return ListAssembly(typeName, "ORV_Sorel.AppData_Struct").has_value();
    default:
        return typeName == TypeName(shape, {});
    }
}

const ClassShape& ClassOf(Shape shape) {
    // Built once and never changed, so the returned reference stays valid. AppArray has no members
    // of its own and therefore throws.
    static const std::map<Shape, ClassShape> classes = MakeClasses();
    auto it = classes.find(shape);
    if (it == classes.end()) throw std::logic_error("not a class shape");
    return it->second;
}

} // namespace ORV_Sorel::nrbf
