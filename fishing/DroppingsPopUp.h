#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace catcast {

// The droppings pop-up: grown in from a fifth of its size, with the diamond icon when the worn
// equipment pays for the cleaning; its confirm wakes once it has grown. The panel decides when
// it shows, binds the confirm and pays; the widgets are set by the builder.
class DroppingsPopUp : public engine::Component {
public:
    engine::Ref<engine::RectTransform> shit;  // the pop-up
    engine::Ref<engine::Button> shitConfirm;
    engine::Ref<engine::GameObject> diamond;  // its diamond icon

    DroppingsPopUp() { wantsUpdate_ = false; }

    void Awake() override;

    // The confirm off, shown or not.
    void Disarm();
    // Shown (the diamond icon when `withDiamond`), grows in, then the confirm wakes.
    void Open(bool withDiamond);
    // Hidden, with the button sound.
    void Close();
    bool isOpen() const;

    // Every widget was set.
    bool wired() const { return wired_; }

private:
    bool wired_ = false;
};

}  // namespace catcast
