/*
 * Serves assets straight from a directory tree: names are joined to the folder with a slash and
 * nothing is cached, so each call looks at the disk afresh.
 */
#include "engine/data/FolderAssets.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

FolderAssets::FolderAssets(std::string folder) : folder_(std::move(folder)) {
    // The size check keeps the root folder "/" from becoming an empty text; "assets//" ends up as
    // "assets".
    while (folder_.size() > 1 && folder_.back() == '/')
        folder_.pop_back();
}

FileRead FolderAssets::Read(const std::string& name, std::size_t maxBytes) const {
    return ReadWholeFile(folder_ + "/" + name, maxBytes);
}

bool FolderAssets::Contains(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(folder_ + "/" + name, ec);
}

std::vector<std::string> FolderAssets::List() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(fs::relative(it->path(), folder_, ec).generic_string());
    // Directory iteration has no defined order; sorting makes the listing repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
