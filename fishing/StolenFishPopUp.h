#pragma once
#include <cstdint>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace catcast {

class Fish;

// The stolen-fish pop-up: one species the cat ate and how many, grown in from a fifth of its
// size; its confirm wakes once it has grown. The panel decides what it shows and binds the
// confirm; the widgets are set by the builder.
class StolenFishPopUp : public engine::Component {
public:
    engine::Ref<engine::RectTransform> stealFish;  // the pop-up
    engine::Ref<engine::Image> stealFishImage;     // the stolen species
    engine::Ref<engine::Text> stealNumber;         // how many
    engine::Ref<engine::Button> confirm;

    StolenFishPopUp() { wantsUpdate_ = false; }

    void Awake() override;

    // Shown, its confirm off, with the button sound.
    void Open();
    // `number` of species `id` (no picture when `species` is null, logged), the picture fitted
    // into a box of maxWidth x maxHeight; grows in, then the confirm wakes.
    void Present(int32_t id, int32_t number, const Fish* species, float maxWidth, float maxHeight);
    void Close();

    // Every widget was set.
    bool wired() const { return wired_; }

private:
    bool wired_ = false;
};

}  // namespace catcast
