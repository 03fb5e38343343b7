/*
 * Holds what an object is drawn with and resolves its mesh and material on demand, caching both in
 * mutable fields. EnsureMaterial fills material_ once, from the shared resource or else from the
 * renderer's own fields; later edits to those fields do not reach it. ownsMaterial_ tells whether
 * the material may be changed in place, and material() copies it when not.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

// The copy shares the source's current material without owning it, so its first material() call
// splits it off. Until then, edits through the source show on both. The named-mesh cache starts
// empty and refills on demand.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o), mesh(o.mesh), model(o.model), node(o.node),
      sharedMaterialResource(o.sharedMaterialResource), color(o.color), texture(o.texture), tiling(o.tiling),
      smoothness(o.smoothness), glow(o.glow), castShadows(o.castShadows), receiveShadows(o.receiveShadows),
      material_(o.material_), ownsMaterial_(false), meshOverride_(o.meshOverride_) {}

MeshRenderer::~MeshRenderer() {
    list().Remove(this);
}

EnabledList<MeshRenderer>& MeshRenderer::list() {
    static EnabledList<MeshRenderer> l;
    return l;
}

void MeshRenderer::Awake() {
    EnsureMaterial();
    // Problems are only logged; with an unknown name resolvedMesh returns null, so its callers
    // must handle that.
    if (!model && !meshOverride_ && !Mesh::Primitive(mesh))
        Log::Errorf("MeshRenderer on \"{}\": unknown mesh \"{}\"", object().Path(), mesh);
    if (model && !node.empty() &&
        std::none_of(model->parts.begin(), model->parts.end(),
                     [&](const ModelPart& p) { return p.InNode(node); }))
        Log::Errorf("MeshRenderer on \"{}\": model \"{}\" has no node \"{}\"", object().Path(), model.name,
                    node);
}

void MeshRenderer::OnEnable() {
    list().Add(this);
}
void MeshRenderer::OnDisable() {
    list().Remove(this);
}

void MeshRenderer::EnsureMaterial() const {
    if (material_) return;
    if (sharedMaterialResource) {
        material_ = sharedMaterialResource.asset;
        ownsMaterial_ = false;
        return;
    }
    auto m = std::make_shared<Material>();
    m->color = color;
    m->texture = texture.asset;
    m->tiling = tiling;
    m->smoothness = smoothness;
    m->glow = glow;
    material_ = m;
    ownsMaterial_ = true;
}

Material& MeshRenderer::material() {
    EnsureMaterial();
    if (!ownsMaterial_) {
        // Replaces only this renderer's pointer, so others keep the old material. The pictures are
        // still shared, as the copy duplicates just their pointers.
        material_ = std::make_shared<Material>(*material_);
        material_->name += " (Instance)";
        ownsMaterial_ = true;
    }
    return *material_;
}

const Material& MeshRenderer::sharedMaterial() const {
    EnsureMaterial();
    return *material_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    // Null is ignored and the current material stays.
    if (!m) return;
    material_ = std::move(m);
    ownsMaterial_ = false;
}

const Mesh* MeshRenderer::resolvedMesh() const {
    if (meshOverride_) return meshOverride_.get();
    // Looks up again only when the name changed or the last lookup found nothing, sparing the lock
    // and lower-casing in Primitive. The returned pointer is not owning: setting another mesh may
    // invalidate it.
    if (namedMeshKey_ != mesh || !namedMesh_) {
        namedMesh_ = Mesh::Primitive(mesh);
        namedMeshKey_ = mesh;
    }
    return namedMesh_.get();
}

void MeshRenderer::Register(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .field("node", &MeshRenderer::node)
        .field("material", &MeshRenderer::sharedMaterialResource)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("tiling", &MeshRenderer::tiling)
        .field("smoothness", &MeshRenderer::smoothness)
        .field("glow", &MeshRenderer::glow)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
}

} // namespace engine
