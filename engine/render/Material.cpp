/*
 * Turns a JSON material file into a Material, or logs the reason and returns null, so a bad file
 * doesn't yield a half-filled material. The bytes are read, parsed and checked to be an object;
 * then each known field that is present overwrites its default through readers that check its
 * shape first, with pictures loaded by name last. Unknown keys are ignored.
 */
#include "engine/render/Material.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/core/Log.h"
#include "engine/data/JsonParse.h"
#include "engine/data/Resources.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace engine {

namespace {
// Checks every element before writing, so a false return leaves c as it was. Alpha is optional:
// [1, 0.5, 0] gets alpha 1. Values aren't clamped to 0..1.
bool ReadColor(const nlohmann::json& j, Color& c) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}
} // namespace

namespace {
bool ReadPair(const nlohmann::json& j, Vec2& v) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// Reads the picture named by field `key`, if present; false (logged) when it is not a name or missing.
bool ReadPicture(const std::string& path, const nlohmann::json& j, const char* key,
                 std::shared_ptr<Texture2D>& out) {
    // Absence is success and leaves out untouched. This test must come first, since operator[] on
    // a const json needs the key to exist.
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        Log::Errorf("{}: field {}: expected a picture name", path, key);
        return false;
    }
    out = Resources::Load<Texture2D>(j[key].get<std::string>());
    if (!out) {
        Log::Errorf("{}: field {}: picture \"{}\" not found", path, key, j[key].get<std::string>());
        return false;
    }
    return true;
}
} // namespace

std::shared_ptr<Material> Material::LoadFile(const std::string& path) {
    FileRead file = ReadAsset(path);
    if (!file) {
        Log::Errorf("{}: cannot read the material file: {}", path, file.reason);
        return nullptr;
    }
    nlohmann::json j;
    try {
        j = ParseJson(file.bytes);
    } catch (const JsonError& e) {
        Log::Errorf("{}: {}", path, e.what());
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Errorf("{}: not a JSON object", path);
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // A field that is present but malformed fails the whole load: even a null color is refused
    // rather than treated as absent.
    if (j.contains("color") && !ReadColor(j["color"], m->color)) {
        Log::Errorf("{}: field color: expected [r, g, b] or [r, g, b, a]", path);
        return nullptr;
    }
    if (j.contains("emission") && !ReadColor(j["emission"], m->emission)) {
        Log::Errorf("{}: field emission: expected [r, g, b]", path);
        return nullptr;
    }
    // Each key is paired with the address of its member, so another two-number field needs only
    // another pair here.
    for (auto [key, slot] : {std::pair{"tiling", &m->tiling}, std::pair{"detailTiling", &m->detailTiling}})
        if (j.contains(key) && !ReadPair(j[key], *slot)) {
            Log::Errorf("{}: field {}: expected [u, v]", path, key);
            return nullptr;
        }
    for (auto [key, slot] : {std::pair{"smoothness", &m->smoothness}, std::pair{"glow", &m->glow}})
        if (j.contains(key)) {
            if (!j[key].is_number()) {
                Log::Errorf("{}: field {}: expected a number", path, key);
                return nullptr;
            }
            *slot = j[key].get<float>();
        }
    if (!ReadPicture(path, j, "texture", m->texture) ||
        !ReadPicture(path, j, "detailTexture", m->detailTexture) ||
        !ReadPicture(path, j, "normalMap", m->normalMap))
        return nullptr;
    return m;
}

} // namespace engine
