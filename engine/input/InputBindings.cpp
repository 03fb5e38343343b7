/*
 * Holds the live table of keys and gamepad buttons for the player's actions, answers whether an
 * action is held or went down by asking Input about its bound names, and turns tables into text
 * and back. Lookups, rebinding and captions share the one table in Current(), which starts from
 * the defaults and is used without a lock. Parse builds a table of its own and leaves the live one
 * alone, so its result takes effect only once passed to SetTable.
 */
#include "engine/input/InputBindings.h"

#include "engine/input/GamepadNames.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Indexed by Action, so the order must follow the enum; a name left out would compile as an empty
// string at the end. ToText and Parse use these words too, so changing one makes Parse refuse text
// written with the old word.
constexpr std::string_view kNames[kActionCount] = {"throttle", "brake", "left",    "right", "handbrake",
                                                   "boost",    "back",  "repair",  "reset", "skip",
                                                   "camera",   "chase", "autogear"};

BindingTable MakeDefaults() {
    BindingTable t;
    auto set = [&t](Action a, std::vector<std::string> keys, std::vector<std::string> pads) {
        t[int(a)] = {std::move(keys), std::move(pads)};
    };
    set(Action::Throttle, {"up", "w"}, {});
    set(Action::Brake, {"down", "s"}, {});
    set(Action::Left, {"left", "a"}, {});
    set(Action::Right, {"right", "d"}, {});
    set(Action::Handbrake, {"space"}, {"x"});
    set(Action::Boost, {"left shift", "right shift", "n"}, {"rightshoulder"});
    set(Action::Back, {"escape"}, {"start"});
    set(Action::Repair, {"r"}, {"y"});
    set(Action::Reset, {"f"}, {"leftshoulder"});
    set(Action::Skip, {"j"}, {"dpup"});
    set(Action::Camera, {"c"}, {"rightstick"});
    set(Action::Chase, {"c"}, {});
    set(Action::AutoGear, {"g"}, {"dpdown"});
    return t;
}

BindingTable& Current() {
    static BindingTable t = MakeDefaults();
    return t;
}

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        // Without a comma, substr takes all that is left. "up,w" gives two names, and empty text
        // gives no names at all, which is how an action without buttons is written.
        size_t comma = text.find(',');
        out.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) out.emplace_back(); // a trailing comma: an empty name, refused below
    }
    return out;
}

std::string JoinList(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

// One "action=keys/buttons" entry into the table; false when it is malformed.
bool ParseEntry(std::string_view entry, BindingTable& t, std::array<bool, kActionCount>& seen) {
    size_t eq = entry.find('='), slash = entry.find('/');
    // For "throttle=up,w/" eq is 8 and slash is 13, so the keys are the 4 characters from 9 and
    // the button list is empty. Both marks are required even when a list is empty.
    if (eq == std::string_view::npos || slash == std::string_view::npos || slash < eq) return false;
    auto action = InputBindings::Find(entry.substr(0, eq));
    if (!action || seen[int(*action)]) return false;
    seen[int(*action)] = true;
    KeyBinding b{SplitList(entry.substr(eq + 1, slash - eq - 1)), SplitList(entry.substr(slash + 1))};
    if (b.keys.size() > InputBindings::kMaxPerAction || b.padButtons.size() > InputBindings::kMaxPerAction)
        return false;
    if (!std::ranges::all_of(b.keys, InputBindings::IsBindableKey)) return false;
    if (!std::ranges::all_of(b.padButtons, InputBindings::IsPadButton)) return false;
    t[int(*action)] = std::move(b);
    return true;
}

std::string Caption(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        std::string shown = n == "leftshoulder"    ? "left shoulder"
                            : n == "rightshoulder" ? "right shoulder"
                                                   : n;
        for (char& c : shown)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        out += (out.empty() ? "" : " / ") + shown;
    }
    return out.empty() ? "NONE" : out;
}

} // namespace

std::string_view InputBindings::Name(Action a) {
    return kNames[int(a)];
}

std::optional<Action> InputBindings::Find(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (kNames[i] == name) return Action(i);
    return std::nullopt;
}

const BindingTable& InputBindings::Defaults() {
    static const BindingTable t = MakeDefaults();
    return t;
}
// The reference points into the live table, so a later rebind or SetTable changes what the caller
// sees through it.
const KeyBinding& InputBindings::Of(Action a) {
    return Current()[int(a)];
}
const BindingTable& InputBindings::table() {
    return Current();
}
void InputBindings::SetTable(const BindingTable& t) {
    Current() = t;
}
void InputBindings::RestoreDefaults() {
    Current() = Defaults();
}

void InputBindings::BindKey(Action a, std::string_view key) {
    // A name that cannot be bound is ignored and the old keys stay. A good one replaces the whole
    // list: Throttle bound to "i" no longer answers to "up" or "w".
    if (IsBindableKey(key)) Current()[int(a)].keys = {std::string(key)};
}
void InputBindings::BindPadButton(Action a, std::string_view button) {
    if (IsPadButton(button)) Current()[int(a)].padButtons = {std::string(button)};
}

bool InputBindings::Held(Action a) {
    const KeyBinding& b = Of(a);
    if (std::ranges::any_of(b.keys, [](const std::string& k) { return Input::GetKey(k); })) return true;
    return Input::gamepadConnected() &&
           std::ranges::any_of(b.padButtons, [](const std::string& p) { return Input::GetGamepadButton(p); });
}

bool InputBindings::WentDown(Action a) {
    const KeyBinding& b = Of(a);
    return std::ranges::any_of(b.keys, [](const std::string& k) { return Input::GetKeyDown(k); }) ||
           std::ranges::any_of(b.padButtons,
                               [](const std::string& p) { return Input::GetGamepadButtonDown(p); });
}

bool InputBindings::IsBindableKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxName || key.front() == ' ' || key.back() == ' ') return false;
    return std::ranges::all_of(key, [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Printable ASCII without capitals: SdlInputBackend::KeyName lowers its names, so a
        // binding with a capital would not match them. The four marks are the separators of the
        // text form.
        return u >= 32 && u < 127 && !std::isupper(u) && c != ',' && c != '/' && c != ';' && c != '=';
    });
}

bool InputBindings::IsPadButton(std::string_view button) {
    return IsGamepadButton(button);
}

std::string InputBindings::ToText(const BindingTable& t) {
    std::string out;
    for (int i = 0; i < kActionCount; ++i)
        out += std::string(kNames[i]) + "=" + JoinList(t[i].keys) + "/" + JoinList(t[i].padButtons) + ";";
    return out;
}

std::optional<BindingTable> InputBindings::Parse(std::string_view text) {
    if (text.size() > kMaxText) return std::nullopt;
    // Starting from the defaults fills in the actions the text leaves out; empty text gives the
    // defaults unchanged. The closing ';' that ToText writes leaves nothing to read and ends the
    // loop, while an empty entry between two ';' fails the parse.
    BindingTable t = Defaults();
    std::array<bool, kActionCount> seen{};
    while (!text.empty()) {
        size_t semi = text.find(';');
        if (!ParseEntry(text.substr(0, semi), t, seen)) return std::nullopt;
        if (semi == std::string_view::npos) break;
        text.remove_prefix(semi + 1);
    }
    return t;
}

std::string InputBindings::KeysCaption(Action a) {
    return Caption(Of(a).keys);
}
std::string InputBindings::PadCaption(Action a) {
    return Caption(Of(a).padButtons);
}

} // namespace engine
