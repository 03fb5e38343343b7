// The content table of the career levels: what it accepts, and what a scene document lacks of a row.
#include "game/track/LevelContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Writes the text to a temporary file and returns its path; the caller removes it. The process id
// keeps test processes running side by side apart, but calls within one process share the path, so
// each overwrites the last. The stream is a temporary that closes at the end of its statement, so
// the text is on disk before anyone reads it.
std::string WriteTable(const std::string& text) {
    fs::path file = fs::temp_directory_path() / ("career-content-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << text;
    return file.string();
}

// A small level: a timed run with two hammers and a fan, rings from 0.3 m up to 4.3 m.
json Scene() {
    // Other tests reach into this document by index, so its order matters: object 0 is the
    // manager, 1 the theme, 2 the hazards, whose children 0 and 1 are the hammers and 2 the fan.
    return json::parse(R"({"objects": [
      {"name": "Level Manager", "components": [{"type": "LevelManager", "fields": {
        "timeMode": true, "leveltime": 60, "ringPosition": [[0, 0.3, 0], [0, 4.3, 40], [0, 1.3, 80]]}}]},
      {"name": "Theme", "prefab": "Theme Snow"},
      {"name": "Hazards", "children": [{"prefab": "Hammer", "name": "Hammer 1"},
                                       {"prefab": "Hammer", "name": "Hammer 2"},
                                       {"prefab": "Fan", "name": "Fan 1"}]}]})");
}

// The demands that Scene meets with nothing to spare: two hammers, one fan, and a climb of 4.3 -
// 0.3 = 4 m. Taking away any one thing therefore falls short.
game::LevelContent Row() {
    game::LevelContent row;
    row.level = "Level 9";
    row.mission = "timed";
    row.hazards = {{"Hammer", 2}, {"Fan", 1}};
    row.themes = {"Theme Snow"};
    row.ringHeightRange = 4;
    return row;
}

// The speed trap and destruction cases also set timeMode, so those flags have to win over plain
// "timed".
TEST(LevelContentTest, MissionKindsFollowTheManagersFlags) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "ring run"},
        {R"({"timeMode": true})", "timed"},
        {R"({"timeMode": true, "speedTrapMode_": true})", "speed trap"},
        {R"({"timeMode": true, "destructionMode_": true})", "destruction"},
        {R"({"timeMode": false, "destructionMode_": false})", "ring run"},
    };
    for (auto& [fields, kind] : cases) {
        // The smallest scene with a manager. nlohmann reads a braced list of pairs that start with
        // a string as an object and other braced lists as arrays, so each extra pair of braces
        // here counts.
        json scene = {
            {"objects", {{{"components", {{{"type", "LevelManager"}, {"fields", json::parse(fields)}}}}}}}};
        EXPECT_EQ(game::MissionKind(scene), kind) << fields;
    }
    // Without a manager the kind is empty, which keeps it distinct from "ring run", the answer for
    // a manager with no flags.
    EXPECT_EQ(game::MissionKind(json::parse(R"({"objects": []})")), "");
}

TEST(LevelContentTest, ASceneHoldingItsRowLacksNothing) {
    EXPECT_TRUE(game::MissingContent(Scene(), Row()).empty());
}

TEST(LevelContentTest, EachLossIsNamed) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing and work only on the scene
        // they are given.
        void (*change)(json&);
        const char* missing;
    };
    // Each change breaks one demand. Lowering the middle ring, for example, leaves heights 0.3,
    // 2.3 and 1.3, a rise of 2.00 m against the 4.00 m wanted.
    const Case cases[] = {
        {"a hammer removed", [](json& s) { s["objects"][2]["children"].erase(0); },
         "1 \"Hammer\" placed, at least 2 wanted"},
        {"the fan removed", [](json& s) { s["objects"][2]["children"].erase(2); },
         "0 \"Fan\" placed, at least 1 wanted"},
        {"no clock", [](json& s) { s["objects"][0]["components"][0]["fields"]["timeMode"] = false; },
         "the mission is ring run, not timed"},
        {"mirrored", [](json& s) { s["objects"][0]["components"][0]["fields"]["mirrorpoints"] = true; },
         "the rings are mirrored"},
        {"another theme", [](json& s) { s["objects"][1]["prefab"] = "Theme Dusk"; }, "no \"Theme Snow\""},
        {"lower climb",
         [](json& s) { s["objects"][0]["components"][0]["fields"]["ringPosition"][1][1] = 2.3; },
         "the rings rise 2.00 m from the lowest to the highest, at least 4.00 m wanted"},
        {"no manager", [](json& s) { s["objects"].erase(0); }, "no LevelManager in the scene file"},
    };
    for (auto& c : cases) {
        json scene = Scene();
        c.change(scene);
        // The whole list is compared, so a loss that sets off a second message fails as well. With
        // the manager gone, nothing may be added about the mission or the rings.
        EXPECT_EQ(game::MissingContent(scene, Row()), std::vector<std::string>{c.missing}) << c.what;
    }
}

TEST(LevelContentTest, HazardsInsideOtherObjectsCount) {
    json scene = Scene();
    // A copy, taken before the erase below destroys the original. The fan then goes under the
    // theme, outside the "Hazards" group, and must still be counted.
    json fan = scene["objects"][2]["children"][2];
    scene["objects"][2]["children"].erase(2);
    scene["objects"][1]["children"] = json::array({fan});
    EXPECT_TRUE(game::MissingContent(scene, Row()).empty());
}

TEST(LevelContentTest, ReadsTheShippedTable) {
    auto table = game::LevelContentTable::Read(STUNT_ASSETS "/scenes/career-content.json");
    ASSERT_EQ(table.rows().size(), 16u);
    const game::LevelContent* barriers = table.Find("Level 8");
    ASSERT_NE(barriers, nullptr);
    EXPECT_EQ(barriers->mission, "timed");
    EXPECT_GE(barriers->hazards.at("Swinging Barrier"), 5);
    EXPECT_EQ(table.Find("Level 17"), nullptr);
    // Every hazard kind is somewhere in the career, and at least ten levels place hazards.
    std::set<std::string> kinds;
    int withHazards = 0;
    for (auto& row : table.rows()) {
        withHazards += row.hazards.empty() ? 0 : 1;
        for (auto& [kind, count] : row.hazards)
            kinds.insert(kind);
    }
    EXPECT_GE(withHazards, 10);
    // Equality works both ways: a kind that no level uses any more fails, and so does a new or
    // misspelt one.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"Hammer", "Fan", "Spinner", "Swinging Barrier", "Sliding Wall",
                                     "Falling Box Field", "Crate Stack", "Vanishing Ball", "Floating Ball",
                                     "Crate Spawner", "Brick Wall", "Glass Wall", "Spring Box", "Push Box"}));
}

TEST(LevelContentTest, BadTablesAreRefusedNamingTheRow) {
    // Each table is paired with a piece of the message it must cause. The first is cut off in
    // mid-list, and there only the file name is expected, which leaves the parser's own wording
    // open.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"levels\": [", "career-content-"},
        {R"({"rows": []})", "expected an object with a \"levels\" list"},
        {R"({"levels": [{"level": "Level 1", "mission": "race", "themes": ["T"]}]})",
         "levels[0] (\"Level 1\"): \"mission\" must be"},
        {R"({"levels": [{"level": "Level 1", "mission": "timed", "themes": ["T"], "hazard": {}}]})",
         "levels[0]: unknown member \"hazard\""},
        {R"({"levels": [{"level": "Level 1", "mission": "timed", "themes": ["T"], "hazards": {"Fan": 0}}]})",
         "hazard \"Fan\": the count must be a whole number from 1"},
        {R"({"levels": [{"level": "Level 1", "mission": "timed", "themes": []}]})", "\"themes\" must list"},
        {R"({"levels": [{"level": "Level 1", "mission": "timed", "themes": ["T"]},
                        {"level": "Level 1", "mission": "timed", "themes": ["T"]}]})",
         "levels[1]: \"Level 1\" is listed twice"},
        {R"({"levels": [{"level": "Level 1", "mission": "timed", "themes": ["T"], "ringHeightRange": -1}]})",
         "\"ringHeightRange\" must be a number of metres from 0"},
    };
    for (auto& [text, error] : cases) {
        std::string file = WriteTable(text);
        try {
            game::LevelContentTable::Read(file);
            // Reached only if Read accepted the table. It records the failure without leaving the
            // loop, so the file is still removed and the remaining cases run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            // Every refusal must name the file as well as the fault. Only std::runtime_error is
            // caught, and nlohmann's parse error is not one, so Read has to convert it.
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
        fs::remove(file);
    }
    EXPECT_THROW(game::LevelContentTable::Read("/nonexistent/career-content.json"), std::runtime_error);
}

} // namespace
