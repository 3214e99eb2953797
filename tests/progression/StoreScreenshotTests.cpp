// Screenshots of the store, the gift pop-ups and the out-of-stamina panel, drawn by the real
// window. Not part of the suite: run them by hand with
//   CATCAST_SHOT_DIR=DIR catcast_tests --gtest_also_run_disabled_tests --gtest_filter='StoreScreenshots.*'
// (under xvfb-run, or on SDL's offscreen driver when there is no display).
#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "hud/UIManager.h"
#include "progression/StoreCtrl.h"
#include "tests/scenes/SceneTestSupport.h"
#include "tests/scenes/WindowShots.h"

namespace catcast::scenetest {
namespace {

using StoreScreenshots = WindowShots<SceneFixture>;

TEST_F(StoreScreenshots, DISABLED_Store) {
    // "store-LANG.png" in every language: all eighteen tiles, a boat bought and one owned.
    for (const char* language : {"zh-Hans", "zh-Hant", "ja", "ko", "ru", "fr", "es", "pt", "de-DE", "en"}) {
        SCOPED_TRACE(language);
        engine::Prefs::SetString("Language", language);
        EnterMain([](PlayerData& p) {
            p.Scenes[1] = 1;
            p.Boat = 1;
            p.DiamondGiftAdsVieweds[0] = 2;
            p.ResourcesGift = true;
        });
        UIManager::Instance()->OpenPanel(UIManager::kStore, true, true);
        Advance(0.5);
        Shot(std::string("store-") + language + ".png");
    }
}

TEST_F(StoreScreenshots, DISABLED_PopUps) {
    for (const char* language : {"zh-Hans", "en"}) {
        engine::Prefs::SetString("Language", language);
        EnterMain();
        Advance(0.5);
        const char* gifts[] = {StoreCtrl::kDailyGift, StoreCtrl::kPrivilegeGift, StoreCtrl::kResourceGift};
        for (int i = 0; i < 3; ++i) {
            auto* popUp = engine::Resources::Instantiate(gifts[i], &GameManager::Instance()->gameObject());
            Advance(0.3);
            Shot("gift" + std::to_string(i) + "-" + language + ".png");
            engine::Destroy(popUp);
            Frames(1);
        }
        UIManager::Instance()->hypodynamiaPanel->SetActive(true);
        Advance(0.3);
        Shot(std::string("out-of-stamina-") + language + ".png");
    }
}

}  // namespace
}  // namespace catcast::scenetest
