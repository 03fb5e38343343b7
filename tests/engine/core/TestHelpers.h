/*
 * Shared tools for the engine tests: a log of lifecycle callbacks, a component that fills it, and
 * a scope that silences the console.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace test {

// Records lifecycle calls as "<name>.<Callback>".
inline std::vector<std::string>& Calls() {
    // One list for the whole test program, even when several source files include this header.
    // Tests clear it themselves.
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public engine::Component {
public:
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { Calls().push_back(id + ".Awake"); }
    void OnEnable() override { Calls().push_back(id + ".OnEnable"); }
    void Start() override { Calls().push_back(id + ".Start"); }
    void Update() override { Calls().push_back(id + ".Update"); }
    void FixedUpdate() override { Calls().push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { Calls().push_back(id + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(id + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(id + ".OnDestroy"); }
};

// The destructor turns the console on whatever its earlier state, so these scopes should not be
// nested.
struct QuietLog {
    QuietLog() { engine::Log::SetConsole(false); }
    ~QuietLog() { engine::Log::SetConsole(true); }
};

} // namespace test
