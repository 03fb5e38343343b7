/*
 * Opens a regular file as an archive and any other path as a folder, including one whose check
 * fails.
 */
#include "engine/data/AssetSource.h"

#include "engine/data/ArchiveAssets.h"
#include "engine/data/FolderAssets.h"

#include <filesystem>

namespace engine {

std::unique_ptr<AssetSource> OpenAssetSource(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return std::make_unique<ArchiveAssets>(path);
    return std::make_unique<FolderAssets>(path);
}

} // namespace engine
