/*
 * Builds a drawable double of a car by walking its object tree and copying names, local transforms
 * and mesh renderers. The walk records which copy belongs to which original, and Copy uses that
 * record to find the double's wheels. Pose then moves the root and turns the wheels from one
 * sample, and does nothing once the root is gone.
 */
#include "game/replay/CarLooks.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "vehiclekit/Wheel.h"

#include <map>

namespace game {

namespace {

using CopyMap = std::map<const engine::Object*, engine::Object*>;

void CopyTree(const engine::Object& from, engine::Object& to, float alpha, CopyMap& copies) {
    copies[&from] = &to;
    if (auto* r = from.GetComponent<engine::MeshRenderer>()) {
        auto* look = to.AddComponent<engine::MeshRenderer>(*r);
        // A renderer that is switched off on the source is still drawn in the copy; only inactive
        // child objects are left out.
        look->SetEnabled(true);
        if (alpha < 1) {
            look->color.a = alpha;
            look->material().color.a = alpha; // its own copy: the car it came from stays as it is
            look->castShadows = false;
        }
    }
    for (const auto& child : from.children()) {
        if (!child->activeSelf()) continue;
        engine::Object* copy = engine::CreateObject(child->name, &to);
        copy->transform().SetLocalPosition(child->transform().localPosition());
        copy->transform().SetLocalRotation(child->transform().localRotation());
        copy->transform().SetLocalScale(child->transform().localScale());
        CopyTree(*child, *copy, alpha, copies);
    }
}

} // namespace

CarLooks CarLooks::Copy(const engine::Object& car, std::string name, float alpha) {
    CarLooks looks;
    engine::Object* root = engine::CreateObject(std::move(name));
    root->transform().SetLocalScale(car.transform().localScale());
    CopyMap copies;
    CopyTree(car, *root, alpha, copies);
    for (auto* wheel : car.GetComponentsInChildren<vehiclekit::Wheel>(true)) {
        auto it = copies.find(wheel->visual.get());
        // A wheel whose visual was not copied still takes a slot, as null. If the visual of wheel
        // 1 is inactive, wheel 2 stays at index 2 and goes on matching `s.wheels[2]`.
        looks.wheels.emplace_back(it == copies.end() ? nullptr : it->second);
    }
    looks.root = root;
    return looks;
}

void CarLooks::Pose(const RunSample& s) const {
    engine::Object* car = root.get();
    if (!car) return;
    car->transform().SetPositionAndRotation(s.position, s.rotation);
    // Stops at the shorter list, so a run driven by a car with another number of wheels can be
    // shown. The rotation order matters: the wheel spins about its own axle first, then steers,
    // then follows the car.
    for (size_t i = 0; i < wheels.size() && i < s.wheels.size(); ++i)
        if (auto* w = wheels[i].get())
            w->transform().SetRotation(s.rotation * engine::Quat::Euler(0, s.wheels[i].steer, 0) *
                                       engine::Quat::Euler(s.wheels[i].spin, 0, 0));
}

void CarLooks::Destroy() {
    if (auto* r = root.get()) engine::Destroy(r);
    root = nullptr;
    wheels.clear();
}

} // namespace game
