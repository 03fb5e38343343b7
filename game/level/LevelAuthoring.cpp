/*
 * Edits a level's scene file by working on two copies of it side by side. RunAuthoring reads the
 * JSON document, builds a live scene from it, and lets the level's one CreateLevel_ tool act on
 * the live objects; each operation then carries the outcome over into the document. Live objects
 * and JSON entries are matched by their path of names. A failed check throws AuthoringError before
 * the document is written, so the level file stays as it was.
 */
#include "game/level/LevelAuthoring.h"

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/data/SceneFile.h"
#include "game/level/CreateLevel_.h"
#include "game/level/LevelManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {

using nlohmann::json;

namespace {

// An entry without a name of its own goes by its prefab's name, and one with neither gets an empty
// string. FindEntry compares the result with the parts of a live object's path, so both sides must
// name objects alike.
std::string EntryName(const json& entry) {
    if (entry.contains("name") && entry["name"].is_string()) return entry["name"].get<std::string>();
    if (entry.contains("prefab") && entry["prefab"].is_string()) return entry["prefab"].get<std::string>();
    return {};
}

// The JSON entry of the object at `path` ("A/B/C") in a scene document.
json* FindEntry(json& doc, const std::string& path) {
    json* list = &doc["objects"];
    json* found = nullptr;
    std::stringstream parts(path);
    std::string part;
    // Each part picks an entry from the current list, whose children form the list for the next
    // part. For "A/B", A is sought in "objects" and B among A's children. Of siblings with the
    // same name the first is taken.
    while (std::getline(parts, part, '/')) {
        found = nullptr;
        if (!list || !list->is_array()) return nullptr;
        for (auto& entry : *list)
            if (EntryName(entry) == part) {
                found = &entry;
                break;
            }
        if (!found) return nullptr;
        // No children is fine for the last part; if another part follows, the null list ends the
        // search with null.
        list = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return found;
}

// Turns a missing entry into an error, so callers get a reference they can use without a check. It
// points into the document, so changes through it are what gets written.
json& EntryOf(json& doc, const engine::Object& o, const std::string& file) {
    json* entry = FindEntry(doc, o.Path());
    if (!entry) throw AuthoringError(file + ": cannot find the entry of \"" + o.Path() + "\" in the file");
    return *entry;
}

json& ComponentEntry(json& entry, const std::string& type, const std::string& file, const std::string& path) {
    if (entry.contains("components"))
        for (auto& c : entry["components"])
            if (c.value("type", "") == type) return c;
    throw AuthoringError(file + ": \"" + path + "\" has no " + type + " entry of its own in the file");
}

// Shortest texts, so that 0.3 is written as 0.3 and not as its double 0.30000001192...
double Short(float v) {
    return std::stod(engine::FloatToText(v));
}
json Vec(const engine::Vec3& v) {
    return json::array({Short(v.x), Short(v.y), Short(v.z)});
}

// Writes to a temporary file beside the level and renames it over the level only if no write error
// was seen, so a failure there leaves the old level in place.
void WriteAtomically(const std::string& file, const json& doc) {
    std::string temp = file + ".tmp";
    {
        // The inner block closes the stream before the rename, which puts the buffered text into
        // the file and releases it; Windows can refuse to rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw AuthoringError(file + ": cannot write " + temp);
        out << doc.dump(1) << "\n";
        if (!out) throw AuthoringError(file + ": writing " + temp + " failed");
    }
    std::filesystem::rename(temp, file);
}

// Returns the tool only if the scene has exactly one and its levelmanager_ is set; SetCheckPoints
// relies on that when it dereferences the manager.
CreateLevel_& FindTool(engine::Scene& scene, const std::string& file) {
    std::vector<CreateLevel_*> tools;
    for (auto& root : scene.roots())
        for (auto* t : root->GetComponentsInChildren<CreateLevel_>(true))
            tools.push_back(t);
    if (tools.empty())
        throw AuthoringError(file + ": not a level that can be authored (it has no object for placing ring "
                                    "markers); give a career level, e.g. --scene \"Level 1\"");
    if (tools.size() > 1)
        throw AuthoringError(file + ": " + std::to_string(tools.size()) +
                             " objects place ring markers; a level has one, so the file is not edited");
    if (!tools[0]->levelmanager_)
        throw AuthoringError(file + ": the CreateLevel_ of \"" + tools[0]->object().Path() +
                             "\" has no levelmanager_");
    return *tools[0];
}

std::string CreateOldPoints(json& doc, CreateLevel_& tool, const std::string& file) {
    json& entry = EntryOf(doc, tool.object(), file);
    // Existing markers are refused because the entry's "children" array is replaced below, which
    // would drop their entries from the file.
    if (tool.object().childCount() > 0)
        throw AuthoringError(
            file + ": \"" + tool.object().Path() + "\" already has " +
            std::to_string(tool.object().childCount()) +
            " marker objects; turn them into points with set-checkpoints or remove them first");
    tool.CreateOldPoints();
    json& children = entry["children"];
    children = json::array();
    // Each marker is saved with its name, local position and a box mesh only; rotation and scale
    // are not carried over.
    for (auto& child : tool.object().children())
        children.push_back(
            {{"name", child->name},
             {"transform", {{"position", Vec(child->transform().localPosition())}}},
             {"components", json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}}}}})}});
    return "added " + std::to_string(children.size()) + " marker cubes under \"" + tool.object().Path() +
           "\"";
}

std::string SetCheckPoints(json& doc, CreateLevel_& tool, const std::string& file) {
    const int markers = tool.object().childCount();
    if (markers < 2)
        throw AuthoringError(file + ": \"" + tool.object().Path() + "\" has " + std::to_string(markers) +
                             " marker objects; a level needs at least 2 ring points");
    LevelManager& level = *tool.levelmanager_;
    // The manager's entry is looked up before the tool runs, so a file without one fails before
    // anything is changed.
    json& levelEntry =
        ComponentEntry(EntryOf(doc, level.object(), file), "LevelManager", file, level.object().Path());
    tool.SetCheckPoints();
    // The points are read back from the live manager after the tool has run, and they replace the
    // whole list in the file.
    json points = json::array();
    for (auto& p : level.ringPosition)
        points.push_back(Vec(p));
    levelEntry["fields"]["ringPosition"] = points;
    // The markers stay in the file but inactive, so their positions are kept there.
    for (auto& child : EntryOf(doc, tool.object(), file)["children"])
        child["active"] = false;
    return "wrote " + std::to_string(points.size()) + " ring points into \"" + level.object().Path() + "\"";
}

// Goes through the entry and everything beneath it, and counts what it takes out; the entry's own
// bodies are included.
int RemoveBodies(json& entry) {
    int removed = 0;
    if (entry.contains("components")) {
        auto& list = entry["components"];
        for (auto it = list.begin(); it != list.end();)
            if (it->value("type", "") == "Rigidbody") {
                // Erasing returns the next element, so the iterator moves on by itself only when
                // nothing was erased; otherwise the second of two neighbouring bodies would be
                // missed.
                it = list.erase(it);
                ++removed;
            } else {
                ++it;
            }
    }
    if (entry.contains("children"))
        for (auto& child : entry["children"])
            removed += RemoveBodies(child);
    return removed;
}

std::string RemoveRigidbody(json& doc, CreateLevel_& tool, const std::string& file) {
    // The tool strips the live objects and RemoveBodies strips the document separately; the
    // reported number is the document's.
    tool.RemoveRigidbody();
    int removed = RemoveBodies(EntryOf(doc, tool.object(), file));
    return "removed " + std::to_string(removed) + " physics bodies below \"" + tool.object().Path() + "\"";
}

} // namespace

// Names must match exactly. A new operation needs a line here, a mention in the error text and a
// case in RunAuthoring.
AuthoringOperation ParseAuthoringOperation(const std::string& name) {
    if (name == "create-old-points") return AuthoringOperation::CreateOldPoints;
    if (name == "set-checkpoints") return AuthoringOperation::SetCheckPoints;
    if (name == "remove-rigidbody") return AuthoringOperation::RemoveRigidbody;
    throw AuthoringError("unknown authoring operation \"" + name +
                         "\" (use create-old-points, set-checkpoints or remove-rigidbody)");
}

std::string RunAuthoring(const std::string& file, AuthoringOperation operation) {
    json doc = engine::SceneFile::ReadDocument(file);
    // Built but never started: the mission manager does not reverse or build anything.
    engine::Scene scene("authoring", -1);
    engine::SceneFile::Build(doc, scene, file);
    CreateLevel_& tool = FindTool(scene, file);
    std::string summary;
    switch (operation) {
    case AuthoringOperation::CreateOldPoints:
        summary = CreateOldPoints(doc, tool, file);
        break;
    case AuthoringOperation::SetCheckPoints:
        summary = SetCheckPoints(doc, tool, file);
        break;
    case AuthoringOperation::RemoveRigidbody:
        summary = RemoveRigidbody(doc, tool, file);
        break;
    }
    // Reached only when the operation has thrown nothing; the whole document is written, not just
    // the changed entries.
    WriteAtomically(file, doc);
    return summary;
}

} // namespace game
