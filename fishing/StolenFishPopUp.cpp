/*
 * Drives the pop-up in three steps: Open shows it with the confirm button off, Present fills in
 * one species and grows it, and Close hides it. Awake records once whether the widgets are set,
 * and without them the three steps do nothing. Open has to come before Present, since the end of
 * Present's sequence is what switches the button back on.
 */
#include "fishing/StolenFishPopUp.h"

#include <string>

#include "core/data/Fish.h"
#include "core/Wiring.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "fishing/FishingSounds.h"
#include "fishing/SettlementWidgets.h"

namespace catcast {

using namespace engine;

void StolenFishPopUp::Awake() {
    wired_ = RequireWidgets(*this, Widgets{{"stealFish", stealFish},
                                  {"stealFishImage", stealFishImage},
                                  {"stealNumber", stealNumber},
                                  {"confirm", confirm}});
}

void StolenFishPopUp::Open() {
    if (!wired_) return;
    confirm->interactable = false;
    stealFish->gameObject().SetActive(true);
    Audio::PlaySound(Sound("通用按钮音效"));
}

void StolenFishPopUp::Present(int32_t id, int32_t number, const Fish* species, float maxWidth, float maxHeight) {
    if (!wired_) return;
    stealFish->localScale = {0.2f, 0.2f, 0.2f};
    if (species) {
        stealFishImage->sprite = Resources::LoadSprite(species->sprite);
        // FitPicture leaves the rectangle alone when the sprite has no usable size, so the size
        // set here is the one that stays.
        stealFishImage->SetNativeSize();
        if (auto* rect = RectOf(stealFishImage->gameObject())) FitPicture(*stealFishImage, *rect, maxWidth, maxHeight);
    } else {
        Log::Warningf("偷吃的鱼 {} 不在鱼类表中", id);
        stealFishImage->sprite = nullptr;
    }
    stealNumber->text = std::to_string(number);
    // The callback runs about 0.7 seconds later (0.5 growing, 0.2 waiting), so it holds its own
    // Ref and tests it before use.
    Ref<Button> button = confirm;
    Tweens::NewSequence()
        .Append(Tweens::Scale(Ref<Transform>(stealFish), Vector3{1, 1, 1}, 0.5f))
        .AppendInterval(0.2f)
        .AppendCallback([button] {
            if (button) button->interactable = true;
        })
        .SetLink(Ref<Object>(this));
}

void StolenFishPopUp::Close() {
    if (!wired_) return;
    stealFish->gameObject().SetActive(false);
}

}  // namespace catcast
