#pragma once
// Assets read from a folder on the disk (the checkout's assets/, or a copy given with --assets).
#include "engine/data/AssetSource.h"

namespace engine {

class FolderAssets : public AssetSource {
public:
    explicit FolderAssets(std::string folder);
    FileRead Read(const std::string& name, std::size_t maxBytes) const override;
    bool Contains(const std::string& name) const override;
    std::vector<std::string> List() const override;
    const std::string& Where() const override { return folder_; }

private:
    std::string folder_;
};

} // namespace engine
