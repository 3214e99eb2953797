/*
 * Fills the info bar from the player's data and handles choosing and obtaining avatars and frames.
 * Awake puts up the pictures and Start the texts; later each PlayerDataChange redraws the texts
 * and saves. ChangeAvatar equips an owned choice or opens the offer, leaving the choice in
 * selectAvatar and selectFrame for the diamond and video handlers. Either way of paying marks the
 * choice owned, and while the bar lives GetAvatar tells the cells. During a pending video both
 * offer buttons are off, and Update watches for its end.
 */
#include "hud/PlayerInfoCtrl.h"

#include <string>

#include <fmt/format.h>

#include "core/services/ADManager.h"
#include "core/GameManager.h"
#include "core/services/LocalizationManager.h"
#include "core/data/PlayerData.h"
#include "core/save/SaveManager.h"
#include "core/services/PlayerChange.h"
#include "hud/UIManager.h"
#include "engine/AudioSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Timer.h"

namespace catcast {
using engine::Log;

namespace {
// The array is passed only so that its length N can be deduced. The -1 that stands for no choice
// fails this test like any other bad index.
template <size_t N>
bool InRange(int i, const std::array<int32_t, N>&) {
    return i >= 0 && static_cast<size_t>(i) < N;
}

// The avatar, or its frame, of one avatar display.
void SetPicture(const engine::Transform& display, engine::Image& image, const char* path,
                const std::vector<engine::SpritePtr>& sprites, int index) {
    // An index without a sprite is logged, and the display keeps the picture it had.
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) {
        Log::Warningf("{}: no picture {} for {}", display.gameObject().name, index, path);
        return;
    }
    image.sprite = sprites[static_cast<size_t>(index)];
}

// Shows `container` with only its child `index`.
void ShowOnly(engine::Transform& container, int index) {
    // An index that matches no child leaves the container active with all its children hidden.
    container.gameObject().SetActive(true);
    for (size_t i = 0; i < container.childCount(); ++i)
        container.GetChild(i)->gameObject().SetActive(static_cast<int>(i) == index);
}
}  // namespace

void PlayerInfoCtrl::RaiseShowRewardedAd(std::function<void()> onReward) {
    EventCenter::Broadcast<std::function<void()>>(EventName::ShowRewardedAd, std::move(onReward));
}

bool PlayerInfoCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"getAvatar", getAvatar},
                       {"popUpAvatar", popUpAvatar},
                       {"popUpFrame", popUpFrame},
                       {"getAvatarByDiamond", getAvatarByDiamond},
                       {"getAvatarByLook", getAvatarByLook},
                       {"avatar1", avatar1},
                       {"avatar1Image", avatar1Image},
                       {"avatar1Frame", avatar1Frame},
                       {"avatar2", avatar2},
                       {"avatar2Image", avatar2Image},
                       {"avatar2Frame", avatar2Frame},
                       {"playerName", playerName},
                       {"level", level},
                       {"uid", uid},
                       {"stamina", stamina},
                       {"diamond", diamond},
                       {"goldCoin", goldCoin},
                       {"goldButton", goldButton},
                       {"diamondButton", diamondButton}};
    });
}

void PlayerInfoCtrl::Awake() {
    if (!Wired()) return;
    auto gm = GameManager::Instance();
    if (!gm) return;
    ShowAvatar(gm->playerData.AvatarID);
    ShowFrame(gm->playerData.AvatarFrameID);
}

void PlayerInfoCtrl::OnEnable() {
    // Subscribed before the widget check on purpose of order: with widgets missing DisPlay draws
    // nothing, but OnPlayerDataChange still goes on to Save.
    dataChanged_ = EventSubscription(EventName::PlayerDataChange, this, &PlayerInfoCtrl::OnPlayerDataChange);
    avatarChanged_ = EventSubscription(EventName::ChangeAvatar, this, &PlayerInfoCtrl::OnChangeAvatar);
    rewarded_ = EventSubscription(EventName::GetRewardedAdReword, this, &PlayerInfoCtrl::GetReword);
    if (!Wired()) return;
    getAvatarByDiamond->onClick.AddListener([this] { OnClickGetAvatarByDiamond(); });
    getAvatarByLook->onClick.AddListener([this] { OnClickGetAvatarByLook(); });
    goldButton->onClick.AddListener([this] { OnClickGold(); });
    diamondButton->onClick.AddListener([this] { OnClickDiamond(); });
}

void PlayerInfoCtrl::OnDisable() {
    dataChanged_.Reset();
    avatarChanged_.Reset();
    rewarded_.Reset();
    // Gone already when the scene is torn down.
    for (auto* b : {&getAvatarByDiamond, &getAvatarByLook, &goldButton, &diamondButton})
        if (*b) (*b)->onClick.RemoveAllListeners();
}

void PlayerInfoCtrl::Start() {
    if (auto gm = GameManager::Instance()) DisPlay(gm->playerData);
}

void PlayerInfoCtrl::DisPlay(PlayerData& playerData) {
    if (!Wired()) return;
    auto gm = GameManager::Instance();
    const Cat* cat = gm ? gm->cats.find(playerData.CatID) : nullptr;
    if (cat) {
        playerName->text = Loc(cat->Name, playerName.get());
    } else {
        // A cat the table does not know: its ID stands in for the name.
        Log::Warningf("PlayerInfoCtrl: cat {} is not in the cat table", playerData.CatID);
        playerName->text = std::to_string(playerData.CatID);
        if (auto loc = LocalizationManager::Instance())
            playerName->font = loc->FontFor(LocalizationManager::CurrentLanguage());
    }
    // The level shown is the number of Fishpond entries: three entries read "Lv.3".
    level->text = "Lv." + std::to_string(playerData.Fishpond.size());
    uid->text = "UID：" + playerData.UID;
    stamina->text = fmt::format("{}/{}", playerData.Stamina, playerData.MaxStamina);
    diamond->text = std::to_string(playerData.Diamond);
    goldCoin->text = std::to_string(playerData.Gold);
}

void PlayerInfoCtrl::OnPlayerDataChange(PlayerData& data) {
    DisPlay(data);
    Save();
}

void PlayerInfoCtrl::Save() {
    auto gm = GameManager::Instance();
    auto saves = SaveManager::Instance();
    // Writes the GameManager's player, so a PlayerDataChange raised with some other PlayerData
    // would be displayed but not saved.
    if (gm && saves) saves->Save(gm->playerData, GameManager::kSlot);
}

void PlayerInfoCtrl::ShowAvatar(int avatar) {
    SetPicture(*avatar1, *avatar1Image, "AvatarImage", avatarSprites, avatar);
    SetPicture(*avatar2, *avatar2Image, "AvatarImage", avatarSprites, avatar);
}

void PlayerInfoCtrl::ShowFrame(int frame) {
    SetPicture(*avatar1, *avatar1Frame, "AvatarImage/Frame", frameSprites, frame);
    SetPicture(*avatar2, *avatar2Frame, "AvatarImage/Frame", frameSprites, frame);
}

void PlayerInfoCtrl::OnChangeAvatar(int avatar, int frame) {
    if (!Wired()) return;
    // Both are overwritten on every event, so an earlier choice from the other list does not
    // linger. After frame 2 arrives as (-1, 2), an offer grants that frame and no avatar.
    selectAvatar = avatar;
    selectFrame = frame;
    auto gm = GameManager::Instance();
    if (!gm) return;
    PlayerData& pd = gm->playerData;
    if (avatar != -1) {
        if (!InRange(avatar, pd.Avatars)) {
            Log::Warningf("ChangeAvatar: no avatar {}", avatar);
            // Reset so that the offer handlers and the GetAvatar broadcast do not carry an index
            // beyond the array.
            selectAvatar = -1;
        } else if (pd.Avatars[static_cast<size_t>(avatar)] != 0) {
            pd.AvatarID = avatar;
            ShowAvatar(avatar);
        } else {
            // Not owned, so nothing is equipped and the offer opens instead. Avatar and frame
            // pop-ups share getAvatar, which is why the other one is hidden.
            ShowOnly(*popUpAvatar, avatar);
            popUpFrame->gameObject().SetActive(false);
            getAvatar->SetActive(true);
        }
    }
    if (frame != -1) {
        if (!InRange(frame, pd.AvatarFrames)) {
            Log::Warningf("ChangeAvatar: no frame {}", frame);
            selectFrame = -1;
        } else if (pd.AvatarFrames[static_cast<size_t>(frame)] != 0) {
            pd.AvatarFrameID = frame;
            ShowFrame(frame);
        } else {
            popUpAvatar->gameObject().SetActive(false);
            ShowOnly(*popUpFrame, frame);
            getAvatar->SetActive(true);
        }
    }
    Save();
}

void PlayerInfoCtrl::Grant(PlayerData& data) { GrantChoice(data, selectAvatar, selectFrame); }

// Takes the choice as arguments and needs no instance, so the video callback can use it after the
// bar is gone. An index out of range, -1 included, is skipped, and writing 1 twice changes
// nothing.
void PlayerInfoCtrl::GrantChoice(PlayerData& data, int avatar, int frame) {
    if (InRange(avatar, data.Avatars)) data.Avatars[static_cast<size_t>(avatar)] = 1;
    if (InRange(frame, data.AvatarFrames)) data.AvatarFrames[static_cast<size_t>(frame)] = 1;
}

void PlayerInfoCtrl::OnClickGetAvatarByDiamond() {
    // Refused while a video is pending, or the same choice could be paid for with diamonds and
    // with the video.
    if (!Wired() || videoPending_) return;
    auto gm = GameManager::Instance();
    if (!gm) return;
    PlayerData& pd = gm->playerData;
    // Has to come before CostDiamond: with both choices at -1 the player would otherwise pay and
    // receive nothing.
    if (!InRange(selectAvatar, pd.Avatars) && !InRange(selectFrame, pd.AvatarFrames)) {
        Log::Warning("GetAvatar: nothing is on offer");
        return;
    }
    // A false result leaves the offer open and grants nothing; only the click is heard.
    if (!pd.CostDiamond(kAvatarPrice)) {
        engine::Audio::PlaySound(kClick);
        return;
    }
    engine::Audio::PlaySound(kGranted);
    // Owned here, not only by the cells: the list may not be showing.
    Grant(pd);
    // Matching cells drop their tint. Avatar 4 goes out as (4, -1), so no frame cell reacts.
    EventCenter::Broadcast<int, int>(EventName::GetAvatar, selectAvatar, selectFrame);
    CommitPlayerChange(pd);
    getAvatar->SetActive(false);
}

void PlayerInfoCtrl::OnClickGetAvatarByLook() {
    if (!Wired() || videoPending_) return;
    engine::Audio::PlaySound(kClick);
    auto gm = GameManager::Instance();
    if (!gm) return;
    // With AdFree set the reward is given at once, through the same GetReword a watched video
    // reaches.
    if (gm->playerData.AdFree) {
        GetReword(RewordType::AdAvatar);
        // Nothing else saves on this path.
        Save();
        return;
    }
    engine::Ref<PlayerInfoCtrl> self(this);
    // The choice is copied at the tap because the bar's members cannot be read once it is gone.
    // While the bar lives, GetReword reads them itself and the copies go unused.
    RaiseShowRewardedAd([self, avatar = selectAvatar, frame = selectFrame] {
        if (self) {
            self->GetReword(RewordType::AdAvatar);
            return;
        }
        // The bar went with its scene while the video played: the watched reward is still owed.
        if (auto gm = GameManager::Instance()) {
            GrantChoice(gm->playerData, avatar, frame);
            if (auto saves = SaveManager::Instance()) saves->Save(gm->playerData, GameManager::kSlot);
        }
    });
    // Asked after the request rather than assumed: if no video is pending by now, the buttons stay
    // usable instead of waiting for an end that has already passed.
    SetVideoPending(ADManager::IsRewardedVideoPending());
}

void PlayerInfoCtrl::Update() {
    // The video ended (paid, closed early or failed): the offer can be taken again.
    if (videoPending_ && !ADManager::IsRewardedVideoPending()) SetVideoPending(false);
}

// Touches the buttons without a widget check, because its callers get here only after
// OnClickGetAvatarByLook has passed that check.
void PlayerInfoCtrl::SetVideoPending(bool pending) {
    videoPending_ = pending;
    getAvatarByDiamond->interactable = !pending;
    getAvatarByLook->interactable = !pending;
}

void PlayerInfoCtrl::GetReword(RewordType t) {
    // This is also the listener for GetRewardedAdReword, so rewards of other types arrive here and
    // are passed over.
    if (t != RewordType::AdAvatar || !Wired()) return;
    engine::Timer::AfterFrames(1, [] { engine::Audio::PlaySound(kGranted); }, engine::Ref<engine::Object>(this));
    if (auto gm = GameManager::Instance()) Grant(gm->playerData);
    EventCenter::Broadcast<int, int>(EventName::GetAvatar, selectAvatar, selectFrame);
    getAvatar->SetActive(false);
}

void PlayerInfoCtrl::OnClickGold() {
    engine::Audio::PlaySound(kClick);
    if (auto ui = UIManager::Instance()) ui->ScrollToItem(2);
}

void PlayerInfoCtrl::OnClickDiamond() {
    engine::Audio::PlaySound(kClick);
    if (auto ui = UIManager::Instance()) ui->ScrollToItem(1);
}

}  // namespace catcast
