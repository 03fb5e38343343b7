#pragma once
// Draws a mesh (a built-in shape by name, or a model resource) with a material.
// A model ("model": {"resource": "car-sprinter.glb"}, a glTF file under assets/models/) brings its
// own materials, tinted by the renderer's colour; "node" shows only that node of the file (with its
// children), where the file places it.
// The material comes from a material resource ("material": {"resource": "Red"}) shared by every
// renderer that names it, or from the renderer's own colour, picture, tiling, smoothness and glow fields.
// material() gives this renderer its own copy first, so tinting one object leaves the others alone.
#include "engine/core/Component.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class Mesh;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o);
    ~MeshRenderer() override;

    std::string mesh = "box"; // built-in shape; ignored when a model is set
    ResourceRef<Model> model;
    std::string node; // empty: every node of the model
    ResourceRef<Material> sharedMaterialResource;
    Color color = Color::White();
    ResourceRef<Texture2D> texture;
    Vec2 tiling{1, 1}; // how often the picture repeats across the mesh
    float smoothness = 0.2f;
    float glow = 0; // light of its own, as a share of its colour (rings that read against any sky)
    bool castShadows = true;
    bool receiveShadows = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // This renderer's own material (copied from the shared one on first use).
    Material& material();
    const Material& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    bool hasOwnMaterial() const { return ownsMaterial_; }

    // A mesh set from code replaces the named shape.
    void SetMesh(std::shared_ptr<const Mesh> m) { meshOverride_ = std::move(m); }
    const Mesh* resolvedMesh() const;

    static const std::vector<MeshRenderer*>& All() { return list().items(); }
    static void Register(TypeBuilder<MeshRenderer>& t);

private:
    static EnabledList<MeshRenderer>& list();
    void EnsureMaterial() const;

    mutable std::shared_ptr<Material> material_;
    mutable bool ownsMaterial_ = false;
    std::shared_ptr<const Mesh> meshOverride_;
    mutable std::shared_ptr<const Mesh> namedMesh_;
    mutable std::string namedMeshKey_;
};

} // namespace engine
