// The chest opening: "stand" then "open" at 1.5 times speed, the half-way step, the cards'
// slide, the second card and the bonus line, open again, the diamond chest, openings cut
// short or asked for twice, and the chest-offer hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/EventCenter.h"
#include "hud/FlyEffect.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessAudio.h"
#include "progression/ChestAnimation.h"
#include "progression/LotteryCtrl.h"
#include "progression/LotteryItemsCtrl.h"
#include "progression/TeachOpenChestCtrl.h"
#include "scenes/LotteryScreens.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {
using engine::headless::HeadlessAudio;

// Lives on a test's stack, so each test that registers it also removes it, with the same object
// and method pointer, before returning.
struct ChangeCounter {
    int heard = 0;
    void On(PlayerData&) { ++heard; }
};

// Boots the game and builds the lottery screens before each test. The accessors dereference
// pointers that SetUp fills in, so none of them may be used earlier than that.
class ChestTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gm = &Boot();
        engine::BuildScope scope;
        scenes::UiBuilder ui;
        screens = scenes::BuildLotteryScreens(ui, CanvasWithUiManager(ui), nullptr);
    }

    LotteryCtrl& lottery() { return *screens.lottery; }
    ChestAnimation& chest1() { return *screens.chest1; }
    LotteryItemsCtrl& cards() { return *screens.cards; }
    PlayerData& player() { return gm->playerData; }
    // A null pointer counts as not shown, so EXPECT_FALSE(Shown(x)) also holds when x is null. The
    // question is put to the hierarchy, so a card that is itself active but sits under a hidden
    // panel is not shown either.
    bool Shown(const engine::Component* c) const { return c && c->gameObject().activeInHierarchy(); }
    bool Shown(const engine::Transform* t) const { return t && t->gameObject().activeInHierarchy(); }
    // Gives an empty string when nothing is playing, which lets a wait compare against "open" on
    // every frame without checking for an entry first.
    std::string Current(ChestAnimation& chest) {
        auto e = chest.skeletonGraphic->CurrentEntry(0);
        return e ? e->animationName : "";
    }
    int OpenSounds() const { return Sounds(ChestAnimation::kOpenSound); }
    int ChargeSounds() const { return Sounds(ChestAnimation::kChargeSound); }
    // Stops after at most n frames. Callers wrap the result in ASSERT_TRUE, so a state that never
    // comes ends the test there instead of letting later checks run against the wrong moment.
    template <class F> bool Until(F pred, int n = 600) { return FramesUntil(pred, n); }
    bool Opened(ChestAnimation& chest) { return chest.state() == ChestAnimation::State::Opened; }

    GameManager* gm = nullptr;
    scenes::LotteryScreens screens;
};

TEST_F(ChestTest, AnOpeningStandsOpensAndShowsItsCardHalfWay) {
    Frames(1);
    lottery().OpenChest(ChestKind::Tackle);
    EXPECT_TRUE(screens.popUp->activeSelf());
    EXPECT_FALSE(Shown(chest1().get.get()));
    EXPECT_FALSE(Shown(chest1().close.get()));
    EXPECT_EQ(ChargeSounds(), 1);
    EXPECT_EQ(Current(chest1()), "stand");

    // From here on the test follows one opening through its stages, and each wait ends on the
    // first frame that shows the next stage.
    ASSERT_TRUE(Until([&] { return Current(chest1()) == "open"; }));
    // The entry is kept because its track time is read again below, once the half-way step has
    // fired.
    auto open = chest1().skeletonGraphic->CurrentEntry(0);
    EXPECT_FLOAT_EQ(open->timeScale, 1.5f);
    EXPECT_FALSE(Shown(&cards())) << "the card panel waits for the half-way point";

    // The half-way step: the panel slides from where it was put, card 1 grows.
    ASSERT_TRUE(Until([&] { return chest1().eventTriggered; }));
    // The step can only be noticed on a frame, and a frame seldom lands on exactly half. Anything
    // from 0.5 up to 0.6 of the animation is therefore accepted, while a step that fires early or
    // a good deal late fails.
    EXPECT_GE(open->TrackTime() / open->AnimationEnd(), 0.5f);
    EXPECT_LT(open->TrackTime() / open->AnimationEnd(), 0.6f);
    EXPECT_TRUE(Shown(&cards()));
    EXPECT_TRUE(Shown(cards().item1.get()));
    EXPECT_FALSE(Shown(cards().item1Title.get())) << "the texts show when the slide ends";
    // The close button is visible but dead during the slide; it becomes usable together with the
    // texts, checked after the advance below.
    EXPECT_FALSE(cards().close->interactable);
    EXPECT_EQ(OpenSounds(), 1);

    // Long enough for both the slide and the growth of card 1 to finish, so the values below are
    // end values and can be compared exactly.
    Advance(0.45);
    EXPECT_EQ(cards().rectTransform->anchoredPosition(), engine::Vector2(0, 1800));
    EXPECT_FLOAT_EQ(cards().item1->localScale.x, 2.0f);
    EXPECT_TRUE(Shown(cards().item1Title.get()));
    EXPECT_TRUE(Shown(cards().item1description.get()));
    EXPECT_TRUE(cards().close->interactable);
    // A single draw has gone into an empty bag, so its first entry is the item the card has to
    // name.
    const auto* first = player().Bag.begin()->second.get();
    EXPECT_EQ(cards().item1Title->text, first->Name);

    ASSERT_TRUE(Until([&] { return Opened(chest1()); }));
    // The chest object is off here while both buttons are shown, so the buttons cannot be children
    // of it. Moving them under the chest would hide them with it.
    EXPECT_FALSE(chest1().gameObject().activeSelf()) << "the chest hides once it has opened";
    // The flag is back to false after an opening, since the next one uses it again to mark its own
    // half-way step.
    EXPECT_FALSE(chest1().eventTriggered);
    EXPECT_TRUE(Shown(chest1().get.get()));
    EXPECT_TRUE(Shown(chest1().close.get()));
    // A second card would appear two frames after the chest has opened, so three frames are enough
    // to prove that none is coming.
    Frames(3);
    EXPECT_FALSE(Shown(cards().item2.get())) << "one card without a bonus";
    EXPECT_EQ(cards().text->text, "");
    EXPECT_EQ(OpenSounds(), 1) << "the half-way step runs once per open";
}

TEST_F(ChestTest, TheFifthOpeningShowsTheFishFoodCardAndTheLineAfterTwoFrames) {
    Frames(1);
    // Each opening adds one to the counter, so starting at 4 makes this the fifth.
    player().Chest1 = 4;
    // A marker text tells "not touched yet" apart from "cleared", which an empty text could not
    // do.
    cards().text->text = "left over";
    lottery().OpenChest(ChestKind::Tackle);
    EXPECT_EQ(cards().text->text, "left over") << "a bonus line waits for the chest to open";
    EXPECT_EQ(cards().item2Title->text, "");
    // The fish food picture sits 5 units lower than the picture of a bonus record, which is at (0,
    // 0) in the test for the tenth opening.
    EXPECT_EQ(cards().item2Image->rectTransform()->anchoredPosition(), engine::Vector2(0, -5));
    EXPECT_EQ(cards().item2description->text, "");
    ASSERT_TRUE(Until([&] { return Opened(chest1()); }));
    EXPECT_FALSE(Shown(cards().item2.get()));
    // One frame at a time, with a check after each: hidden after the first and shown after the
    // second pins the delay at exactly two frames.
    Frames(1);
    EXPECT_FALSE(Shown(cards().item2.get()));
    Frames(1);
    EXPECT_TRUE(Shown(cards().item2.get()));
    EXPECT_EQ(cards().text->text, "5次额外送鱼食");
}

TEST_F(ChestTest, ABonusRecordSitsStraightAndTheLineIsClearedWithoutABonus) {
    Frames(1);
    // The counter goes from 9 to 10, which brings the rare tackle record rather than the fish
    // food.
    player().Chest1 = 9;
    lottery().OpenChest(ChestKind::Tackle);
    EXPECT_EQ(cards().item2Image->rectTransform()->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_NE(cards().item2Title->text, "");
    ASSERT_TRUE(Until([&] { return Opened(chest1()); }));
    Frames(2);
    EXPECT_EQ(cards().text->text, "10次额外送稀有钓具");
    chest1().OnClickClose();
    EXPECT_FALSE(screens.popUp->activeSelf());

    // The eleventh opening earns no bonus. No frame runs before the checks, so the old line and
    // the second card must be gone by the time OpenChest returns.
    lottery().OpenChest(ChestKind::Tackle);
    EXPECT_EQ(cards().text->text, "") << "cleared as the cards are prepared";
    EXPECT_FALSE(Shown(cards().item2.get()));
}

TEST_F(ChestTest, ADiamondChestFliesDiamondsAndClosesByItself) {
    Frames(1);
    auto& fx = *UIManager::Instance()->diamondAnimation;
    lottery().OpenChest(ChestKind::Diamond);
    // Both flags collect what was seen on every frame of the two waits. A check at the end alone
    // would miss a button or card that flashed up for one frame.
    bool buttons = false, card = false;
    ASSERT_TRUE(Until([&] {
        buttons = buttons || Shown(chest1().get.get()) || Shown(chest1().close.get());
        card = card || Shown(cards().item1.get()) || Shown(cards().item2.get());
        return chest1().eventTriggered;
    }));
    EXPECT_TRUE(fx.carryout) << "the diamonds fly at the half-way point";
    ASSERT_TRUE(Until([&] {
        buttons = buttons || Shown(chest1().get.get()) || Shown(chest1().close.get());
        card = card || Shown(cards().item1.get()) || Shown(cards().item2.get());
        // Nothing is clicked in this test, so the wait can only end if the chest closes the pop-up
        // on its own.
        return !screens.popUp->activeSelf();
    }));
    EXPECT_FALSE(buttons);
    EXPECT_FALSE(card);
    // The mark for a diamond chest must not outlive the opening, or the next tackle chest would be
    // treated as one.
    EXPECT_FALSE(chest1().diamond);
}

TEST_F(ChestTest, OpenAgainCostsFiftyDiamondsAndReopensTheLastKind) {
    Frames(1);
    player().Diamond = 120;
    lottery().OpenChest(ChestKind::Ornament);
    ASSERT_TRUE(Until([&] { return Opened(*screens.chest2); }));
    // The price is 50, so 120 becomes 70, and the counter of the second chest goes from 1 to 2.
    screens.chest2->get->onClick.Invoke();
    EXPECT_EQ(player().Diamond, 70);
    EXPECT_EQ(player().Chest2, 2);
    EXPECT_FALSE(Shown(screens.chest2->get.get())) << "off at once: one payment per tap";
    EXPECT_EQ(Current(*screens.chest2), "stand");
    ASSERT_TRUE(Until([&] { return Opened(*screens.chest2); }));
    EXPECT_TRUE(Shown(cards().item1Title.get())) << "the whole opening again, cards included";

    std::vector<int> shortages;
    // The handler writes to a local vector by reference, so the connection is cut right after the
    // tap it is meant to observe.
    engine::Connection shortage = PlayerData::onShortage.Connect([&](int kind) { shortages.push_back(kind); });
    // One diamond short of the price, the closest case that must be refused.
    player().Diamond = 49;
    screens.chest2->get->onClick.Invoke();
    shortage.Disconnect();
    // Exactly one report for the tap. The diamonds, the counter and the button are then checked to
    // be as they were before it.
    EXPECT_EQ(shortages, std::vector<int>{1});
    EXPECT_EQ(player().Diamond, 49);
    EXPECT_EQ(player().Chest2, 2);
    EXPECT_TRUE(screens.popUp->activeSelf()) << "the pop-up stays open";
    EXPECT_TRUE(Shown(screens.chest2->get.get()));
}

TEST_F(ChestTest, TheSharedButtonsPayOncePerTapAfterBothChestsHaveOpened) {
    Frames(1);
    player().Diamond = 200;
    lottery().OpenChest(ChestKind::Tackle);
    ASSERT_TRUE(Until([&] { return Opened(chest1()); }));
    lottery().OpenChest(ChestKind::Ornament);
    ASSERT_TRUE(Until([&] { return Opened(*screens.chest2); }));
    // The button is reached through chest 1, yet it reopens the ornament chest because that kind
    // was opened last. If each chest answered the tap, 200 would drop to 100 instead of 150 and
    // both counters would move.
    chest1().get->onClick.Invoke();
    EXPECT_EQ(player().Diamond, 150) << "one payment";
    EXPECT_EQ(player().Chest2, 2) << "one opening, of the last kind";
    EXPECT_EQ(player().Chest1, 1);
    ASSERT_TRUE(Until([&] { return Opened(*screens.chest2); }));
    chest1().close->onClick.Invoke();
    EXPECT_FALSE(screens.popUp->activeSelf());
}

TEST_F(ChestTest, AnOpeningCutShortDoesNotBreakTheNextOne) {
    Frames(1);
    // A diamond chest closed in the second half of "open"...
    lottery().OpenChest(ChestKind::Diamond);
    ASSERT_TRUE(Until([&] { return chest1().eventTriggered; }));
    // The pop-up is hidden directly, without the close button, so the chest has to return to Idle
    // merely because it was switched off.
    screens.popUp->SetActive(false);
    EXPECT_EQ(chest1().state(), ChestAnimation::State::Idle);
    // ... and a tackle chest right after: its cards come, not diamonds.
    auto& fx = *UIManager::Instance()->diamondAnimation;
    // The effect started by the diamond chest must be over first; otherwise carryout could still
    // be true from that flight and the check below would prove nothing about the tackle chest.
    Advance(1.2);  // the diamond effect ends
    ASSERT_FALSE(fx.carryout);
    lottery().OpenChest(ChestKind::Tackle);
    ASSERT_TRUE(Until([&] { return chest1().eventTriggered; }));
    EXPECT_FALSE(fx.carryout);
    EXPECT_TRUE(Shown(cards().item1.get()));
    ASSERT_TRUE(Until([&] { return Opened(chest1()); }));
    EXPECT_TRUE(Shown(chest1().get.get()));
    EXPECT_TRUE(screens.popUp->activeSelf());

    // Cut short during "stand" by the other chest; the next opening of chest 1 still plays.
    chest1().OnClickClose();
    lottery().OpenChest(ChestKind::Tackle);
    Frames(5);
    lottery().OpenChest(ChestKind::Ornament);
    EXPECT_FALSE(chest1().gameObject().activeSelf());
    ASSERT_TRUE(Until([&] { return Opened(*screens.chest2); }));
    lottery().OpenChest(ChestKind::Tackle);
    ASSERT_TRUE(Until([&] { return Opened(chest1()); }));
    EXPECT_TRUE(Shown(chest1().get.get()));
    // The slide ends where an undisturbed opening ends, so the interrupted ones have left no
    // offset in the panel's position.
    EXPECT_EQ(cards().rectTransform->anchoredPosition(), engine::Vector2(0, 1800));
}

TEST_F(ChestTest, AnOpenAnimationOfLengthZeroStillShowsTheCards) {
    Frames(1);
    // With a length of 0, track time divided by animation length is no usable number, so the
    // half-way step cannot depend on that ratio reaching 0.5.
    chest1().skeletonGraphic->SetData(
        engine::SkeletonData::Parse("LotteryChest", R"({"animations": {"stand": 0.2, "open": 0}})"));
    lottery().OpenChest(ChestKind::Tackle);
    // A limit of 120 frames instead of the usual 600, because "stand" lasts only 0.2 here and
    // "open" takes no time.
    ASSERT_TRUE(Until([&] { return Opened(chest1()); }, 120));
    EXPECT_TRUE(Shown(&cards()));
    EXPECT_EQ(OpenSounds(), 1);
    Advance(0.5);
    EXPECT_TRUE(Shown(cards().item1Title.get()));
    EXPECT_TRUE(Shown(chest1().get.get()));
}

TEST_F(ChestTest, AnOpeningAskedForDuringTheSameChestsOpeningFollowsWithItsOwnCards) {
    Frames(1);
    // A seed whose first two draws differ, so the cards tell the openings apart.
    int seed = 1;
    // Tries seeds from 1 upwards until two draws in a row differ.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        auto a = lottery().Draw(0), b = lottery().Draw(0);
        if (a != b) break;
    }
    // The search has used up the first two draws of this seed, so it is set again and the two
    // openings below get those same differing results.
    engine::Random::InitState(seed);
    lottery().OpenChest(ChestKind::Tackle);
    lottery().OpenChest(ChestKind::Tackle);
    EXPECT_EQ(player().Chest1, 2) << "both were paid for and drawn";
    // The first opening is already playing, so only the second one waits in the queue.
    EXPECT_EQ(lottery().QueuedOpenings(ChestKind::Tackle), 1u);
    std::vector<std::string> names;
    // The order in which the bag is walked is taken as the order of the draws, and the titles are
    // compared against it below.
    for (const auto& [id, e] : player().Bag) names.push_back(e->Name);
    ASSERT_EQ(names.size(), 2u);

    std::vector<std::string> shown;
    bool buttonsBetween = false;
    for (int i = 0; i < 600 && shown.size() < 2; ++i) {
        Frames(1);
        // A title is recorded only when it differs from the last one. Two equal draws would count
        // as one, which is why the seed was chosen with care.
        if (Shown(cards().item1Title.get()) && (shown.empty() || cards().item1Title->text != shown.back()))
            shown.push_back(cards().item1Title->text);
        // Looks at the buttons only between the two results: the first title has been seen and the
        // second opening is still queued.
        if (shown.size() == 1 && lottery().QueuedOpenings(ChestKind::Tackle) == 1)
            buttonsBetween = buttonsBetween || Shown(chest1().get.get()) || Shown(chest1().close.get());
    }
    EXPECT_EQ(shown, names);
    EXPECT_FALSE(buttonsBetween) << "the first result holds while the next one waits";
    // Opened alone could also be true of the first opening, so the queue must be empty as well.
    ASSERT_TRUE(Until([&] { return Opened(chest1()) && lottery().QueuedOpenings(ChestKind::Tackle) == 0; }));
    EXPECT_TRUE(Shown(chest1().get.get()));
    EXPECT_EQ(OpenSounds(), 2);
}

TEST_F(ChestTest, CardDescriptionsAreNineTenthsOfHalfTheScreen) {
    Frames(1);
    lottery().OpenChest(ChestKind::Tackle);
    Frames(2);
    // 0.9 times 540 gives 486, where 540 is half of a screen 1080 units wide.
    EXPECT_FLOAT_EQ(cards().item1description->rectTransform()->rect().width, 486.0f);
    EXPECT_FLOAT_EQ(cards().item2description->rectTransform()->rect().width, 486.0f);
}

// ---------------------------------------------------------------- the chest-offer hint

class TeachOpenChestTest : public GameFixture {
protected:
    // The build itself enables the hint for the first time, so the gift has already been granted
    // when this returns. A test that wants to watch the grant has to register its listener before
    // building.
    TeachOpenChestCtrl& Build() {
        gm = &Boot();
        engine::BuildScope scope;
        scenes::UiBuilder ui;
        auto canvas = ui.Canvas("Canvas");
        return scenes::BuildTeachOpenChest(ui, canvas);
    }
    GameManager* gm = nullptr;
};

TEST_F(TeachOpenChestTest, TheGiftComesOnceAndThePawRocksUntilAChestWasBought) {
    auto& hint = Build();
    ChangeCounter changes;
    // Registered after the build, so the announcement of the first grant is not counted and heard
    // must stay 0.
    EventCenter::AddListener(EventName::PlayerDataChange, &changes, &ChangeCounter::On);
    // Woken by the build: the first enabling ever.
    const int32_t diamonds = gm->playerData.Diamond;
    // Off and on again makes a second enabling, which must not pay again.
    hint.gameObject().SetActive(false);
    hint.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(gm->playerData.Diamond, diamonds) << "granted once, at the first enabling";
    EXPECT_EQ(changes.heard, 0);
    // The stored preference, not a member of the hint, is what is checked as the record of the
    // grant.
    EXPECT_EQ(engine::Prefs::GetInt(GameData::GetDiamond), 1);

    auto& paw = hint.paw->transform();
    EXPECT_TRUE(hint.paw->gameObject().activeSelf());
    Advance(0.3);
    const float tilt = paw.localEulerAngles.x;
    EXPECT_LT(tilt, -5.0f);
    EXPECT_LT(paw.localScale.y, 1.0f) << "drawn as nodding";
    hint.gameObject().SetActive(false);
    // Time passes while the hint is off; a rock that kept running would have changed the angle by
    // now.
    Advance(0.2);
    EXPECT_FLOAT_EQ(paw.localEulerAngles.x, tilt) << "the rock stops where it was";

    // The preference is read when the hint is enabled, so it is set before the hint is switched
    // on.
    engine::Prefs::SetInt(GameData::OpenChestTeach, 1);
    hint.gameObject().SetActive(true);
    EXPECT_FALSE(hint.paw->gameObject().activeSelf());
    EventCenter::RemoveListener(EventName::PlayerDataChange, &changes, &ChangeCounter::On);
}

TEST_F(TeachOpenChestTest, TheFirstEnablingGrantsFiftyAndAnnouncesIt) {
    gm = &Boot();
    ChangeCounter changes;
    EventCenter::AddListener(EventName::PlayerDataChange, &changes, &ChangeCounter::On);
    const int32_t diamonds = gm->playerData.Diamond;
    {
        // The inner block ends the build scope before the checks, just as returning from Build()
        // does in the other test.
        engine::BuildScope scope;
        scenes::UiBuilder ui;
        auto canvas = ui.Canvas("Canvas");
        scenes::BuildTeachOpenChest(ui, canvas);
    }
    EXPECT_EQ(gm->playerData.Diamond, diamonds + 50);
    EXPECT_EQ(changes.heard, 1);
    EXPECT_EQ(ReadSave().Diamond, diamonds + 50) << "saved with the grant, with no info bar to save it";
    EXPECT_EQ(engine::Prefs::GetInt(GameData::GetDiamond), 1);
    EventCenter::RemoveListener(EventName::PlayerDataChange, &changes, &ChangeCounter::On);
}

}  // namespace
}  // namespace catcast::gametest
