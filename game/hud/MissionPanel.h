#pragma once
// The one panel that the mission's readings share, in the HUD's top-right corner under the map,
// clear of the road ahead and of raised rings: the ring counter, the countdown and the speed trap
// or target counter are its rows. Each frame the rows that show something (an active text that is
// not empty) stack from the panel's top in list order, as wide as the panel less its padding, and
// the backing grows to hold them; with no row shown the backing hides. A further reading (a ghost's
// gap, say) becomes a row by adding its object to `rows`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class MissionPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> rows;
    float padding = 8; // inside the backing, round the rows
    float spacing = 4; // between two rows

    void LateUpdate() override;
    // Whether a row shows something now.
    static bool Shows(const engine::Object& row);
    int shownRows() const { return shown_; }

    static void Register(engine::TypeBuilder<MissionPanel>& t);

private:
    // Puts the row at `top` (canvas units below the panel's top edge); returns its height.
    float Place(engine::RectTransform& row, const engine::RectTransform& panel, float top) const;
    int shown_ = 0;
};

} // namespace game
