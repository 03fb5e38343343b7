#pragma once
// The progress store as game code uses it: typed values by case-sensitive key, a default on every read.
// Reads never fail; a key read with another type than it holds is reported once and yields its
// number by value, or the default (see ProgressStore.h).
// Writes are visible at once and reach the database at the end of the frame (or at once on Save).
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

} // namespace engine
