/*
 * Ties one cell to the player's ownership arrays and to two events. Enabling tints the cell when
 * its entry is 0 and starts listening; a tap broadcasts ChangeAvatar with the cell's index, and a
 * later GetAvatar for that index marks the entry owned and clears the tint. Awake has to run
 * before OnEnable, because it sets the index that the lookups and comparisons use.
 */
#include "hud/AvatarItemCtrl.h"

#include "core/GameManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"

namespace catcast {
using engine::Log;

namespace {
// The ownership entry of a cell, or null when the index is beyond the player's arrays.
int32_t* Owned(PlayerData& pd, bool isAvatar, int index) {
    if (index < 0) return nullptr;
    auto i = static_cast<size_t>(index);
    if (isAvatar) return i < pd.Avatars.size() ? &pd.Avatars[i] : nullptr;
    return i < pd.AvatarFrames.size() ? &pd.AvatarFrames[i] : nullptr;
}
}  // namespace

bool AvatarItemCtrl::Wired() {
    return wiring_.Check(*this, [this] { return Widgets{{"button", button}, {"image", image}}; });
}

void AvatarItemCtrl::Awake() {
    index = transform().GetSiblingIndex();
    Wired();
}

void AvatarItemCtrl::OnEnable() {
    if (!Wired()) return;
    if (auto gm = GameManager::Instance()) {
        int32_t* owned = Owned(gm->playerData, isAvatar, index);
        if (!owned) Log::Warningf("{}: no {} {} in the player state", gameObject().name, isAvatar ? "avatar" : "frame", index);
        else if (*owned == 0) image->color = color;
    }
    button->onClick.AddListener([this] { OnClick(); });
    obtained_ = EventSubscription(EventName::GetAvatar, this, &AvatarItemCtrl::OnGetAvatar);
}

void AvatarItemCtrl::OnDisable() {
    // Gone already when the scene is torn down.
    if (button) button->onClick.RemoveAllListeners();
    obtained_.Reset();
}

void AvatarItemCtrl::OnClick() {
    // The list that is not meant gets -1: frame cell 3 sends (-1, 3). Sibling indexes start at 0,
    // so -1 matches no cell.
    if (isAvatar) EventCenter::Broadcast<int, int>(EventName::ChangeAvatar, index, -1);
    else EventCenter::Broadcast<int, int>(EventName::ChangeAvatar, -1, index);
    engine::Audio::PlaySound(kTap);
}

void AvatarItemCtrl::OnGetAvatar(int avatar, int frame) {
    // An avatar cell looks at the first number and a frame cell at the second, so (3, -1) reaches
    // avatar cell 3 but not frame cell 3.
    if ((isAvatar ? avatar : frame) != index || !Wired()) return;
    if (auto gm = GameManager::Instance())
        if (int32_t* owned = Owned(gm->playerData, isAvatar, index)) *owned = 1;
    image->color = engine::Color::white();
}

}  // namespace catcast
