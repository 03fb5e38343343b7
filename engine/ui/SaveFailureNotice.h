#pragma once
// Tells the player that progress is not being saved (the disk is full, the progress file is
// read-only or could not be opened): a banner across the top of the screen reads "Progress cannot
// be saved: the disk is full" for a few seconds of real time. It shows once while the problem
// lasts, and again only after everything had been saved in between. It looks at the engine's
// progress store at the end of every frame; add it after the store so that it sees the frame's
// commit.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class SaveFailureNotice : public EngineSystem {
public:
    explicit SaveFailureNotice(Engine& engine) : engine_(engine) {}
    void EndFrame() override;

    static constexpr double kSeconds = 6;                     // how long the banner stays
    static constexpr const char* kObject = "Progress Notice"; // its root, kept across scene loads

private:
    void Show(const std::string& problem);
    void Hide();

    Engine& engine_;
    bool shown_ = false;
    double hideAt_ = 0;
    Ref<Object> banner_;
};

} // namespace engine
