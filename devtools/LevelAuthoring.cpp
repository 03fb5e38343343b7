/*
 * Edits a level through two copies of it: a built scene, on which CreateLevel_ does the work, and
 * the key-ordered JSON, into which the same change is then carried by hand. RunAuthoring loads
 * both, picks the one tool object and calls one of three operations, which change scene and
 * document together. Objects are matched to their JSON entries by path. The file is written once,
 * as the last step, so an error thrown earlier leaves it untouched.
 */
#include "devtools/LevelAuthoring.h"
#include "engine/data/WholeFile.h"

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/data/SceneFile.h"
#include "game/mission/CreateLevel_.h"
#include "game/mission/LevelManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace game {

using nlohmann::json;
// The file as written, in its own key order, so that a rewrite changes only what was edited.
using Doc = nlohmann::ordered_json;

namespace {

// The name takes precedence over the prefab's; an entry with neither gives an empty text.
std::string EntryName(const Doc& entry) {
    if (entry.contains("name") && entry["name"].is_string()) return entry["name"].get<std::string>();
    if (entry.contains("prefab") && entry["prefab"].is_string()) return entry["prefab"].get<std::string>();
    return {};
}

// The JSON entry of the object at `path` ("A/B/C") in a scene document.
Doc* FindEntry(Doc& doc, const std::string& path) {
    // On a mutable document, [] adds a missing key as null. The array test below then reports not
    // found, and EntryOf throws before anything is written.
    Doc* list = &doc["objects"];
    Doc* found = nullptr;
    std::stringstream parts(path);
    std::string part;
    // Each part goes one level down: for "Level/Rings" the first round finds "Level" among the
    // objects, the second finds "Rings" among its children. An empty path has no parts and gives
    // null.
    while (std::getline(parts, part, '/')) {
        found = nullptr;
        if (!list || !list->is_array()) return nullptr;
        for (auto& entry : *list)
            if (EntryName(entry) == part) {
                found = &entry;
                break;
            }
        if (!found) return nullptr;
        // An entry without children leaves the list null, so a path that goes on below it ends as
        // not found in the next round.
        list = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return found;
}

// The reference points into doc, whose objects and arrays both store their elements in a vector:
// adding to or erasing from a container around the entry can leave it dangling.
Doc& EntryOf(Doc& doc, const engine::Object& o, const std::string& file) {
    Doc* entry = FindEntry(doc, o.Path());
    if (!entry) throw AuthoringError(file + ": cannot find the entry of \"" + o.Path() + "\" in the file");
    return *entry;
}

// Returns the first component of that type. One that the entry does not list itself cannot be
// edited here, hence the error.
Doc& ComponentEntry(Doc& entry, const std::string& type, const std::string& file, const std::string& path) {
    if (entry.contains("components"))
        for (auto& c : entry["components"])
            if (c.value("type", "") == type) return c;
    throw AuthoringError(file + ": \"" + path + "\" has no " + type + " entry of its own in the file");
}

// Shortest texts, so that 0.3 is written as 0.3 and not as its double 0.30000001192...
double Short(float v) {
    return std::stod(engine::FloatToText(v));
}
Doc Vec(const engine::Vec3& v) {
    return Doc::array({Short(v.x), Short(v.y), Short(v.z)});
}

std::string ReadText(const std::string& file) {
    engine::FileRead read = engine::ReadWholeFile(file, engine::kMaxAssetFileBytes);
    if (!read) throw AuthoringError(read.error);
    // A member of a local is not moved by a plain return, so without the move the whole text would
    // be copied.
    return std::move(read.bytes);
}

// How the file is laid out: the indent of its first indented line, whether it escapes non-ASCII
// text and whether it ends with a new line.
struct Layout {
    // These defaults hold for a file of a single line or one whose second line is not indented.
    int indent = 1;
    char indentChar = ' ';
    bool asciiOnly = false;
    bool finalNewline = true;
};

Layout LayoutOf(const std::string& text) {
    Layout layout;
    const size_t line = text.find('\n');
    if (line != std::string::npos && line + 1 < text.size()) {
        const char c = text[line + 1];
        if (c == ' ' || c == '\t') {
            // Counts only repeats of the character that opens the line. For a file starting with a
            // brace, a new line and two spaces, the count runs from index 2 to 4, an indent of 2.
            const size_t end = text.find_first_not_of(c, line + 1);
            layout.indentChar = c;
            layout.indent = int((end == std::string::npos ? text.size() : end) - (line + 1));
        }
    }
    layout.asciiOnly = text.find("\\u") != std::string::npos;
    layout.finalNewline = !text.empty() && text.back() == '\n';
    return layout;
}

void WriteAtomically(const std::string& file, const Doc& doc, const Layout& layout) {
    // The text is complete before the file is touched, so an exception from dump leaves the file
    // as it was.
    const std::string text =
        doc.dump(layout.indent, layout.indentChar, layout.asciiOnly) + (layout.finalNewline ? "\n" : "");
    std::string error;
    if (!engine::WriteWholeFile(file, text, &error)) throw AuthoringError(error);
}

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
    // Checked here because SetCheckPoints dereferences it without a test of its own.
    if (!tools[0]->levelmanager_)
        throw AuthoringError(file + ": the CreateLevel_ of \"" + tools[0]->object().Path() +
                             "\" has no levelmanager_");
    return *tools[0];
}

std::string CreateOldPoints(Doc& doc, CreateLevel_& tool, const std::string& file) {
    Doc& entry = EntryOf(doc, tool.object(), file);
    // Has to come before the tool runs, since the tool adds children itself. It also keeps markers
    // already there from being lost when the list is replaced below.
    if (tool.object().childCount() > 0)
        throw AuthoringError(
            file + ": \"" + tool.object().Path() + "\" already has " +
            std::to_string(tool.object().childCount()) +
            " marker objects; turn them into points with set-checkpoints or remove them first");
    tool.CreateOldPoints();
    Doc& children = entry["children"];
    children = Doc::array();
    // Copies the cubes the tool has just made in the scene into the file, with their local
    // position only; rotation and scale are not written.
    for (auto& child : tool.object().children())
        children.push_back(
            {{"name", child->name},
             {"transform", {{"position", Vec(child->transform().localPosition())}}},
             {"components", Doc::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}}}}})}});
    return "added " + std::to_string(children.size()) + " marker cubes under \"" + tool.object().Path() +
           "\"";
}

std::string SetCheckPoints(Doc& doc, CreateLevel_& tool, const std::string& file) {
    const int markers = tool.object().childCount();
    if (markers < 2)
        throw AuthoringError(file + ": \"" + tool.object().Path() + "\" has " + std::to_string(markers) +
                             " marker objects; a level needs at least 2 ring points");
    LevelManager& level = *tool.levelmanager_;
    // Looked up before the tool runs, so a file without its own LevelManager entry fails early.
    Doc& levelEntry =
        ComponentEntry(EntryOf(doc, level.object(), file), "LevelManager", file, level.object().Path());
    tool.SetCheckPoints();
    Doc points = Doc::array();
    // Read from the live level after the tool has run, and written as a whole new list, so points
    // from an earlier, longer list do not linger.
    for (auto& p : level.ringPosition)
        points.push_back(Vec(p));
    levelEntry["fields"]["ringPosition"] = points;
    for (auto& child : EntryOf(doc, tool.object(), file)["children"])
        child["active"] = false;
    return "wrote " + std::to_string(points.size()) + " ring points into \"" + level.object().Path() + "\"";
}

int RemoveBodies(Doc& entry) {
    int removed = 0;
    if (entry.contains("components")) {
        auto& list = entry["components"];
        // erase returns the element after the removed one, so the iterator steps on only when
        // nothing was removed; stepping in both cases would skip the second of two neighbouring
        // bodies.
        for (auto it = list.begin(); it != list.end();)
            if (it->value("type", "") == "Rigidbody") {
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

std::string RemoveRigidbody(Doc& doc, CreateLevel_& tool, const std::string& file) {
    tool.RemoveRigidbody();
    // The scene's bodies went with the call above; the number reported is that of the entries
    // taken out of the file.
    int removed = RemoveBodies(EntryOf(doc, tool.object(), file));
    return "removed " + std::to_string(removed) + " physics bodies below \"" + tool.object().Path() + "\"";
}

} // namespace

AuthoringOperation ParseAuthoringOperation(const std::string& name) {
    if (name == "create-old-points") return AuthoringOperation::CreateOldPoints;
    if (name == "set-checkpoints") return AuthoringOperation::SetCheckPoints;
    if (name == "remove-rigidbody") return AuthoringOperation::RemoveRigidbody;
    throw AuthoringError("unknown authoring operation \"" + name +
                         "\" (use create-old-points, set-checkpoints or remove-rigidbody)");
}

// The names listed here have to match those ParseAuthoringOperation compares with.
const char* AuthoringOperationsHelp() {
    return "The operation to run on the level's scene file:\n"
           "  create-old-points  add a marker cube under the level's CreateLevel_ object for each ring "
           "point\n"
           "  set-checkpoints    write the marker cubes' places back as the ring points, and hide the cubes\n"
           "  remove-rigidbody   remove every Rigidbody below the CreateLevel_ object";
}

std::string RunAuthoring(const std::string& file, AuthoringOperation operation) {
    const json checked = engine::SceneFile::ReadDocument(file);
    // Built but never started: the mission manager does not reverse or build anything.
    engine::Scene scene("authoring", -1);
    engine::SceneFile::Build(checked, scene, file);
    // Read a second time as raw text: json sorts its keys and keeps no layout, while the rewrite
    // needs both the original key order and the text for LayoutOf.
    const std::string text = ReadText(file);
    Doc doc = Doc::parse(text);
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
    WriteAtomically(file, doc, LayoutOf(text));
    return summary;
}

} // namespace game
