/*
 * Turns the medal file into checked rows and grades run times against them. Shipped picks the
 * path, Read loads the bytes and has ParseLevelTable check the outer form, and ReadRow checks each
 * row. The first fault throws through Bad and drops the whole table; Shipped catches that and
 * keeps an empty table, in which Find returns null for every level.
 */
#include "game/common/MedalTable.h"

#include "engine/data/Assets.h"
#include "game/common/LevelTableFile.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/WholeFile.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace game {

using nlohmann::json;

namespace {

// 1u << 20 is 1,048,576 bytes (1 MiB), the size limit handed to ReadAsset.
constexpr std::size_t kMaxTableBytes = 1u << 20;

// Marked noreturn because callers go on after a failed check without a return of their own.
[[noreturn]] void Bad(const std::string& file, const std::string& where, const std::string& what) {
    throw std::runtime_error(file + ": " + where + ": " + what);
}

float ReadTime(const json& row, const char* key, const std::string& file, const std::string& at) {
    // The member is tested for presence and type before its value is read, since operator[] on a
    // const object needs an existing key.
    if (!row.contains(key) || !row[key].is_number() || !std::isfinite(row[key].get<double>()) ||
        row[key].get<double>() <= 0)
        Bad(file, at, fmt::format("\"{}\" must be a positive number of seconds", key));
    return row[key].get<float>();
}

MedalTimes ReadRow(const json& row, const std::string& file, size_t index) {
    const std::string where = fmt::format("levels[{}]", index);
    if (!row.is_object()) Bad(file, where, "expected an object");
    // Unknown members are refused, so a misspelled "sliver" is named in the error by its own text.
    for (auto& [key, value] : row.items())
        if (key != "level" && key != "gold" && key != "silver" && key != "bronze")
            Bad(file, where, "unknown member \"" + key + "\"");
    if (!row.contains("level") || !row["level"].is_string())
        Bad(file, where, "\"level\" must be a scene name");
    MedalTimes t;
    t.level = row["level"].get<std::string>();
    const std::string at = where + " (\"" + t.level + "\")";
    t.gold = ReadTime(row, "gold", file, at);
    t.silver = ReadTime(row, "silver", file, at);
    t.bronze = ReadTime(row, "bronze", file, at);
    // Strictly rising limits give each medal a span of its own: 40 < 50 < 60 passes, while 40, 40,
    // 60 is refused because silver could never be earned.
    if (!(t.gold < t.silver && t.silver < t.bronze))
        Bad(file, at,
            fmt::format("the times must fall from bronze to gold: gold {} < silver {} < bronze {}", t.gold,
                        t.silver, t.bronze));
    return t;
}

} // namespace

MedalTable MedalTable::Read(const std::string& file) {
    // From the assets in use, a folder or the packed archive; never blocks on a FIFO or a device put
    // where the table should be.
    const engine::FileRead read = engine::ReadAsset(file, kMaxTableBytes);
    if (!read) throw std::runtime_error(read.error);
    json doc = ParseLevelTable(file, read.bytes);
    const json& levels = doc["levels"];
    MedalTable table;
    for (size_t i = 0; i < levels.size(); ++i) {
        MedalTimes row = ReadRow(levels[i], file, i);
        // Find sees only the rows added so far, so the error names the later of two rows for one
        // level.
        if (table.Find(row.level))
            Bad(file, fmt::format("levels[{}]", i), "a second row for \"" + row.level + "\"");
        table.rows_.push_back(std::move(row));
    }
    return table;
}

std::string MedalTable::ShippedPath() {
    return engine::Resources::AssetsRoot() + "/scenes/career-medals.json";
}

// The returned reference stays good while other folders are added, because a std::map does not
// move its entries.
const MedalTable& MedalTable::Shipped() {
    // One table per assets folder (tests and tools may switch folders within a run).
    static std::map<std::string, MedalTable> tables;
    const std::string path = ShippedPath();
    auto found = tables.find(path);
    if (found != tables.end()) return found->second;
    MedalTable table;
    try {
        table = Read(path);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("medal times: ") + e.what() + "; no medals are shown");
    }
    // A failed read is stored too, as an empty table, so the same path is neither read nor logged
    // again.
    return tables.emplace(path, std::move(table)).first->second;
}

const MedalTimes* MedalTable::Find(std::string_view level) const {
    for (const MedalTimes& row : rows_)
        if (row.level == level) return &row;
    return nullptr;
}

// Tested from the strictest limit down, so the first match is the best medal. With limits 40, 50
// and 60, a time of 40 earns gold, 40.5 silver and 60.5 none.
Medal MedalFor(const MedalTimes& times, float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return Medal::None;
    if (seconds <= times.gold) return Medal::Gold;
    if (seconds <= times.silver) return Medal::Silver;
    if (seconds <= times.bronze) return Medal::Bronze;
    return Medal::None;
}

std::string_view MedalName(Medal medal) {
    switch (medal) {
    case Medal::Gold:
        return "gold";
    case Medal::Silver:
        return "silver";
    case Medal::Bronze:
        return "bronze";
    default:
        return "none";
    }
}

} // namespace game
