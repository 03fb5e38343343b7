/*
 * Reads the content table into checked rows and compares scene documents with them. Reading stops
 * at the first bad entry by throwing, whereas the comparison collects every shortfall into a list.
 * The scene side walks the object tree to find the LevelManager's fields, which give the mission,
 * the mirroring and the ring points, and to count prefabs by name, which covers hazards and
 * themes.
 */
#include "game/track/LevelContent.h"

#include "engine/data/Assets.h"
#include "game/common/LevelTableFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game {

using nlohmann::json;

namespace {

// These texts must match what MissionKind returns, since MissingContent compares the two as
// strings.
const char* const kMissions[] = {"ring run", "timed", "speed trap", "destruction"};

[[noreturn]] void Bad(const std::string& file, const std::string& where, const std::string& what) {
    throw std::runtime_error(file + ": " + where + ": " + what);
}

// Checks each member before converting it, so a wrong type ends in a message naming the place
// instead of a conversion error from the JSON library. Optional members that are absent keep the
// defaults of LevelContent.
LevelContent ReadRow(const json& row, const std::string& file, size_t index) {
    const std::string where = fmt::format("levels[{}]", index);
    if (!row.is_object()) Bad(file, where, "expected an object");
    // Unknown names are refused because a misspelt optional member would otherwise be ignored and
    // its check silently lost.
    for (auto& [key, value] : row.items())
        if (key != "level" && key != "mission" && key != "mirrored" && key != "hazards" && key != "themes" &&
            key != "ringHeightRange")
            Bad(file, where, "unknown member \"" + key + "\"");
    LevelContent c;
    if (!row.contains("level") || !row["level"].is_string())
        Bad(file, where, "\"level\" must be a scene name");
    c.level = row["level"].get<std::string>();
    // Once the level's name is known, later messages carry it next to the index, as in levels[3]
    // ("Level 8").
    const std::string at = where + " (\"" + c.level + "\")";
    if (!row.contains("mission") || !row["mission"].is_string() ||
        std::find(std::begin(kMissions), std::end(kMissions), row["mission"].get<std::string>()) ==
            std::end(kMissions))
        Bad(file, at, "\"mission\" must be \"ring run\", \"timed\", \"speed trap\" or \"destruction\"");
    c.mission = row["mission"].get<std::string>();
    if (row.contains("mirrored")) {
        if (!row["mirrored"].is_boolean()) Bad(file, at, "\"mirrored\" must be true or false");
        c.mirrored = row["mirrored"].get<bool>();
    }
    if (row.contains("hazards")) {
        if (!row["hazards"].is_object()) Bad(file, at, "\"hazards\" must map prefab names to counts");
        // A count of 0 is refused, since it would ask for nothing; a hazard that is not required
        // is simply not listed.
        for (auto& [kind, count] : row["hazards"].items()) {
            if (!count.is_number_integer() || count.get<int>() < 1)
                Bad(file, at, "hazard \"" + kind + "\": the count must be a whole number from 1");
            c.hazards[kind] = count.get<int>();
        }
    }
    // Unlike mirrored, hazards and ringHeightRange, the themes are required and may not be an
    // empty list.
    if (!row.contains("themes") || !row["themes"].is_array() || row["themes"].empty())
        Bad(file, at, "\"themes\" must list the level's theme prefabs");
    for (auto& theme : row["themes"]) {
        if (!theme.is_string()) Bad(file, at, "\"themes\" must list prefab names");
        c.themes.push_back(theme.get<std::string>());
    }
    if (row.contains("ringHeightRange")) {
        if (!row["ringHeightRange"].is_number() || row["ringHeightRange"].get<double>() < 0)
            Bad(file, at, "\"ringHeightRange\" must be a number of metres from 0");
        c.ringHeightRange = row["ringHeightRange"].get<float>();
    }
    return c;
}

// Returns a reference, so the empty fallback is static and outlives the call.
const json& Objects(const json& scene) {
    static const json none = json::array();
    return scene.is_object() && scene.contains("objects") ? scene["objects"] : none;
}

// Calls `visit` on every object entry of a scene document, children included.
template <class Visit> void EachObject(const json& list, const Visit& visit) {
    // Visits a parent before its children and skips entries of the wrong shape, so callers receive
    // only JSON objects.
    if (!list.is_array()) return;
    for (auto& entry : list) {
        if (!entry.is_object()) continue;
        visit(entry);
        if (entry.contains("children")) EachObject(entry["children"], visit);
    }
}

// The first object with a matching component wins, as the test on `fields` makes later visits
// return at once. The pointer leads into `scene` and is valid only while that document lives
// unchanged.
const json* LevelManagerFields(const json& scene) {
    const json* fields = nullptr;
    EachObject(Objects(scene), [&](const json& entry) {
        if (fields || !entry.contains("components") || !entry["components"].is_array()) return;
        for (auto& c : entry["components"])
            if (c.is_object() && c.value("type", "") == "LevelManager" && c.contains("fields"))
                fields = &c["fields"];
    });
    return fields;
}

// Counts nested objects as well as top-level ones, with each entry that names a prefab adding one.
std::map<std::string, int> PrefabCounts(const json& scene) {
    std::map<std::string, int> counts;
    EachObject(Objects(scene), [&](const json& entry) {
        if (entry.contains("prefab") && entry["prefab"].is_string())
            ++counts[entry["prefab"].get<std::string>()];
    });
    return counts;
}

// A missing field or one that is not a boolean counts as false.
bool Flag(const json& fields, const char* name) {
    return fields.contains(name) && fields[name].is_boolean() && fields[name].get<bool>();
}

// The height between the lowest and the highest ring point; -1 without ring points.
float RingHeightRange(const json& fields) {
    if (!fields.contains("ringPosition") || !fields["ringPosition"].is_array()) return -1;
    // The bounds start crossed over, so hi stays below lo if no usable point is found. Heights of
    // 2, 9.5 and 4 give 7.5; a single point gives 0, which differs from the -1 for none.
    float lo = 1e9f, hi = -1e9f;
    for (auto& p : fields["ringPosition"])
        if (p.is_array() && p.size() == 3 && p[1].is_number()) {
            lo = std::min(lo, p[1].get<float>());
            hi = std::max(hi, p[1].get<float>());
        }
    return hi < lo ? -1 : hi - lo;
}

} // namespace

// Fills the table row by row and throws at the first problem, so a caller never gets a partly read
// table.
LevelContentTable LevelContentTable::Read(const std::string& file) {
    engine::FileRead read = engine::ReadAsset(file);
    if (!read) throw std::runtime_error(file + ": cannot open the content table: " + read.reason);
    json doc = ParseLevelTable(file, read.bytes);
    LevelContentTable table;
    for (size_t i = 0; i < doc["levels"].size(); ++i) {
        LevelContent row = ReadRow(doc["levels"][i], file, i);
        // Searches the rows read so far, so the error names the second listing of a level.
        if (table.Find(row.level))
            Bad(file, fmt::format("levels[{}]", i), "\"" + row.level + "\" is listed twice");
        table.rows_.push_back(std::move(row));
    }
    return table;
}

// The pointer leads into rows_ and must not outlive the table.
const LevelContent* LevelContentTable::Find(const std::string& level) const {
    for (auto& row : rows_)
        if (row.level == level) return &row;
    return nullptr;
}

// The order decides when several flags are set: a scene with both speedTrapMode_ and timeMode is a
// speed trap. With no flag set it is a ring run.
std::string MissionKind(const json& scene) {
    const json* fields = LevelManagerFields(scene);
    if (!fields) return {};
    if (Flag(*fields, "speedTrapMode_")) return "speed trap";
    if (Flag(*fields, "destructionMode_")) return "destruction";
    if (Flag(*fields, "timeMode")) return "timed";
    return "ring run";
}

// Without a LevelManager there are no fields to compare, so that is the only entry returned;
// otherwise all checks run and add their own lines.
std::vector<std::string> MissingContent(const json& scene, const LevelContent& row) {
    std::vector<std::string> missing;
    const json* fields = LevelManagerFields(scene);
    if (!fields) return {"no LevelManager in the scene file"};
    const std::string mission = MissionKind(scene);
    if (mission != row.mission) missing.push_back("the mission is " + mission + ", not " + row.mission);
    // Compared both ways, so mirroring that the row does not ask for is a shortfall too.
    if (Flag(*fields, "mirrorpoints") != row.mirrored)
        missing.push_back(row.mirrored ? "the rings are not mirrored" : "the rings are mirrored");
    const auto prefabs = PrefabCounts(scene);
    // More than the wanted number is accepted: with 3 wanted, 2 placed is reported and 5 is not.
    for (auto& [kind, wanted] : row.hazards) {
        auto it = prefabs.find(kind);
        const int placed = it == prefabs.end() ? 0 : it->second;
        if (placed < wanted)
            missing.push_back(fmt::format("{} \"{}\" placed, at least {} wanted", placed, kind, wanted));
    }
    for (auto& theme : row.themes)
        if (!prefabs.count(theme)) missing.push_back("no \"" + theme + "\"");
    const float range = RingHeightRange(*fields);
    // The millimetre of tolerance absorbs rounding in the float subtraction. A scene without ring
    // points has -1 here, which falls short even of a wanted 0, and the message shows it as 0.
    if (range + 1e-3f < row.ringHeightRange)
        missing.push_back(
            fmt::format("the rings rise {:.2f} m from the lowest to the highest, at least {:.2f} m wanted",
                        std::max(range, 0.0f), row.ringHeightRange));
    return missing;
}

} // namespace game
