// The exhibition hall: one card per species, caught or a silhouette, the first-catch diamonds
// paid once to the card's own species, and the selection panel's red dot on closing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "progression/ExhibitionHallICtrl.h"
#include "progression/ExhibitionHallItemCtrl.h"
#include "fishing/SelectPanelCtrl.h"
#include "scenes/PondScreens.h"
#include "tests/core/GameFixture.h"

namespace catcast::gametest {
namespace {

constexpr const char* kHall = "MainScene/Canvas/ExhibitionHallPanel";
constexpr const char* kContent = "MainScene/Canvas/ExhibitionHallPanel/Card/Scroll View/Viewport/Content";
constexpr const char* kHallButton = "MainScene/Canvas/FishingPanel/Card/ExhibitionHall";
constexpr const char* kRedDot = "MainScene/Canvas/FishingPanel/Card/ExhibitionHall/RedPoint";

// Species 3 and species 1 are the only ones caught in these tests, so the other 98 cards are
// silhouettes.
class ExhibitionHallTest : public GameFixture {
protected:
    // Diamonds start at zero so that the claim test can compare the total itself rather than a
    // difference.
    void Enter() {
        EnterMain([](PlayerData& p) {
            p.Fishpond.set(3, FishpondStatus{false, true});  // caught, reward open
            p.Fishpond.set(1, FishpondStatus{true, true});   // caught, claimed
            p.Diamond = 0;
        });
    }
    engine::Transform& Content() { return Find(kContent)->transform(); }
    // The index is the zero-based place in the list, one less than the species: Card(2) is species
    // 3.
    ExhibitionHallItemCtrl& Card(size_t i) { return *Content().GetChild(i)->gameObject().GetComponent<ExhibitionHallItemCtrl>(); }
    void Open() {
        Tap(kHallButton);
        // At six cards a frame, 100 cards need 17 frames, so 30 leave the list complete.
        Frames(30);
    }
    void Close() {
        // Switches the panel off directly instead of tapping a button, so clearing the cards and
        // the red dot has to follow from the panel being disabled.
        Find(kHall)->SetActive(false);
        Frames(2);
    }
};

TEST_F(ExhibitionHallTest, EverySpeciesGetsACardSixAFrameInIdOrder) {
    Enter();
    Tap(kHallButton);
    Frames(2);
    const size_t first = Content().childCount();
    // Only the next frame's growth is checked exactly; the number already built depends on the
    // frame the first batch falls in.
    EXPECT_GT(first, 0u);
    Frames(1);
    EXPECT_EQ(Content().childCount(), first + 6);
    Frames(30);
    ASSERT_EQ(Content().childCount(), 100u);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(Card(i).id, static_cast<int>(i) + 1);
    Close();
    EXPECT_EQ(Content().childCount(), 0u);
}

TEST_F(ExhibitionHallTest, CaughtSpeciesAreInColourUncaughtOnesSilhouettes) {
    Enter();
    Open();
    struct Case {
        size_t card;
        bool coloured, button, locked;
    };
    // Card 0 is species 1, already claimed; card 2 is species 3, with its reward open; card 4 is
    // species 5, never caught.
    for (const Case& c : {Case{0, true, false, false}, Case{2, true, true, false}, Case{4, false, false, true}}) {
        SCOPED_TRACE(c.card);
        ExhibitionHallItemCtrl& card = Card(c.card);
        // The picture is tinted: full red keeps its own colours, zero red goes with the black
        // silhouette.
        EXPECT_EQ(card.fishImage->color.r, c.coloured ? 1.0f : 0.0f);
        EXPECT_EQ(card.diamond->gameObject().activeSelf(), c.button);
        EXPECT_EQ(card.redPoint->activeSelf(), c.button);
        EXPECT_EQ(card.text->activeSelf(), c.locked);
    }
}

TEST_F(ExhibitionHallTest, AClaimPaysFiveDiamondsOnceToTheCardsOwnSpeciesAndClosingHidesTheRedDot) {
    Enter();
    // The dot is switched on by hand first, otherwise finding it off after closing would prove
    // nothing.
    Find("MainScene/Canvas/FishingPanel")->GetComponentInChildren<SelectPanelCtrl>()->DisplayRedPoint();
    EXPECT_TRUE(Active(kRedDot));
    Open();
    ExhibitionHallItemCtrl& card = Card(2);
    card.diamond->onClick.Invoke();
    // Calls the handler itself, past the button, so the handler must refuse a claimed species on
    // its own; without that the total would be 10.
    card.OnClickDiamond();  // a second tap that slipped through
    Frames(2);
    EXPECT_EQ(Player().Diamond, 5);
    EXPECT_EQ(ReadSave().Diamond, 5);
    EXPECT_TRUE(ReadSave().Fishpond.find(3)->Claimed);
    EXPECT_FALSE(card.diamond->gameObject().activeSelf());
    EXPECT_FALSE(card.redPoint->activeSelf());
    Close();
    EXPECT_FALSE(Active(kRedDot));
    // Drawn as claimed from then on.
    Open();
    // Closing destroyed the old cards, so the card is looked up again; the earlier reference must
    // not be used here.
    EXPECT_FALSE(Card(2).diamond->gameObject().activeSelf());
}

TEST_F(ExhibitionHallTest, APictureIsFittedIntoItsBoxAndSpecialSpeciesEnlarged) {
    Boot();
    scenes::RegisterPondTemplates();
    engine::BuildScope scope;
    auto* made = engine::Resources::Instantiate(scenes::kExhibitionHallItem, nullptr);
    auto& card = *made->GetComponent<ExhibitionHallItemCtrl>();
    card.maxWidth = 305;
    card.maxHeight = 275;
    struct Case {
        float w, h;
        bool big;
        int id;
        engine::Vector2 size;
        float scale;
    };
    // The smaller of the two ratios fits the box: 610x305 gives min(305/610, 275/305) = 0.5, hence
    // 305x152.5, and 200x400 gives 0.6875, hence 137.5x275. Enlarging changes the scale alone, by
    // a factor that depends on the species, and the size stays 275x275.
    const Case cases[] = {
        {610, 305, false, 7, {305, 152.5f}, 1}, {200, 400, false, 7, {137.5f, 275}, 1}, {300, 300, false, 7, {275, 275}, 1},
        {300, 300, true, 60, {275, 275}, 1.2f}, {300, 300, true, 4, {275, 275}, 1.7f}, {300, 300, true, 33, {275, 275}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {0, 0, c.w, c.h};
        // One card is filled again for each case, so Init has to replace the earlier size and
        // scale, not build on them: 1.7 is followed by 1.5.
        card.Init(sprite, true, false, c.big, c.id);
        EXPECT_FLOAT_EQ(engine::RectOf(card.fishImage->gameObject())->sizeDelta().x, c.size.x);
        EXPECT_FLOAT_EQ(engine::RectOf(card.fishImage->gameObject())->sizeDelta().y, c.size.y);
        EXPECT_FLOAT_EQ(card.fishImage->transform().localScale.x, c.scale);
    }
}

}  // namespace
}  // namespace catcast::gametest
