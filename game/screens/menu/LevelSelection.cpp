/*
 * Sets up one level button from its object's name and the stored progress. Start reads the number,
 * decides whether the level is locked and hands both to ShowRecord, which sets the colour, the
 * best time and the medal. LevelChange reads the name again on its own and starts the level. The
 * children are found by position, so their order under the button must not change.
 */
#include "game/screens/menu/LevelSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TextFormat.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/LevelIndex.h"
#include "game/common/LevelRecords.h"
#include "game/common/MedalTable.h"
#include "game/common/StoredKeys.h"

namespace game {

std::optional<int> LevelSelection::LevelNumber() const {
    int n = 0;
    if (!engine::ParseInt(object().name, n)) {
        engine::Log::Warning("Level button \"" + object().name + "\" is not named after a level number");
        return std::nullopt;
    }
    return n;
}

void LevelSelection::Start() {
    engine::Object* label = object().GetChild(0);
    engine::Object* lock = object().GetChild(1);
    engine::Text* labelText = label ? label->GetComponent<engine::Text>() : nullptr;
    if (labelText) labelText->color = {91 / 255.0f, 9 / 255.0f, 9 / 255.0f, 1.0f};
    std::optional<int> level = LevelNumber();
    // Without a number the button keeps the state the scene gave it, apart from the label colour
    // set above.
    if (!level) return;
    auto* button = GetComponent<engine::Button>();
    // With a stored progress of 3, levels 1 to 3 are open and level 4 is locked; Won then holds
    // for 1 and 2, and for 3 only with a best time.
    bool locked = *level > ReadPref(keys::LevelComplete) && !_Lock;
    if (button) button->interactable = !locked;
    if (lock) lock->SetActive(locked);
    if (locked) {
        if (label) label->SetActive(false);
        if (labelText) labelText->resizeTextMaxSize = 60;
    }
    ShowRecord(*level, locked);
}

bool LevelSelection::Won(int level) {
    return ReadPref(keys::LevelComplete) > level || BestTime(level) > 0;
}

void LevelSelection::ShowRecord(int level, bool locked) {
    const bool won = !locked && Won(level);
    if (auto* image = GetComponent<engine::Image>())
        image->color = locked ? lockedColor : won ? wonColor : openColor;
    const float best = won ? BestTime(level) : 0.0f;
    if (engine::Object* bestLine = object().GetChild(3)) {
        bestLine->SetActive(best > 0);
        if (auto* text = bestLine->GetComponent<engine::Text>()) text->text = best > 0 ? TimeText(best) : "";
    }
    engine::Object* medalIcon = object().GetChild(2);
    if (!medalIcon) return;
    Medal medal = Medal::None;
    // Medal times are looked up by scene name, so the level number goes through its build index to
    // the scene entry; a level without an entry or times keeps None and hides the icon.
    if (const engine::SceneEntry* scene = engine::Engine::Current().sceneTable().At(BuildIndexOfLevel(level)))
        if (const MedalTimes* times = MedalTable::Shipped().Find(scene->name)) medal = MedalFor(*times, best);
    medalIcon->SetActive(medal != Medal::None);
    // Indexed by the medal's number, so the order here must follow the values of Medal.
    const engine::Color colors[] = {engine::Color::Clear(), bronzeColor, silverColor, goldColor};
    if (auto* image = medalIcon->GetComponent<engine::Image>()) image->color = colors[int(medal)];
}

void LevelSelection::LevelChange() {
    std::optional<int> level = LevelNumber();
    if (!level) return;
    engine::Object* screen = engine::Resources::InstantiatePrefab("loading screen canvas");
    if (!screen) return;
    screen->SendMessage("LoadLevel", engine::Value(BuildIndexOfLevel(*level)));
    WritePref(keys::LevelsPlayedCount, ReadPref(keys::LevelsPlayedCount) + 1.0f);
}

} // namespace game
