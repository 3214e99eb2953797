#include "fishing/WorldAnchorCtrl.h"

namespace catcast {

void WorldAnchorCtrl::LateUpdate() {
    if (!target || !worldCamera) return;
    engine::Vector3 p = worldCamera->WorldToScreenPoint(target->position());
    transform().SetPosition({p.x, p.y, 0});
}

}  // namespace catcast
