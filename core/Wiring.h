#pragma once
// A screen's widgets are set by its builder (scenes/), the way an editor sets serialised
// fields. The Ctrl checks them once and then uses them as they are:
//
//   bool DailyTaskItemCtrl::Wired() {
//       return wiring_.Check(*this, [this] { return Widgets{{"get", get}, {"progress", progress}}; });
//   }
//
// and every entry point that draws or listens starts with `if (!Wired()) return;`, so a Ctrl
// with a widget missing stays inert instead of failing half-way.
#include <vector>

#include "engine/GameObject.h"

namespace catcast {

// One widget a Ctrl needs: its field name and whether the builder set it.
struct Widget {
    template <class R>
    Widget(const char* field, const R& ref) : name(field), present(static_cast<bool>(ref)) {}
    const char* name;
    bool present;
};
using Widgets = std::vector<Widget>;

// Logs one line per missing widget, naming it and `owner`'s object path; true when none is.
bool RequireWidgets(const engine::Component& owner, const Widgets& widgets);

// The answer of a Ctrl's check, made once: when it wakes, or at the first call from outside
// that comes before it (a hidden screen is driven before it is first shown).
class Wiring {
public:
    template <class List>
    bool Check(const engine::Component& owner, List&& widgets) {
        if (!checked_) {
            checked_ = true;
            ok_ = RequireWidgets(owner, widgets());
        }
        return ok_;
    }

private:
    bool checked_ = false;
    bool ok_ = false;
};

}  // namespace catcast
