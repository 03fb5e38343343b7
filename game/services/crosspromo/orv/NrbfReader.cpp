/*
 * Parses the settings stream in two passes. The first walks the records in file order and stores
 * each text, object and array under its id, checking class layouts against NrbfShapes as it goes.
 * The second starts at the root id from the header and follows references to build the ORV_Data.
 * References may point forward, so their targets are looked up and type-checked only in the second
 * pass. Any mismatch throws through Fail, so no partly filled result is returned.
 */
#include "game/services/crosspromo/orv/NrbfReader.h"

#include "game/services/crosspromo/orv/NrbfShapes.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace ORV_Sorel {

namespace {

using namespace nrbf;

constexpr std::size_t kMaxFileBytes = kMaxSettingsFileBytes;
// These two limits are needed apart from the file size, because a small file can refer to the same
// object many times and each use is copied into the result.
constexpr std::size_t kMaxItems = 1u << 20;      // texts and entries the graph may unfold into
constexpr std::size_t kMaxTextBytes = 64u << 20; // bytes of text it may unfold into
constexpr int kMaxDepth = 2;                     // inline records inside inline records

// For Ref, `v` is an object id; for Int it is the number itself. The default is Null, which lets
// ReadItems add runs of nulls by resizing.
struct Value {
    enum Kind { Null, Ref, Int } kind = Null;
    int32_t v = 0;
};

// One stored record. `offset` is where the record starts and serves error messages. `shape` is
// compared only for Class nodes; text and text array nodes carry a filler there.
struct Node {
    enum Kind { Text, Class, StringArray, AppArray } kind;
    std::size_t offset;
    Shape shape = Shape::OrvData;
    std::string text;
    std::vector<Value> values; // members of a class, items of an array
};

const char* KindName(Node::Kind kind) {
    switch (kind) {
    case Node::Text:
        return "a text";
    case Node::Class:
        return "an object";
    case Node::StringArray:
        return "a text array";
    case Node::AppArray:
        return "an app array";
    }
    return "";
}

bool ValidUtf8(const std::string& s) {
    // The smallest code point allowed for each count of continuation bytes. It rejects overlong
    // forms: C0 80 decodes to 0, which is below 0x80.
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = uint8_t(s[i]);
        // The lead byte gives the number of continuation bytes, or -1 if it cannot start a
        // character. For C3 A9 that is 1, and the bits combine to 0xE9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || s.size() - i <= std::size_t(extra)) return false;
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto d = uint8_t(s[i + std::size_t(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Surrogate halves and values above 0x10FFFF are not characters, even when their bytes are
        // well formed.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

class Parser {
public:
    // Keeps a reference only, so the bytes must outlive the parser.
    explicit Parser(const std::vector<uint8_t>& bytes) : b_(bytes) {}

    ORV_Data Read() {
        if (b_.size() > kMaxFileBytes)
            Fail(fmt::format("the file is larger than {} bytes", kMaxFileBytes), 0);
        // The order is fixed: the header supplies the root id, and Resolve needs every record
        // stored.
        ReadHeader();
        ReadRecords();
        return Resolve();
    }

private:
    // ---- bytes ----
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const { throw NrbfError(at, what); }
    [[noreturn]] void Fail(const std::string& what) const { Fail(what, pos_); }
    // Relies on pos_ never passing the end, otherwise the subtraction would wrap. Code that
    // advances pos_ must check the length first, as Need does.
    std::size_t Left() const { return b_.size() - pos_; }
    void Need(std::size_t n, const char* what) const {
        if (Left() < n) Fail(fmt::format("the file ends inside {}", what));
    }
    uint8_t Byte(const char* what = "a record") {
        Need(1, what);
        return b_[pos_++];
    }
    int32_t Int32(const char* what = "a record") {
        Need(4, what);
        // The format is little-endian; building the number byte by byte works whatever the host's
        // byte order and alignment.
        uint32_t v = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                     uint32_t(b_[pos_ + 3]) << 24;
        pos_ += 4;
        return int32_t(v);
    }
    // A count of items that each take at least one byte of what is left.
    int32_t Count(const char* what) {
        std::size_t at = pos_;
        int32_t n = Int32(what);
        // Tested before the caller reserves memory, so a false count cannot ask for more entries
        // than the file has bytes left.
        if (n < 0 || std::size_t(n) > Left())
            Fail(fmt::format("{} {} is larger than the {} bytes left", what, n, Left()), at);
        return n;
    }
    std::string Text() {
        std::size_t at = pos_;
        uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, with the top bit set while more
        // follow: 96 01 is 22 + (1 << 7) = 150 bytes. A fifth byte may hold only three bits, which
        // keeps the length within a signed 32-bit integer.
        for (int i = 0;; ++i) {
            uint8_t b = Byte("a text length");
            if (i == 4 && b > 0x07) Fail("a text length out of range", at);
            length |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) Fail("a text length out of range", at);
        }
        if (length > Left())
            Fail(fmt::format("a text of {} bytes with only {} bytes left", length, Left()), at);
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), length);
        if (!ValidUtf8(s)) Fail("a text that is not UTF-8", pos_);
        pos_ += length;
        return s;
    }

    // ---- records ----
    void ReadHeader() {
        if (Byte("the header") != uint8_t(Record::Header))
            Fail("not a binary-formatter stream (no header)", 0);
        // Only noted here; the root object itself arrives in a later record.
        rootId_ = Int32("the header");
        Int32("the header"); // header id
        std::size_t at = pos_;
        int32_t major = Int32("the header"), minor = Int32("the header");
        if (major != 1 || minor != 0)
            Fail(fmt::format("format version {}.{}, expected 1.0", major, minor), at);
    }

    void ReadRecords() {
        while (true) {
            std::size_t at = pos_;
            if (Left() == 0) Fail("the file ends before its end record");
            auto kind = Record(Byte());
            // Top-level records only. Nulls and references are valid just as member values or
            // array items, so here they fall to the default case.
            switch (kind) {
            case Record::Library:
                ReadLibrary(at);
                break;
            case Record::ClassWithId:
            case Record::SystemClassWithMembersAndTypes:
            case Record::ClassWithMembersAndTypes:
                ReadClass(kind, at, 0);
                break;
            case Record::ObjectString:
                ReadString(at);
                break;
            case Record::BinaryArray:
                ReadAppArray(at);
                break;
            case Record::ArraySingleString:
                ReadStringArray(at);
                break;
            case Record::MessageEnd:
                // The end record has to be the last byte of the file.
                if (Left() != 0) Fail(fmt::format("{} bytes after the end record", Left()));
                return;
            default:
                Fail(fmt::format("unexpected record kind {}", int(kind)), at);
            }
        }
    }

    // Ids must be nonzero and unique, since references are looked up by id alone. For a duplicate,
    // the offset reported is that of the first definition.
    void Register(int32_t id, Node node) {
        if (id == 0) Fail("object id 0", node.offset);
        if (!objects_.emplace(id, std::move(node)).second)
            Fail(fmt::format("object id {} is defined twice", id), objects_.at(id).offset);
    }

    void ReadLibrary(std::size_t at) {
        int32_t id = Int32();
        // The library's name is read to move past it and then dropped; only its id matters to
        // later records.
        Text();
        if (!libraries_.insert(id).second) Fail(fmt::format("library id {} is defined twice", id), at);
    }
    void NeedLibrary(int32_t id, std::size_t at) const {
        if (!libraries_.count(id)) Fail(fmt::format("library id {} is not defined", id), at);
    }

    Shape ShapeNamed(const std::string& name, std::size_t at) const {
        // AppArray is left out because it names an array, not a class; ReadAppArray checks for it,
        // and ClassOf has no entry for it.
        for (Shape s : {Shape::OrvData, Shape::RemoteSettings, Shape::AppsList, Shape::CreativeGroup,
                        Shape::AppData, Shape::StringList, Shape::AppList})
            if (NamesShape(name, s)) return s;
        Fail("unexpected class \"" + name + "\"", at);
    }

    void ReadMemberType(const MemberShape& m) {
        std::size_t at = pos_;
        // Reads the extra type data that follows the type bytes: a primitive has one byte, a
        // system class a name, another class a name and a library id. Texts and text arrays have
        // none, so the default case must consume nothing.
        switch (m.type) {
        case BinType::Primitive:
            if (Byte() != kPrimitiveInt32) Fail("member \"" + m.name + "\" is not a 32-bit integer", at);
            break;
        case BinType::SystemClass:
            if (!NamesShape(Text(), m.target)) Fail("member \"" + m.name + "\" has an unexpected type", at);
            break;
        case BinType::Class: {
            if (!NamesShape(Text(), m.target)) Fail("member \"" + m.name + "\" has an unexpected type", at);
            NeedLibrary(Int32(), at);
            break;
        }
        default:
            break;
        }
    }

    Shape ReadClassMetadata(Record kind, std::size_t at) {
        std::string name = Text();
        Shape shape = ShapeNamed(name, at);
        const ClassShape& cs = ClassOf(shape);
        // The generic lists must come in system class records and the library's own classes in
        // ordinary ones. Only the latter end with a library id.
        if (cs.system != (kind == Record::SystemClassWithMembersAndTypes))
            Fail("class \"" + name + "\" in the wrong kind of record", at);
        std::size_t countAt = pos_;
        int32_t count = Int32();
        if (count != int32_t(cs.members.size()))
            Fail(fmt::format("class \"{}\" with {} members, expected {}", name, count, cs.members.size()),
                 countAt);
        // The format stores all names, then all type bytes, then all extra type data, hence three
        // loops over the same members. Checking names in order also lets Resolve pick values by
        // index.
        for (auto& m : cs.members) {
            std::size_t memberAt = pos_;
            if (Text() != m.name)
                Fail("class \"" + name + "\": expected member \"" + m.name + "\"", memberAt);
        }
        for (auto& m : cs.members) {
            std::size_t typeAt = pos_;
            if (Byte() != uint8_t(m.type))
                Fail("member \"" + m.name + "\" has an unexpected kind of type", typeAt);
        }
        for (auto& m : cs.members)
            ReadMemberType(m);
        if (!cs.system) NeedLibrary(Int32(), pos_ - 4);
        return shape;
    }

    // Reads a class record (its kind byte already read) and returns its object id.
    int32_t ReadClass(Record kind, std::size_t at, int depth) {
        if (depth > kMaxDepth) Fail("records nested too deep", at);
        int32_t id = Int32();
        Shape shape;
        // A repeated class gives only the id of an earlier object whose record held the full
        // description. Objects read this way are not added to metadata_, so later records must
        // name that first object too.
        if (kind == Record::ClassWithId) {
            int32_t meta = Int32();
            auto it = metadata_.find(meta);
            if (it == metadata_.end())
                Fail(fmt::format("class metadata of object {} is not defined", meta), at);
            shape = it->second;
        } else {
            shape = ReadClassMetadata(kind, at);
            metadata_[id] = shape;
        }
        Node node{Node::Class, at, shape, {}, {}};
        for (auto& m : ClassOf(shape).members)
            node.values.push_back(ReadMemberValue(m));
        // Stored after its members, so texts written inline within the object are registered
        // before it.
        Register(id, std::move(node));
        return id;
    }

    // Objects are accepted here only as references, their own records coming elsewhere in the
    // stream; a text may also be written inline. Whether a reference leads to the right type is
    // left to Object.
    Value ReadMemberValue(const MemberShape& m) {
        if (m.type == BinType::Primitive) return {Value::Int, Int32("a member value")};
        std::size_t at = pos_;
        auto kind = Record(Byte("a member value"));
        if (kind == Record::ObjectNull) return {};
        if (kind == Record::MemberReference) return {Value::Ref, Int32()};
        if (kind == Record::ObjectString && m.type == BinType::String) return {Value::Ref, ReadString(at)};
        Fail(fmt::format("unexpected record kind {} for member \"{}\"", int(kind), m.name), at);
    }

    int32_t ReadString(std::size_t at) {
        int32_t id = Int32();
        // Inline texts get an id like any other object, so later references can reuse them.
        Register(id, Node{Node::Text, at, Shape::OrvData, Text(), {}});
        return id;
    }

    // Array items: nulls (single or counted), references, or what `element` reads.
    template <class Element> std::vector<Value> ReadItems(int32_t length, Element element) {
        std::vector<Value> items;
        items.reserve(std::size_t(length));
        while (items.size() < std::size_t(length)) {
            std::size_t at = pos_;
            auto kind = Record(Byte("an array"));
            std::size_t nulls = 0;
            switch (kind) {
            case Record::ObjectNull:
                nulls = 1;
                break;
            case Record::ObjectNullMultiple256:
                nulls = Byte("an array");
                break;
            case Record::ObjectNullMultiple: {
                int32_t n = Int32("an array");
                // A negative run becomes the largest size_t and so fails the same range check as
                // one that is too long.
                nulls = n < 0 ? std::size_t(-1) : std::size_t(n);
                break;
            }
            case Record::MemberReference:
                items.push_back({Value::Ref, Int32("an array")});
                continue;
            default:
                items.push_back(element(kind, at));
                continue;
            }
            // With length 4 and one item read, a run may cover 1 to 3 entries. Comparing against
            // the remaining room avoids an addition that could overflow.
            if (nulls == 0 || nulls > std::size_t(length) - items.size())
                Fail("a run of nulls past the end of its array", at);
            items.resize(items.size() + nulls);
        }
        return items;
    }

    void ReadStringArray(std::size_t at) {
        int32_t id = Int32();
        int32_t length = Count("an array length");
        auto items = ReadItems(length, [&](Record kind, std::size_t itemAt) -> Value {
            if (kind != Record::ObjectString)
                Fail(fmt::format("unexpected record kind {} in a text array", int(kind)), itemAt);
            return {Value::Ref, ReadString(itemAt)};
        });
        Register(id, Node{Node::StringArray, at, Shape::OrvData, {}, std::move(items)});
    }

    void ReadAppArray(std::size_t at) {
        int32_t id = Int32();
        // The leading fields are array kind, rank, length and item type. With rank 1 there is
        // exactly one length to read.
        if (Byte() != 0) Fail("only single-dimension arrays are expected", at);
        if (Int32() != 1) Fail("only arrays of rank 1 are expected", at);
        int32_t length = Count("an array length");
        std::size_t typeAt = pos_;
        if (Byte() != uint8_t(BinType::Class) || !NamesShape(Text(), Shape::AppData))
            Fail("an array of another type than the app entries", typeAt);
        NeedLibrary(Int32(), typeAt);
        auto items = ReadItems(length, [&](Record kind, std::size_t itemAt) -> Value {
            if (kind != Record::ClassWithMembersAndTypes && kind != Record::ClassWithId)
                Fail(fmt::format("unexpected record kind {} in the app array", int(kind)), itemAt);
            int32_t item = ReadClass(kind, itemAt, 1);
            // A record may be a well-formed class of another shape, for instance through the
            // metadata id it names, so the item's shape is checked after reading.
            if (objects_.at(item).shape != Shape::AppData) Fail("an app array item of another class", itemAt);
            return {Value::Ref, item};
        });
        Register(id, Node{Node::AppArray, at, Shape::AppData, {}, std::move(items)});
    }

    // ---- the graph ----
    const Node* Object(Value v, Node::Kind kind, Shape shape, std::size_t at) {
        if (v.kind == Value::Null) return nullptr;
        if (v.kind != Value::Ref) Fail("a value where a reference was expected", at);
        auto it = objects_.find(v.v);
        if (it == objects_.end())
            Fail(fmt::format("a reference to object {}, which the file does not hold", v.v), at);
        const Node& n = it->second;
        if (n.kind != kind || (kind == Node::Class && n.shape != shape))
            Fail(fmt::format("object {} is not {} of the expected type", v.v, KindName(kind)), n.offset);
        Spend(n.offset, 0);
        return &n;
    }
    // Charges every use, not every object: a 1 MiB text referred to 65 times goes over the 64 MiB
    // limit although the file holds it once. A text costs two items, one in Object and one in Str.
    void Spend(std::size_t at, std::size_t textBytes) {
        textBytes_ += textBytes;
        if (++items_ > kMaxItems || textBytes_ > kMaxTextBytes)
            Fail("the graph unfolds into too much data", at);
    }

    std::string Str(Value v, std::size_t at) {
        const Node* n = Object(v, Node::Text, Shape::OrvData, at);
        if (!n) return "";
        Spend(n->offset, n->text.size());
        return n->text;
    }

    // The items of a List`1 object: its array's first _size entries.
    const Node* ListItems(const Node* list, Node::Kind arrayKind, int32_t& size) {
        // Index 0 is _items and 1 is _size, in the order NrbfShapes gives them; _version is not
        // used. The array may be longer than the list: with 4 slots and a _size of 3, the last
        // slot is ignored.
        size = list->values[1].v;
        const Node* array = Object(list->values[0], arrayKind, Shape::OrvData, list->offset);
        std::size_t capacity = array ? array->values.size() : 0;
        // A null array counts as capacity 0, so only an empty list passes over it. Strings and
        // Apps depend on this, as they use the array pointer inside their loops without a null
        // test.
        if (size < 0 || std::size_t(size) > capacity)
            Fail(fmt::format("a list of {} items over an array of {}", size, capacity), list->offset);
        return array;
    }

    std::vector<std::string> Strings(Value v, std::size_t at) {
        std::vector<std::string> out;
        const Node* list = Object(v, Node::Class, Shape::StringList, at);
        if (!list) return out;
        int32_t size = 0;
        const Node* array = ListItems(list, Node::StringArray, size);
        for (int32_t i = 0; i < size; ++i)
            out.push_back(Str(array->values[std::size_t(i)], array->offset));
        return out;
    }

    std::vector<AppData_Struct> Apps(Value v, std::size_t at) {
        std::vector<AppData_Struct> out;
        const Node* list = Object(v, Node::Class, Shape::AppList, at);
        if (!list) return out;
        int32_t size = 0;
        const Node* array = ListItems(list, Node::AppArray, size);
        for (int32_t i = 0; i < size; ++i) {
            // A null entry still adds an app with default fields, so the entries after it keep
            // their positions.
            AppData_Struct app;
            if (const Node* n =
                    Object(array->values[std::size_t(i)], Node::Class, Shape::AppData, array->offset)) {
                app.name = Str(n->values[0], n->offset);
                app.playStoreLink = Str(n->values[1], n->offset);
                app.appStoreLink = Str(n->values[2], n->offset);
                app.imageUrls = Strings(n->values[3], n->offset);
            }
            out.push_back(std::move(app));
        }
        return out;
    }

    ORV_Data Resolve() {
        ORV_Data data;
        // Never null here, because the value is always a reference: an unknown root id throws
        // instead. Offset 1 is where the header stores that id, just after the record kind byte.
        const Node* root = Object({Value::Ref, rootId_}, Node::Class, Shape::OrvData, 1);
        // A null part is skipped and leaves that part of the result at its defaults. The values
        // lie in the order of kMemberNames, so Members(i) must follow the same order.
        if (const Node* r = Object(root->values[0], Node::Class, Shape::RemoteSettings, root->offset))
            for (int i = 0; i < RemoteSettings_ORV::kMemberCount; ++i)
                *data.remoteSettings_ORV.Members(i) = Str(r->values[std::size_t(i)], r->offset);
        if (const Node* a = Object(root->values[1], Node::Class, Shape::AppsList, root->offset))
            data.appsList.gameList = Apps(a->values[0], a->offset);
        if (const Node* g = Object(root->values[2], Node::Class, Shape::CreativeGroup, root->offset)) {
            data.creativeGroup.appNames_GP = Strings(g->values[0], g->offset);
            data.creativeGroup.appNames_IOS = Strings(g->values[1], g->offset);
        }
        return data;
    }

    const std::vector<uint8_t>& b_;
    std::size_t pos_ = 0;
    int32_t rootId_ = 0;
    std::set<int32_t> libraries_;
    // Class layouts by the id of the object whose record described them in full.
    std::map<int32_t, Shape> metadata_;
    std::map<int32_t, Node> objects_;
    std::size_t items_ = 0, textBytes_ = 0;
};

} // namespace

ORV_Data ReadNrbf(const std::vector<uint8_t>& bytes) {
    return Parser(bytes).Read();
}

} // namespace ORV_Sorel
