#pragma once
// A scene-configured writer of one progress key (typically bound to a button).
#include "engine/core/Component.h"
#include "engine/data/TypeBuilder.h"

#include <string>

namespace game {

enum class DataType { None = 0, int_ = 1, float_ = 2, string_ = 3 };

struct PlayerPrefSetting {
    std::string playerPref_Tag;
    std::string playerPref_Value;
    DataType dataType = DataType::None;
    static void Register(engine::RecordBuilder<PlayerPrefSetting>& r);
};

class PlayerPref : public engine::Component {
public:
    PlayerPrefSetting playerPrefSetting;

    void SetPlayerPref();
    static void Register(engine::TypeBuilder<PlayerPref>& t);
};

} // namespace game
