#pragma once
// What the settings file's reader and writer agree on: the record kinds used, and the shape (type
// name, members in order, member types) of every class in the ORV_Data graph.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ORV_Sorel::nrbf {

enum class Record : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    Library = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleString = 17,
};

enum class BinType : uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4, StringArray = 6 };
inline constexpr uint8_t kPrimitiveInt32 = 8;

// The classes of the graph; AppArray is the array type of the app list's items.
enum class Shape { OrvData, RemoteSettings, AppsList, CreativeGroup, AppData, StringList, AppList, AppArray };

struct MemberShape {
    std::string name;
    BinType type;
    Shape target = Shape::OrvData; // the class of a Class or SystemClass member
};

struct ClassShape {
    Shape shape;
    bool system; // written as SystemClassWithMembersAndTypes (no library)
    std::vector<MemberShape> members;
};

// The type name written for a shape; the app list's name carries `library`, the library record's
// name (the text list's the full mscorlib name).
std::string TypeName(Shape shape, std::string_view library);
// Whether a type name read from a file names the shape. Lists are compared by their element type
// and assembly simple name, not by the version inside them; the app entries may come from any
// library (the settings may be written by the game's own build or by the server's tools), so the
// app list's assembly is only checked to be a plain name.
bool NamesShape(std::string_view typeName, Shape shape);
const ClassShape& ClassOf(Shape shape);

} // namespace ORV_Sorel::nrbf
