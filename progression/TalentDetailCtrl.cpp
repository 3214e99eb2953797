/*
 * Fills the talent pop-up for one talent and carries out the unlock when its button is clicked.
 * Init starts a coroutine that looks the talent up, writes the labels and remembers the ID;
 * UpdateTalent later works from that ID and from the texts shown. The title decides which player
 * stat grows and the gold label gives the price, so both labels are input as well as display. The
 * panel supplies the talent table and says which talents are next in line.
 */
#include "progression/TalentDetailCtrl.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SafeMath.h"
#include "core/services/CheckManager.h"
#include "core/services/LocalizationManager.h"
#include "core/services/PlayerChange.h"
#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "progression/DailyTaskCtrl.h"
#include "progression/TalentPanelCtrl.h"

namespace catcast {
using engine::Log;

namespace {
std::string Localized(std::string_view key, engine::Text* widget) {
    auto loc = LocalizationManager::Instance();
    return loc ? loc->GetLocalizedValue(key, widget) : std::string(key);
}

std::optional<int32_t> ParseInt(const std::string& s) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number: "120" passes, while "", " 120" and "120g" fail. A minus
    // sign is accepted, so the caller tests for negatives itself.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

const char* KindDescription(std::string_view kind) {
    if (kind == kTalentStamina) return "提升你的钓鱼次数";
    if (kind == kTalentLuck) return "遇到稀有鱼种和宝箱";
    if (kind == kTalentHitRate) return "提升你的命中率";
    if (kind == kTalentCapacity) return "网兜能容纳更多鱼";
    if (kind == kTalentDepth) return "探索更深的海底";
    return nullptr;
}
}  // namespace

void TalentDetailCtrl::Start() {
    // InitAsyns calls Start as well, and a second listener would run UpdateTalent twice for one
    // click.
    if (unlock && !bound_) {
        unlock->onClick.AddListener([this] { UpdateTalent(); });
        bound_ = true;
    }
}

void TalentDetailCtrl::OnDestroy() {
    if (unlock) unlock->onClick.RemoveAllListeners();
}

void TalentDetailCtrl::Init(int id, engine::Vector3 pos) { engine::Tasks::Run(InitAsyns(id, pos), *this); }

engine::Task<void> TalentDetailCtrl::InitAsyns(int id, engine::Vector3 pos) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Manager, panel and widgets are looked up only after the wait, so the checks reflect what
    // exists now and not two frames ago.
    auto gm = GameManager::Instance();
    auto panel = gm ? gm->talentPanelCtrl : engine::Ref<TalentPanelCtrl>();
    if (!panel || !title || !attribute || !description || !gold || !unlockCondition || !unlock) co_return;
    const Talent* t = panel->talentDictionary.find(id);
    if (!t || id < 1 || id > Talent::kCount) {
        Log::Warningf("天赋 {} 不在天赋表中", id);
        co_return;
    }
    _id = id;
    gameObject().SetActive(true);
    transform().SetPosition(pos);
    // Has to follow SetPosition, because it corrects the position just set.
    KeepInside();
    Start();  // a pop-up built hidden binds its button on first showing
    title->text = Localized(t->Description, title.get());
    attribute->text = Localized(t->Attribute, attribute.get()) + "+" + std::to_string(t->Parameter);
    gold->text = std::to_string(t->Price);
    if (const char* key = KindDescription(t->Description))
        description->text = Localized(key, description.get());
    else
        Log::Info("数据有误");
    const int32_t stored = gm->playerData.Talents[static_cast<size_t>(id - 1)];
    if (unlocked) unlocked->gameObject().SetActive(stored > 0);
    unlock->gameObject().SetActive(panel->IsToBeActived(id));
    // Talents are grouped in runs of kPerCheckpoint, one run per scene. IDs 1 to kPerCheckpoint
    // give 0 and the next ID gives 1.
    const int c = (id - 1) / Talent::kPerCheckpoint;
    if (gm->playerData.Scenes[static_cast<size_t>(c)] == 1) {
        unlockCondition->gameObject().SetActive(false);
    } else {
        // A closed scene overrides the panel's answer: even a talent that is next in line loses
        // its button and shows the condition instead.
        unlock->gameObject().SetActive(false);
        unlockCondition->gameObject().SetActive(true);
        unlockCondition->text = Localized(GameData::checkpointDatas[static_cast<size_t>(c)].Description, unlockCondition.get());
    }
}

// The pop-up opens at the item but stays whole inside its parent.
void TalentDetailCtrl::KeepInside() {
    auto* self = engine::RectOf(gameObject());
    engine::Transform* parent = transform().parent();
    auto* area = parent ? engine::RectOf(parent->gameObject()) : nullptr;
    if (!self || !area) return;
    const float w = self->rect().width, h = self->rect().height;
    // In a parent 1000 wide, a pop-up 400 wide may move 300 either way, so an x of 450 becomes
    // 300. If it is larger than the parent, the limit is 0 and it is centred. The sums assume
    // centred anchors and pivot.
    const float maxX = std::max(0.0f, (area->rect().width - w) / 2), maxY = std::max(0.0f, (area->rect().height - h) / 2);
    engine::Vector2 at = self->anchoredPosition();
    self->SetAnchoredPosition({std::clamp(at.x, -maxX, maxX), std::clamp(at.y, -maxY, maxY)});
}

bool TalentDetailCtrl::UpdateTalent() {
    auto gm = GameManager::Instance();
    auto panel = gm ? gm->talentPanelCtrl : engine::Ref<TalentPanelCtrl>();
    if (!gm || !panel || !gold || !title) return false;
    PlayerData& p = gm->playerData;
    const Talent* t = panel->talentDictionary.find(_id);
    if (!t || _id < 1 || _id > Talent::kCount || t->Parameter <= 0) {
        Log::Warningf("天赋 {} 不在天赋表中或数值有误，未解锁", _id);
        return false;
    }
    const size_t slot = static_cast<size_t>(_id - 1);
    const int c = (_id - 1) / Talent::kPerCheckpoint;
    // A nonzero slot means already unlocked. Everything is tested again here because the state may
    // have changed since the pop-up was filled.
    if (p.Talents[slot] != 0 || !panel->IsToBeActived(_id) || p.Scenes[static_cast<size_t>(c)] != 1) {
        Log::Warningf("天赋 {} 已解锁、未轮到或关卡未开放", _id);
        return false;
    }
    // The label is parsed strictly, so InitAsyns must keep writing it as a bare number, without
    // separators or a unit.
    const std::optional<int32_t> price = ParseInt(gold->text);
    if (!price || *price < 0) {
        Log::Warningf("天赋价格 \"{}\" 读不出来，未解锁", gold->text);
        return false;
    }
    // The kind as the title shows it.
    std::string_view kind;
    for (std::string_view k : {kTalentStamina, kTalentLuck, kTalentHitRate, kTalentCapacity, kTalentDepth})
        if (title->text == Localized(k, nullptr)) {
            kind = k;
            break;
        }
    if (kind.empty()) {
        Log::Info("数据有误");
        return false;
    }
    std::optional<int32_t> depthScene;
    if (kind == kTalentDepth) {
        depthScene = t->DepthScene();
        if (!depthScene || *depthScene < 1 || *depthScene > 5) {
            Log::Info("提取不到数字");
            return false;
        }
    }
    // Each check that can refuse stands above this line. Once the gold is gone the unlock runs to
    // its end, so a new condition belongs before it.
    if (!p.CostGold(*price)) return false;

    const int32_t value = t->Parameter;
    if (kind == kTalentStamina) {
        // Current and maximum stamina rise together: 20 of 30 with a value of 5 becomes 25 of 35.
        AddTo(p.Stamina, value);
        AddTo(p.MaxStamina, value);
    } else if (kind == kTalentLuck) {
        AddTo(p.ScenesLucky[static_cast<size_t>(c)], value);
    } else if (kind == kTalentHitRate) {
        AddTo(p.ScenesHitRate[static_cast<size_t>(c)], value);
    } else if (kind == kTalentCapacity) {
        AddTo(p.ScenesCapacity[static_cast<size_t>(c)], value);
    } else {
        // Depth uses the scene named by the talent itself, not the scene of its ID as the other
        // kinds do. Scene 3 raises entry 2.
        AddTo(p.ScenesDepth[static_cast<size_t>(*depthScene - 1)], value);
    }
    // The value was checked to be above 0, so a stored 0 keeps meaning locked.
    p.Talents[slot] = value;
    panel->GetToBeActivedList();
    engine::Audio::PlaySound(kUpgradeSound);
    if (gm->dailyTaskCtrl) gm->dailyTaskCtrl->UpdateTaskProgress(kTalentTask, 1);
    CommitPlayerChange(p);
    gameObject().SetActive(false);
    // The talent tutorial moves on to talent 2 (child 4 of the first row), or ends.
    if (auto check = CheckManager::Instance()) {
        engine::Transform* row = panel->content && panel->content->childCount() > 0 ? panel->content->GetChild(0) : nullptr;
        engine::Transform* second = row && row->childCount() > 4 ? row->GetChild(4) : nullptr;
        if (second) check->CheckUpgradeTalent(second->position());
        else Log::Warning("天赋引导找不到第二个天赋");
    }
    return true;
}

}  // namespace catcast
