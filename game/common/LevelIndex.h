#pragma once
// Where the career levels sit in the scene table: level 1 is build index 4, after the splash, the
// main menu, the level selection and the free-ride park, and level N is build index N + 3. Every
// place that turns a level number into a build index, or back, uses these.
namespace game {

inline constexpr int kFirstLevelBuildIndex = 4; // "Level 1"

// The build index of career level `level` (1 for the first).
constexpr int BuildIndexOfLevel(int level) {
    return level + kFirstLevelBuildIndex - 1;
}

// The career level number at build index `buildIndex` (0 or less for the scenes before the levels).
constexpr int LevelOfBuildIndex(int buildIndex) {
    return buildIndex - kFirstLevelBuildIndex + 1;
}

} // namespace game
