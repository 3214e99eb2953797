/*
 * Shows the droppings panel with a growing animation and turns its confirm button on when that
 * ends. Disarm has to run before Open if the button is to stay off meanwhile, because Open itself
 * only turns it on. The methods do nothing unless Awake found all three widgets.
 */
#include "fishing/DroppingsPopUp.h"

#include "core/Wiring.h"
#include "engine/AudioSystem.h"
#include "engine/Tween.h"
#include "fishing/FishingSounds.h"
#include "fishing/SettlementWidgets.h"

namespace catcast {

using namespace engine;

void DroppingsPopUp::Awake() {
    wired_ = RequireWidgets(*this, Widgets{{"shit", shit},
                                  {"shitConfirm", shitConfirm},
                                  {"diamond", diamond}});
}

void DroppingsPopUp::Disarm() {
    if (!wired_) return;
    shitConfirm->interactable = false;
}

void DroppingsPopUp::Open(bool withDiamond) {
    if (!wired_) return;
    shit->gameObject().SetActive(true);
    shit->localScale = {0.2f, 0.2f, 0.2f};
    diamond->SetActive(withDiamond);
    Ref<Button> button = shitConfirm;
    // The button comes on about 0.7 s after opening: 0.5 s of growth, then a 0.2 s pause.
    Tweens::NewSequence()
        .Append(Tweens::Scale(Ref<Transform>(shit), Vector3{1, 1, 1}, 0.5f))
        .AppendInterval(0.2f)
        .AppendCallback([button] {
            if (button) button->interactable = true;
        })
        .SetLink(Ref<Object>(this));
}

void DroppingsPopUp::Close() {
    if (!wired_) return;
    shit->gameObject().SetActive(false);
    Audio::PlaySound(Sound("通用按钮音效"));
}

// wired_ is tested first, so an unset panel is never dereferenced.
bool DroppingsPopUp::isOpen() const { return wired_ && shit->gameObject().activeSelf(); }

}  // namespace catcast
