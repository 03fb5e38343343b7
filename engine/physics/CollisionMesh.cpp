/*
 * Turns Wavefront OBJ text into positions and triangle indices. Rows are read in order: a vertex
 * row appends a position, a face row resolves its corners against the positions read so far and is
 * split into triangles. A bad row throws with the source and line; LoadObjMesh catches that, logs
 * it and returns null.
 */
#include "engine/physics/CollisionMesh.h"
#include "engine/data/Assets.h"
#include "engine/data/WholeFile.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#include <sstream>

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& what) {
    throw MeshFormatError(source + ": line " + std::to_string(line) + ": " + what);
}

// One face corner "7", "7/2" or "7/2/3"; negative indices count back from the last position.
uint32_t ReadCorner(const std::string& word, size_t positionCount, const std::string& source, int line) {
    std::string head = word.substr(0, word.find('/'));
    long index = 0;
    try {
        size_t used = 0;
        index = std::stol(head, &used);
        // stol stops at the first character it cannot use, so "7x" would pass as 7 without this
        // check.
        if (used != head.size()) throw std::invalid_argument(head);
    } catch (const std::exception&) {
        Fail(source, line, "bad face corner \"" + word + "\"");
    }
    // With 8 positions so far, "7" becomes 6 and "-1" becomes 7. OBJ counts from 1, so 0 is
    // refused below.
    long resolved = index < 0 ? long(positionCount) + index : index - 1;
    if (index == 0 || resolved < 0 || resolved >= long(positionCount))
        Fail(source, line, "face corner " + head + " refers to a missing vertex");
    return uint32_t(resolved);
}

void ReadFace(std::istringstream& in, CollisionMesh& mesh, const std::string& source, int line) {
    std::vector<uint32_t> corners;
    std::string word;
    while (in >> word)
        corners.push_back(ReadCorner(word, mesh.positions.size(), source, line));
    if (corners.size() < 3) Fail(source, line, "a face needs at least three corners");
    // Corners 4 5 6 7 give the triangles 4 5 6 and 4 6 7.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {corners[0], corners[i], corners[i + 1]});
}

} // namespace

CollisionMesh ParseObjMesh(const std::string& text, const std::string& source) {
    CollisionMesh mesh;
    std::istringstream lines(text);
    std::string row;
    int line = 0;
    while (std::getline(lines, row)) {
        ++line;
        std::istringstream in(row);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#') continue;
        if (kind == "v") {
            Vec3 p;
            if (!(in >> p.x >> p.y >> p.z)) Fail(source, line, "a vertex needs three numbers");
            mesh.positions.push_back(p);
        } else if (kind == "f") {
            ReadFace(in, mesh, source, line);
        }
    }
    // Text without a single face is an error too, so a parsed mesh has at least one triangle.
    if (mesh.indices.empty()) Fail(source, line, "no faces");
    return mesh;
}

std::shared_ptr<CollisionMesh> LoadObjMesh(const std::string& path) {
    FileRead file = ReadAsset(path);
    if (!file) {
        // A missing file gives null without a log entry; other read failures are logged.
        if (file.status != FileReadStatus::Missing) Log::Error(file.error);
        return nullptr;
    }
    try {
        return std::make_shared<CollisionMesh>(ParseObjMesh(file.bytes, path));
    } catch (const MeshFormatError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

void RegisterCollisionMeshLoader() {
    Resources::RegisterLoader<CollisionMesh>(".obj",
                                             [](const std::string& path) { return LoadObjMesh(path); });
}

} // namespace engine
