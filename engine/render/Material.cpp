#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/Resources.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace engine {

namespace {
bool ReadColor(const nlohmann::json& j, Color& c) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}
} // namespace

std::shared_ptr<Material> Material::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Errorf("{}: cannot open the material file", path);
        return nullptr;
    }
    nlohmann::json j;
    try {
        j = ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    } catch (const JsonError& e) {
        Log::Errorf("{}: {}", path, e.what());
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Errorf("{}: not a JSON object", path);
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    if (j.contains("color") && !ReadColor(j["color"], m->color)) {
        Log::Errorf("{}: field color: expected [r, g, b] or [r, g, b, a]", path);
        return nullptr;
    }
    if (j.contains("smoothness")) {
        if (!j["smoothness"].is_number()) {
            Log::Errorf("{}: field smoothness: expected a number", path);
            return nullptr;
        }
        m->smoothness = j["smoothness"].get<float>();
    }
    if (j.contains("texture")) {
        if (!j["texture"].is_string()) {
            Log::Errorf("{}: field texture: expected a picture name", path);
            return nullptr;
        }
        m->texture = Resources::Load<Texture2D>(j["texture"].get<std::string>());
        if (!m->texture) {
            Log::Errorf("{}: field texture: picture \"{}\" not found", path, j["texture"].get<std::string>());
            return nullptr;
        }
    }
    return m;
}

} // namespace engine
