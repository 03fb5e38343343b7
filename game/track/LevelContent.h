#pragma once
// What each career level is meant to hold, as the content table (assets/scenes/career-content.json)
// lists it: its mission kind, the hazards it places (at least so many of each kind), its theme and
// the least height range of its rings. `levels check` holds every career level's scene file against
// its row, so a regenerated level that lost a hazard, a theme or its climbs fails with a line naming
// what is missing.
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace game {

struct LevelContent {
    std::string level;                  // the scene's name in the scene table ("Level 8")
    std::string mission;                // "ring run", "timed", "speed trap" or "destruction"
    bool mirrored = false;              // the rings are driven back to front
    std::map<std::string, int> hazards; // prefab name -> how many the level places at least
    std::vector<std::string> themes;    // theme prefabs the level places
    float ringHeightRange = 0;          // m between its lowest and highest ring, at least
};

class LevelContentTable {
public:
    // Reads the table; throws std::runtime_error naming the file, the row and what is wrong.
    static LevelContentTable Read(const std::string& file);
    // The row of a level, or null when the table has none.
    const LevelContent* Find(const std::string& level) const;
    const std::vector<LevelContent>& rows() const { return rows_; }

private:
    std::vector<LevelContent> rows_;
};

// The mission kind of a scene document (by its LevelManager's fields), empty without one.
std::string MissionKind(const nlohmann::json& scene);

// What a scene document lacks of its row, one text per shortfall; empty when it holds all of it.
std::vector<std::string> MissingContent(const nlohmann::json& scene, const LevelContent& row);

} // namespace game
