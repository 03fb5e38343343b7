#pragma once
// The folder where the game keeps what outlives a run: the progress store, settings files,
// screenshots. $XDG_DATA_HOME/stunt-rings when that variable is an absolute path; else
// ~/.local/share/stunt-rings when it exists (where earlier versions kept it); else SDL's folder for
// this app's own files (~/.local/share/stuntrings/stunt-rings on a desktop, the app's storage on a
// phone), or ~/.local/share/stunt-rings when SDL cannot make one. --data-dir overrides them all.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DataFolder {
    static constexpr const char* kOrganisation = "stuntrings";
    static constexpr const char* kAppFolder = "stunt-rings";

    // The folder the environment asks for. Throws DataFolderError when no home folder is known.
    static std::filesystem::path Default();
    // The override when one is given (made absolute), else Default(). An empty override is an error.
    static std::filesystem::path Resolve(const std::optional<std::string>& overridePath);
    // Creates the folder and its parents when missing. Throws DataFolderError naming the folder
    // when it cannot be created or is not a folder.
    static std::filesystem::path Ensure(const std::filesystem::path& folder);
};

} // namespace engine
