#pragma once
#include "core/Wiring.h"
#include "core/services/EventCenter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace catcast {

// One cell of the avatar list or of the frame list; its sibling index is the avatar or frame
// index. A tap reports the choice (ChangeAvatar); a locked cell is tinted until GetAvatar
// says it was obtained. The builder sets `button` (the cell's) and `image` (the picture to
// tint: an avatar cell's picture, a frame cell's own image).
class AvatarItemCtrl : public engine::Component {
public:
    bool isAvatar = true;
    engine::Color color{0.35f, 0.35f, 0.35f, 1};  // tint of a locked cell
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    int index = 0;

    static constexpr const char* kTap = "resources://audio/点击各种图标时的一个反馈音效";

    AvatarItemCtrl() { wantsUpdate_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClick();
    void OnGetAvatar(int avatar, int frame);

private:
    bool Wired();
    Wiring wiring_;
    EventSubscription obtained_;
};

}  // namespace catcast
