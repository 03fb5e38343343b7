#pragma once
// One kind of mission rule a career level can have: ordered rings, a countdown, a speed trap, a
// destruction mission, a mirrored chain. A kind holds no state of its own (the level's LevelManager
// holds it all, in its scene fields); it says from the level's data whether it applies and adds its
// steps at the points of the level's life: at creation (before the ring chain is built), at set-up,
// every frame, and after a ring is passed or the clock runs out. Of the kinds that apply, the one
// with the highest goal rank decides win and loss; the others only add to it. The kinds and their
// order are listed in MissionKinds.cpp.
#include <string>

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class LevelManager;

// What a ring run or a speed trap tells the player it missed when the clock ran out.
inline constexpr const char* kRingsMissed = "Out of time: reach the last ring before the clock runs out.";

class MissionKind {
public:
    virtual ~MissionKind() = default;
    virtual const char* name() const = 0;
    // The level's data asks for this kind.
    virtual bool Applies(const LevelManager& level) const = 0;
    // 0: not a goal; otherwise the goal with the highest rank of those that apply decides the level.
    virtual int goalRank() const { return 0; }

    virtual void OnCreate(LevelManager&) const {}
    virtual void OnSetUp(LevelManager&) const {}
    virtual void OnFrame(LevelManager&) const {}
    // The goal's verdict after a ring was passed or the countdown reached zero.
    virtual void Decide(LevelManager&) const {}
    // Whether the next ring to pass is marked in the ring colour (false: rings are passed in any order).
    virtual bool MarksNextRing() const { return true; }

protected:
    static engine::Text* TextOfChild(engine::Object& group, int index);
    static void ActivateChildren(engine::Object& group, std::initializer_list<int> indices);
};

} // namespace game
