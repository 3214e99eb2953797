/*
 * Runs two short pop-ups, a text toast and a shortage icon, and copies log messages into an
 * on-screen text. Each pop-up has its own playing flag: a call made while it is set is dropped,
 * not queued, and the end of the entrance animation clears it and hides the object. Log lines
 * arrive through a callback held while the component is enabled and are handed to the main thread
 * if a worker wrote them.
 */
#include "core/services/TipsManager.h"

#include <functional>

#include "core/services/LocalizationManager.h"
#include "core/data/PlayerData.h"
#include "engine/Image.h"
#include "engine/MainThread.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UITweens.h"

namespace catcast {
using engine::Log;

namespace {
engine::Text* FirstTextChild(engine::Transform& t) {
    for (size_t i = 0; i < t.childCount(); ++i)
        if (auto* text = t.GetChild(i)->gameObject().GetComponentInChildren<engine::Text>(true)) return text;
    return t.gameObject().GetComponent<engine::Text>();
}

// Rise from 200 below and grow from half size; `done` runs when the growth ends.
void PlayEntrance(engine::RectTransform& rect, float duration, std::function<void()> done, engine::Component& owner) {
    rect.SetAnchoredPositionY(-200);
    rect.localScale = {0.5f, 0.5f, 0.5f};
    engine::Tweens::AnchorPosY(&rect, 0, duration).SetEase(engine::Ease::OutCubic);
    // Only this tween carries done; both last equally long, so the callback runs once, when the
    // movement is over too.
    engine::Tweens::Scale(engine::Ref<engine::Transform>(&rect), 1.0f, duration)
        .SetEase(engine::Ease::OutCubic)
        .SetLink(engine::Ref<engine::Object>(&owner))
        .OnComplete(std::move(done));
}
}  // namespace

void TipsManager::Awake() {
    Singleton<TipsManager>::Awake();
    if (Instance().get() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    shortage_ = PlayerData::onShortage.Connect([this](int kind) { ResourceShortage(kind); });
}

void TipsManager::OnDestroy() { shortage_.Disconnect(); }

void TipsManager::OnEnable() {
    // A non-zero id means already registered; a second callback would write each line twice.
    if (logCallback_) return;
    logCallback_ = Log::AddCallback([this](const std::string& m, const std::string& st, engine::LogLevel level) {
        HandleLog(m, st, level);
    });
}

void TipsManager::OnDisable() {
    if (logCallback_) Log::RemoveCallback(logCallback_);
    logCallback_ = 0;
}

void TipsManager::SendTips(const std::string& tip) {
    if (tipsIsPlay) return;
    if (!tips) {
        Log::Warningf("toast without a toast object: {}", tip);
        return;
    }
    // Set after the check above: without a toast object no animation would ever clear it.
    tipsIsPlay = true;
    tips->gameObject().SetActive(true);
    if (auto* text = FirstTextChild(*tips)) text->text = Loc(tip, text);
    PlayEntrance(*tips, duration, [this] {
        tipsIsPlay = false;
        if (tips) tips->gameObject().SetActive(false);
    }, *this);
}

void TipsManager::ResourceShortage(int value) {
    if (resourceShortageIsPlay) return;
    // Negative values are ruled out before the cast to size_t. With two sprites, value 2 is
    // refused although it is within 0..2.
    if (value < 0 || value > 2 || static_cast<size_t>(value) >= sprites.size()) {
        Log::Warningf("ResourceShortage: no icon for resource {}", value);
        return;
    }
    if (!resourceShortage) {
        Log::Warning("ResourceShortage: no pop-up object");
        return;
    }
    resourceShortage->gameObject().SetActive(true);
    if (resourceShortage->childCount() > 0)
        if (auto* icon = resourceShortage->GetChild(0)->gameObject().GetComponent<engine::Image>()) {
            icon->sprite = sprites[static_cast<size_t>(value)];
            icon->SetNativeSize();
        }
    resourceShortageIsPlay = true;
    PlayEntrance(*resourceShortage, duration, [this] {
        resourceShortageIsPlay = false;
        if (resourceShortage) resourceShortage->gameObject().SetActive(false);
    }, *this);
}

void TipsManager::HandleLog(const std::string& logString, const std::string&, engine::LogLevel) {
    std::string first = logString.substr(0, logString.find('\n'));
    // Workers (web requests) log too; the text is only touched on the main thread.
    if (!engine::MainThread::IsMainThread()) {
        engine::Ref<TipsManager> self(this);
        engine::MainThread::Post([self, first] {
            if (self) self->AppendLogLine(first);
        });
        return;
    }
    AppendLogLine(first);
}

// Reached from the log callback, so logging from here would lead back to HandleLog.
void TipsManager::AppendLogLine(const std::string& line) {
    if (!log) return;
    std::string& text = log->text;
    text += "\n日志：";
    text += line;
    // Keep the last lines only: the log would otherwise grow for the whole run.
    size_t lines = 0;
    // Counts line breaks from the end and cuts just before the one numbered kLogLines. Each entry
    // starts with a line break, so with a limit of 3, entries A B C D become B C D, the break
    // before B kept.
    for (size_t i = text.size(); i-- > 0;)
        if (text[i] == '\n' && ++lines == kLogLines) {
            text.erase(0, i);
            break;
        }
}

}  // namespace catcast
