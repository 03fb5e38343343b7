/*
 * Keeps the input table and its stored text in step, remembering the last text handled so that
 * unchanged bindings are not parsed again.
 */
#include "game/common/ControlBindings.h"

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "game/common/StoredKeys.h"

#include <optional>
#include <string>

namespace game {

namespace {
// The stored text last applied; none before the first call.
std::optional<std::string>& LastApplied() {
    static std::optional<std::string> text;
    return text;
}
} // namespace

void ApplyStoredBindings() {
    using engine::InputBindings;
    std::string text = ReadPref(keys::ControlBindings);
    // Before the first call nothing is remembered, so the first text is always handled.
    if (LastApplied() == text) return;
    // Remembered before parsing, so a text that fails is not parsed and logged on each call.
    LastApplied() = text;
    auto table = InputBindings::Parse(text);
    if (!table) {
        engine::Log::Warning("control bindings: the stored value is no binding table; the defaults apply");
        InputBindings::RestoreDefaults();
        return;
    }
    InputBindings::SetTable(*table);
}

void StoreBindings() {
    std::string text = engine::InputBindings::ToText(engine::InputBindings::table());
    WritePref(keys::ControlBindings, text);
    // The table in use already matches this text, so the next ApplyStoredBindings has nothing to
    // do.
    LastApplied() = text;
}

void RestoreDefaultBindings() {
    engine::InputBindings::RestoreDefaults();
    StoreBindings();
}

} // namespace game
