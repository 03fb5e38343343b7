/*
 * Turns the text of the downloaded JSON files into records and resolves the picture addresses they
 * list. The three parsers share ParseObject for the outer object and ReadText and ReadTexts for
 * its members, so a malformed body surfaces as RemoteFileError whichever file it came from. A
 * parser returns its record only after the whole text has been accepted, so a caller never
 * receives a half-filled one.
 */
#include "game/services/crosspromo/orv/RemoteFiles.h"

#include "engine/data/JsonParse.h"

#include <nlohmann/json.hpp>

namespace ORV_Sorel {

namespace {

using json = nlohmann::json;

// Parses JSON text with the engine's nesting bound; anything but an object is refused.
json ParseObject(const std::string& text) {
    json j;
    try {
        j = engine::ParseJson(text);
    } catch (const engine::JsonError& e) {
        // Rethrown as the library's own error type, so callers need not know the engine's parser.
        throw RemoteFileError(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw RemoteFileError("not a JSON object");
    return j;
}

void ReadText(const json& object, const char* name, std::string& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_string()) throw RemoteFileError(std::string("member \"") + name + "\" is not a text");
    field = it->get<std::string>();
}

void ReadTexts(const json& object, const char* name, std::vector<std::string>& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) throw RemoteFileError(std::string("member \"") + name + "\" is not a list");
    for (auto& item : *it) {
        if (item.is_null()) {
            // A null item becomes "" instead of being dropped, so the later items keep their
            // positions in the list.
            field.emplace_back();
            continue;
        }
        if (!item.is_string()) throw RemoteFileError(std::string("member \"") + name + "\" holds a non-text");
        field.push_back(item.get<std::string>());
    }
}

} // namespace

RemoteSettings_ORV ParseRemoteSettings(const std::string& text) {
    json j = ParseObject(text);
    RemoteSettings_ORV r;
    // The name at index i and the field Members(i) must describe the same member; a mismatch in
    // order would silently fill the wrong field.
    for (int i = 0; i < RemoteSettings_ORV::kMemberCount; ++i)
        ReadText(j, RemoteSettings_ORV::kMemberNames[i], *r.Members(i));
    return r;
}

CreativeGroup ParseCreativeGroup(const std::string& text) {
    json j = ParseObject(text);
    CreativeGroup g;
    ReadTexts(j, "appNames_GP", g.appNames_GP);
    ReadTexts(j, "appNames_IOS", g.appNames_IOS);
    return g;
}

AppsList ParseAppsList(const std::string& text) {
    json j = ParseObject(text);
    AppsList list;
    auto it = j.find("gameList");
    if (it == j.end() || it->is_null()) return list;
    if (!it->is_array()) throw RemoteFileError("member \"gameList\" is not a list");
    for (auto& entry : *it) {
        // Unlike a null member, a null entry is refused here, and one bad entry rejects the whole
        // list.
        if (!entry.is_object()) throw RemoteFileError("an entry of \"gameList\" is not an object");
        AppData_Struct app;
        ReadText(entry, "name", app.name);
        ReadText(entry, "playStoreLink", app.playStoreLink);
        ReadText(entry, "appStoreLink", app.appStoreLink);
        ReadTexts(entry, "imageUrls", app.imageUrls);
        list.gameList.push_back(std::move(app));
    }
    return list;
}

std::string ResolveAddress(const std::string& address, const std::string& base) {
    // "file:" is tested separately because such an address may be written without "//".
    bool hasScheme = address.find("://") != std::string::npos || address.rfind("file:", 0) == 0;
    if (hasScheme || address.empty()) return address;
    std::size_t slash = base.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    if (!address.empty() && address[0] == '/') { // from the server's root
        std::size_t authority = base.find("://");
        std::size_t root = authority == std::string::npos ? std::string::npos : base.find('/', authority + 3);
        if (root != std::string::npos) return base.substr(0, root) + address;
    }
    return folder + address;
}

} // namespace ORV_Sorel
