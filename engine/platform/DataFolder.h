#pragma once
// The folder where the game keeps what outlives a run: the progress store, settings files,
// screenshots. $XDG_DATA_HOME/stunt-rings, or ~/.local/share/stunt-rings when that variable is not
// an absolute path; the --data-dir option overrides both.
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
