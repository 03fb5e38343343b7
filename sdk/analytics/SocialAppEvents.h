#pragma once
// The social network's app-events client: initialise (asynchronously), activate the app, log app
// events. Calls made before it is initialised are dropped.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace sdk::social {

using ParameterValue = std::variant<int, std::string>;
using Parameters = std::map<std::string, ParameterValue>;

class AppEvents {
public:
    static bool IsInitialized();
    // Completes after social.initDelay seconds, then calls onInitComplete on the main thread.
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const Parameters& parameters);
};

} // namespace sdk::social
