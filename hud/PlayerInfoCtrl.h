#pragma once
#include <functional>
#include <vector>

#include "core/Wiring.h"
#include "core/services/EventCenter.h"
#include "core/data/RewordType.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace catcast {

class PlayerData;

// The bar at the top of the main screens: cat name, level, UID, stamina, diamonds, gold and the
// avatar in its frame. It is the one listener of PlayerDataChange: every announced change
// redraws it and saves the player state. It also runs the choice of avatar and frame.
//
// Event signatures: PlayerDataChange carries the live player state by reference
// (CallBack<PlayerData&>); ChangeAvatar and GetAvatar (int avatar, int frame), the one not
// chosen being -1; ShowRewardedAd the action to run when the video pays
// (CallBack<std::function<void()>>); GetRewardedAdReword a RewordType.
class PlayerInfoCtrl : public engine::Component {
public:
    engine::Ref<engine::GameObject> getAvatar;       // the pop-up offering a locked picture
    engine::Ref<engine::Transform> popUpAvatar;      // one child per avatar
    engine::Ref<engine::Transform> popUpFrame;       // one child per frame
    engine::Ref<engine::Button> getAvatarByDiamond;
    engine::Ref<engine::Button> getAvatarByLook;
    std::vector<engine::SpritePtr> avatarSprites;
    std::vector<engine::SpritePtr> frameSprites;
    engine::Ref<engine::Transform> avatar1;          // each has "AvatarImage" and "AvatarImage/Frame"
    engine::Ref<engine::Transform> avatar2;
    // Those two pictures of each display.
    engine::Ref<engine::Image> avatar1Image, avatar1Frame;
    engine::Ref<engine::Image> avatar2Image, avatar2Frame;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> uid;
    engine::Ref<engine::Text> stamina;
    engine::Ref<engine::Text> diamond;
    engine::Ref<engine::Text> goldCoin;
    engine::Ref<engine::Button> goldButton;
    engine::Ref<engine::Button> diamondButton;
    int selectAvatar = -1;
    int selectFrame = -1;

    static constexpr int kAvatarPrice = 60;
    static constexpr const char* kClick = "resources://audio/通用按钮音效";
    static constexpr const char* kGranted = "resources://audio/开启宝箱 宝箱打开的一瞬间";

    // Raises ShowRewardedAd with the action to run when the video pays (may be empty).
    static void RaiseShowRewardedAd(std::function<void()> onReward);


    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void DisPlay(PlayerData& playerData);
    void OnPlayerDataChange(PlayerData& data);
    void OnChangeAvatar(int avatar, int frame);
    void GetReword(RewordType t);

    void OnClickGetAvatarByDiamond();
    void OnClickGetAvatarByLook();
    void OnClickGold();
    void OnClickDiamond();

private:
    // Every widget above is set by the builder; without one the bar draws nothing and takes no
    // taps.
    bool Wired();
    void ShowAvatar(int avatar);
    void ShowFrame(int frame);
    // Marks the offered picture as owned (the cells learn it through GetAvatar).
    void Grant(PlayerData& data);
    static void GrantChoice(PlayerData& data, int avatar, int frame);
    void Save();
    // Both offer buttons stay off while the video asked for is on screen.
    void SetVideoPending(bool pending);
    bool videoPending_ = false;
    Wiring wiring_;
    EventSubscription dataChanged_, avatarChanged_, rewarded_;
};

}  // namespace catcast
