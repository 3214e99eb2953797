/*
 * Opens panels by index and remembers the last one opened in a static record that outlives the
 * scene's instance. OpenPanel writes the record, and Start in the next scene reads it to open the
 * same panel there. ScrollToItem adds a store position to it before changing scene, so the store
 * comes up already scrolled. Start also places two edge pieces against the background and connects
 * the fly effects, which OnDestroy disconnects.
 */
#include "hud/UIManager.h"

#include <cmath>
#include <string>

#include "core/services/DeveloperKeys.h"
#include "hud/FlyEffect.h"
#include "core/services/MySceneManager.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ScrollRect.h"

namespace catcast {
using engine::Log;

namespace {
UIManager::Remembered& State() {
    static UIManager::Remembered state;
    return state;
}

// Registered during static initialization, so that a runtime reset also clears the record, which
// otherwise keeps its value as long as the process runs.
const bool gHooked = [] {
    engine::Runtime::AddResetHook([] { UIManager::Forget(); });
    return true;
}();
}  // namespace

UIManager::Remembered UIManager::remembered() { return State(); }
void UIManager::Forget() { State() = {}; }

void UIManager::Start() {
    flyEffects_ = DeveloperKeys::playFlyEffect.Connect([this](FlyCounter counter) {
        auto effect = counter == FlyCounter::Coin ? coinAnimation
                      : counter == FlyCounter::Diamond ? diamondAnimation
                                                       : staminaAnimation;
        if (effect) effect->PlayAnimation(false);
    });
    if (bg && up && down) {
        float y = bg->anchoredPosition().y;
        float h = bg->rect().height;
        // With bg at y 10 and 200 high, up goes to 110 and down to -90; both get x 0.
        up->SetAnchoredPosition({0, y + h * 0.5f});
        down->SetAnchoredPosition({0, y - h * 0.5f});
    }
    if (restorePanels) {
        // A copy, because OpenPanel overwrites the record and drops storePosition before it is
        // read below.
        Remembered r = State();
        OpenPanel(r.panel, true, r.background);
        if (r.storePosition && scrollRect) scrollRect->SetVerticalNormalizedPosition(*r.storePosition);
        State().storePosition.reset();
    }
}

void UIManager::OnDestroy() { flyEffects_.Disconnect(); }

void UIManager::OpenPanel(int value, bool open, bool openBG) {
    if (value < 0 || static_cast<size_t>(value) >= panels.size()) {
        Log::Warningf("OpenPanel: no panel {} (there are {})", value, panels.size());
        return;
    }
    if (panels[static_cast<size_t>(value)]) panels[static_cast<size_t>(value)]->SetActive(open);
    for (size_t i = 0; i < panels.size(); ++i)
        if (static_cast<int>(i) != value && panels[i]) panels[i]->SetActive(!open);
    // The background is itself one of the panels, so the loop above has just switched it off:
    // opening 2 with openBG ends with 2 and 3 active.
    if (openBG && panels.size() > static_cast<size_t>(kBackground) && panels[kBackground])
        panels[kBackground]->SetActive(open);
    if (open) State() = {value, openBG, std::nullopt};
}

void UIManager::CloseAllPanel() {
    for (auto& p : panels)
        if (p) p->SetActive(false);
    State() = {};
}

// Scroll positions run from 1 at the top to 0 at the bottom. For a list 1000 high, a viewport of
// 400 and an item at y -300, room is 600 and the result 1 - 300/600 = 0.5.
float UIManager::TopPosition(engine::RectTransform& item, engine::RectTransform& list, engine::ScrollRect& view) {
    float viewport = view.viewRect() ? view.viewRect()->rect().height : 0;
    float room = list.rect().height - viewport;
    // A list that fits its view has nothing to scroll: it rests at the top.
    if (!(room > 0)) return 1;
    return 1 - std::fabs(item.anchoredPosition().y) / room;
}

void UIManager::ScrollToItem(int type) {
    float position = 0;
    if (type == 1) {
        bool busy = false;
        fishingBusy(busy);
        if (busy) return;
        if (items.size() < 10) {
            Log::Warning("索引超出范围");
            return;
        }
        if (items[9] && content && scrollRect) position = TopPosition(*items[9], *content, *scrollRect);
    }
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(position);
    OpenPanel(kStore, true, true);
    // Must follow OpenPanel, which replaces the whole record and leaves the position empty.
    State().storePosition = position;
    if (auto scenes = MySceneManager::Instance()) scenes->ChangeScene("MainScene", false);
}

void UIManager::ScrollToItem2(int index) {
    Log::Info(std::to_string(index));
    if (index > 2 && content2 && static_cast<size_t>(index) < content2->childCount()) {
        auto* child = engine::RectOf(content2->GetChild(static_cast<size_t>(index))->gameObject());
        if (child && scrollRect2) scrollRect2->SetVerticalNormalizedPosition(TopPosition(*child, *content2, *scrollRect2));
        return;
    }
    Log::Warning("索引超出范围");
}

}  // namespace catcast
