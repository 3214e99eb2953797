/*
 * Walks the whole widget list instead of stopping at the first gap, so one check logs every
 * missing widget.
 */
#include "core/Wiring.h"

#include "engine/Log.h"

namespace catcast {

bool RequireWidgets(const engine::Component& owner, const Widgets& widgets) {
    bool all = true;
    for (const Widget& w : widgets) {
        if (w.present) continue;
        engine::Log::Errorf("{}: widget {} is not wired", owner.gameObject().Path(), w.name);
        all = false;
    }
    return all;
}

}  // namespace catcast
