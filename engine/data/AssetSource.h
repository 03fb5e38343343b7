#pragma once
// Where the game's shipped files come from. A source answers by asset name, the path under the
// assets root with forward slashes ("scenes/scenes.json"); two kinds exist: a folder (the checkout's
// assets/, or --assets DIR) and a packed archive (the installed game, and a phone's app package).
#include "engine/data/WholeFile.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A source that cannot be used at all: an archive that is not one, or is damaged.
class AssetSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The whole asset; status Missing (with `error` naming the asset and the source) when the source
    // lacks it.
    virtual FileRead Read(const std::string& name, std::size_t maxBytes) const = 0;
    virtual bool Contains(const std::string& name) const = 0;
    // Every asset the source holds, sorted.
    virtual std::vector<std::string> List() const = 0;
    // The folder or archive file, as a path: asset paths are "<Where()>/<name>".
    virtual const std::string& Where() const = 0;
};

// A folder for a path that is not a regular file (also a missing one: its reads then say so), an
// archive for a file. Throws AssetSourceError for a file that is not a readable archive.
std::unique_ptr<AssetSource> OpenAssetSource(const std::string& path);

} // namespace engine
