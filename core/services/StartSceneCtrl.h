#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/Text.h"

namespace engine {
class AsyncOperation;
}

namespace catcast {

// The start screen: account service start-up, the stored sound switches, the title by
// language, sign-in on the start button and the loading bar over a held-back "MainScene".
class StartSceneCtrl : public engine::Component {
public:
    std::vector<engine::SpritePtr> sprites;  // title: 0 "zh-Hans", 1 every other language
    engine::Ref<engine::Image> nameImage;
    engine::Ref<engine::Button> start;
    engine::Ref<engine::Slider> slider;      // hidden until the sign-in succeeds
    engine::Ref<engine::Text> counter;
    float duration = 2;                      // the bar fills in 0.7 x duration
    engine::Ref<engine::GameObject> healthTips;
    engine::Ref<engine::GameObject> agehTips;

    static constexpr const char* kMusic = "resources://audio/bgm";
    static constexpr const char* kClick = "resources://audio/通用按钮音效";
    static constexpr const char* kLoading = "resources://audio/钓鱼界面点击开始钓鱼瞬间";
    static constexpr const char* kScope = "public_profile";


    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AccountInit();
    static void ChangeLanguage(const std::string& languageCode);
    engine::Task<bool> AccountLoginAsync();
    engine::Task<void> IncreaseValueWithAcceleration(float duration, float accelerationFactor);

    // What the bar shows after `elapsed` of `fast` seconds: (elapsed / fast)^factor in 0..1.
    static float BarValue(float elapsed, float fast, float factor);
    // "12/100": the whole-number part of p x 100.
    static std::string CounterText(float p);
    // "Language" as stored when it is a language of the table; else the default (logged).
    static std::string StoredLanguage();

    bool signingIn() const { return busy_; }
    bool loadStarted() const { return loadStarted_; }

private:
    engine::Task<void> OnStart();
    void GiveButtonBack();
    bool ready_ = false;
    bool busy_ = false;         // a tap is being handled: further taps are dropped
    bool loadStarted_ = false;  // one held-back load per start
    engine::ListenerId startListener_ = 0;
};

// The privacy-policy and user-agreement notice: agree stores 0, refuse 1, and either hides it.
class PrivacyPolicyAndUserAgreementPanel : public engine::Component {
public:
    engine::Ref<engine::Button> _BtnAgree;
    engine::Ref<engine::Button> _BtnRefuse;

    void Start() override;

private:
    void Choose(int refused);
};

}  // namespace catcast
