#pragma once
// Which keys and gamepad buttons work each of the player's actions: the driving controls, the back
// key that pauses a track and the HUD's shortcuts. The keyboard and gamepad readers ask here rather
// than naming keys, so a player can rebind any action; the defaults are:
//
//   throttle  up, w                   brake    down, s           left     left, a
//   right     right, d                handbrake space / x        boost    left shift, right shift, n /
//   rightshoulder back      escape / start          repair   r / y             reset    f / leftshoulder skip
//   j / dpup                camera   c / rightstick    chase    c autogear  g / dpdown
//
// (keys / gamepad buttons; the gamepad's triggers and left stick drive and steer besides). The
// escape key reads as held while any back key is (the device back key, a gamepad's B or Back).
// A binding table is written as text, one action after another:
//   "throttle=up,w/;brake=down,s/;..."   action=keys/buttons, lists split by commas
// so key names holding ',', '/', ';' or '=' cannot be bound.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Action {
    Throttle,
    Brake,
    Left,
    Right,
    Handbrake,
    Boost,
    Back,
    Repair,
    Reset,
    Skip,
    Camera,
    Chase,
    AutoGear
};
inline constexpr int kActionCount = int(Action::AutoGear) + 1;

struct KeyBinding {
    std::vector<std::string> keys;
    std::vector<std::string> padButtons;
    bool operator==(const KeyBinding&) const = default;
};

using BindingTable = std::array<KeyBinding, kActionCount>;

class InputBindings {
public:
    // At most this many keys and buttons per action, and this long a key name or stored text.
    static constexpr size_t kMaxPerAction = 4;
    static constexpr size_t kMaxName = 24;
    static constexpr size_t kMaxText = 1024;

    static std::string_view Name(Action a); // "throttle", "autogear"
    static std::optional<Action> Find(std::string_view name);
    static const BindingTable& Defaults();
    static const KeyBinding& Of(Action a);
    static const BindingTable& table();
    static void SetTable(const BindingTable& t);
    static void RestoreDefaults();
    // Makes `key` (or `button`) the action's only key (button); the others stay as they are.
    static void BindKey(Action a, std::string_view key);
    static void BindPadButton(Action a, std::string_view button);

    // Held: a bound key is held, or a bound button while a gamepad is connected.
    static bool Held(Action a);
    // A bound key or button went down this frame.
    static bool WentDown(Action a);

    static bool IsBindableKey(std::string_view key);
    static bool IsPadButton(std::string_view button);
    static std::string ToText(const BindingTable& t);
    // The table a text holds; none when the text is too long, names an unknown action, key or
    // button, or breaks the form. Actions the text leaves out keep their defaults.
    static std::optional<BindingTable> Parse(std::string_view text);
    // "UP / W", "LEFT SHIFT / N": the keys as a player reads them ("NONE" when there are none).
    static std::string KeysCaption(Action a);
    // "X", "RIGHT SHOULDER": the buttons as a player reads them ("NONE" when there are none).
    static std::string PadCaption(Action a);
};

} // namespace engine
