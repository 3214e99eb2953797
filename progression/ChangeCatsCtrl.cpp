/*
 * Lets the player look at cats and switch to, buy or earn the selected one with a single button.
 * GetCatIndex stores the selection and fills in the texts, then OnSelectCat compares the selection
 * with the player's record to decide the offer, and OnClickSelectButton acts on that record.
 * Changes to the player's cats go through Changed, which recomputes, announces and saves, and the
 * view is redrawn afterwards. Rewarded videos end in the static CountVideo, which works on the
 * player data and needs no living view.
 */
#include "progression/ChangeCatsCtrl.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/services/ADManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "progression/CatsPanelCtrl.h"

namespace catcast {
using engine::Log;

namespace {
// Ids count from 1 and the records from 0, so cat 3 is at index 2. An id outside 1 to kMaxCats
// gives null. The pointer leads into the player data itself, so a write through it changes the
// player's record.
MyCat* Record(PlayerData& p, int catID) {
    if (catID < 1 || catID > kMaxCats) return nullptr;
    return &p.MyCats[static_cast<size_t>(catID - 1)];
}

// After every change of the cats: attributes, the UI figure, one save and the info bar, and
// the bag's figures under the cat choice.
void Changed(GameManager& gm) {
    // The attributes come first, so that the display event and the commit both work with the new
    // values.
    gm.CalculateAttribute();
    EventCenter::Broadcast(EventName::ChangePlayerDisplay);
    CommitPlayerChange(gm.playerData);
    if (gm.catsPanelCtrl) gm.catsPanelCtrl->Init();
}

// Gives null past the last child, so callers can skip cells that lack a part.
engine::GameObject* ChildAt(engine::Transform& parent, size_t i) {
    auto* t = i < parent.childCount() ? parent.GetChild(i) : nullptr;
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

engine::Ref<engine::GameObject> ChangeCatsCtrl::Child(const char* name) const {
    auto* t = select ? select->transform().Find(name) : nullptr;
    return engine::Ref<engine::GameObject>(t ? &t->gameObject() : nullptr);
}

bool ChangeCatsCtrl::Wired() {
    return wiring_.Check(*this, [this] {
        selectLabel_ = Child("Select");
        priceLabel_ = Child("Price");
        adCount_ = Child("ADCount");
        selectedLabel_ = Child("Selected");
        if (priceLabel_) price_ = priceLabel_->GetComponentInChildren<engine::Text>(true);
        if (adCount_) {
            if (auto* n = adCount_->transform().Find("Number")) number_ = n->gameObject().GetComponent<engine::Text>();
            if (auto* m = adCount_->transform().Find("Max")) max_ = m->gameObject().GetComponent<engine::Text>();
        }
        // The table lists price_, number_ and max_ rather than their parents. Each is set only
        // when its parent was found, so a complete table also vouches for priceLabel_ and
        // adCount_, which OnSelectCat uses untested.
        return Widgets{{"stamina", stamina},         {"depth", depth},           {"capacity", capacity},
                       {"lucky", lucky},             {"description", description}, {"select", select},
                       {"content", content},         {"select/Select", selectLabel_}, {"select/Price", price_},
                       {"select/ADCount/Number", number_}, {"select/ADCount/Max", max_}, {"select/Selected", selectedLabel_}};
    });
}

void ChangeCatsCtrl::Awake() { Wired(); }

void ChangeCatsCtrl::OnEnable() {
    auto gm = GameManager::Instance();
    if (!Wired() || !gm) return;
    PlayerData& p = gm->playerData;
    // A save may name a cat the table no longer has.
    if (!gm->cats.find(p.CatID) && !gm->cats.empty()) {
        // Falls back to the first entry of the table, which the test above has shown to exist, and
        // saves the new id before anything is drawn from it.
        const int32_t first = gm->cats.begin()->first;
        Log::Warningf("猫咪表中没有ID为 {} 的猫，换成 {} 号猫", p.CatID, first);
        p.CatID = first;
        Changed(*gm);
    }
    // Opens on the cat in use; GetCatIndex takes a cell index, so cat 4 is passed as 3.
    GetCatIndex(p.CatID - 1);
    DisPlay();
    // Added on each enable and removed in OnDisable; without that pairing, one tap would act
    // several times after the view is reopened.
    select->onClick.AddListener([this] { OnClickSelectButton(); });
    reword_ = EventSubscription(EventName::GetRewardedAdReword, this, &ChangeCatsCtrl::GetReword);
}

void ChangeCatsCtrl::OnDisable() {
    reword_.Reset();
    if (select) select->onClick.RemoveAllListeners();
}

// Checked each frame because a video can start or end without a call to this view.
void ChangeCatsCtrl::Update() {
    if (!Wired()) return;
    // No second video, and no purchase beside a video on its way.
    select->interactable = offer_ != Offer::InUse && !ADManager::IsRewardedVideoPending();
}

void ChangeCatsCtrl::GetCatIndex(int id) {
    auto gm = GameManager::Instance();
    if (!Wired() || !gm) return;
    Log::Info("事件执行成功" + std::to_string(id));
    // The cat must be in the table and have a player record. Otherwise the earlier selection and
    // its texts stay as they were.
    const Cat* cat = gm->cats.find(id + 1);
    if (!cat || !Record(gm->playerData, id + 1)) {
        Log::Warningf("猫咪表中没有ID为 {} 的猫，未选择", id + 1);
        return;
    }
    // Must be set before OnSelectCat, which reads it to choose the offer.
    selectedID = id + 1;
    stamina->text = std::to_string(cat->Stamina);
    depth->text = std::to_string(cat->Depth);
    capacity->text = std::to_string(cat->Capacity);
    lucky->text = std::to_string(cat->Lucky);
    auto loc = LocalizationManager::Instance();
    // Without a localization service the table's own text is shown.
    description->text = loc ? loc->GetLocalizedValue(cat->Description, description.get()) : cat->Description;
    for (size_t i = 0; i < content->childCount(); ++i) {
        auto* cell = ChildAt(*content, i);
        // Only the cell at index id keeps its mark, so the former selection is cleared in the same
        // pass.
        if (auto* mark = cell ? ChildAt(cell->transform(), 2) : nullptr) mark->SetActive(static_cast<int>(i) == id);
    }
    Log::Info(std::to_string(selectedID));
    engine::Audio::PlaySound(kIconSound);
    OnSelectCat();
}

void ChangeCatsCtrl::DisPlay() {
    auto gm = GameManager::Instance();
    if (!Wired() || !gm) return;
    const auto& cats = gm->playerData.MyCats;
    for (size_t i = 0; i < cats.size(); ++i) {
        // There may be more records than cells; a record without a cell or image is skipped.
        auto* cell = ChildAt(*content, i);
        auto* picture = cell ? ChildAt(cell->transform(), 1) : nullptr;
        if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr)
            image->color = cats[i].Have ? engine::Color::white() : unlock;
    }
}

void ChangeCatsCtrl::OnSelectCat() {
    auto gm = GameManager::Instance();
    if (!Wired() || !gm) return;
    const MyCat* m = Record(gm->playerData, selectedID);
    if (!m) return;
    // The order decides: the cat in use is InUse whatever its Have says, and an owned cat is
    // Switch whatever its price. Only a cat not owned is sorted by price, where 0 means it is
    // earned with videos.
    if (selectedID == gm->playerData.CatID)
        offer_ = Offer::InUse;
    else if (m->Have)
        offer_ = Offer::Switch;
    else
        offer_ = m->Price != 0.0f ? Offer::Buy : Offer::Video;
    selectedLabel_->SetActive(offer_ == Offer::InUse);
    selectLabel_->SetActive(offer_ == Offer::Switch);
    priceLabel_->SetActive(offer_ == Offer::Buy);
    adCount_->SetActive(offer_ == Offer::Video);
    if (offer_ == Offer::Buy) price_->text = fmt::format("{}", m->Price);  // 99.9 shows as 99.9
    if (offer_ == Offer::Video) {
        // With Progress 1 and Target 3 the two texts read "1" and "/3".
        number_->text = std::to_string(m->Progress);
        max_->text = "/" + std::to_string(m->Target);
    }
    select->interactable = offer_ != Offer::InUse && !ADManager::IsRewardedVideoPending();
}

void ChangeCatsCtrl::OnClickSelectButton() {
    auto gm = GameManager::Instance();
    // The pending video is tested again here, since the button's state is only as fresh as its
    // last update.
    if (!Wired() || !gm || ADManager::IsRewardedVideoPending()) return;
    PlayerData& p = gm->playerData;
    MyCat* m = Record(p, selectedID);
    if (!m || selectedID == p.CatID) return;
    const Cat* chosen = gm->cats.find(selectedID);
    if (!chosen) return;
    if (m->Have) {
        engine::Audio::PlaySound(kSwitchSound);
        // Looked up before CatID is overwritten below.
        const Cat* current = gm->cats.find(p.CatID);
        // Only the difference between the two cats is applied, so the rest of the maximum is kept:
        // going from a cat with 100 to one with 130 adds 30. A current cat missing from the table
        // counts as 0.
        p.MaxStamina += chosen->Stamina - (current ? current->Stamina : 0);
        p.CatID = selectedID;
    } else {
        engine::Audio::PlaySound(kButtonSound);
        const int32_t price = static_cast<int32_t>(std::trunc(m->Price));
        if (price != 0) {
            // Have is set only if the diamonds were paid. The redraw below then offers Switch for
            // the new cat.
            if (p.CostDiamond(price)) m->Have = true;  // owned, not switched to
        } else if (p.AdFree) {
            // Counts at once without a video. CountVideo saves and redraws by itself, hence the
            // early return.
            CountVideo(selectedID, engine::Ref<ChangeCatsCtrl>(this));
            return;
        } else {
            // The video pays the cat asked for now, even if the player picks another meanwhile.
            ADManager::RequestRewardedVideo([cat = selectedID, view = engine::Ref<ChangeCatsCtrl>(this)] { CountVideo(cat, view); });
            // Nothing is earned yet, so nothing is saved; the redraw only brings the button in
            // line with the pending video.
            OnSelectCat();
            return;
        }
    }
    Changed(*gm);
    OnSelectCat();
    DisPlay();
}

// The event names no cat, so the count goes to the one selected when it arrives, unlike the
// request callback, which carries its own.
void ChangeCatsCtrl::GetReword(RewordType t) {
    if (t != RewordType::AdCat) return;
    CountVideo(selectedID, engine::Ref<ChangeCatsCtrl>(this));
}

void ChangeCatsCtrl::CountVideo(int catID, engine::Ref<ChangeCatsCtrl> view) {
    auto gm = GameManager::Instance();
    if (!gm) {
        Log::Error("猫咪视频奖励到达时没有 GameManager，未发放");
        return;
    }
    MyCat* m = Record(gm->playerData, catID);
    if (!m) {
        Log::Warningf("猫咪视频奖励：没有ID为 {} 的猫", catID);
        return;
    }
    // The callback captures nothing, so it does not depend on the view still being there a frame
    // later.
    engine::Timer::AfterFrames(1, [] { engine::Audio::PlaySound(kVideoSound); });
    m->Progress += 1;
    // With Target 3, the count from 2 to 3 makes the cat owned. It is not switched to.
    if (m->Progress >= m->Target) m->Have = true;
    Changed(*gm);
    if (view) {
        // Draws the current selection, which may be another cat than the one just paid.
        view->OnSelectCat();
        view->DisPlay();
    }
}

}  // namespace catcast
