/*
 * Runs a button's bindings, then its code listeners. A binding that cannot be resolved, or whose
 * operation throws a std::exception, is logged and passed over so the later ones still run.
 */
#include "engine/data/CallList.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/TypeBuilder.h"

namespace engine {

void CallList::Invoke() const {
    for (const Binding& b : bindings) {
        Object* target = b.target.get();
        if (!target) {
            Log::Error("button binding " + b.component + "." + b.operation + ": target is missing");
            continue;
        }
        Component* c = FindComponentByType(*target, b.component);
        const Operation* op = c && c->type() ? c->type()->FindOperation(b.operation) : nullptr;
        if (!op) {
            Log::Error("button binding: \"" + target->Path() + "\" has no " + b.component + "." +
                       b.operation);
            continue;
        }
        try {
            (*op)(*c, b.argument);
        } catch (const std::exception& e) {
            Log::Error(b.component + "." + b.operation + ": " + e.what());
        }
    }
    // Looping over a copy lets a listener add or clear listeners without invalidating the loop.
    auto listeners = listeners_;
    for (auto& l : listeners)
        l();
}

} // namespace engine
