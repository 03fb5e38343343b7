/*
 * Writes one configured text into the progress store as an integer, a float or a string. The
 * setting's fields and the SetPlayerPref operation are registered with the engine by name, and
 * dataType picks both the parser and the store call.
 */
#include "game/common/PlayerPref.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/PlayerPrefs.h"

namespace game {

void PlayerPrefSetting::Register(engine::RecordBuilder<PlayerPrefSetting>& r) {
    r.field("playerPref_Tag", &PlayerPrefSetting::playerPref_Tag)
        .field("playerPref_Value", &PlayerPrefSetting::playerPref_Value)
        .field("dataType", &PlayerPrefSetting::dataType);
}

void PlayerPref::Register(engine::TypeBuilder<PlayerPref>& t) {
    t.field("playerPrefSetting", &PlayerPref::playerPrefSetting)
        .op("SetPlayerPref", &PlayerPref::SetPlayerPref);
}

void PlayerPref::SetPlayerPref() {
    const auto& s = playerPrefSetting;
    // Logs the refused text with its key; the caller returns right after, so the value stored
    // before stays.
    auto rejected = [&](const char* kind) {
        engine::Log::Error("PlayerPref: \"" + s.playerPref_Value + "\" is not " + kind + " for key \"" +
                           s.playerPref_Tag + "\"; nothing stored");
    };
    switch (s.dataType) {
    case DataType::int_: {
        int v = 0;
        // Parsed into a local first, so the store is touched only when the whole conversion
        // succeeded.
        if (!engine::ParseInt(s.playerPref_Value, v)) return rejected("an integer");
        engine::PlayerPrefs::SetInt(s.playerPref_Tag, v);
        break;
    }
    case DataType::float_: {
        float v = 0;
        if (!engine::ParseFloat(s.playerPref_Value, v)) return rejected("a number");
        engine::PlayerPrefs::SetFloat(s.playerPref_Tag, v);
        break;
    }
    case DataType::string_:
        engine::PlayerPrefs::SetString(s.playerPref_Tag, s.playerPref_Value);
        break;
    // DataType::None lands here and stores nothing, without a log line.
    default:
        break;
    }
}

} // namespace game
