/*
 * Exercises the info bar together with the avatar list, the pop-up that offers a locked picture
 * and the save file behind them. The tests set values in the live player data, act through a tap
 * or a direct call, then compare the bar's texts, the data and what ReadSave returns. A locked
 * pick goes through OnChangeAvatar, which records it and opens the pop-up, and is then paid for
 * with diamonds or a rewarded video. Who writes the save differs between those paths, and several
 * tests pin that down. Avatar and frame indices travel as a pair, with -1 for the one not meant.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/services/ADManager.h"
#include "hud/AvatarItemCtrl.h"
#include "hud/PlayerInfoCtrl.h"
#include "core/services/PlayerChange.h"
#include "core/services/TipsManager.h"
#include "hud/UIManager.h"
#include "core/platform/LocalAdNetwork.h"
#include "engine/Image.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

constexpr const char* kGranted = "resources://audio/开启宝箱 宝箱打开的一瞬间";
constexpr const char* kTap = "resources://audio/点击各种图标时的一个反馈音效";

class PlayerInfoCtrlTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load("MainScene");
        info = Get<PlayerInfoCtrl>("Canvas/PlayerInfo");
        ASSERT_NE(info, nullptr);
        Audio::Clear();
    }
    static std::string Bar(const char* child) { return TextAt(std::string("Canvas/PlayerInfo/") + child); }
    // The picture of one avatar display: "AvatarImage" or "AvatarImage/Frame".
    static engine::SpritePtr Picture(engine::Transform* display, const char* part) {
        return display->Find(part)->gameObject().GetComponent<engine::Image>()->sprite;
    }
    static AvatarItemCtrl* Cell(const std::string& name) { return Get<AvatarItemCtrl>("Canvas/AvatarPanel/Card/" + name); }
    void OpenList() { Find("Canvas/AvatarPanel")->SetActive(true); }
    bool PopUp() const { return info->getAvatar->activeSelf(); }
    // Which children of a pop-up container show: "3" for the fourth only.
    static std::string Showing(engine::Transform* container) {
        // A hidden container gives "-", which keeps it apart from a visible one with no child
        // showing, which gives an empty string.
        if (!container->gameObject().activeSelf()) return "-";
        std::string s;
        // One digit per child, so the text is readable only for containers of up to ten children.
        for (size_t i = 0; i < container->childCount(); ++i)
            if (container->GetChild(i)->gameObject().activeSelf()) s += static_cast<char>('0' + i);
        return s;
    }

    // Belongs to MainScene, so it dangles after a test loads another scene.
    PlayerInfoCtrl* info = nullptr;
};

TEST_F(PlayerInfoCtrlTest, BarShowsTheCatTheLevelAndTheCounters) {
    EXPECT_EQ(Bar("Name"), "橘猫");  // cat 1, in the current language
    EXPECT_EQ(Bar("Level"), "Lv.0");  // a new game's pond is empty
    EXPECT_EQ(Bar("UID"), "UID：" + Player().UID);
    Player().Stamina = 23;
    Player().MaxStamina = 50;
    Player().Diamond = 1234;
    // The largest 32-bit signed value, to show that the counter neither wraps nor shortens it.
    Player().Gold = 2147483647;
    // The level is the number of pond entries: keys 3 and 7 make "Lv.2", whatever the keys are and
    // although Level says 40.
    Player().Fishpond.set(3, {});
    Player().Fishpond.set(7, {});
    Player().Level = 40;  // not what the bar shows
    info->DisPlay(Player());
    EXPECT_EQ(Bar("Level"), "Lv.2");
    EXPECT_EQ(Bar("Stamina/Value"), "23/50");
    EXPECT_EQ(Bar("Diamond/Value"), "1234");
    EXPECT_EQ(Bar("Gold/Value"), "2147483647");

    // The name follows the stored language at each redraw, so the running bar changes without a
    // reload.
    engine::Prefs::SetString("Language", "en");
    info->DisPlay(Player());
    EXPECT_EQ(Bar("Name"), "Orange Cat");
}

TEST_F(PlayerInfoCtrlTest, EveryAnnouncedChangeRedrawsAndSaves) {
    Player().Gold = 4321;
    RaisePlayerDataChange(Player());
    EXPECT_EQ(Bar("Gold/Value"), "4321");
    EXPECT_EQ(ReadSave().Gold, 4321);
    // Equipment changes announce themselves the same way.
    const EquipmentTable& table = GameManager::Instance()->Equipments();
    ASSERT_FALSE(table.allEquipments.empty());
    const auto item = table.allEquipments.front();
    Player().AddItemToBag(item, 1);
    // Set without an announcement, so only the event raised by ChangeEquipment can bring 99 to the
    // bar and to the disk.
    Player().Gold = 99;
    ASSERT_TRUE(Player().ChangeEquipment(item->Type, item->ID, table));
    EXPECT_EQ(Bar("Gold/Value"), "99");
    EXPECT_EQ(ReadSave().Gold, 99);
    // Equipment types count from 1 and the list from 0, so type 1 is kept in slot 0.
    EXPECT_EQ(ReadSave().EquipmentList[static_cast<size_t>(item->Type - 1)], item->ID);
}

TEST_F(PlayerInfoCtrlTest, ACatMissingFromTheTableShowsItsIdAndNothingBreaks) {
    Player().CatID = 77;
    RaisePlayerDataChange(Player());
    EXPECT_EQ(Bar("Name"), "77");
    EXPECT_TRUE(log.Has("cat 77 is not in the cat table"));
    // Saved as it stands.
    std::ifstream in(dataDir() / "0" / "PlayerData.save");
    // The raw text is searched, so the result depends on what was written and not on how loading
    // treats an unknown cat.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"CatID\": 77"), std::string::npos);
}

TEST_F(PlayerInfoCtrlTest, TappingAnOwnedAvatarWearsItAndSavesEvenWhenWorn) {
    OpenList();
    // Cell names count from 1 and the arrays from 0: Avatar3 is index 2.
    Player().Avatars[2] = 1;
    Tap("Canvas/AvatarPanel/Card/Avatars/Avatar3");
    EXPECT_EQ(Sounds(kTap), 1);
    EXPECT_EQ(Player().AvatarID, 2);
    // Both displays must follow the choice, not just the one nearest the tap.
    EXPECT_EQ(Picture(info->avatar1.get(), "AvatarImage"), info->avatarSprites[2]);
    EXPECT_EQ(Picture(info->avatar2.get(), "AvatarImage"), info->avatarSprites[2]);
    EXPECT_EQ(ReadSave().AvatarID, 2);
    EXPECT_FALSE(PopUp());

    // Already worn: saved again all the same.
    Player().Gold = 777;
    Tap("Canvas/AvatarPanel/Card/Avatars/Avatar3");
    // The gold was changed silently, so finding 777 on disk proves that the second tap wrote a
    // save although the avatar stayed the same.
    EXPECT_EQ(ReadSave().Gold, 777);
}

TEST_F(PlayerInfoCtrlTest, ALockedPictureOpensThePopUpWithOnlyItself) {
    OpenList();
    Tap("Canvas/AvatarPanel/Card/Avatars/Avatar4");
    EXPECT_TRUE(PopUp());
    EXPECT_EQ(Showing(info->popUpAvatar.get()), "3");
    EXPECT_EQ(Showing(info->popUpFrame.get()), "-");
    EXPECT_EQ(info->selectAvatar, 3);
    EXPECT_EQ(Player().AvatarID, 0);

    info->OnChangeAvatar(-1, 2);  // a locked frame next
    EXPECT_EQ(Showing(info->popUpAvatar.get()), "-");
    EXPECT_EQ(Showing(info->popUpFrame.get()), "2");
    // The new pick clears the old one. Were index 3 left standing, the pop-up would hold an avatar
    // and a frame at once.
    EXPECT_EQ(info->selectAvatar, -1);
    EXPECT_EQ(info->selectFrame, 2);
}

TEST_F(PlayerInfoCtrlTest, BuyingForSixtyDiamondsOwnsButDoesNotWear) {
    OpenList();
    auto* cell = Cell("Avatars/Avatar4");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->image->color, cell->color);  // locked: tinted
    Player().Diamond = 100;
    Tap("Canvas/AvatarPanel/Card/Avatars/Avatar4");
    // Drops the sound of the tap that opened the pop-up, leaving just those of the purchase.
    Audio::Clear();
    Tap("Canvas/GetAvatar/Card/GetAvatarByDiamond");
    // 100 less the price of 60.
    EXPECT_EQ(Player().Diamond, 40);
    EXPECT_EQ(Player().Avatars[3], 1);
    // Owning and wearing are separate steps: the avatar worn stays at 0 until the owned picture is
    // tapped.
    EXPECT_EQ(Player().AvatarID, 0);
    EXPECT_EQ(cell->image->color, engine::Color::white());
    EXPECT_FALSE(PopUp());
    EXPECT_EQ(Sounds(kGranted), 1);
    EXPECT_EQ(Bar("Diamond/Value"), "40");
    // Read once, so the price and the picture are both checked in the same save.
    auto saved = ReadSave();
    EXPECT_EQ(saved.Diamond, 40);
    EXPECT_EQ(saved.Avatars[3], 1);
}

TEST_F(PlayerInfoCtrlTest, TooFewDiamondsShowTheShortageAndKeepThePopUpOpen) {
    OpenList();
    // One below the price, the highest balance that must be refused.
    Player().Diamond = 59;
    Tap("Canvas/AvatarPanel/Card/Frames/Frame2");
    Audio::Clear();
    Tap("Canvas/GetAvatar/Card/GetAvatarByDiamond");
    EXPECT_EQ(Player().Diamond, 59);
    EXPECT_EQ(Player().AvatarFrames[1], 0);
    EXPECT_TRUE(PopUp());
    EXPECT_TRUE(TipsManager::Instance()->resourceShortageIsPlay);
    EXPECT_EQ(AudioLog(scenetest::kClick), std::vector<std::string>{scenetest::kClick});
}

TEST_F(PlayerInfoCtrlTest, APurchaseIsOwnedEvenWithTheListClosed) {
    // The pop-up can outlive the list it came from; the cells are not there to record it.
    info->OnChangeAvatar(-1, 4);
    ASSERT_TRUE(PopUp());
    ASSERT_FALSE(Active("Canvas/AvatarPanel"));
    // Exactly the price, which must be enough.
    Player().Diamond = 60;
    info->OnClickGetAvatarByDiamond();
    EXPECT_EQ(Player().AvatarFrames[4], 1);
    EXPECT_EQ(ReadSave().AvatarFrames[4], 1);
    // The list shows it unlocked when it opens.
    OpenList();
    // Frame5 is index 4. Its cell was inactive during the purchase, so it has to take its colour
    // from the player data on opening.
    auto* cell = Cell("Frames/Frame5");
    EXPECT_EQ(cell->image->color, engine::Color::white());
}

TEST_F(PlayerInfoCtrlTest, AdvertPathAsksForAVideoAndGrantsWhenItPays) {
    std::function<void()> onReward;
    int asked = 0;
    // Takes the place of the advert service and keeps the reward callback, so the test decides
    // when the video pays.
    EventCenter::AddListener(EventName::ShowRewardedAd, CallBack<std::function<void()>>(this, [&](std::function<void()> fn) {
                                 ++asked;
                                 onReward = std::move(fn);
                             }));
    info->OnChangeAvatar(5, -1);
    info->OnClickGetAvatarByLook();
    EXPECT_EQ(asked, 1);
    // Asking for the video grants nothing; ownership comes with the callback.
    EXPECT_EQ(Player().Avatars[5], 0);
    ASSERT_TRUE(onReward);
    onReward();
    EXPECT_EQ(Player().Avatars[5], 1);
    EXPECT_FALSE(PopUp());
    EXPECT_EQ(ReadSave().Avatars[5], 0);  // the advert adapter's own change event saves it
    EXPECT_EQ(Sounds(kGranted), 0);
    Frames(1);
    EXPECT_EQ(Sounds(kGranted), 1);  // one frame later
}

TEST_F(PlayerInfoCtrlTest, AVideoThatPaysAfterTheBarIsGoneStillGrantsAndSaves) {
    std::function<void()> onReward;
    EventCenter::AddListener(EventName::ShowRewardedAd,
                             CallBack<std::function<void()>>(this, [&](std::function<void()> fn) { onReward = std::move(fn); }));
    info->OnChangeAvatar(-1, 3);
    info->OnClickGetAvatarByLook();
    ASSERT_TRUE(onReward);
    // Destroys the bar while its callback is still held, so the callback must work without it. The
    // test must not touch info after this.
    Load("Level");  // the bar that asked dies with its scene
    onReward();
    EXPECT_EQ(Player().AvatarFrames[3], 1);
    // No bar is left to save on a change event, so here the grant has to write the save itself,
    // unlike the grant made while the bar is alive.
    EXPECT_EQ(ReadSave().AvatarFrames[3], 1);
}

TEST_F(PlayerInfoCtrlTest, TheOfferButtonsStayOffWhileTheVideoPlays) {
    auto& net = LocalAdNetwork::Default();
    Advance(2);  // the stand-in's first video loads
    // Well above the price, so the purchase below can fail only because of the pending video.
    Player().Diamond = 500;
    info->OnChangeAvatar(2, -1);
    info->OnClickGetAvatarByLook();
    ASSERT_TRUE(ADManager::IsRewardedVideoPending());
    EXPECT_FALSE(info->getAvatarByLook->interactable);
    EXPECT_FALSE(info->getAvatarByDiamond->interactable);
    // A direct call passes by the disabled button, so this checks the guard inside the method.
    info->OnClickGetAvatarByDiamond();  // not charged for what the video is about to grant
    EXPECT_EQ(Player().Diamond, 500);
    // Ends as soon as the video closes; the limit of 480 frames, 8 s at 60 a second, keeps a stuck
    // video from hanging the test.
    for (int i = 0; i < 60 * 8 && net.showing(); ++i) Frames(1);
    // The worker is joined before the last frames run, so its result is there for the main loop to
    // pick up.
    net.JoinWorker();
    Frames(3);
    EXPECT_EQ(Player().Avatars[2], 1);
    EXPECT_TRUE(info->getAvatarByLook->interactable);
    EXPECT_TRUE(info->getAvatarByDiamond->interactable);
}

TEST_F(PlayerInfoCtrlTest, AdFreeGrantsAtOnceAndSaves) {
    int asked = 0;
    EventCenter::AddListener(EventName::ShowRewardedAd,
                             CallBack<std::function<void()>>(this, [&](std::function<void()>) { ++asked; }));
    Player().AdFree = true;
    info->OnChangeAvatar(1, -1);
    info->OnClickGetAvatarByLook();
    // Without adverts the request is never sent, so no advert event follows and the grant must
    // save at once.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Player().Avatars[1], 1);
    EXPECT_EQ(ReadSave().Avatars[1], 1);
    EXPECT_FALSE(PopUp());
}

TEST_F(PlayerInfoCtrlTest, IndicesBeyondTheArraysAreRefused) {
    Player().Diamond = 500;
    // Covers the first index past each array (6 and 5), a negative other than -1, and both out of
    // range together. The first pair names its type so that the others can be bare braces.
    for (auto [avatar, frame] : {std::pair{6, -1}, {-1, 5}, {-7, -1}, {100, 100}}) {
        info->OnChangeAvatar(avatar, frame);
        EXPECT_FALSE(PopUp()) << avatar << "," << frame;
        EXPECT_EQ(Player().AvatarID, 0);
        EXPECT_EQ(Player().AvatarFrameID, 0);
        // The 500 diamonds would cover a purchase, so an unchanged balance shows that the refused
        // index was not kept as a pick.
        info->OnClickGetAvatarByDiamond();  // nothing on offer: nothing charged
        EXPECT_EQ(Player().Diamond, 500);
    }
    EXPECT_TRUE(log.Has("ChangeAvatar: no avatar 6"));
    EXPECT_TRUE(log.Has("ChangeAvatar: no frame 5"));
}

TEST_F(PlayerInfoCtrlTest, ShortcutsOpenTheStore) {
    UIManager::Instance()->OpenPanel(4, true, false);
    Tap("Canvas/PlayerInfo/Gold/Add");
    EXPECT_TRUE(Active("Canvas/StorePanel"));
    EXPECT_EQ(Sounds(scenetest::kClick), 1);
    UIManager::Instance()->OpenPanel(4, true, false);
    Tap("Canvas/PlayerInfo/Diamond/Add");  // the diamond packs
    // The text says that an index is out of range; its absence shows that the diamond shortcut
    // asked for one that exists.
    EXPECT_FALSE(log.Has("索引超出范围"));
    EXPECT_TRUE(Active("Canvas/StorePanel"));
    EXPECT_FALSE(Active("Canvas/FishpondPanel"));
}

// A saved avatar beyond the pictures leaves the default picture and the game runs.
class PlayerInfoBadSaveTest : public scenetest::SceneFixture {};

TEST_F(PlayerInfoBadSaveTest, SavedIndicesBeyondThePicturesDoNotStopTheBar) {
    PlayerData p = NewGame();
    p.AvatarID = 9;
    p.AvatarFrameID = -3;
    // Written before the load, because the bar reads the save while the scene starts.
    WriteSave(p);
    Load("MainScene");
    EXPECT_TRUE(log.Has("no picture 9"));
    // One index lies above the pictures and one below zero, yet the UID is still drawn, so neither
    // stops the rest of the bar.
    EXPECT_EQ(TextAt("Canvas/PlayerInfo/UID"), "UID：Tst0001");
}

}  // namespace
}  // namespace catcast
