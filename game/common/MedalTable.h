#pragma once
// The medal times of the career levels (assets/scenes/career-medals.json): per level the times a won
// run must beat for gold, silver and bronze. Bronze is the level's time limit where it has one;
// gold is a little over the autopilot's time and silver near the thumb driver's, so `levels check`
// proves each level's gold possible. Medals are a record for the player: they pay nothing.
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class Medal { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

struct MedalTimes {
    std::string level; // the scene's name ("Level 4")
    float gold = 0, silver = 0, bronze = 0;
};

class MedalTable {
public:
    // Reads the table; throws std::runtime_error naming the file, the row and what is wrong.
    static MedalTable Read(const std::string& file);
    // The shipped table of the assets folder in use, read once; an empty table (with one error line
    // in the log) when it is missing or bad, so the game plays on without medals.
    static const MedalTable& Shipped();
    static std::string ShippedPath();

    const MedalTimes* Find(std::string_view level) const;
    const std::vector<MedalTimes>& rows() const { return rows_; }

private:
    std::vector<MedalTimes> rows_;
};

// The medal a won run of `seconds` earns (a time at a medal's limit earns it); None for no time.
Medal MedalFor(const MedalTimes& times, float seconds);

std::string_view MedalName(Medal medal); // "gold", "silver", "bronze", "none"

} // namespace game
