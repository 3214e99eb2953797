#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace catcast {

// The toast, the "you are short of ..." pop-up and the on-screen log. Survives scene changes.
// A toast or a pop-up asked for while one of its kind is showing is dropped, not queued.
class TipsManager : public Singleton<TipsManager> {
public:
    engine::Ref<engine::RectTransform> tips;              // its first text child shows the message
    engine::Ref<engine::RectTransform> resourceShortage;  // its child 0 is the icon image
    std::vector<engine::SpritePtr> sprites;               // 0 gold, 1 diamond, 2 fish food
    float duration = 0.5f;                                // the entrance; there is no hold
    engine::Ref<engine::Text> log;
    bool tipsIsPlay = false;
    bool resourceShortageIsPlay = false;

    // The on-screen log keeps this many lines; older ones scroll away.
    static constexpr size_t kLogLines = 40;

    TipsManager() { wantsUpdate_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // tip is a localisation key.
    void SendTips(const std::string& tip);
    // 0 gold, 1 diamonds, 2 fish food; anything else is logged and shows nothing.
    void ResourceShortage(int value);
    // The log's message callback: the first line of each message goes onto the on-screen log.
    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogLevel type);

private:
    void AppendLogLine(const std::string& line);
    int logCallback_ = 0;
    engine::Connection shortage_;  // PlayerData's shortage pop-up
};

}  // namespace catcast
