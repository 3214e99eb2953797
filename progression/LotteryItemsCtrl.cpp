/*
 * Fills and animates the result cards of a chest opening. Init loads the widgets while they are
 * hidden, Animation slides the panel in with card 1, and Special brings in card 2 with the bonus
 * line; str and openItem2 carry the choice from Init to Special. CloseItems clears both for an
 * opening without cards. These four methods do nothing if a required widget is not wired.
 */
#include "progression/LotteryItemsCtrl.h"

#include <exception>

#include "core/services/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/UITweens.h"

namespace catcast {
using engine::Log;

namespace {
template <class T>
void SetShown(const engine::Ref<T>& c, bool on) {
    c->gameObject().SetActive(on);
}
}  // namespace

bool LotteryItemsCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        return Widgets{{"item1", item1},
                       {"item1Image", item1Image},
                       {"item1Title", item1Title},
                       {"item1description", item1description},
                       {"item2", item2},
                       {"item2Image", item2Image},
                       {"item2Title", item2Title},
                       {"item2description", item2description},
                       {"rectTransform", rectTransform},
                       {"text", text},
                       {"close", close}};
    });
}

void LotteryItemsCtrl::Awake() {
    // Filled in before Wired, which requires rectTransform.
    if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(engine::RectOf(*this));
    if (!Wired()) return;
    auto p = rectTransform->anchoredPosition();
    // The resting place from which each slide starts; Animation returns the panel here.
    pos = {p.x, p.y, 0};
    item1Scale_ = item1->localScale;
}

void LotteryItemsCtrl::Start() {
    gameObject().SetActive(false);
    if (!Wired()) return;
    // Half the screen in whole pixels, then 90 percent of it: a width of 1080 gives 540, then 486.
    const float width = static_cast<float>(static_cast<int>(engine::Application::ScreenSize().x) / 2) * 0.9f;
    for (auto* d : {item2description.get(), item1description.get()})
        d->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void LotteryItemsCtrl::StopPending() {
    // The previous opening's slide or its late second card must not reach into this one.
    if (slide_.IsActive()) slide_.Kill(false);
    if (special_) engine::Timer::Cancel(special_);
    special_ = 0;
    // A slide stopped midway leaves card 1 partly enlarged. Callers have checked Wired, so item1
    // is set.
    item1->localScale = item1Scale_;
}

void LotteryItemsCtrl::Init(const LotteryItem& card1, const std::optional<LotteryItem>& card2, const std::string& bonus) {
    if (!Wired()) return;
    StopPending();
    try {
        str = bonus;
        // Stays off until the slide completes, so the cards cannot be closed before their texts
        // are shown.
        close->interactable = false;
        SetShown(item1, false);
        SetShown(item1Title, false);
        SetShown(item1description, false);
        SetShown(item2, false);

        item1Image->sprite = card1.sprite;
        item1Title->text = Loc(card1.name, item1Title.get());
        item1description->text = Loc(card1.description, item1description.get());
        if (item1Basemap) item1Basemap->sprite = card1.basemap;

        openItem2 = card2.has_value();
        // Card 2 is filled only when there is both a bonus text and a card. The text itself waits
        // for Special; an opening without a bonus clears it here.
        if (!str.empty() && card2) {
            item2Image->sprite = card2->sprite;
            auto* iconRect = item2Image->rectTransform();
            if (card2->name == "鱼食") {
                item2Title->text = "";
                iconRect->SetAnchoredPosition({0, kFishFoodIconY});
            } else {
                // The widgets are reused, so the offset a fish-food card left behind has to be
                // undone.
                iconRect->SetAnchoredPosition({0, 0});
                item2Title->text = Loc(card2->name, item2Title.get());
            }
            item2description->text = Loc(card2->description, item2description.get());
            if (item2Basemap) item2Basemap->sprite = card2->basemap;
        } else if (str.empty()) {
            text->text = str;
        }
    } catch (const std::exception& e) {
        Log::Error("出错了");
        Log::Error(e.what());
    }
}

void LotteryItemsCtrl::CloseItems() {
    if (!Wired()) return;
    StopPending();
    SetShown(item1, false);
    SetShown(item2, false);
    close->interactable = false;
    // A diamond chest has no cards: nothing of the last opening may come back after it.
    str.clear();
    openItem2 = false;
}

void LotteryItemsCtrl::Animation() {
    if (!Wired()) return;
    rectTransform->SetAnchoredPosition({pos.x, pos.y});
    rectTransform->gameObject().SetActive(true);
    SetShown(item1, true);
    if (slide_.IsActive()) slide_.Kill(false);
    item1->localScale = item1Scale_;
    slide_ = engine::Tweens::NewSequence();
    slide_.Append(engine::Tweens::AnchorPos(rectTransform, {0, kSlideToY}, kSlideSeconds));
    // Joined to the move, so both run over the same 0.4 seconds; the title, description and close
    // button follow when they finish.
    slide_.Join(engine::Tweens::Scale(engine::Ref<engine::Transform>(item1.get()), kCardScale, kSlideSeconds));
    slide_.SetLink(engine::Ref<engine::Object>(this)).OnComplete([this] {
        SetShown(item1Title, true);
        SetShown(item1description, true);
        close->interactable = true;
    });
}

void LotteryItemsCtrl::Special() {
    if (!Wired()) return;
    // Replaces a reveal still waiting, so there is one at most.
    if (special_) engine::Timer::Cancel(special_);
    special_ = engine::Timer::AfterFrames(
        2,
        [this] {
            special_ = 0;
            // Tested when the timer fires, not when it is set; after CloseItems both conditions
            // stop it and card 2 stays hidden.
            if (str.empty() || !openItem2) return;
            SetShown(item2, true);
            text->text = str;
        },
        engine::Ref<engine::Object>(this));
}

}  // namespace catcast
