#include "scenes/TutorialScreens.h"

#include "core/GameManager.h"
#include "core/services/CheckManager.h"
#include "core/services/LocalizationManager.h"
#include "engine/Log.h"
#include "engine/Task.h"
#include "fishing/SettlementInterfaceCtrl.h"
#include "hud/BottomNavigationBarCtrl.h"
#include "hud/UIManager.h"
#include "progression/CatsPanelCtrl.h"
#include "progression/EquipmentDetailsCtrl.h"
#include "progression/LotteryCtrl.h"
#include "progression/TalentDetailCtrl.h"
#include "progression/TalentPanelCtrl.h"

namespace catcast {

using engine::Log;

namespace {
CheckManager* Check() { return CheckManager::Instance().get(); }

// Opens the talent pop-up, then puts the upgrade hand on its unlock button.
engine::Task<void> OpenAndPoint(engine::Ref<TalentDetailCtrl> details, int id, engine::Vector3 pos) {
    co_await details->InitAsyns(id, pos);
    auto* check = Check();
    if (!details || !details->unlock || !check || !check->upgradeTeachAnimation) co_return;
    auto* unlock = engine::RectOf(details->unlock->gameObject());
    if (!unlock) co_return;
    engine::Rect r = unlock->WorldRect();
    check->upgradeTeachAnimation->transform().SetPosition({r.x + r.width * 0.7f, r.y + r.height * 0.4f, 0});
}
}  // namespace

void TutorialLinks::Awake() {
    wait_ = BottomNavigationBarCtrl::waitAnimation.Connect([](engine::Vector3 pos) {
        if (auto* c = Check()) c->WaitAnimation(pos);
    });
    openTalent_ = SettlementInterfaceCtrl::checkOpenTalent.Connect([] {
        if (auto* c = Check()) c->CheckOpenTalent();
    });
    icon_ = CheckManager::equipmentIcon.Connect([](const std::string& name, engine::SpritePtr& icon) {
        auto gm = GameManager::Instance();
        if (gm && gm->lotteryCtrl) icon = gm->lotteryCtrl->GetImageByName(name);
        else Log::Warning("装备引导找不到抽奖面板，没有图标");
    });
    taught_ = CheckManager::equipTaught.Connect([] {
        auto gm = GameManager::Instance();
        auto bag = gm ? gm->catsPanelCtrl : engine::Ref<CatsPanelCtrl>();
        if (!bag) {
            Log::Warning("装备引导找不到背包");
            return;
        }
        bag->RefreshInventory();
        if (bag->equipmentDetails) bag->equipmentDetails->gameObject().SetActive(false);
    });
    panel_ = CheckManager::openTalentPanel.Connect([] {
        if (auto ui = UIManager::Instance()) ui->OpenPanel(UIManager::kTalent, true, true);
        else Log::Warning("天赋引导找不到 UIManager");
    });
    detail_ = CheckManager::openTalentDetail.Connect([](int id, engine::Vector3 pos) {
        auto gm = GameManager::Instance();
        auto panel = gm ? gm->talentPanelCtrl : engine::Ref<TalentPanelCtrl>();
        if (!panel || !panel->details) {
            Log::Warningf("天赋引导找不到天赋弹窗（天赋 {}）", id);
            return;
        }
        engine::Tasks::Run(OpenAndPoint(panel->details, id, pos), *panel->details);
    });
}

void TutorialLinks::OnDestroy() {
    for (auto* c : {&wait_, &openTalent_, &icon_, &taught_, &panel_, &detail_}) c->Disconnect();
}

namespace scenes {

namespace {
constexpr const char* kHand = "UI/Teach/手指";
constexpr float kHandSize = 170;
constexpr engine::Color kShade{0, 0, 0, 0.5f};
constexpr engine::Color kClear{1, 1, 1, 0.001f};

// The hand's fingertip is its pivot: it rocks from there, and `At` puts the tip on the spot.
engine::Ref<engine::RectTransform> Hand(UiBuilder& ui, UiNode parent, float x, float y, float size = kHandSize) {
    auto hand = ui.Image("Hand", parent, kHand).Size(size, size).Pivot(0.5f, 0.86f).At(x, y).NoRaycast().Hidden();
    return engine::Ref<engine::RectTransform>(&hand.rect());
}

// A hint over the whole screen that one tap anywhere closes.
UiNode TapAnywhere(UiBuilder& ui, UiNode root, const char* name, engine::Ref<engine::GameObject>& panel,
                   engine::Ref<engine::Button>& close) {
    auto node = ui.Panel(name, root).Hidden();
    auto shade = ui.ColorButton("Close", node, kShade).Anchor(Anchor::Stretch);
    panel = &node.go();
    close = shade.RefTo<engine::Button>();
    return node;
}
}  // namespace

void BuildTutorials(UiBuilder& ui, UiNode root, CheckManager& check) {
    auto all = ui.Panel("Tutorials", root);
    all.transform().SetAsFirstSibling();
    all.Add<TutorialLinks>();

    // Tap: the hand taps the open water below the boat.
    auto click = TapAnywhere(ui, all, "ClickTeach", check.clickTeachPanel, check.closeClickTeachPanel);
    check.clickTeachAnimation = Hand(ui, click, 0, -240, 200);

    // Swipe: the hand sweeps from right to left and back while the game stands still.
    auto slide = TapAnywhere(ui, all, "SlideTeach", check.slideTeachPanel, check.closeSlideTeachPanel);
    check.slideTeachAnimation = Hand(ui, slide, 210, -240, 200);

    // Equip: the shade takes every tap but the step's own button.
    auto equip = ui.Panel("EquipTeach", all).Hidden();
    ui.Box("Shade", equip, kShade).Anchor(Anchor::Stretch);
    check.equipTeachPanel = &equip.go();
    auto view = ui.Image("View", equip, "UI/Panel/格子").Size(200, 200).Hidden();
    auto item = ui.Image("Item", view, "").Fill(18, 18, 18, 18).Preserve().NoRaycast();
    check.equipmentImage = item.RefTo<engine::Image>();
    auto viewButton = ui.ColorButton("Button", view, kClear).Anchor(Anchor::Stretch);
    check.viewButton = viewButton.RefTo<engine::Button>();
    check.viewTeachAnimation = Hand(ui, view, 40, -40);
    // Laid over the details' use button, whose position is its bottom middle.
    auto use = ui.ColorButton("Equip", equip, palette::kButton, LocKey("使用"), 44).Size(300, 110).Pivot(0.5f, 0).Hidden();
    check.equipButton = use.RefTo<engine::Button>();
    check.equipTeachAnimation = Hand(ui, use, 100, 40);

    // Talents: nothing blocks, so a player who walks away is never stuck behind it.
    auto talent = ui.Panel("TalentTeach", all).Hidden();
    check.talentTeachPanel = &talent.go();
    // Over the navigation bar's talent tab, whose position is its bottom-left corner.
    auto tab = ui.ColorButton("Tab", talent, kClear).Size(1080.0f / 5, 222).Pivot(0, 0).Hidden();
    check.talentButton = tab.RefTo<engine::Button>();
    check.talentTeachAnimation = Hand(ui, tab, 0, 30, 150);
    auto stamina = ui.ColorButton("Stamina", talent, kClear).Size(150, 150).Hidden();
    check.staminaButton = stamina.RefTo<engine::Button>();
    check.staminaTeachAnimation = Hand(ui, stamina, 20, -10, 150);
    auto depth = ui.ColorButton("Depth", talent, kClear).Size(150, 150).Hidden();
    check.depthButton = depth.RefTo<engine::Button>();
    check.depthTeachAnimation = Hand(ui, depth, 20, -10, 150);
    check.upgradeTeachAnimation = Hand(ui, talent, 0, 0, 150);
    check.upgradeTeachAnimation->gameObject().name = "UpgradeHand";

    // Sleeping cat: the hand on the spot that wakes it.
    auto lazy = TapAnywhere(ui, all, "LazyTeach", check.lazyTeachPanel, check.closeLazyTeachPanel);
    check.lazyTeachAnimation = Hand(ui, lazy, 0, 0, 200);
}

}  // namespace scenes
}  // namespace catcast
