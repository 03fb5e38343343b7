/*
 * Turns an ORV_Data graph into bytes in one breadth-first pass. Write puts down the header, the
 * library and the root, whose three members are references to objects that come later in the
 * stream. Reference gives such an object its id at once and queues a pointer to it; the loop in
 * Write takes the queue from the front, and WritePending may add to it. The id counter, the class
 * metadata and the output buffer are shared by these steps, so the order of calls decides the
 * bytes.
 */
#include "game/services/crosspromo/orv/NrbfWriter.h"

#include "game/services/crosspromo/orv/NrbfShapes.h"

#include <deque>
#include <map>
#include <string>
#include <variant>

namespace ORV_Sorel {

namespace {

using namespace nrbf;

constexpr int32_t kLibraryId = 2;

// Objects written after the one that refers to them, in the order they were first met.
struct Pending {
    int32_t id;
    Shape shape;
    // The alternative held must match `shape`, because WritePending reads it with std::get, which
    // throws on a mismatch. The pointers reach into the caller's graph, which must stay unchanged
    // until Write returns.
    std::variant<const RemoteSettings_ORV*, const AppsList*, const CreativeGroup*,
                 const std::vector<std::string>*, const std::vector<AppData_Struct>*>
        object;
    bool array = false; // the list's items array rather than the list object
};

class Writer {
public:
    explicit Writer(std::string_view library) : library_(library) {}

    // Good for one call per Writer: the buffer is moved out at the end, while metadata_ keeps the
    // ids of the finished stream.
    std::vector<uint8_t> Write(const ORV_Data& data) {
        Header();
        Byte(Record::Library);
        Int32(kLibraryId);
        Text(library_);
        // Id 1 is the root and 2 the library, so the three members get 3, 4 and 5. The 13 strings
        // of the remote settings then take 6 to 18, and the app list gets 19.
        next_ = 3;
        ClassStart(Shape::OrvData, 1);
        Reference(Shape::RemoteSettings, &data.remoteSettings_ORV);
        Reference(Shape::AppsList, &data.appsList);
        Reference(Shape::CreativeGroup, &data.creativeGroup);
        while (!queue_.empty()) {
            // Copied, because pop_front destroys the element before it is written.
            Pending p = queue_.front();
            queue_.pop_front();
            WritePending(p);
        }
        Byte(Record::MessageEnd);
        return std::move(out_);
    }

private:
    void Byte(uint8_t b) { out_.push_back(b); }
    void Byte(Record r) { Byte(uint8_t(r)); }
    void Byte(BinType t) { Byte(uint8_t(t)); }
    void Int32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            Byte(uint8_t(uint32_t(v) >> (8 * i)));
    }
    // The length goes first, seven bits per byte from the low end, with the high bit set while
    // more follow: 300 gives 0xAC 0x02. An empty text still needs its one zero byte, hence the do
    // loop.
    void Text(std::string_view s) {
        auto n = uint32_t(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            Byte(uint8_t(b | (n ? 0x80 : 0)));
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    void Header() {
        Byte(Record::Header);
        Int32(1);  // root id
        Int32(-1); // header id
        Int32(1);
        Int32(0);
    }

    // The class record with its metadata the first time a class is written, ClassWithId after.
    void ClassStart(Shape shape, int32_t id) {
        auto known = metadata_.find(shape);
        if (known != metadata_.end()) {
            Byte(Record::ClassWithId);
            Int32(id);
            Int32(known->second);
            return;
        }
        // Later objects of this class name this first object's id instead of repeating the member
        // list.
        metadata_[shape] = id;
        const ClassShape& cs = ClassOf(shape);
        Byte(cs.system ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
        Int32(id);
        Text(TypeName(shape, library_));
        Int32(int32_t(cs.members.size()));
        for (auto& m : cs.members)
            Text(m.name);
        for (auto& m : cs.members)
            Byte(m.type);
        // Type details follow the type bytes in member order: a primitive adds its kind, a system
        // class its name, a library class its name and library id. Strings and string arrays add
        // nothing.
        for (auto& m : cs.members) {
            if (m.type == BinType::Primitive) Byte(kPrimitiveInt32);
            if (m.type == BinType::SystemClass || m.type == BinType::Class)
                Text(TypeName(m.target, library_));
            if (m.type == BinType::Class) Int32(kLibraryId);
        }
        if (!cs.system) Int32(kLibraryId);
    }

    void String(const std::string& s) {
        Byte(Record::ObjectString);
        Int32(next_++);
        Text(s);
    }

    template <class T> void Reference(Shape shape, const T* object, bool array = false) {
        int32_t id = next_++;
        Byte(Record::MemberReference);
        Int32(id);
        queue_.push_back({id, shape, object, array});
    }

    template <class T> void List(const Pending& p, const std::vector<T>& items) {
        ClassStart(p.shape, p.id);
        // The items keep the list's shape and differ by the array flag, which sends them to
        // StringArray or AppArray.
        Reference(p.shape, &items, true);
        Int32(int32_t(items.size())); // _size
        Int32(int32_t(items.size())); // _version
    }

    void StringArray(int32_t id, const std::vector<std::string>& items) {
        Byte(Record::ArraySingleString);
        Int32(id);
        Int32(int32_t(items.size()));
        for (auto& s : items)
            String(s);
    }

    void AppArray(int32_t id, const std::vector<AppData_Struct>& apps) {
        Byte(Record::BinaryArray);
        Int32(id);
        Byte(0); // single dimension
        Int32(1);
        Int32(int32_t(apps.size()));
        Byte(BinType::Class);
        Text(TypeName(Shape::AppData, library_));
        Int32(kLibraryId);
        for (auto& app : apps) {
            // With next_ at 25 the entry gets -25, its strings 26 to 28 and its image list 29. The
            // values carry no names, so their order here must match the members in ClassOf.
            ClassStart(Shape::AppData, -(next_++)); // value types carry negative ids
            String(app.name);
            String(app.playStoreLink);
            String(app.appStoreLink);
            Reference(Shape::StringList, &app.imageUrls);
        }
    }

    void WritePending(const Pending& p) {
        switch (p.shape) {
        case Shape::RemoteSettings: {
            auto* r = std::get<const RemoteSettings_ORV*>(p.object);
            ClassStart(p.shape, p.id);
            for (int i = 0; i < RemoteSettings_ORV::kMemberCount; ++i)
                String(*r->Members(i));
            break;
        }
        case Shape::AppsList:
            ClassStart(p.shape, p.id);
            Reference(Shape::AppList, &std::get<const AppsList*>(p.object)->gameList);
            break;
        case Shape::CreativeGroup: {
            auto* g = std::get<const CreativeGroup*>(p.object);
            ClassStart(p.shape, p.id);
            Reference(Shape::StringList, &g->appNames_GP);
            Reference(Shape::StringList, &g->appNames_IOS);
            break;
        }
        case Shape::StringList: {
            auto* items = std::get<const std::vector<std::string>*>(p.object);
            if (p.array)
                StringArray(p.id, *items);
            else
                List(p, *items);
            break;
        }
        case Shape::AppList: {
            auto* apps = std::get<const std::vector<AppData_Struct>*>(p.object);
            if (p.array)
                AppArray(p.id, *apps);
            else
                List(p, *apps);
            break;
        }
        // The root is written by Write itself and the app entries inside AppArray, so neither is
        // queued.
        default:
            break;
        }
    }

    std::string library_;
    std::vector<uint8_t> out_;
    int32_t next_ = 1;
    std::map<Shape, int32_t> metadata_;
    std::deque<Pending> queue_;
};

} // namespace

std::vector<uint8_t> WriteNrbf(const ORV_Data& data, std::string_view library) {
    return Writer(library).Write(data);
}

} // namespace ORV_Sorel
