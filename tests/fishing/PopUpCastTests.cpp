// Pop-ups over the sea in the game's own "Level": a touch that went down on one never casts,
// whether it closes the pop-up itself or the pop-up goes away under the held finger.
#include <functional>
#include <string>
#include <vector>

#include "hud/BottomNavigationBarCtrl.h"
#include "tests/scenario/LevelFixture.h"

namespace catcast::scenario {
namespace {

class PopUpCast : public LevelFixture {
protected:
    static constexpr const char* kRating = "Canvas/Settlement/Comment";
    static constexpr const char* kAvatars = "Canvas/AvatarPanel";

    void EnterReady() {
        EnterLevel([](PlayerData& p) { p.LazinessRate = 0; });
        Frames(30);
    }
    // The rating prompt, as it comes with the claim of the fifth cast; the cat is ready again.
    void OpenRatingPrompt() {
        Deliver(Catch({{1, 1, false}}), 5);
        ClaimPlain();
        Advance(1.1);
    }
    void OpenAvatarPanel() { Tap("Canvas/PlayerInfo/Avatar"); }
    // Holds a finger on a pop-up over the sea while the game hides it, then lifts it.
    void HoldWhileItHides(const char* popup) {
        Press();
        Frames(2);
        Find(popup)->SetActive(false);
        Frames(10);
        Release();
        Frames(2);
    }
    float BarY() { return Find("Canvas/BottomNavigationBar")->transform().position().y; }
};

TEST_F(PopUpCast, ATouchThatWentDownOnAPopUpNeverCasts) {
    struct Case {
        const char* name;
        const char* popup;
        std::function<void()> open;
        std::function<void()> touch;  // ends with the pop-up gone and the finger lifted
    };
    const std::vector<Case> cases = {
        {"the rating prompt's close cross", kRating, [&] { OpenRatingPrompt(); },
         [&] { Tap(std::string(kRating) + "/Card/Close"); }},
        {"the avatar panel's close cross", kAvatars, [&] { OpenAvatarPanel(); },
         [&] { Tap(std::string(kAvatars) + "/Card/Close"); }},
        {"a finger held while the pop-up goes", kAvatars, [&] { OpenAvatarPanel(); },
         [&] { HoldWhileItHides(kAvatars); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EnterReady();
        c.open();
        ASSERT_TRUE(Active(c.popup));
        ASSERT_TRUE(manager().canFish);
        const int32_t casts = manager().fishNumber;
        const int32_t stamina = Player().Stamina;
        const float bar = BarY();

        c.touch();
        Advance(0.5);
        EXPECT_FALSE(Active(c.popup));
        FishingRodCtrl& rod = *manager().fishingRodCtrl;
        EXPECT_FALSE(rod.isDropping || rod.isRising);
        EXPECT_EQ(manager().fishNumber, casts);
        EXPECT_EQ(Player().Stamina, stamina);
        EXPECT_EQ(BarY(), bar) << "the navigation bar stays";

        // The next touch on the open sea casts as ever.
        Press();
        Frames(1);
        EXPECT_TRUE(rod.isDropping);
        EXPECT_EQ(manager().fishNumber, casts + 1);
        Release();
        Frames(1);
    }
}

}  // namespace
}  // namespace catcast::scenario
