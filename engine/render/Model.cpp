/*
 * Loads a glTF file into a Model: a flat list of placed parts, each with a mesh, a material and a
 * matrix. Bytes go from ReadBytes to Parse, which checks JSON depth and file names before tinygltf
 * sees the text, then hands tinygltf's result to a Converter. That walks the node tree, checks
 * indices and byte ranges before following them, and copies the data into engine types, flipping
 * x. Inner functions report trouble by throwing through Fail; Parse turns this into null and a
 * message.
 */
#include "engine/render/Model.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/render/TinyGltf.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;

// nodePath holds the names from the scene's root down to the part's own node, so naming a parent
// also matches everything beneath it.
bool ModelPart::InNode(const std::string& node) const {
    return std::find(nodePath.begin(), nodePath.end(), node) != nodePath.end();
}

namespace {

// Carries a message already worded for the user, which lets Parse pass it on as it is and wrap
// other exceptions.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what) {
    throw LoadError(what);
}

// ---- Files the model names: only inside the model's own folder.

std::string PercentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // An escape needs two hex digits after the %; anything else is kept as written. "a%20b"
        // gives "a b", and since there is only one pass, "%2520" gives "%20".
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(uint8_t(s[i + 1])) &&
            std::isxdigit(uint8_t(s[i + 2]))) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool Inside(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    // Resolves symbolic links in the part of the path that exists and folds "..", so the
    // comparison sees where the file really lies. The folder has to be canonical already, as Parse
    // makes it.
    fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path rel = real.lexically_relative(folder);
    // With folder /a/models, /a/models/x.bin gives "x.bin" and passes; /a/x.bin gives "../x.bin"
    // and is refused. An empty result means no relative path exists, and "." is the folder itself.
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// Where a model may read the files it names: its own folder, and for pictures also the game's shared
// textures (assets/textures), which models then share with the rest of the game.
struct Folders {
    // Both are canonical absolute paths made in Parse; Inside and SharedTexture compare against
    // them directly.
    fs::path model, textures;
};

// The file a relative uri names, refused when it is absolute, has a scheme or leads out of the folders.
fs::path ResolveUri(const Folders& folders, const std::string& uri, bool picture) {
    // Decoded before the checks, so that an escaped "%2e%2e" is judged as "..".
    std::string path = PercentDecoded(uri);
    if (path.empty()) Fail("an empty uri");
    if (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        Fail(fmt::format("uri \"{}\" is not a path relative to the model's folder", uri));
    fs::path target = folders.model / path;
    // A picture may climb out of the model's folder only if it lands in the textures:
    // "../textures/x.png" from assets/models passes, while the same uri on a buffer fails.
    if (!Inside(folders.model, target) && !(picture && Inside(folders.textures, target)))
        Fail(fmt::format("uri \"{}\" points outside the model's folder", uri));
    return target;
}

// Callers must test error, not the result: an empty vector is also what an empty file yields.
std::vector<uint8_t> ReadBytes(const fs::path& path, std::string& error) {
    FileRead file = ReadAsset(path.string(), Model::kMaxFileBytes);
    if (file.status == FileReadStatus::TooLarge) {
        error = fmt::format("the file is larger than {} MB", Model::kMaxFileBytes >> 20);
        return {};
    }
    if (!file) {
        error = file.reason;
        return {};
    }
    return std::vector<uint8_t>(file.bytes.begin(), file.bytes.end());
}

// tinygltf reads external buffers through these: confined to the model's folder.
bool FileExistsInFolder(const std::string& path, void* folder) {
    // The pointer is the model folder that Parse registers with the callbacks. Shared textures
    // outside that folder cannot be read through here; TextureOf opens those itself.
    return Inside(*static_cast<fs::path*>(folder), path) && AssetExists(path);
}
// Returning the path unchanged keeps tinygltf from expanding things like ~ or variables in it.
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool ReadFileInFolder(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                      void* folder) {
    if (!Inside(*static_cast<fs::path*>(folder), path)) {
        *err = "outside the model's folder";
        return false;
    }
    std::string error;
    *out = ReadBytes(path, error);
    if (!error.empty()) *err = error;
    return error.empty();
}
bool NeverWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err = "models are read only";
    return false;
}

// Pictures are decoded later, once their bytes are known to lie in their buffer: here only the bytes
// of a data uri (which tinygltf decoded into memory of its own) are kept.
bool KeepPictureBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    // A picture in a buffer view is left where it is; TextureOf fetches it later through
    // ViewBytes.
    if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// ---- Checks before tinygltf parses the JSON.

// How deep arrays and objects nest in JSON text (outside strings).
int NestingDepth(std::string_view text) {
    // Scans in a loop rather than by recursion, so deep input cannot exhaust the stack here.
    // {"a":[[1]]} gives 3.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The JSON chunk of a binary file whose header holds together (tinygltf reports the rest).
std::string_view JsonText(const std::vector<uint8_t>& bytes, bool binary) {
    const char* text = reinterpret_cast<const char*>(bytes.data());
    if (!binary) return {text, bytes.size()};
    // 12 bytes of file header and 8 of chunk header come before the JSON; the chunk's length sits
    // at offset 12. An empty view makes CheckJson return without complaint and leaves the report
    // to tinygltf.
    if (bytes.size() < 20 || std::memcmp(text, "glTF", 4) != 0) return {};
    uint32_t length = 0;
    std::memcpy(&length, text + 12, 4);
    // Compared by subtraction, which cannot wrap because the size is at least 20 here.
    if (length > bytes.size() - 20) return {};
    return {text + 20, length};
}

void CheckJson(std::string_view text, const Folders& folders) {
    constexpr int kMaxJsonDepth = 100;
    if (NestingDepth(text) > kMaxJsonDepth)
        Fail(fmt::format("JSON nested deeper than {} levels", kMaxJsonDepth));
    // The last argument turns exceptions off: malformed text yields a discarded value, which is no
    // object, so the function returns and tinygltf words the error.
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_object()) return;
    struct List {
        const char *name, *entry;
        bool pictures;
    };
    for (const List& list : {List{"buffers", "buffer", false}, List{"images", "image", true}}) {
        if (!j.contains(list.name) || !j[list.name].is_array()) continue;
        for (size_t i = 0; i < j[list.name].size(); ++i) {
            const auto& entry = j[list.name][i];
            if (!entry.is_object() || !entry.contains("uri") || !entry["uri"].is_string()) continue;
            auto uri = entry["uri"].get<std::string>();
            if (uri.rfind("data:", 0) == 0) continue;
            try {
                ResolveUri(folders, uri, list.pictures);
            } catch (const LoadError& e) {
                Fail(fmt::format("{} {}: {}", list.entry, i, e.what()));
            }
        }
    }
}

// ---- From tinygltf's model to ours.

// One accessor's elements, checked to lie inside its buffer view and buffer.
struct AccessorData {
    // Points into the tinygltf model's buffer, so it is good only while that model lives and its
    // buffers stay unchanged.
    const uint8_t* bytes = nullptr;
    size_t stride = 0, count = 0;
    int componentType = 0, components = 0;
    bool normalized = false;
};

// Turns one tinygltf model into parts. Meshes, materials and pictures are cached by index, so a
// mesh placed by several nodes is read once, shared, and counted once against the vertex limit. It
// holds the tinygltf model by reference, so that model must outlive it.
class Converter {
public:
    Converter(const tinygltf::Model& gltf, Folders folders) : gltf_(gltf), folders_(std::move(folders)) {}

    void AddScene(Model& model) {
        std::vector<int> roots;
        // The file's default scene if it names one, else scene 0, else -1 for a file without
        // scenes.
        int scene = gltf_.defaultScene >= 0 ? gltf_.defaultScene : (gltf_.scenes.empty() ? -1 : 0);
        if (scene >= int(gltf_.scenes.size())) Fail(fmt::format("scene {} does not exist", scene));
        if (scene >= 0) {
            roots = gltf_.scenes[size_t(scene)].nodes;
        } else {
            // Without scenes, the roots are the nodes that no other node lists as a child: with 0
            // the parent of 1, and 2 on its own, the roots are 0 and 2. Children out of range are
            // passed over here and rejected if AddNode follows them.
            std::vector<bool> isChild(gltf_.nodes.size());
            for (auto& n : gltf_.nodes)
                for (int c : n.children)
                    if (c >= 0 && size_t(c) < isChild.size()) isChild[size_t(c)] = true;
            for (size_t i = 0; i < gltf_.nodes.size(); ++i)
                if (!isChild[i]) roots.push_back(int(i));
        }
        visited_.assign(gltf_.nodes.size(), false);
        std::vector<std::string> path;
        for (int root : roots)
            AddNode(model, root, Mat4::Identity(), path, 1);
    }

private:
    // Walks depth first. path holds the names from the root to the current node, pushed on entry
    // and popped on exit, so siblings do not see each other's names.
    void AddNode(Model& model, int index, const Mat4& parent, std::vector<std::string>& path, int depth) {
        if (index < 0 || size_t(index) >= gltf_.nodes.size())
            Fail(fmt::format("node {} does not exist", index));
        const auto& node = gltf_.nodes[size_t(index)];
        if (depth > Model::kMaxNodeDepth)
            Fail(fmt::format("nodes nested deeper than {} levels (at node {})", Model::kMaxNodeDepth, index));
        if (visited_[size_t(index)])
            Fail(fmt::format("node {} (\"{}\") is reached twice in the hierarchy (a cycle or a shared child)",
                             index, node.name));
        // Set before the children are visited, so a cycle is caught on its second arrival; it also
        // bounds the walk to one visit per node.
        visited_[size_t(index)] = true;
        Mat4 world = parent * NodeMatrix(node, index);
        path.push_back(node.name);
        if (node.mesh >= 0) {
            if (size_t(node.mesh) >= gltf_.meshes.size())
                Fail(fmt::format("node {}: mesh {} does not exist", index, node.mesh));
            const auto& primitives = gltf_.meshes[size_t(node.mesh)].primitives;
            for (size_t p = 0; p < primitives.size(); ++p) {
                if (primitives[p].mode != TINYGLTF_MODE_TRIANGLES)
                    continue; // points and lines: nothing to draw
                if (model.parts.size() == Model::kMaxParts)
                    Fail(fmt::format("more than {} mesh primitives placed", Model::kMaxParts));
                ModelPart part;
                part.mesh = PrimitiveMesh(node.mesh, int(p));
                // Mirrored only for the part: world itself goes on to the children in glTF's axes,
                // so x is not flipped once per level.
                part.local = Mirrored(world);
                part.material = MaterialOf(primitives[p].material);
                part.nodePath = path;
                model.parts.push_back(std::move(part));
            }
        }
        for (int child : node.children)
            AddNode(model, child, world, path, depth + 1);
        path.pop_back();
    }

    static Mat4 NodeMatrix(const tinygltf::Node& node, int index) {
        Mat4 m;
        // A matrix takes precedence over translation, rotation and scale. glTF stores it column by
        // column, as Mat4 does, so the 16 numbers copy straight across.
        if (!node.matrix.empty()) {
            if (node.matrix.size() != 16) Fail(fmt::format("node {}: matrix needs 16 numbers", index));
            for (int i = 0; i < 16; ++i)
                m.m[i] = float(node.matrix[size_t(i)]);
            return m;
        }
        Vec3 t, s{1, 1, 1};
        Quat r;
        // An empty field keeps the default. The numbers are written from the address of x onwards,
        // which relies on Vec3 and Quat laying out x, y, z (and w) in a row, the order glTF uses.
        auto take = [&](const std::vector<double>& v, size_t n, const char* field, float* out) {
            if (v.empty()) return;
            if (v.size() != n) Fail(fmt::format("node {}: {} needs {} numbers", index, field, n));
            for (size_t i = 0; i < n; ++i)
                out[i] = float(v[i]);
        };
        take(node.translation, 3, "translation", &t.x);
        take(node.rotation, 4, "rotation", &r.x);
        take(node.scale, 3, "scale", &s.x);
        return Mat4::TRS(t, r.Normalized(), s);
    }

    // glTF is right-handed, the engine left-handed: x flips, on both sides of a placement.
    static Mat4 Mirrored(Mat4 m) {
        // Flipping x on both sides negates the first row and the first column; element (0, 0) is
        // negated twice and so stays. A translation of x = 2 becomes -2, matching the negated
        // vertex positions in PrimitiveMesh.
        for (int i = 1; i < 4; ++i) {
            m.at(0, i) = -m.at(0, i);
            m.at(i, 0) = -m.at(i, 0);
        }
        return m;
    }

    AccessorData Accessor(int index, const std::string& what, size_t maxCount) const {
        if (index < 0 || size_t(index) >= gltf_.accessors.size())
            Fail(fmt::format("{}: accessor {} does not exist", what, index));
        const auto& a = gltf_.accessors[size_t(index)];
        std::string where = fmt::format("accessor {} ({})", index, what);
        if (a.sparse.isSparse) Fail(where + ": sparse accessors are not supported");
        if (a.count > maxCount)
            Fail(fmt::format("{}: {} elements, more than the {} a model may hold", where, a.count, maxCount));
        int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        if (size <= 0 || components <= 0) Fail(where + ": unknown component type");
        if (a.bufferView < 0 || size_t(a.bufferView) >= gltf_.bufferViews.size())
            Fail(fmt::format("{}: buffer view {} does not exist", where, a.bufferView));
        const auto& view = gltf_.bufferViews[size_t(a.bufferView)];
        const uint8_t* viewBytes = ViewBytes(a.bufferView);
        size_t element = size_t(size) * size_t(components);
        // A byteStride of 0 means the elements are packed without gaps.
        size_t stride = view.byteStride ? view.byteStride : element;
        if (stride < element) Fail(where + ": its stride is shorter than an element");
        // The last element needs no padding after it: 3 elements of 12 bytes at stride 16 need 16
        // * 2 + 12 = 44 bytes, not 48.
        size_t needed = a.count == 0 ? 0 : stride * (a.count - 1) + element;
        // The offset is tested first so that the subtraction cannot wrap below zero.
        if (a.byteOffset > view.byteLength || needed > view.byteLength - a.byteOffset)
            Fail(fmt::format("{}: reads past the end of buffer view {}", where, a.bufferView));
        return {viewBytes + a.byteOffset, stride, a.count, a.componentType, components, a.normalized};
    }

    // The start of a buffer view, checked to lie inside its buffer.
    const uint8_t* ViewBytes(int index) const {
        const auto& view = gltf_.bufferViews[size_t(index)];
        if (view.buffer < 0 || size_t(view.buffer) >= gltf_.buffers.size())
            Fail(fmt::format("buffer view {}: buffer {} does not exist", index, view.buffer));
        const auto& data = gltf_.buffers[size_t(view.buffer)].data;
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
            Fail(fmt::format("buffer view {}: bytes {}..{} lie outside buffer {} of {} bytes", index,
                             view.byteOffset, view.byteOffset + view.byteLength, view.buffer, data.size()));
        return data.data() + view.byteOffset;
    }

    static float Component(const AccessorData& d, size_t element, int c) {
        // Callers must have run Expect, which limits the type to those handled here; others read
        // as 0. c counts components, not bytes.
        const uint8_t* p = d.bytes + element * d.stride;
        switch (d.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p + 4 * c, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // Normalised integers map to 0..1: a byte of 51 gives 0.2, and 255 gives 1.
            return float(p[c]) / (d.normalized ? 255.0f : 1.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t u;
            std::memcpy(&u, p + 2 * c, 2);
            return float(u) / (d.normalized ? 65535.0f : 1.0f);
        }
        default:
            return 0;
        }
    }

    static void Expect(const AccessorData& d, const std::string& what, int components, bool floatOnly) {
        // Integers are accepted only when normalised, and not at all with floatOnly, so positions
        // and normals must be floats while texture coordinates may be any of the three.
        bool typeOk = d.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                      (!floatOnly && d.normalized &&
                       (d.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                        d.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
        if (d.components != components || !typeOk) Fail(what + ": wrong type of accessor");
    }

    std::shared_ptr<const Mesh> PrimitiveMesh(int meshIndex, int primitiveIndex) {
        auto key = std::make_pair(meshIndex, primitiveIndex);
        if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
        const auto& prim = gltf_.meshes[size_t(meshIndex)].primitives[size_t(primitiveIndex)];
        std::string where = fmt::format("mesh {} primitive {}", meshIndex, primitiveIndex);
        auto attribute = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        if (attribute("POSITION") < 0) Fail(where + ": no POSITION");
        // What earlier primitives have left of the limit. Accessor refuses a larger count, so
        // vertices_ never exceeds kMaxVertices and this never wraps.
        size_t budget = Model::kMaxVertices - vertices_;
        auto positions = Accessor(attribute("POSITION"), where + " POSITION", budget);
        Expect(positions, where + " POSITION", 3, true);
        auto mesh = std::make_shared<Mesh>();
        // Sized only after the checks above, when the count is known to be backed by bytes in the
        // buffer.
        mesh->vertices.resize(positions.count);
        vertices_ += positions.count;
        for (size_t i = 0; i < positions.count; ++i)
            mesh->vertices[i].position = {-Component(positions, i, 0), Component(positions, i, 1),
                                          Component(positions, i, 2)};
        bool hasNormals = attribute("NORMAL") >= 0;
        if (hasNormals) {
            // The limit catches a longer list and the comparison below a shorter one, so the loop
            // fills each vertex exactly once.
            auto normals = Accessor(attribute("NORMAL"), where + " NORMAL", positions.count);
            Expect(normals, where + " NORMAL", 3, true);
            if (normals.count != positions.count) Fail(where + ": NORMAL and POSITION counts differ");
            for (size_t i = 0; i < normals.count; ++i)
                mesh->vertices[i].normal = {-Component(normals, i, 0), Component(normals, i, 1),
                                            Component(normals, i, 2)};
        }
        if (attribute("TEXCOORD_0") >= 0) {
            auto uvs = Accessor(attribute("TEXCOORD_0"), where + " TEXCOORD_0", positions.count);
            Expect(uvs, where + " TEXCOORD_0", 2, false);
            if (uvs.count != positions.count) Fail(where + ": TEXCOORD_0 and POSITION counts differ");
            // glTF's pictures start at the top row, ours at the bottom.
            for (size_t i = 0; i < uvs.count; ++i)
                mesh->vertices[i].uv = {Component(uvs, i, 0), 1 - Component(uvs, i, 1)};
        }
        // Order matters: SmoothNormals needs the indices in their final winding, and Changed needs
        // the positions in place. The mesh enters the cache only when complete.
        ReadTriangles(prim, where, *mesh);
        if (!hasNormals) SmoothNormals(*mesh);
        mesh->Changed();
        meshes_[key] = mesh;
        return mesh;
    }

    void ReadTriangles(const tinygltf::Primitive& prim, const std::string& where, Mesh& mesh) {
        std::vector<uint32_t> indices;
        size_t count = mesh.vertices.size();
        if (prim.indices >= 0) {
            auto d = Accessor(prim.indices, where + " indices", Model::kMaxIndices - indices_);
            if (d.components != 1 || (d.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                      d.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                      d.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                Fail(where + " indices: wrong type of accessor");
            indices.resize(d.count);
            for (size_t i = 0; i < d.count; ++i) {
                const uint8_t* p = d.bytes + i * d.stride;
                uint32_t v = 0;
                if (d.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
                    v = *p;
                else if (d.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s;
                } else {
                    std::memcpy(&v, p, 4);
                }
                // SmoothNormals indexes the vertices with these values directly, so one out of
                // range must stop the load here.
                if (v >= count)
                    Fail(fmt::format("{} indices: index {} is past the {} vertices", where, v, count));
                indices[i] = v;
            }
        } else {
            indices.resize(count);
            for (size_t i = 0; i < count; ++i)
                indices[i] = uint32_t(i);
        }
        // The swap loop below reads i + 2, which stays in range only for a multiple of 3.
        if (indices.size() % 3 != 0) Fail(where + ": the triangle list is not a multiple of 3 long");
        indices_ += indices.size();
        // Mirroring x turns the winding around: swap two corners of every triangle back.
        for (size_t i = 0; i < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
        mesh.indices = std::move(indices);
    }

    static void SmoothNormals(Mesh& mesh) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Vertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                   &c = mesh.vertices[mesh.indices[i + 2]];
            // Left unnormalised: its length is twice the triangle's area, so larger triangles
            // weigh more in a shared vertex's average.
            Vec3 n = Cross(b.position - a.position, c.position - a.position);
            a.normal = a.normal + n;
            b.normal = b.normal + n;
            c.normal = c.normal + n;
        }
        for (auto& v : mesh.vertices) {
            float length = v.normal.Magnitude();
            // A vertex used by no triangle, or only by ones without area, has no direction to
            // normalise and gets up instead.
            v.normal = length > 1e-20f ? v.normal / length : Vec3::Up();
        }
    }

    // glTF's colour factors are linear; the engine's colours are sRGB-like (the shader linearises them).
    static float Encoded(double linear) { return float(std::pow(std::clamp(linear, 0.0, 64.0), 1 / 2.2)); }

    std::shared_ptr<const Material> MaterialOf(int index) {
        // Index -1, a primitive without a material, is cached like the others and yields a default
        // Material.
        if (auto it = materials_.find(index); it != materials_.end()) return it->second;
        auto mat = std::make_shared<Material>();
        if (index >= 0) {
            if (size_t(index) >= gltf_.materials.size())
                Fail(fmt::format("material {} does not exist", index));
            const auto& m = gltf_.materials[size_t(index)];
            std::string where = fmt::format("material {} (\"{}\")", index, m.name);
            const auto& pbr = m.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() != 4) Fail(where + ": baseColorFactor needs 4 numbers");
            if (m.emissiveFactor.size() != 3) Fail(where + ": emissiveFactor needs 3 numbers");
            mat->name = m.name;
            bool blend = m.alphaMode == "BLEND";
            // Linear 0.5 is encoded to about 0.73. Alpha is not a colour value and stays linear;
            // it counts only for BLEND, and other modes come out opaque.
            mat->color = {Encoded(pbr.baseColorFactor[0]), Encoded(pbr.baseColorFactor[1]),
                          Encoded(pbr.baseColorFactor[2]),
                          blend ? float(std::clamp(pbr.baseColorFactor[3], 0.0, 1.0)) : 1.0f};
            mat->smoothness = float(std::clamp(1 - pbr.roughnessFactor, 0.0, 1.0));
            double strength = 1;
            if (auto it = m.extensions.find("KHR_materials_emissive_strength"); it != m.extensions.end()) {
                const auto& s = it->second.Get("emissiveStrength");
                if (s.IsNumber()) strength = s.GetNumberAsDouble();
            }
            // Strength is multiplied in before encoding because both numbers are linear: factor 1
            // with strength 4 gives about 1.88, not 4.
            mat->emission = {Encoded(m.emissiveFactor[0] * strength), Encoded(m.emissiveFactor[1] * strength),
                             Encoded(m.emissiveFactor[2] * strength), 1};
            if (pbr.baseColorTexture.index >= 0) mat->texture = TextureOf(pbr.baseColorTexture.index, where);
        }
        materials_[index] = mat;
        return mat;
    }

    std::shared_ptr<Texture2D> TextureOf(int index, const std::string& where) {
        if (size_t(index) >= gltf_.textures.size())
            Fail(fmt::format("{}: texture {} does not exist", where, index));
        int source = gltf_.textures[size_t(index)].source;
        if (source < 0 || size_t(source) >= gltf_.images.size())
            Fail(fmt::format("texture {}: image {} does not exist", index, source));
        // Keyed by image, not by texture, so textures that use the same image share one Texture2D.
        if (auto it = pictures_.find(source); it != pictures_.end()) return it->second;
        const auto& image = gltf_.images[size_t(source)];
        std::string label =
            fmt::format("image {} (\"{}\")", source, image.name.empty() ? image.uri : image.name);
        std::vector<uint8_t> bytes;
        if (image.bufferView >= 0) {
            if (size_t(image.bufferView) >= gltf_.bufferViews.size())
                Fail(fmt::format("{}: buffer view {} does not exist", label, image.bufferView));
            const uint8_t* start = ViewBytes(image.bufferView);
            bytes.assign(start, start + gltf_.bufferViews[size_t(image.bufferView)].byteLength);
        } else if (!image.image.empty()) {
            bytes = image.image;
        } else if (!image.uri.empty()) {
            fs::path file = ResolveUri(folders_, image.uri, true);
            // Tried before reading the file, so a shared texture is not decoded again for this
            // model; caching it here saves the next lookup.
            if (auto shared = SharedTexture(file, label)) return pictures_[source] = shared;
            std::string error;
            bytes = ReadBytes(file, error);
            if (!error.empty()) Fail(fmt::format("{}: {}: {}", label, image.uri, error));
        } else {
            Fail(label + ": no picture data");
        }
        std::string why;
        auto decoded = DecodeImage(bytes, &why);
        if (!decoded) Fail(label + ": " + why);
        auto texture = std::make_shared<Texture2D>(decoded->width, decoded->height, std::move(decoded->rgba));
        texture->name = image.name.empty() ? image.uri : image.name;
        pictures_[source] = texture;
        return texture;
    }

    // A picture of the shared textures folder, loaded once for the whole game; null for other files.
    std::shared_ptr<Texture2D> SharedTexture(const fs::path& file, const std::string& label) const {
        std::error_code ec;
        fs::path real = fs::weakly_canonical(file, ec);
        // Only a .png directly in the textures folder qualifies, since Resources is asked by bare
        // name: "Road.png" is loaded as "Road". Null sends the caller on to read the file itself.
        if (ec || real.parent_path() != folders_.textures || real.extension() != ".png") return nullptr;
        auto texture = Resources::Load<Texture2D>(real.stem().string());
        if (!texture)
            Fail(fmt::format("{}: the shared texture \"{}\" cannot be read", label, real.stem().string()));
        return texture;
    }

    const tinygltf::Model& gltf_;
    Folders folders_;
    std::vector<bool> visited_;
    std::map<std::pair<int, int>, std::shared_ptr<const Mesh>> meshes_;
    std::map<int, std::shared_ptr<const Material>> materials_;
    std::map<int, std::shared_ptr<Texture2D>> pictures_;
    size_t vertices_ = 0, indices_ = 0;
};

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

bool EndsWith(const std::string& s, std::string_view end) {
    // The size test comes first so the subtraction cannot wrap. The match is case-sensitive, so
    // ".GLB" is not accepted.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
} // namespace

std::shared_ptr<Model> Model::Parse(const std::vector<uint8_t>& bytes, const std::string& path,
                                    std::string* error) {
    // The error pointer is optional and is written only on failure.
    auto fail = [&](const std::string& what) -> std::shared_ptr<Model> {
        if (error) *error = path + ": " + what;
        return nullptr;
    };
    bool binary = EndsWith(path, ".glb");
    if (!binary && !EndsWith(path, ".gltf")) return fail("not a model file (expected .glb or .gltf)");
    std::error_code ec;
    Folders folders{
        fs::weakly_canonical(fs::absolute(fs::path(path).parent_path(), ec), ec),
        fs::weakly_canonical(fs::absolute(fs::path(Resources::AssetsRoot()) / "textures", ec), ec)};
    fs::path& folder = folders.model;
    try {
        // Runs before tinygltf gets the bytes, so depth and file names are judged before it parses
        // or opens anything.
        CheckJson(JsonText(bytes, binary), folders);
        tinygltf::TinyGLTF loader;
        loader.SetImageLoader(KeepPictureBytes, nullptr);
        // The loader keeps a pointer to folder, which therefore has to outlive the loading calls.
        loader.SetFsCallbacks({FileExistsInFolder, SamePath, ReadFileInFolder, NeverWrite, &folder});
        tinygltf::Model gltf;
        std::string err, warn;
        bool ok = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(),
                                                       unsigned(bytes.size()), folder.string())
                         : loader.LoadASCIIFromString(&gltf, &err, &warn,
                                                      reinterpret_cast<const char*>(bytes.data()),
                                                      unsigned(bytes.size()), folder.string());
        if (!ok) return fail(Trimmed(err.empty() ? "not a readable glTF file" : err));
        auto model = std::make_shared<Model>();
        model->name = fs::path(path).stem().string();
        // The parts hold copies of all they need, so gltf can go when this scope ends.
        Converter(gltf, folders).AddScene(*model);
        return model;
    } catch (const LoadError& e) {
        // LoadError is caught first because it is itself a std::exception; its text needs no
        // preface.
        return fail(e.what());
    } catch (const std::exception& e) {
        return fail(std::string("not a readable glTF file (") + e.what() + ")");
    }
}

std::shared_ptr<Model> Model::LoadFile(const std::string& path, std::string* error) {
    std::string why;
    auto bytes = ReadBytes(path, why);
    if (!why.empty()) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    return Parse(bytes, path, error);
}

} // namespace engine
