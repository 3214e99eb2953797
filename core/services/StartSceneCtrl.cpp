/*
 * Brings the player from the start screen to the main scene and records the answer to the privacy
 * notice. Awake works out whether the needed objects are set; Start applies the stored sound
 * settings in any case but wires the button only if they are. A tap runs one coroutine: sign-in
 * first, then a scene load held back behind a timed bar. busy_ covers the tap and loadStarted_ the
 * load; a failure has to clear what was set, or the button stays dead.
 */
#include "core/services/StartSceneCtrl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string_view>

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/platform/AccountService.h"
#include "core/services/LocalizationManager.h"
#include "core/services/TipsManager.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace catcast {
using engine::Log;

namespace {
constexpr const char* kMainScene = "MainScene";
// Matched as whole strings, case included: "de-DE" is accepted, "de" is not.
constexpr std::array<std::string_view, 10> kLanguages = {"zh-Hans", "zh-Hant", "ja", "ko", "ru",
                                                         "fr",      "es",      "pt", "de-DE", "en"};
}  // namespace

// Gathers the names of all missing references, so one log line reports the lot. sprites needs two
// entries because Start indexes 0 and 1.
void StartSceneCtrl::Awake() {
    std::string missing;
    auto need = [&](bool ok, const char* name) {
        if (!ok) missing += missing.empty() ? name : fmt::format(", {}", name);
    };
    need(static_cast<bool>(nameImage), "nameImage");
    need(static_cast<bool>(start), "start");
    need(static_cast<bool>(slider), "slider");
    need(static_cast<bool>(counter), "counter");
    need(static_cast<bool>(healthTips), "healthTips");
    need(static_cast<bool>(agehTips), "agehTips");
    need(sprites.size() >= 2, "sprites");
    ready_ = missing.empty();
    if (!ready_) Log::Errorf("{}: StartSceneCtrl is missing {}", gameObject().Path(), missing);
}

void StartSceneCtrl::Start() {
    AccountInit();
    const bool music = engine::Prefs::GetInt(GameData::IsMusicOn, 1) == 1;
    const bool sound = engine::Prefs::GetInt(GameData::IsSoundOn, 1) == 1;
    engine::Audio::SetMusicOn(music);
    engine::Audio::SetSoundOn(sound);
    engine::Audio::SetMusicVolume(1);
    engine::Audio::SetSoundVolume(1);
    const std::string code = StoredLanguage();
    engine::Audio::PlayMusic(kMusic, true);
    // The account service and the music need none of the checked objects and have already started;
    // the lines below dereference them.
    if (!ready_) return;
    const bool zh = code == GameData::DefaultLanguage;
    nameImage->sprite = sprites[zh ? 0 : 1];
    healthTips->SetActive(zh);
    agehTips->SetActive(zh);
    // Writes the checked code back, so an unusable stored language is replaced by the default.
    ChangeLanguage(code);
    startListener_ = start->onClick.AddListener([this] {
        // One tap at a time: a sign-in or a load already under way owns the button.
        if (busy_) return;
        busy_ = true;
        start->interactable = false;
        engine::Tasks::Run(OnStart(), *this);
    });
}

void StartSceneCtrl::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (start && startListener_) start->onClick.RemoveAllListeners();
    startListener_ = 0;
}

void StartSceneCtrl::AccountInit() {
    AccountService& account = AccountService::Current();
    account.Init(AccountSettings::Load());
    // The game goes on whatever compliance decides; the code only goes to the log.
    account.SetComplianceCallback([](int code, const std::string&) { Log::Infof("防沉迷回调：{}", code); });
}

void StartSceneCtrl::ChangeLanguage(const std::string& languageCode) {
    Log::Info("语言：" + languageCode);
    engine::Prefs::SetString(GameData::Language, languageCode);
}

std::string StartSceneCtrl::StoredLanguage() {
    const std::string code = engine::Prefs::GetString(GameData::Language, GameData::DefaultLanguage);
    if (std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end()) return code;
    Log::Warningf("语言 \"{}\" 不可用，使用 {}", code, GameData::DefaultLanguage);
    return GameData::DefaultLanguage;
}

engine::Task<void> StartSceneCtrl::OnStart() {
    engine::Audio::PlaySound(kClick);
    const bool signedIn = co_await AccountLoginAsync();
    if (!signedIn) {
        if (auto tips = TipsManager::Instance()) tips->SendTips(LocKey("登录失败！"));
        GiveButtonBack();
        co_return;
    }
    slider->gameObject().SetActive(true);
    start->gameObject().SetActive(false);
    co_await IncreaseValueWithAcceleration(duration, 3);
}

// Serves a failed sign-in and a failed load alike. The references are tested because the call
// comes after a wait, when the objects may be gone.
void StartSceneCtrl::GiveButtonBack() {
    busy_ = false;
    if (slider) slider->gameObject().SetActive(false);
    if (start) {
        start->gameObject().SetActive(true);
        start->interactable = true;
    }
}

// An account already present counts as signed in without calling Login. An exception during that
// lookup ends in false and does not go on to Login; only an empty result does.
engine::Task<bool> StartSceneCtrl::AccountLoginAsync() {
    AccountService& account = AccountService::Current();
    std::optional<Account> current;
    try {
        auto ask = account.GetCurrentAccount();
        current = co_await ask;
        if (current) account.StartCompliance(current->unionId);
    } catch (const std::exception& e) {
        Log::Error(std::string("获取用户信息失败 ") + e.what());
        co_return false;
    }
    if (current) co_return true;
    try {
        std::vector<std::string> scopes{std::string(kScope)};
        // Outside the co_await: GCC 12 mishandles temporaries of the co_await expression.
        auto login = account.Login(std::move(scopes));
        Account signedIn = co_await login;
        account.StartCompliance(signedIn.unionId);
        Log::Info("登录成功，当前用户 ID：" + signedIn.unionId);
        co_return true;
    } catch (const engine::TaskCanceledException&) {
        Log::Info("用户取消登录");
    } catch (const std::exception& e) {
        Log::Error(fmt::format("登录失败，出现异常：{}", e.what()));
    }
    co_return false;
}

// With fast 1.4 and factor 3, 0.7 seconds give 0.5^3 = 0.125, shown as "12/100". A last frame that
// overshoots is clamped to 1, and a fast of 0 or less never reaches the division.
float StartSceneCtrl::BarValue(float elapsed, float fast, float factor) {
    if (fast <= 0) return 1;
    return std::clamp(std::pow(elapsed / fast, factor), 0.f, 1.f);
}

std::string StartSceneCtrl::CounterText(float p) { return fmt::format("{}/100", static_cast<int>(p * 100)); }

engine::Task<void> StartSceneCtrl::IncreaseValueWithAcceleration(float duration, float accelerationFactor) {
    const float fast = duration + duration * -0.3f;
    float elapsed = 0;
    engine::Audio::PlaySound(kLoading);
    if (loadStarted_) co_return;
    loadStarted_ = true;
    auto op = engine::SceneManager::LoadSceneAsync(kMainScene);
    if (!op) {
        // Nothing to wait for: say so and let the player try again rather than hang on a full bar.
        Log::Error("加载主场景失败");
        if (auto tips = TipsManager::Instance()) tips->SendTips(LocKey("登录失败！"));
        // Cleared along with busy_, or the next tap would sign in and then stop at the
        // loadStarted_ check.
        loadStarted_ = false;
        GiveButtonBack();
        co_return;
    }
    op->allowSceneActivation = false;
    while (elapsed < fast) {
        elapsed += engine::Time::deltaTime;
        const float p = BarValue(elapsed, fast, accelerationFactor);
        counter->text = CounterText(p);
        slider->SetValue(p);
        co_await engine::NextFrame();
    }
    while (op->progress < 0.9f) co_await engine::NextFrame();
    // Two waits end here: the bar's time and a load progress of 0.9. A fast load still waits for
    // the bar; with a slow one the bar stands at 100/100.
    op->allowSceneActivation = true;
    // When duration is 0 the loop above does not run, and these lines alone fill the bar.
    slider->SetValue(1);
    counter->text = "100/100";
}

// ---------------------------------------------------------------- privacy notice

void PrivacyPolicyAndUserAgreementPanel::Start() {
    // A missing button gives an empty reference and a log line; the other one still gets its
    // listener.
    auto find = [this](const char* name) {
        engine::Transform* t = gameObject().transform().Find(name);
        engine::Button* b = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
        if (!b) Log::Errorf("{}: no button \"{}\"", gameObject().Path(), name);
        return engine::Ref<engine::Button>(b);
    };
    _BtnAgree = find("_BtnAgree");
    _BtnRefuse = find("_BtnRefuse");
    if (_BtnAgree) _BtnAgree->onClick.AddListener([this] { Choose(0); });
    if (_BtnRefuse) _BtnRefuse->onClick.AddListener([this] { Choose(1); });
}

void PrivacyPolicyAndUserAgreementPanel::Choose(int refused) {
    engine::Prefs::SetInt(GameData::NotAgreePrivacyPolicyAndUserAgreement, refused);
    gameObject().SetActive(false);
}

}  // namespace catcast
