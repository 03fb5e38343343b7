/*
 * Turns ring points into child cubes and back, with child order as the ring order in both
 * directions, so a cube that is moved keeps its place in the chain.
 */
#include "game/mission/CreateLevel_.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/mission/LevelManager.h"

namespace game {

void CreateLevel_::CreateOldPoints() {
    const auto& points = levelmanager_->ringPosition;
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Object* cube = engine::CreateObject("Point " + std::to_string(i), &object());
        cube->transform().SetPosition(points[i]);
        cube->AddComponent<engine::MeshRenderer>()->mesh = "box";
    }
}

// Children count whatever their name or state, and the old points are replaced as a whole: a tool
// without children leaves an empty list.
void CreateLevel_::SetCheckPoints() {
    std::vector<engine::Vec3> points;
    for (int i = 0; i < object().childCount(); ++i) {
        engine::Object* child = object().GetChild(i);
        points.push_back(child->transform().position());
        child->SetActive(false);
    }
    levelmanager_->ringPosition = std::move(points);
}

void CreateLevel_::RemoveRigidbody() {
    for (auto* body : object().GetComponentsInChildren<engine::Rigidbody>(true))
        engine::Destroy(body);
}

} // namespace game
