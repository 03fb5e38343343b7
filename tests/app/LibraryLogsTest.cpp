// SDL's log lines reach the game's log marked as SDL's, each at its own level.
#include "app/LibraryLogs.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(LibraryLogsTest, SdlLinesComeThroughTheGamesLogAtTheirOwnLevel) {
    app::RouteLibraryLogs();
    engine::Log::SetConsole(false);
    engine::LogCapture log;
    // By default SDL drops an info line of the video category and a warning of the audio one
    // before its output function is called.
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_VERBOSE);
    SDL_LogInfo(SDL_LOG_CATEGORY_VIDEO, "a note");
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "a warning");
    SDL_LogError(SDL_LOG_CATEGORY_SYSTEM, "an error");
    SDL_LogCritical(SDL_LOG_CATEGORY_APPLICATION, "a critical one");
    // Priorities are global to SDL, so later tests would inherit the verbose setting.
    SDL_LogResetPriorities();
    engine::Log::SetConsole(true);
    auto lines = log.Lines();
    // An assert, because the loop below indexes want by the number of captured lines: a fifth line
    // would read past its end.
    ASSERT_EQ(lines.size(), 4u);
    struct Want {
        engine::LogLevel level;
        const char* text;
    } want[] = {{engine::LogLevel::Info, "SDL: a note"},
                {engine::LogLevel::Warning, "SDL: a warning"},
                {engine::LogLevel::Error, "SDL: an error"},
                {engine::LogLevel::Error, "SDL: a critical one"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, want[i].level) << i;
        EXPECT_EQ(lines[i].text, want[i].text);
    }
}

} // namespace
