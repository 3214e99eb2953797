/*
 * Checks the messages that TipsManager puts on screen: the text toast, the resource shortage
 * pop-up and the on-screen log. The tests use the manager that the start scene brings up, call it
 * directly or through the player's spending, and advance game time to watch a message come and go.
 * Toast and pop-up each have a flag, tipsIsPlay and resourceShortageIsPlay, which is down again
 * once the piece has hidden. A second request of the same kind before then is dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/data/PlayerData.h"
#include "core/services/TipsManager.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "tests/scenes/SceneTestSupport.h"

namespace catcast {
namespace {

// The real survivor object of the scenes, brought up by the start scene.
class TipsManagerTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load("StartScene");
        tips = TipsManager::Instance().get();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without a null check.
        ASSERT_NE(tips, nullptr);
    }
    bool ToastShown() const { return tips->tips->gameObject().activeSelf(); }
    bool PopUpShown() const { return tips->resourceShortage->gameObject().activeSelf(); }
    std::string ToastText() const { return tips->tips->gameObject().GetComponentInChildren<engine::Text>(true)->text; }
    engine::Image& PopUpIcon() const { return *tips->resourceShortage->GetChild(0)->gameObject().GetComponent<engine::Image>(); }

    TipsManager* tips = nullptr;
};

TEST_F(TipsManagerTest, ToastRisesAndGrowsThenHidesWithoutHold) {
    tips->SendTips("没有网络！");
    EXPECT_TRUE(ToastShown());
    EXPECT_TRUE(tips->tipsIsPlay);
    EXPECT_EQ(ToastText(), "没有网络！");
    EXPECT_FLOAT_EQ(tips->tips->anchoredPosition().y, -200);
    EXPECT_FLOAT_EQ(tips->tips->localScale.x, 0.5f);

    // Sampled halfway: the toast has left its start values of -200 and 0.5 but has not yet reached
    // height 0.
    Advance(tips->duration * 0.5);
    EXPECT_GT(tips->tips->anchoredPosition().y, -200);
    EXPECT_LT(tips->tips->anchoredPosition().y, 0);
    EXPECT_GT(tips->tips->localScale.x, 0.5f);

    // The extra 0.05 s carries the time past the end of the animation. Height 0 and scale 1 are
    // the values it must land on.
    Advance(tips->duration * 0.5 + 0.05);
    EXPECT_FALSE(ToastShown());
    EXPECT_FALSE(tips->tipsIsPlay);
    EXPECT_FLOAT_EQ(tips->tips->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(tips->tips->localScale.x, 1);
}

TEST_F(TipsManagerTest, ASecondToastWhileOneShowsIsDroppedNotQueued) {
    tips->SendTips("没有网络！");
    Advance(tips->duration * 0.5);
    tips->SendTips("登录失败！");
    EXPECT_EQ(ToastText(), "没有网络！");
    Advance(tips->duration * 2);
    EXPECT_FALSE(ToastShown());  // nothing was waiting
    tips->SendTips("登录失败！");
    EXPECT_EQ(ToastText(), "登录失败！");
}

TEST_F(TipsManagerTest, ToastTextFollowsTheLanguageAndFallsBackToTheKey) {
    engine::Prefs::SetString("Language", "en");
    tips->SendTips("没有网络！");
    EXPECT_NE(ToastText(), "没有网络！");
    EXPECT_FALSE(ToastText().empty());
    // The first toast has to be gone by now, or the next request would be dropped and the old text
    // would remain.
    Advance(1);
    tips->SendTips("这句话不在表里");
    EXPECT_EQ(ToastText(), "这句话不在表里");
    EXPECT_TRUE(log.Has("Translation not found for key: 这句话不在表里"));
}

TEST_F(TipsManagerTest, ShortagePopUpShowsTheResourceIcon) {
    for (int value : {0, 1, 2}) {
        tips->ResourceShortage(value);
        EXPECT_TRUE(PopUpShown()) << value;
        EXPECT_EQ(PopUpIcon().sprite, tips->sprites[static_cast<size_t>(value)]) << value;
        // Sized to the sprite's own size.
        EXPECT_EQ(PopUpIcon().rectTransform()->size().x, PopUpIcon().NativeSize().x) << value;
        // Each pop-up runs out before the next value is asked for. Otherwise the request would be
        // dropped and the previous icon would stay.
        Advance(tips->duration + 0.05);
        EXPECT_FALSE(PopUpShown()) << value;
        EXPECT_FALSE(tips->resourceShortageIsPlay) << value;
    }
}

TEST_F(TipsManagerTest, ToastAndPopUpShowTogetherButEachKindOnlyOnce) {
    tips->SendTips("没有网络！");
    tips->ResourceShortage(1);
    tips->ResourceShortage(0);  // reported again in the same frame: one pop-up, the first icon
    EXPECT_TRUE(ToastShown());
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(PopUpIcon().sprite, tips->sprites[1]);
}

TEST_F(TipsManagerTest, ShortageOutsideTheThreeResourcesIsLoggedAndShowsNothing) {
    // -1 and 3 lie just outside the valid indexes 0 to 2.
    for (int value : {-1, 3, 1000}) {
        tips->ResourceShortage(value);
        EXPECT_FALSE(PopUpShown()) << value;
        EXPECT_FALSE(tips->resourceShortageIsPlay) << value;
        EXPECT_TRUE(log.Has("ResourceShortage: no icon for resource " + std::to_string(value)));
    }
    tips->ResourceShortage(2);  // not blocked by the refused calls
    EXPECT_TRUE(PopUpShown());
}

TEST_F(TipsManagerTest, SpendingMoreThanTheBalanceShowsThePopUp) {
    Player().Diamond = 10;
    // 10 is less than 60, so the purchase is refused and the balance stays at 10. The pop-up comes
    // from the spending itself, with the icon at index 1.
    EXPECT_FALSE(Player().CostDiamond(60));
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(PopUpIcon().sprite, tips->sprites[1]);
    EXPECT_EQ(Player().Diamond, 10);
}

TEST_F(TipsManagerTest, OnScreenLogTakesTheFirstLineOfEachMessage) {
    tips->log->text.clear();
    engine::Log::Warning("第一行\n第二行");
    engine::Log::Info("另一条");
    EXPECT_EQ(tips->log->text, "\n日志：第一行\n日志：另一条");

    // Lines logged by a worker reach the text on the main thread.
    std::thread([] { engine::Log::Info("来自后台"); }).join();
    // The worker has been joined, so its line is already logged and merely waits for the main
    // thread; RunPosted below delivers it.
    EXPECT_EQ(tips->log->text.find("来自后台"), std::string::npos);
    engine::MainThread::RunPosted();
    EXPECT_NE(tips->log->text.find("\n日志：来自后台"), std::string::npos);

    // It keeps the latest lines only.
    for (int i = 0; i < 200; ++i) engine::Log::Info("行" + std::to_string(i));
    EXPECT_NE(tips->log->text.find("日志：行199"), std::string::npos);
    // The trailing newline makes this match a whole entry. With 199 kept and 100 gone, at most 99
    // of the 200 entries remain.
    EXPECT_EQ(tips->log->text.find("日志：行100\n"), std::string::npos);
}

}  // namespace
}  // namespace catcast
