// glTF models: what a sound file becomes, and a table of damaged and hostile files that must each be
// refused with an error naming the file and the reason (run under the sanitizers as well).
#include "engine/render/Model.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>

using namespace engine;
using json = nlohmann::json;

namespace {

// Builds a small glTF file in memory and feeds it, intact or altered in one respect, to
// Model::Parse and Model::LoadFile. SampleFile holds a JSON document and the binary data it
// describes; Bytes() has Glb() join the two into one file, so a test edits either half first and
// packs it afterwards. The byte offsets in the document, the layout of the binary data and the
// header positions Glb() writes depend on each other, and many damage cases poke at fixed
// positions. Later tests write such files into a temporary folder and load them through Resources
// and a scene, and the last test walks the models in the assets folder.
void Append(std::vector<uint8_t>& out, const void* data, size_t n) {
    auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + n);
}
// Copies the number in the machine's own byte order. glTF binary lengths are little-endian, so the
// files built here are right only on a little-endian host.
void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    Append(out, &v, 4);
}

// A glTF binary file: header, the JSON chunk padded with spaces, the BIN chunk padded with zeros.
std::vector<uint8_t> Glb(std::string text, std::vector<uint8_t> bin) {
    // Chunks in a glTF binary must end on a four-byte boundary. Spaces are harmless after JSON
    // text, and the padding comes first so that the lengths written below include it.
    while (text.size() % 4)
        text += ' ';
    while (bin.size() % 4)
        bin.push_back(0);
    std::vector<uint8_t> out;
    Append(out, "glTF", 4);
    AppendU32(out, 2);
    // The total covers the 12-byte file header, 8 bytes of length and type for each chunk, and the
    // padded contents. With 100 bytes of JSON it is 120 without binary data and 136 with 8 bytes
    // of it.
    AppendU32(out, uint32_t(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
    // This length lands at byte 12, the chunk type at 16 and the JSON text at 20. The damage cases
    // overwrite those positions directly, so a change of layout here must be carried over there.
    AppendU32(out, uint32_t(text.size()));
    Append(out, "JSON", 4);
    Append(out, text.data(), text.size());
    // With no binary data the whole chunk is left out, not written with length zero; the JSON
    // nesting case uses this form.
    if (!bin.empty()) {
        AppendU32(out, uint32_t(bin.size()));
        Append(out, "BIN\0", 4);
        Append(out, bin.data(), bin.size());
    }
    return out;
}

// A red 2 x 2 picture with a white top-left pixel, as PNG.
std::vector<uint8_t> Picture() {
    // The third pixel is the white one: row 1, column 0, counted from the bottom. The tests look
    // for it at GetPixel(0, 1).
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255};
    return EncodePng(2, 2, rgba); // rows bottom first: the white pixel is the top row's first
}

// One triangle facing +z in glTF (counter-clockwise seen from +z), drawn by two nodes: "Body" and
// its child "Lamp" with a see-through glowing material and a picture.
struct SampleFile {
    // Refers to bin by byte offsets and lengths, so a change to the size or order of bin needs
    // matching edits to bufferViews and buffers.
    json doc;
    std::vector<uint8_t> bin;
    SampleFile() {
        // Corner 1 lies at +x and corner 2 at +y, so the tests can tell the corners apart after
        // the import mirrors x.
        float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
        float uvs[] = {0, 0, 1, 0, 0, 1};
        // Three 16-bit indices take 6 bytes; the fourth value only pads them to 8 so that the
        // picture starts at byte 104. The accessor's count of 3 keeps it from being read as an
        // index.
        uint16_t indices[] = {0, 1, 2, 0};
        Append(bin, positions, sizeof positions); // 0..36
        Append(bin, normals, sizeof normals);     // 36..72
        Append(bin, uvs, sizeof uvs);             // 72..96
        Append(bin, indices, sizeof indices);     // 96..104
        auto png = Picture();
        Append(bin, png.data(), png.size()); // 104..
        // The JSON library turns a braced list into an object when each element is a pair starting
        // with a string, and into an array otherwise, so one brace more or less changes the
        // structure. This must come after the last Append, because the buffer's byteLength is
        // taken from bin.size(). Accessors 0 to 3 use buffer views 0 to 3, and view 4 is the
        // picture.
        doc = {{"asset", {{"version", "2.0"}}},
               {"scene", 0},
               {"scenes", {{{"nodes", {0}}}}},
               {"nodes",
                {{{"name", "Body"}, {"mesh", 0}, {"translation", {1, 0, 0}}, {"children", {1}}},
                 {{"name", "Lamp"},
                  {"mesh", 1},
                  {"translation", {0, 2, 0}},
                  {"rotation", {0, 0.7071068, 0, 0.7071068}}}}},
               {"meshes",
                {{{"primitives",
                   {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
                     {"indices", 3},
                     {"material", 0}}}}},
                 {{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 3}, {"material", 1}}}}}}},
               {"materials",
                {{{"name", "Paint"},
                  {"pbrMetallicRoughness",
                   {{"baseColorFactor", {0.2140, 0.2140, 0.2140, 0.5}}, {"roughnessFactor", 0.25}}}},
                 {{"name", "Lamp"},
                  {"alphaMode", "BLEND"},
                  {"emissiveFactor", {1, 0.5, 0}},
                  {"pbrMetallicRoughness",
                   {{"baseColorFactor", {1, 1, 1, 0.5}}, {"baseColorTexture", {{"index", 0}}}}}}}},
               {"textures", {{{"source", 0}}}},
               {"images", {{{"bufferView", 4}, {"mimeType", "image/png"}}}},
               {"accessors",
                {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                 {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                 {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC2"}},
                 {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
               {"bufferViews",
                {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                 {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
                 {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 24}},
                 {{"buffer", 0}, {"byteOffset", 96}, {"byteLength", 8}},
                 {{"buffer", 0}, {"byteOffset", 104}, {"byteLength", png.size()}}}},
               {"buffers", {{{"byteLength", bin.size()}}}}};
    }
    // Serialises the document as it stands at the call, so edits made to doc beforehand end up in
    // the file and the chunk lengths still fit.
    std::vector<uint8_t> Bytes() const { return Glb(doc.dump(), bin); }
};

// Creates the missing parent folders first, since opening a stream does not. The temporary stream
// closes at the end of its statement, so the file is complete when the function returns.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> Text(const std::string& s) {
    return {s.begin(), s.end()};
}

} // namespace

TEST(ModelTest, AGlbBecomesPartsPlacedByItsNodesInTheEngineFrame) {
    std::string error;
    // Only the bytes are parsed; no file of this name is written. The extension still matters, as
    // another one is refused.
    auto model = Model::Parse(SampleFile().Bytes(), "models/sample.glb", &error);
    ASSERT_TRUE(model) << error;
    // One part for each primitive a node places. The check stops the test here because parts 0 and
    // 1 are indexed next.
    ASSERT_EQ(model->parts.size(), 2u);
    const ModelPart& body = model->parts[0];
    const ModelPart& lamp = model->parts[1];
    EXPECT_EQ(body.nodePath, (std::vector<std::string>{"Body"}));
    EXPECT_EQ(lamp.nodePath, (std::vector<std::string>{"Body", "Lamp"}));
    // A part belongs to its own node and to the ancestors on its path, so asking for a parent also
    // takes in its children.
    EXPECT_TRUE(lamp.InNode("Body"));
    EXPECT_FALSE(body.InNode("Lamp"));
    // glTF's +x is the engine's -x: the body sits at x = -1, the lamp 2 m above it.
    Vec3 bodyAt = body.local.MultiplyPoint3x4({}), lampAt = lamp.local.MultiplyPoint3x4({});
    EXPECT_NEAR(bodyAt.x, -1, 1e-5);
    EXPECT_NEAR(lampAt.x, -1, 1e-5);
    EXPECT_NEAR(lampAt.y, 2, 1e-5);
    // The lamp is turned 90 degrees about y: glTF's +x (the triangle's corner 1) goes to glTF -z.
    const Mesh& mesh = *body.mesh;
    // The corner at glTF (1, 0, 0) is stored with x negated: the mirroring is applied to the
    // vertices as well as to the node placements.
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[1].position.x, -1.0f);
    // In glTF the quarter turn takes (1, 0, 0) to (0, 0, -1), and the offsets of both nodes add
    // (1, 2, 0), giving (1, 2, -1). Mirroring x gives (-1, 2, -1).
    Vec3 corner = lamp.local.MultiplyPoint3x4(lamp.mesh->vertices[1].position);
    EXPECT_NEAR(corner.z, -1, 1e-5);
    EXPECT_NEAR(corner.x, -1, 1e-5);
    // Mirroring keeps the faces front-facing: the winding agrees with the normal.
    const Vertex &a = mesh.vertices[mesh.indices[0]], &b = mesh.vertices[mesh.indices[1]],
                 &c = mesh.vertices[mesh.indices[2]];
    // Negating x alone would turn the triangle over: with the file's index order the corners (0,
    // 0, 0), (-1, 0, 0), (0, 1, 0) give a face of (0, 0, -1) against a normal of +z. The product
    // is positive only if the import also reverses the index order.
    Vec3 face = Cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(Dot(face, a.normal), 0);
    EXPECT_GT(Dot(face, lamp.mesh->vertices[0].normal), 0); // normals made from the faces when absent
    EXPECT_NEAR(mesh.vertices[2].uv.y, 0, 1e-6);            // glTF's v runs down the picture
    // Materials: linear factors become the engine's colours; opaque ignores alpha, blend keeps it.
    EXPECT_NEAR(body.material->color.r, 0.5f, 0.01f);
    // "Paint" names no alphaMode, and glTF's default is opaque, so the 0.5 in its base colour must
    // not make the body see-through.
    EXPECT_EQ(body.material->color.a, 1.0f);
    // Smoothness is one minus roughness: 1 - 0.25 = 0.75.
    EXPECT_NEAR(body.material->smoothness, 0.75f, 1e-6);
    EXPECT_EQ(body.material->texture, nullptr);
    EXPECT_NEAR(lamp.material->color.a, 0.5f, 1e-6);
    EXPECT_NEAR(lamp.material->emission.r, 1.0f, 1e-6);
    // The linear 0.5 in the file becomes about 0.73 in sRGB, while the 1 above maps to itself.
    EXPECT_NEAR(lamp.material->emission.g, 0.73f, 0.01f);
    ASSERT_TRUE(lamp.material->texture);
    EXPECT_EQ(lamp.material->texture->width(), 2);
    EXPECT_EQ(lamp.material->texture->GetPixel(0, 1), Color::White());
    EXPECT_EQ(lamp.material->texture->GetPixel(1, 0), Color::Red());
}

TEST(ModelTest, AGltfTextFileReadsItsBufferAndPictureBesideIt) {
    TempFolder dir;
    SampleFile f;
    json doc = f.doc;
    // The uri is percent-encoded while the file on disk has a real space, so loading succeeds only
    // if the name is decoded.
    doc["buffers"][0]["uri"] = "sample%20data.bin";
    // Replaces the whole image entry, so the reference to the embedded picture goes and only the
    // uri is left.
    doc["images"][0] = {{"uri", "pictures/lamp.png"}};
    WriteBytes(dir / "sample data.bin", f.bin);
    WriteBytes(dir / "pictures/lamp.png", Picture());
    WriteBytes(dir / "sample.gltf", Text(doc.dump()));
    std::string error;
    auto model = Model::LoadFile((dir / "sample.gltf").string(), &error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->parts.size(), 2u);
    ASSERT_TRUE(model->parts[1].material->texture);
    EXPECT_EQ(model->parts[1].material->texture->GetPixel(0, 1), Color::White());
}

TEST(ModelTest, DamagedAndHostileFilesAreRefusedWithTheReason) {
    TempFolder dir;
    // The file really exists at the place "../secret.bin" leads to from the models folder, so its
    // case cannot pass merely because nothing is there.
    WriteBytes(dir / "secret.bin", std::vector<uint8_t>(104, 0)); // beside the models folder, not in it
    const auto good = SampleFile().Bytes();
    // Edits the JSON and packs the file afresh, so its header and chunk lengths stay right and the
    // refusal has to come from the contents.
    auto withDoc = [](std::function<void(json&)> change) {
        SampleFile f;
        change(f.doc);
        return f.Bytes();
    };
    // Damages a copy of the finished file without correcting any length, which suits faults in the
    // container itself. Each case starts from the intact bytes.
    auto withBytes = [&](std::function<void(std::vector<uint8_t>&)> change) {
        auto b = good;
        change(b);
        return b;
    };
    // Returns an edit that replaces the nodes with a chain in which node i has the single child i
    // + 1. The scene still starts at node 0, so the whole chain is reached. The inner lambda
    // copies levels because it outlives this call.
    auto deep = [](int levels) {
        return [levels](json& d) {
            d["nodes"] = json::array();
            for (int i = 0; i < levels; ++i)
                d["nodes"].push_back(i + 1 < levels ? json{{"name", "n"}, {"children", {i + 1}}}
                                                    : json{{"name", "n"}});
        };
    };
    auto notPng = Text("this is not a picture at all");
    // A PNG header claiming 9000 x 9000 pixels, nothing after it.
    std::vector<uint8_t> hugePng = Picture();
    // 33 bytes are the 8-byte PNG signature and the complete header chunk: 4 for length, 4 for
    // type, 13 of data and 4 of checksum. Width sits at byte 16 and height at 20.
    hugePng.resize(33);
    // PNG numbers are big-endian, hence the byte swap. The header's checksum is not recomputed,
    // yet the case below expects the size to be the reported reason.
    uint32_t side = __builtin_bswap32(9000);
    std::memcpy(&hugePng[16], &side, 4);
    std::memcpy(&hugePng[20], &side, 4);
    auto withPicture = [](const std::vector<uint8_t>& png) {
        SampleFile f;
        // Drops the embedded picture but keeps the geometry in bytes 0 to 104. The new picture's
        // length then goes into both the view and the buffer, so the picture itself is the only
        // thing wrong.
        f.bin.resize(104);
        f.bin.insert(f.bin.end(), png.begin(), png.end());
        f.doc["bufferViews"][4]["byteLength"] = png.size();
        f.doc["buffers"][0]["byteLength"] = f.bin.size();
        return f.Bytes();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason; // part of the error
    } cases[] = {
        {"empty file", {}, "Too short"},
        {"truncated in the header", withBytes([](auto& b) { b.resize(11); }), "Too short"},
        {"truncated in the JSON", withBytes([](auto& b) { b.resize(60); }), "Invalid glTF binary"},
        {"truncated in the BIN chunk", withBytes([](auto& b) { b.erase(b.end() - 40, b.end()); }),
         "Invalid glTF binary"},
        {"bad magic", withBytes([](auto& b) { b[0] = 'X'; }), "Invalid magic"},
        {"JSON chunk longer than the file",
         withBytes([](auto& b) { b[12] = 0xff, b[13] = 0xff, b[14] = 0xff; }), "Invalid glTF binary"},
        {"BIN chunk longer than the file", withBytes([](auto& b) {
             uint32_t json = 0;
             std::memcpy(&json, &b[12], 4);
             uint32_t big = 0x7ffffff0;
             // The BIN chunk's length field follows the JSON text, which starts at byte 20. The
             // value is a multiple of four, so its size is at fault and not its alignment.
             std::memcpy(&b[20 + json], &big, 4);
         }),
         "BIN Chunk"},
        {"JSON that is not JSON", withBytes([](auto& b) { b[20] = '#'; }), "parse error"},
        {"accessor out of its buffer view", withDoc([](json& d) { d["accessors"][0]["byteOffset"] = 8; }),
         "accessor 0 (mesh 0 primitive 0 POSITION): reads past the end of buffer view 0"},
        {"buffer view out of its buffer", withDoc([](json& d) { d["bufferViews"][1]["byteLength"] = 4000; }),
         "buffer view 1: bytes 36..4036 lie outside buffer 0"},
        {"picture's buffer view out of its buffer",
         withDoc([](json& d) { d["bufferViews"][4]["byteOffset"] = 1u << 30; }), "buffer view 4"},
        {"index past the vertex count", withDoc([](json& d) {
             // Byte 8 of that view is the first normal's z, 1.0f, stored as 00 00 80 3f. Read as
             // 16-bit indices this gives 0, 0x3f80 = 16256, 0, and 16256 is the number the error
             // must name.
             d["accessors"][3]["bufferView"] = 1; // the normals' bytes: 0, 0, 0, 0, 0, 0x3f80
             d["accessors"][3]["byteOffset"] = 8;
         }),
         "mesh 0 primitive 0 indices: index 16256 is past the 3 vertices"},
        {"a huge count", withDoc([](json& d) { d["accessors"][0]["count"] = 4000000000u; }),
         "4000000000 elements, more than the"},
        {"a count that wraps the byte size", withDoc([](json& d) { d["accessors"][0]["count"] = 1000000; }),
         "reads past the end of buffer view 0"},
        {"positions of the wrong type", withDoc([](json& d) { d["accessors"][0]["type"] = "VEC2"; }),
         "POSITION: wrong type of accessor"},
        {"a node cycle", withDoc([](json& d) { d["nodes"][1]["children"] = {0}; }),
         "node 0 (\"Body\") is reached twice in the hierarchy"},
        {"a node missing", withDoc([](json& d) { d["nodes"][0]["children"] = {7}; }),
         "node 7 does not exist"},
        {"nodes nested too deep", withDoc(deep(70)), "nodes nested deeper than 64 levels"},
        {"JSON nested too deep",
         Glb("{\"asset\": {\"version\": \"2.0\"}, \"extras\": " + std::string(5000, '[') +
                 std::string(5000, ']') + "}",
             {}),
         "JSON nested deeper than 100 levels"},
        {"too many placed primitives", withDoc([](json& d) {
             // All 5000 nodes share one mesh of one primitive, so the limit being tested counts
             // placements and not meshes in the file.
             d["nodes"] = json::array();
             for (int i = 0; i < 5000; ++i)
                 d["nodes"].push_back({{"mesh", 0}});
             // Each node has to be a root of the scene; with the original list only node 0 would
             // be reached and the limit never met.
             d["scenes"][0]["nodes"] = json::array();
             for (int i = 0; i < 5000; ++i)
                 d["scenes"][0]["nodes"].push_back(i);
         }),
         "more than 4096 mesh primitives placed"},
        {"a mesh missing", withDoc([](json& d) { d["nodes"][0]["mesh"] = 9; }),
         "node 0: mesh 9 does not exist"},
        {"a material missing", withDoc([](json& d) { d["meshes"][0]["primitives"][0]["material"] = 5; }),
         "material 5 does not exist"},
        {"missing buffers", withDoc([](json& d) { d["buffers"] = json::array(); }), "buffer \"0\" not found"},
        {"an external buffer that is not there",
         withDoc([](json& d) { d["buffers"][0]["uri"] = "gone.bin"; }), "gone.bin"},
        {"a buffer outside the models folder",
         withDoc([](json& d) { d["buffers"][0]["uri"] = "../secret.bin"; }),
         "buffer 0: uri \"../secret.bin\" points outside the model's folder"},
        {"a buffer outside, percent-encoded",
         withDoc([](json& d) { d["buffers"][0]["uri"] = "%2e%2e/secret.bin"; }),
         "points outside the model's folder"},
        {"a buffer at an absolute path", withDoc([](json& d) { d["buffers"][0]["uri"] = "/etc/passwd"; }),
         "buffer 0: uri \"/etc/passwd\" is not a path relative to the model's folder"},
        {"a picture at a file url", withDoc([](json& d) {
             // Assigning the whole entry removes bufferView, so the picture can come only from the
             // uri.
             d["images"][0] = {{"uri", "file:///etc/passwd"}};
         }),
         "image 0: uri \"file:///etc/passwd\" is not a path"},
        {"a picture outside the models folder", withDoc([](json& d) {
             d["images"][0] = {{"uri", "../../x.png"}};
         }),
         "points outside the model's folder"},
        {"a picture that is not a PNG", withPicture(notPng), "image 0 (\"\"): not a readable picture"},
        {"a picture of an enormous declared size", withPicture(hugePng),
         "picture of 9000 x 9000 pixels is larger than 8192 x 8192"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is never written. Its path gives the error its prefix and is the place relative
        // uris start from.
        std::string path = (dir / "models/bad.glb").string(), error;
        EXPECT_FALSE(Model::Parse(c.bytes, path, &error));
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // error begins with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Cut anywhere, the file is refused: its header promises more bytes than there are.
    for (size_t n = 0; n < good.size(); n += 3) {
        // Lengths rise in steps of three, so the cuts fall on all four alignments: 0, 3, 6, 9
        // leave remainders 0, 3, 2, 1. The full length is never tried, as it would load.
        std::string error;
        EXPECT_FALSE(Model::Parse({good.begin(), good.begin() + long(n)}, "cut.glb", &error)) << n;
        EXPECT_EQ(error.rfind("cut.glb: ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(Model::LoadFile((dir / "models/none.glb").string(), &error));
    EXPECT_NE(error.find("none.glb: cannot open the file"), std::string::npos) << error;
    // The bytes are a valid model, so the extension alone causes this refusal.
    EXPECT_FALSE(Model::Parse(good, "car.obj", &error));
    EXPECT_EQ(error, "car.obj: not a model file (expected .glb or .gltf)");
}

TEST(ModelTest, ASceneShowsAModelFileOrOneNamedNodeOfIt) {
    TempFolder dir;
    WriteBytes(dir / "models/sample.glb", SampleFile().Bytes());
    Log::SetConsole(false);
    RegisterRenderTypes();
    // Remembered so that the last lines can put it back; the assets root is shared by all tests in
    // the process. The cache is cleared at both ends so that nothing loaded under one root is
    // served under the other.
    std::string assets = Resources::AssetsRoot();
    Resources::SetAssetsRoot(dir.path().string());
    Resources::ClearCache();
    Engine engine;
    // The null device lets the frame run without a window or GL, and the test reads the list of
    // drawn items instead of pixels.
    auto& renderer = static_cast<RenderSystem&>(
        engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>())));
    auto scene = std::make_unique<Scene>("models", 0);
    SceneFile::Build(json::parse(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 1, -6]},
         "components": [{"type": "Camera"}]},
        {"name": "Whole", "components": [{"type": "MeshRenderer", "fields": {
            "model": {"resource": "sample.glb"}, "color": [1, 1, 1]}}]},
        {"name": "Lamp only", "transform": {"position": [3, 0, 0]}, "components": [{"type": "MeshRenderer",
            "fields": {"model": {"resource": "sample.glb"}, "node": "Lamp"}}]}]})"),
                     *scene, "models.json");
    engine.ActivateScene(std::move(scene));
    // One frame must run before lastItems() has this scene's items.
    engine.Frame(1.0 / 60);
    const auto& items = renderer.lastItems();
    // "Whole" draws both parts of the model and "Lamp only" just one, which makes three.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].color.a, 0.5f); // the lamp's own see-through material
    // The node keeps its place within the model, its parent's offset included: the object's 3 plus
    // the lamp's -1 gives 2.
    EXPECT_NEAR(items[2].model.MultiplyPoint3x4({}).x, 2, 1e-5);
    // A picture of the game's shared textures is the one texture the rest of the game uses.
    SampleFile shared;
    // This uri leaves the models folder as "../secret.bin" does in the refusal test, but it leads
    // into the textures folder of the assets root and is accepted.
    shared.doc["images"][0] = {{"uri", "../textures/lamp.png"}};
    WriteBytes(dir / "models/shared.glb", shared.Bytes());
    WriteBytes(dir / "textures/lamp.png", Picture());
    auto model = Resources::Load<Model>("shared.glb");
    ASSERT_TRUE(model);
    // Compares the texture objects, not their pixels: a second copy of the same picture would
    // fail.
    EXPECT_EQ(model->parts[1].material->texture, Resources::Load<Texture2D>("lamp"));
    Resources::SetAssetsRoot(assets);
    Resources::ClearCache();
    Log::SetConsole(true);
}

TEST(ModelTest, EveryShippedModelLoads) {
    RegisterRenderTypes(); // shared textures load as the game loads them
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(STUNT_ASSETS "/models")) {
        // Other files in the folder are passed over, and subfolders are not searched.
        if (entry.path().extension() != ".glb") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        auto model = Model::LoadFile(entry.path().string(), &error);
        ASSERT_TRUE(model) << error;
        size_t triangles = 0;
        for (auto& part : model->parts)
            triangles += part.mesh->indices.size() / 3;
        // A model may parse without error and still have nothing to draw, so at least one triangle
        // is required.
        EXPECT_GT(triangles, 0u);
        ++count;
    }
    // Without this an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}
