#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace catcast {

// The rating prompt offered after a claim: its confirm opens the game's store page and pays
// 200 diamonds, once for good ("GoolComment"). The close button's action (hiding the prompt)
// is wired by the builder. The widgets are set by the builder.
class CommentPopUp : public engine::Component {
public:
    engine::Ref<engine::RectTransform> comment;  // the prompt
    engine::Ref<engine::Button> commentClose;
    engine::Ref<engine::Button> commentConfirm;

    static constexpr float kCloseDelay = 0.2f;

    CommentPopUp() { wantsUpdate_ = false; }

    void Awake() override;
    void OnDestroy() override;

    // Shows the prompt, its close off for a moment, unless the player accepted it before.
    void Offer();
    void OnClickCommentConfirm();

    // Every widget was set.
    bool wired() const { return wired_; }

private:
    bool wired_ = false;
};

}  // namespace catcast
