#include "engine/platform/DataFolder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {
// An environment variable that holds an absolute path; relative or empty values do not count.
std::optional<fs::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

std::optional<fs::path> HomeFromAccount() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    fs::path home(found->pw_dir);
    if (!home.is_absolute()) return std::nullopt;
    return home;
}
// SDL's folder for this app's own files (a phone's app storage), without its trailing separator.
// SDL reads XDG_DATA_HOME too, but takes an empty or relative value as it is: not asked then.
std::optional<fs::path> PerAppFolder() {
    if (std::getenv("XDG_DATA_HOME")) return std::nullopt;
    char* made = SDL_GetPrefPath(DataFolder::kOrganisation, DataFolder::kAppFolder);
    if (!made) return std::nullopt;
    fs::path folder = fs::path(made).parent_path();
    SDL_free(made);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}
} // namespace

fs::path DataFolder::Default() {
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / kAppFolder;
    auto home = AbsoluteFromEnvironment("HOME");
    if (!home) home = HomeFromAccount();
    std::optional<fs::path> desktop;
    if (home) desktop = *home / ".local" / "share" / kAppFolder;
    std::error_code ec;
    if (desktop && fs::is_directory(*desktop, ec)) return *desktop; // where earlier versions kept it
    if (auto perApp = PerAppFolder()) return *perApp;
    if (!desktop) throw DataFolderError("cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");
    return *desktop;
}

fs::path DataFolder::Resolve(const std::optional<std::string>& overridePath) {
    if (!overridePath) return Default();
    if (overridePath->empty()) throw DataFolderError("--data-dir: the data folder must not be empty");
    std::error_code ec;
    fs::path absolute = fs::absolute(*overridePath, ec);
    if (ec) throw DataFolderError("--data-dir: cannot use \"" + *overridePath + "\": " + ec.message());
    // "/data/saves/" has no filename after its last separator, so parent_path gives "/data/saves".
    // The root "/" has no relative part and is kept.
    fs::path normal = absolute.lexically_normal();
    // No trailing separator: callers append "/name" to the text.
    return normal.has_filename() || !normal.has_relative_path() ? normal : normal.parent_path();
}

fs::path DataFolder::Ensure(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw DataFolderError("cannot create data folder " + folder.string() + ": " + ec.message());
    // Checked even after creation reports no error, so the returned path is known to be a folder.
    if (!fs::is_directory(folder, ec))
        throw DataFolderError("data folder " + folder.string() + " exists but is not a folder");
    return folder;
}

} // namespace engine
