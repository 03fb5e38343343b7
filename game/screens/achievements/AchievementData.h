#pragma once
// One row of the achievements panel; its object's name is its position in the tier ("0", "1", "2").
// Each time it is shown it loads the goal of its position in the current tier: statement, reward,
// a collect button that is enabled once the goal is reached and pays its coins, the completion image
// of a collected or skipped goal, and the skip button. In the pause panel (`pausePanel` set) it only
// shows the statement and, when the goal is reached, the completion image. The reward is shown as
// a number beside the panel's coin icon.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "game/screens/achievements/Achievement.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class AchievementManager;

class AchievementData : public engine::Component {
public:
    static constexpr engine::Color kReachedColor{0, 1, 0, 1};
    static constexpr engine::Color kUnreachedColor{0.47058824f, 0, 0, 1};

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Reward;
    // The stored statistic against the goal ("3 / 5"), the count held at the goal once reached.
    engine::Ref<engine::Text> Progress;
    engine::Ref<engine::Button> skipBtn;
    engine::Ref<engine::Button> collectBtn;
    engine::Ref<engine::Image> completeImage;
    int skipAmount = 3;
    bool achievementComplete = false;
    bool pausePanel = false;
    engine::Ref<engine::Image> collectImg;
    engine::Ref<AchievementManager> AchievementManager_;
    Achievement achievementData;

    void OnEnable() override;
    void Update() override;

    void InitValues();
    void collectbtn_();

    // The row as done (collected or skipped): collect and skip buttons hidden, completion image shown.
    void ShowDone();
    // The row as open again for a new tier: collect and skip buttons shown, completion image hidden.
    void ShowOpen();

    // "current / goal" of a goal, the current value rounded down and held at the goal.
    static std::string ProgressText(const Achievement& goal);

    static void Register(engine::TypeBuilder<AchievementData>& t);

private:
    // The row's position read from its object name; false when the name is not an integer.
    bool Position(int& position) const;
    // The stored tier held in the catalogue's range (a damaged or hand-edited store may hold any
    // integer there).
    static int StoredTier();
    bool LoadRecord();
    void ReadOnlySetUp();
};

} // namespace game
