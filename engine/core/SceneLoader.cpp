/*
 * Turns scene requests into a finished scene that TakeNext hands over once. A direct load is only
 * recorded by Load and is built in full inside TakeNext, while an async load advances through
 * StepAsync and parks its result in readyScene_ until it is fetched. Failures are counted, logged
 * and kept as the last error, and an async one also marks its operation as failed.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <climits>

namespace engine {

struct SceneLoader::PendingLoad {
    int buildIndex = -1;
    std::unique_ptr<ScenePreparation> prep;
    std::shared_ptr<AsyncOperation> op;
    int steps = 0;
    bool reported = false; // the finished data has been visible at 0.9 for a frame
};

namespace {
std::string NotInTable(int buildIndex) {
    return "Scene with build index " + std::to_string(buildIndex) + " is not in the scene table";
}
} // namespace

SceneLoader::SceneLoader() = default;
// Defined here because destroying the owned loads needs the complete PendingLoad type.
SceneLoader::~SceneLoader() = default;

void SceneLoader::Fail(std::string message) {
    ++failures_;
    lastError_ = std::move(message);
    Log::Error(lastError_);
}

void SceneLoader::Load(int buildIndex) {
    if (!table_.At(buildIndex)) return Fail(NotInTable(buildIndex));
    // A later request replaces an earlier one not yet taken; a request that fails the table check
    // leaves it in place.
    directLoad_ = std::make_unique<PendingLoad>();
    directLoad_->buildIndex = buildIndex;
}

void SceneLoader::Load(std::string_view name) {
    int index = table_.IndexOf(name);
    if (index < 0) return Fail("Scene \"" + std::string(name) + "\" is not in the scene table");
    Load(index);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    const SceneEntry* entry = table_.At(buildIndex);
    if (!entry || !source_) {
        Fail(NotInTable(buildIndex));
        op->failed = true;
        return op;
    }
    try {
        asyncLoad_ = std::make_unique<PendingLoad>();
        asyncLoad_->buildIndex = buildIndex;
        asyncLoad_->op = op;
        // The load is stored before Prepare runs, so the handler has to clear it when Prepare
        // throws.
        asyncLoad_->prep = source_->Prepare(*entry, buildIndex);
    } catch (const SceneLoadError& e) {
        Fail(e.what());
        op->failed = true;
        asyncLoad_.reset();
    }
    return op;
}

void SceneLoader::StepAsync(int budget) {
    if (!asyncLoad_) return;
    PendingLoad& load = *asyncLoad_;
    try {
        bool ready = load.prep->Step(budget);
        ++load.steps;
        // Unfinished work shows at most 0.891 and finished work exactly 0.9; a preparation at 0.5
        // shows 0.45.
        load.op->progress = 0.9f * (ready ? 1.0f : std::min(load.prep->progress(), 0.99f));
        // A scene that loads within one frame takes over at once; a longer load shows its
        // finished state (0.9) for one frame before the scene is activated.
        bool takeOver = ready && load.op->allowSceneActivation && (load.steps == 1 || load.reported);
        // Set after takeOver is computed, so data that becomes ready on step 3 takes over on step
        // 4 at the earliest. While activation is not allowed, the load stays at 0.9.
        if (ready) load.reported = true;
        if (takeOver) {
            readyScene_ = load.prep->Take();
            readyOp_ = load.op;
            // Destroys what load refers to, so nothing may use load after this.
            asyncLoad_.reset();
        }
    } catch (const SceneLoadError& e) {
        Fail(e.what());
        load.op->failed = true;
        asyncLoad_.reset();
    }
}

// Blocks until the scene is built. The async load is dropped only after the steps succeed, so a
// failed Prepare or Step leaves it intact for a later call.
NextScene SceneLoader::BuildDirect(int buildIndex) {
    try {
        if (!source_) throw SceneLoadError("no scene source is installed");
        auto prep = source_->Prepare(*table_.At(buildIndex), buildIndex);
        while (!prep->Step(INT_MAX)) {
        }
        // A direct load wins over a loading-screen load that is under way or waiting.
        asyncLoad_.reset();
        readyScene_.reset();
        readyOp_.reset();
        return {prep->Take(), nullptr};
    } catch (const SceneLoadError& e) {
        Fail(e.what());
        return {};
    }
}

NextScene SceneLoader::TakeNext() {
    if (directLoad_) {
        // Moving the request out clears it, so a failing load is not tried again on the next call.
        auto load = std::move(directLoad_);
        return BuildDirect(load->buildIndex);
    }
    if (!readyScene_) return {};
    return {std::move(readyScene_), std::move(readyOp_)};
}

} // namespace engine
