#pragma once
// One creative ready to show: the app's name, its store link for this platform and its picture.
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace ORV_Sorel {

struct Ad_Details_Loaded {
    std::string label;
    std::string appURL;
    std::shared_ptr<engine::Texture2D> texture;
};

} // namespace ORV_Sorel
