/*
 * Works the settings panel through taps and checks that the icons, the stored preferences and the
 * audio state agree. Open and Close go through the main scene's own buttons, and ctrl gives the
 * running controller for its sprites, colours and link button. Preferences are set before
 * EnterMain where a test needs a starting state, and Fresh clears the ground between the rows of a
 * table. The later tests cover reopening, a language change and a new run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/EventCenter.h"
#include "engine/AudioSystem.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "hud/SettingsCtrl.h"
#include "tests/support/GameTest.h"

namespace catcast {
namespace {

constexpr const char* kPanel = "MainScene/Canvas/SettingsPanel";
// These strings are built top to bottom when the program starts, so each must stay below the ones
// it uses.
const std::string kCard = std::string(kPanel) + "/Card";
const std::string kSound = kCard + "/Sound/Switch";
const std::string kMusic = kCard + "/Music/Switch";
const std::string kJoin = kCard + "/QuicklyJoin";

class SettingsTest : public gametest::GameTest {
protected:
    void Open() {
        Tap("MainScene/Canvas/PlayerInfo/SettingsButton");
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(Active(kPanel));
    }
    void Close() { Tap(kCard + "/Close"); }
    SettingsCtrl& ctrl() { return *SettingsCtrl::Instance(); }
    // Whether the switch shows its "on" icon.
    bool IconOn(int which) {
        auto* image = Get<engine::Image>(which == 0 ? kSound : kMusic);
        if (image->sprite == ctrl().enableSprite[which]) return true;
        // Reached when the "on" icon is not showing. It makes any sprite other than the "off" one
        // a failure instead of a silent false.
        EXPECT_EQ(image->sprite, ctrl().disableSprite[which]);
        return false;
    }
};

TEST_F(SettingsTest, SwitchesShowStoreAndApplyAtOnce) {
    struct Case {
        const char* name;
        int stored;     // -1: absent
        int taps;
        bool on;        // after the taps
        int storedAfter;
    };
    // Absent or 1 counts as on, any other value as off. A tap stores the opposite of what is
    // shown, so 2, shown as off, becomes 1 and not 0.
    const Case cases[] = {
        {"absent reads as on", -1, 0, true, -1},
        {"one tap turns off", -1, 1, false, 0},
        {"two taps restore", 1, 2, true, 1},
        {"2 shows off, a tap stores 1", 2, 1, true, 1},
        {"0 shows off", 0, 0, false, 0},
    };
    for (int which : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(which ? "music: " : "sound: ") + c.name);
            // Without a clean start the "absent" row would find the value left by an earlier row.
            Fresh();
            const std::string key = which == 0 ? "Sound" : "Music";
            if (c.stored >= 0) engine::Prefs::SetInt(key, c.stored);
            EnterMain();
            Open();
            EXPECT_EQ(IconOn(which), c.stored < 0 || c.stored == 1);
            for (int i = 0; i < c.taps; ++i) Tap(which == 0 ? kSound : kMusic);
            EXPECT_EQ(IconOn(which), c.on);
            // The default of -1 tells a missing key from a stored one, so the first row also shows
            // that opening the panel writes nothing.
            EXPECT_EQ(engine::Prefs::GetInt(key, -1), c.storedAfter);
            if (c.taps) {
                EXPECT_EQ(which == 0 ? engine::Audio::soundOn() : engine::Audio::musicOn(), c.on);
            }
            // The other switch is untouched, and neither switch clicks.
            EXPECT_TRUE(IconOn(1 - which));
            EXPECT_EQ(SoundsPlayed("通用按钮音效"), 1);  // the gear's own click only
        }
    }
}

TEST_F(SettingsTest, ListenersDoNotPileUpOverReopenings) {
    EnterMain();
    for (int i = 0; i < 3; ++i) {
        Open();
        Close();
    }
    Open();
    Tap(kSound);
    // This is the fourth opening. With one listener added each time, the tap would switch four
    // times, end at on and store 1.
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 0);
    EXPECT_FALSE(engine::Audio::soundOn());
}

TEST_F(SettingsTest, TheGroupLinkIsLiveInSimplifiedChineseOnly) {
    struct Case {
        const char* language;
        bool live;
    };
    for (const Case& c : {Case{"zh-Hans", true}, Case{"en", false}, Case{"zh-Hant", false}}) {
        SCOPED_TRACE(c.language);
        Fresh();
        engine::Prefs::SetString("Language", c.language);
        EnterMain();
        Open();
        EXPECT_EQ(ctrl().quicklyJoin->interactable, c.live);
        EXPECT_EQ(ctrl().quicklyText->color, c.live ? ctrl().originColor : ctrl().color);
        Tap(kJoin);
        // An unavailable link must ignore the tap, so the list of opened addresses stays empty.
        EXPECT_EQ(engine::Application::OpenedUrls(), c.live ? std::vector<std::string>{GameData::QuicklyJoin()} : std::vector<std::string>{});
    }
}

TEST_F(SettingsTest, ALanguageChangeWhileOpenAppliesTheRuleAtOnce) {
    engine::Prefs::SetString("Language", "en");
    EnterMain();
    Open();
    ASSERT_FALSE(ctrl().quicklyJoin->interactable);
    // Stored before the broadcast, since the panel applies the rule for the stored language when
    // the event arrives.
    engine::Prefs::SetString("Language", "zh-Hans");
    EventCenter::Broadcast(EventName::ChangeLanguage);
    EXPECT_TRUE(ctrl().quicklyJoin->interactable);
    EXPECT_EQ(ctrl().quicklyText->color, ctrl().originColor);
    // Closed, it no longer listens; it catches up when opened again.
    Close();
    engine::Prefs::SetString("Language", "en");
    EventCenter::Broadcast(EventName::ChangeLanguage);
    EXPECT_TRUE(ctrl().quicklyJoin->interactable);
    Open();
    EXPECT_FALSE(ctrl().quicklyJoin->interactable);
}

TEST_F(SettingsTest, TheSwitchesOutliveTheRunThroughTheStartScene) {
    EnterMain();
    Open();
    Tap(kMusic);
    ASSERT_FALSE(engine::Audio::musicOn());
    // Clears the audio state but not the preferences, so the music can be off afterwards only if
    // the start scene applies the stored value. Sound was never stored and therefore comes up on.
    engine::Audio::Reset();  // a new run
    Load("StartScene");
    EXPECT_FALSE(engine::Audio::musicOn());
    EXPECT_TRUE(engine::Audio::soundOn());
}

}  // namespace
}  // namespace catcast
