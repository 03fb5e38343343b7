#pragma once
// Where device input comes from. The SDL backend turns SDL's events into Input's queue; the null
// backend has no devices, so only scripted input (Input::Simulate...) reaches the game.
namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Reads what the devices did since the last call into Input's queue.
    virtual void Poll() = 0;
};

class NullInputBackend : public InputBackend {
public:
    void Poll() override {}
};

} // namespace engine
