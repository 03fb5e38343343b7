#include "engine/render/Model.h"

#include "engine/data/JsonParse.h"
#include "engine/render/Mesh.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
using json = nlohmann::json;

struct PartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void ReadFloats(const json& j, float* out, size_t n, const char* field) {
    if (!j.is_array() || j.size() != n)
        throw PartError(std::string("field ") + field + ": expected " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) throw PartError(std::string("field ") + field + ": expected numbers");
        out[i] = j[i].get<float>();
    }
}

std::shared_ptr<Mesh> OwnMesh(const json& p) {
    if (!p.contains("triangles") || !p["triangles"].is_array())
        throw PartError("field triangles: expected an array");
    auto mesh = std::make_shared<Mesh>();
    for (auto& v : p["vertices"]) {
        Vertex vert;
        ReadFloats(v, &vert.position.x, 3, "vertices");
        mesh->vertices.push_back(vert);
    }
    for (auto& t : p["triangles"]) {
        if (!t.is_number_unsigned() || t.get<size_t>() >= mesh->vertices.size())
            throw PartError("field triangles: index out of range");
        mesh->indices.push_back(t.get<uint32_t>());
    }
    if (mesh->indices.size() % 3 != 0) throw PartError("field triangles: count is not a multiple of 3");
    // Flat normals: split every triangle so each face gets its own normal.
    Mesh flat;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        Vec3 a = mesh->vertices[mesh->indices[i]].position, b = mesh->vertices[mesh->indices[i + 1]].position,
             c = mesh->vertices[mesh->indices[i + 2]].position;
        Vec3 n = Cross(b - a, c - a).Normalized();
        auto base = uint32_t(flat.vertices.size());
        flat.vertices.push_back({a, n, {0, 0}});
        flat.vertices.push_back({b, n, {1, 0}});
        flat.vertices.push_back({c, n, {0, 1}});
        flat.indices.insert(flat.indices.end(), {base, base + 1, base + 2});
    }
    mesh->vertices = std::move(flat.vertices);
    mesh->indices = std::move(flat.indices);
    mesh->Changed();
    return mesh;
}

ModelPart ReadPart(const json& p) {
    if (!p.is_object()) throw PartError("expected an object");
    ModelPart part;
    if (p.contains("mesh")) {
        if (!p["mesh"].is_string()) throw PartError("field mesh: expected a shape name");
        part.mesh = Mesh::Primitive(p["mesh"].get<std::string>());
        if (!part.mesh) throw PartError("field mesh: unknown shape \"" + p["mesh"].get<std::string>() + "\"");
    } else if (p.contains("vertices")) {
        if (!p["vertices"].is_array()) throw PartError("field vertices: expected an array");
        part.mesh = OwnMesh(p);
    } else {
        throw PartError("needs \"mesh\" or \"vertices\"");
    }
    Vec3 pos, rot, scale{1, 1, 1};
    if (p.contains("position")) ReadFloats(p["position"], &pos.x, 3, "position");
    if (p.contains("rotation")) ReadFloats(p["rotation"], &rot.x, 3, "rotation");
    if (p.contains("scale")) ReadFloats(p["scale"], &scale.x, 3, "scale");
    if (p.contains("color")) {
        float c[4] = {1, 1, 1, 1};
        const json& j = p["color"];
        ReadFloats(j, c, j.is_array() && j.size() == 4 ? 4 : 3, "color");
        part.color = {c[0], c[1], c[2], c[3]};
    }
    part.local = Mat4::TRS(pos, Quat::Euler(rot), scale);
    return part;
}
} // namespace

std::shared_ptr<Model> Model::Parse(const std::string& text, const std::string& file, std::string* error) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<Model> {
        if (error) *error = file + ": " + what;
        return nullptr;
    };
    json j;
    try {
        j = ParseJson(text);
    } catch (const JsonError& e) {
        return fail(e.kind() == JsonError::Kind::Syntax ? std::string("not valid JSON") : e.what());
    }
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array())
        return fail("expected {\"parts\": [...]}");
    auto model = std::make_shared<Model>();
    for (size_t i = 0; i < j["parts"].size(); ++i) {
        try {
            model->parts.push_back(ReadPart(j["parts"][i]));
        } catch (const std::exception& e) {
            return fail("part " + std::to_string(i) + ": " + e.what());
        }
    }
    return model;
}

std::shared_ptr<Model> Model::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot open the model file";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

} // namespace engine
