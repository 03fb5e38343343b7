/*
 * Keeps enabled cameras in a shared list and converts between world space and output pixels.
 * OnEnable and OnDisable maintain the list, which main() searches. The view and projection
 * matrices are rebuilt from the current transform and fields on each call, and both point
 * conversions use them together with the viewport rectangle.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

Camera::~Camera() {
    // Remove does nothing when OnDisable has already taken the camera out; otherwise the list
    // would keep a dangling pointer.
    list().Remove(this);
}

EnabledList<Camera>& Camera::list() {
    static EnabledList<Camera> l;
    return l;
}

void Camera::OnEnable() {
    list().Add(this);
}
void Camera::OnDisable() {
    list().Remove(this);
}

void Camera::Render() {
    if (auto* system = RenderSystem::Current()) system->RenderCamera(*this);
}

Camera* Camera::main() {
    for (auto* c : list().items())
        if (c->object().CompareTag("MainCamera") && c->object().activeInHierarchy()) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    float full = float(targetTexture ? targetTexture->width() : Screen::width());
    // Adding 0.5 rounds to the nearest pixel: 1001 wide at half width gives 501. The floor of 1
    // keeps aspect() and ScreenPointToRay from dividing by zero.
    return std::max(1, int(full * rect[2] + 0.5f));
}

int Camera::pixelHeight() const {
    float full = float(targetTexture ? targetTexture->height() : Screen::height());
    return std::max(1, int(full * rect[3] + 0.5f));
}

float Camera::aspect() const {
    return float(pixelWidth()) / float(pixelHeight());
}

Mat4 Camera::viewMatrix() const {
    return Mat4::InversePose(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 viewPos = viewMatrix().MultiplyPoint3x4(world);
    Vec3 ndc = projectionMatrix().MultiplyPoint(viewPos);
    float w = float(pixelWidth()), h = float(pixelHeight());
    float ox = rect[0] * float(targetTexture ? targetTexture->width() : Screen::width());
    float oy = rect[1] * float(targetTexture ? targetTexture->height() : Screen::height());
    // Maps -1..1 to the viewport: an x of 0 in an 800-pixel view starting at 100 gives 500.
    return {ox + (ndc.x * 0.5f + 0.5f) * w, oy + (ndc.y * 0.5f + 0.5f) * h, viewPos.z};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    float ox = rect[0] * float(targetTexture ? targetTexture->width() : Screen::width());
    float oy = rect[1] * float(targetTexture ? targetTexture->height() : Screen::height());
    float nx = (screen.x - ox) / float(pixelWidth()) * 2 - 1,
          ny = (screen.y - oy) / float(pixelHeight()) * 2 - 1;
    Mat4 inv = (projectionMatrix() * viewMatrix()).Inverse();
    // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
    // camera's position.
    Vec3 nearP = inv.MultiplyPoint({nx, ny, -1}), farP = inv.MultiplyPoint({nx, ny, 1});
    return {nearP, (farP - nearP).Normalized()};
}

void Camera::Register(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("rect", &Camera::rect);
}

} // namespace engine
