// The level-authoring operations run on a copy of a scene file, the way `levels author` runs them.
#include "devtools/LevelAuthoring.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "setup/TypeRegistration.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Each test gets a new copy of the fixture, since the operations rewrite the file they are given.
// A document from Read is a snapshot: it has to be read again after an operation to show the
// result.
class AuthoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Resources::SetAssetsRoot(STUNT_ASSETS);
        app::RegisterAllTypes();
        dir = fs::temp_directory_path() / ("level-authoring-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        file = (dir / "level.json").string();
        fs::copy_file(STUNT_TEST_FIXTURES "/level/authoring.json", file,
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::SetConsole(true);
    }
    json Read() { return engine::SceneFile::ReadDocument(file); }
    // Tool and Points return references into the document passed in, so edits through them change
    // it. Their indexes rely on the order of objects in the fixture.
    json& Tool(json& doc) { return doc["objects"][2]; }
    json& Points(json& doc) { return doc["objects"][0]["components"][0]["fields"]["ringPosition"]; }

    engine::Engine engine;
    fs::path dir;
    std::string file;
};

TEST_F(AuthoringTest, MarkersRoundTripIntoRingPointsInFileOrder) {
    json original = Read();
    game::RunAuthoring(file, game::AuthoringOperation::RemoveRigidbody);
    json doc = Read();
    EXPECT_EQ(Tool(doc)["children"][0]["components"].size(), 1u) << "only the collider is left";
    // CreateOldPoints refuses a tool that has children, so the fixture's marker has to go first.
    Tool(doc).erase("children");
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before the next operation opens it.
    std::ofstream(file) << doc.dump(1);

    game::RunAuthoring(file, game::AuthoringOperation::CreateOldPoints);
    doc = Read();
    ASSERT_EQ(Tool(doc)["children"].size(), 3u);
    // Not reversed although the level is mirrored: the file's order, relative to the tool at x = 5.
    EXPECT_EQ(Tool(doc)["children"][2]["transform"]["position"], json({5, 0.3, 80}));
    EXPECT_EQ(Tool(doc)["children"][2]["name"], "Point 2");

    // The author moves a marker, then writes the points back.
    Tool(doc)["children"][1]["transform"]["position"] = {-5, 0.3, 50};
    std::ofstream(file) << doc.dump(1);
    game::RunAuthoring(file, game::AuthoringOperation::SetCheckPoints);
    doc = Read();
    // The tool's x of 5 is added to each marker's: the moved one gives -5 + 5 = 0 and the last 5 +
    // 5 = 10.
    EXPECT_EQ(Points(doc), json({{0, 0.3, 0}, {0, 0.3, 50}, {10, 0.3, 80}}));
    // Writing the points back also switches the markers off in the file.
    for (auto& child : Tool(doc)["children"])
        EXPECT_EQ(child["active"], false);
    EXPECT_EQ(doc["objects"][0]["components"][0]["fields"]["mirrorpoints"], true) << "the rest is kept";
}

TEST_F(AuthoringTest, BadRequestsChangeNothing) {
    std::string before = Read().dump();
    // One marker is not a level.
    EXPECT_THROW(game::RunAuthoring(file, game::AuthoringOperation::SetCheckPoints), game::AuthoringError);
    // The tool already has an object below it.
    EXPECT_THROW(game::RunAuthoring(file, game::AuthoringOperation::CreateOldPoints), game::AuthoringError);
    // Both refusals have to come before anything is written.
    EXPECT_EQ(Read().dump(), before);
    EXPECT_THROW(game::ParseAuthoringOperation("add-rings"), game::AuthoringError);
    // Cut off inside the array, this is not valid JSON. The kind of exception is left open, as it
    // may come from the reading of the file and not from the operation.
    std::ofstream(file) << "{\"objects\": [";
    EXPECT_ANY_THROW(game::RunAuthoring(file, game::AuthoringOperation::CreateOldPoints));
}

} // namespace
