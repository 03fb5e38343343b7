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

// The type name written for a shape (list names with the full mscorlib and library names).
std::string TypeName(Shape shape);
// Whether a type name read from a file names the shape; list names are compared by their element
// type and assembly name, not by the version inside them.
bool NamesShape(std::string_view typeName, Shape shape);
const ClassShape& ClassOf(Shape shape);

} // namespace ORV_Sorel::nrbf
