/*
 * Projects the target's world position through the camera on every LateUpdate and moves this
 * object to the resulting x and y, dropping the depth.
 */
#include "fishing/WorldAnchorCtrl.h"

namespace catcast {

bool WorldAnchorCtrl::Wired() {
    return wiring_.Check(*this, [this] { return Widgets{{"target", target}, {"worldCamera", worldCamera}}; });
}

void WorldAnchorCtrl::Awake() { Wired(); }

void WorldAnchorCtrl::LateUpdate() {
    if (!Wired()) return;
    engine::Vector3 p = worldCamera->WorldToScreenPoint(target->position());
    transform().SetPosition({p.x, p.y, 0});
}

}  // namespace catcast
