/*
 * Stocks the sea from the fish records. Awake sorts the records, puts the current checkpoint's
 * species into slots in ID order and stretches the horizontal bounds and the depth factor to the
 * screen. Start then spawns the swimming fish from those slots, appends the two chest records and
 * places the bubbles. GenerateChest and GenerateGoldFish can run again and again afterwards: both
 * hide the previous result, roll against the player's Lucky and reuse existing objects. DepthToY
 * gives scaled heights only after Awake, and GetFishByID relies on the slot order that Awake and
 * Start build.
 */
#include "fishing/GenerateFishManager.h"

#include <algorithm>

#include "core/data/PlayerData.h"
#include "core/data/TableLoader.h"
#include "engine/FrameAnimation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "fishing/BubbleCtrl.h"
#include "fishing/ChestCtrl.h"
#include "fishing/FishCtrl.h"
#include "fishing/FishingLinks.h"

namespace catcast {

using namespace engine;

namespace {
// Valid levels run from 0 to 4; Awake replaces a value outside that range by 0.
constexpr int kCheckpoints = 5;
// Golden fish whose golden art is missing are drawn in their own art, tinted.
constexpr Color kGoldTint{1.f, 0.82f, 0.25f, 1.f};
}  // namespace

std::string GenerateFishManager::AnimationFolder(int32_t id) { return "Animation/" + std::to_string(id); }
// The golden frames sit in a subfolder of the species' own folder: ID 7 gives
// "Animation/7/7_Gold_Move".
std::string GenerateFishManager::GoldenAnimationFolder(int32_t id) {
    return AnimationFolder(id) + "/" + std::to_string(id) + "_Gold_Move";
}

// Margin that keeps chests and bubbles away from the ends x1 and x2. It grows with the screen
// ratio, so 1.5 gives 6, and has its final value only once Awake has set ratio_.
float GenerateFishManager::Inset() const { return 4 * ratio_; }

void GenerateFishManager::Awake() {
    Singleton<GenerateFishManager>::Awake();
    // An object that is not the registered instance stops here, before it loads or scales
    // anything.
    if (Instance().get() != this) return;
    if (!Resources::HasTemplate(fishTemplate)) Log::Errorf("鱼的模板 {} 不存在", fishTemplate);
    all_ = TableLoader::LoadFishes("SO");
    // The binary searches below and in Start need this order.
    std::sort(all_.begin(), all_.end(), [](const Fish& a, const Fish& b) { return a.ID < b.ID; });

    level = FishingLinks::CurrentCheckPoint();
    if (level < 0 || level >= kCheckpoints) {
        Log::Errorf("关卡 {} 不存在，改用关卡 0", level);
        level = 0;
    }
    goldFishList.clear();

    // By ID, not by position: a gap in the data must not shift a species into this sea.
    fishList.assign(kSpecies, Fish{});
    // Room for the two chests that Start appends, so that those push_backs don't reallocate and
    // leave pointers from GetFishByID dangling.
    fishList.reserve(kSpecies + 2);
    std::string missing;
    for (int i = 0; i < kSpecies; ++i) {
        // IDs count from 1 across the checkpoints: with twenty species each, level 2 covers 41 to
        // 60.
        int32_t id = kSpecies * level + i + 1;
        auto it = std::lower_bound(all_.begin(), all_.end(), id, [](const Fish& f, int32_t v) { return f.ID < v; });
        if (it != all_.end() && it->ID == id) {
            fishList[static_cast<size_t>(i)] = *it;
            fishList[static_cast<size_t>(i)].number = std::max(it->number, int32_t{0});
        } else {
            fishList[static_cast<size_t>(i)].number = 0;
            missing += (missing.empty() ? "" : ", ") + std::to_string(id);
        }
    }
    if (!missing.empty()) Log::Errorf("关卡 {} 缺少鱼的数据：{}", level, missing);

    if (bg) {
        if (static_cast<size_t>(level) < sprites.size()) bg->sprite = sprites[static_cast<size_t>(level)];
        else Log::Warningf("关卡 {} 没有背景图", level);
    }
    ratio_ = FishingLinks::ScaleRatio();
    // Scaled in place, so this may run only once per object; a second run would stretch the bounds
    // and the depth again.
    x1 *= ratio_;
    x2 *= ratio_;
    mappedValue *= ratio_;
    PlayerData* player = FishingLinks::Player();
    // Without a player the depth is 0. With the default factor and a ratio of 1, a Depth of 100
    // gives -22.1, and values above 1000 are held at -221.
    int32_t units = player ? std::clamp(player->Depth, int32_t{0}, int32_t{1000}) : 0;
    depth = mappedValue * static_cast<float>(units);
}

void GenerateFishManager::Start() {
    GameObject* parent = fishParent ? &fishParent->gameObject() : nullptr;
    // Without a usable template the sea stays empty, but the chests and bubbles still come:
    // a chest caught this visit must be known to the settlement.
    bool canMakeFish = true;
    for (int i = 0; i < kSpecies && canMakeFish; ++i) {
        const Fish f = fishList[static_cast<size_t>(i)];
        if (f.ID == 0) continue;
        std::string folder = AnimationFolder(f.ID);
        bool animated = Resources::HasSprites(folder);
        SpritePtr sprite = Resources::LoadSprite(f.sprite);
        std::string name = std::to_string(f.ID);
        for (int32_t n = 0; n < f.number; ++n) {
            GameObject* go = Resources::Instantiate(fishTemplate, parent);
            if (!go) {  // logged by Instantiate
                // Ends the species loop too, since every further copy would come from the same
                // template.
                canMakeFish = false;
                break;
            }
            if (animated) {
                auto& anim = go->AddComponent<FrameAnimation>();
                anim.Play(folder);
            }
            go->name = name;
            FishCtrl* fish = go->GetComponent<FishCtrl>();
            if (!fish) {
                Log::Errorf("{} 上没有 FishCtrl", fishTemplate);
                Destroy(go);
                canMakeFish = false;
                break;
            }
            fish->swimSpeed = static_cast<float>(f.Speed);
            fish->ID = f.ID;
            // With a negative mappedValue the smaller depth is the higher y: at ratio 1 a depth of
            // 10 becomes -2.21 and 20 becomes -4.42.
            fish->Init(sprite, DepthToY(f.depthMin), DepthToY(f.depthMax), x1, x2, f.Size, f.price);
        }
    }
    // GetFishByID finds the chests by position, kChest1 at index kSpecies and kChest2 right after
    // it, so this order matters and a missing record still needs a blank entry.
    for (int32_t chestId : {Fish::kChest1, Fish::kChest2}) {
        auto it = std::lower_bound(all_.begin(), all_.end(), chestId, [](const Fish& f, int32_t v) { return f.ID < v; });
        if (it != all_.end() && it->ID == chestId) {
            fishList.push_back(*it);
        } else {
            Log::Errorf("宝箱 {} 的数据不存在", chestId);
            fishList.push_back(Fish{});
        }
    }
    GenerateBubble();
}

// Turns the ID into a slot, then checks that the slot really holds it. At level 1, ID 25 becomes
// 25 - 21 = slot 4, while ID 20 becomes -1 and is refused. The result points into fishList, so
// resizing that vector can invalidate it.
const Fish* GenerateFishManager::GetFishByID(int32_t id) const {
    size_t index;
    if (id >= 1 && id <= Fish::kSpeciesCount) {
        int32_t i = id - (kSpecies * level + 1);
        if (i < 0 || i >= kSpecies) {
            Log::Errorf("鱼 {} 不属于关卡 {}", id, level);
            return nullptr;
        }
        index = static_cast<size_t>(i);
    } else if (id == Fish::kChest1) {
        index = kSpecies;
    } else if (id == Fish::kChest2) {
        index = kSpecies + 1;
    } else {
        Log::Errorf("没有 ID 为 {} 的鱼", id);
        return nullptr;
    }
    // Catches a blank slot, and also a chest asked for before Start has appended it.
    if (index >= fishList.size() || fishList[index].ID != id) {
        Log::Errorf("鱼 {} 的数据不存在", id);
        return nullptr;
    }
    return &fishList[index];
}

void GenerateFishManager::GenerateChest() {
    if (chest1) chest1->gameObject().SetActive(false);
    if (chest2) chest2->gameObject().SetActive(false);
    PlayerData* player = FishingLinks::Player();
    // The range includes both ends: a Lucky of 30 passes draws 1 to 30, 100 passes every draw and
    // 0 passes none.
    int draw = Random::Range(1, 100);
    if (!player || player->Lucky < draw) return;
    Ref<ChestCtrl> chest = Random::Value() > 0.5f ? chest1 : chest2;
    if (!chest) {
        Log::Warning("宝箱没有设置");
        return;
    }
    chest->Init(0, depth, x1 + Inset(), x2 - Inset());
}

// The objects are made on the first winning roll and recycled by later ones, so the name, tint,
// ID, speed and picture left by an earlier species have to be written again.
void GenerateFishManager::GenerateGoldFish() {
    int draw = Random::Range(1, 100);
    for (auto& go : goldFishList)
        if (go) go->SetActive(false);
    PlayerData* player = FishingLinks::Player();
    if (!player || draw > player->Lucky) return;
    // Read once before the loop, because push_back grows the list. A live size would be 1 in the
    // second round, which would then neither create nor find an object.
    size_t n = goldFishList.size();
    GameObject* parent = fishParent ? &fishParent->gameObject() : nullptr;
    for (int i = 0; i < kGoldenFish; ++i) {
        // Each i covers its own pair of neighbouring IDs, so no species comes up twice in a roll.
        // At level 1, i = 3 picks 27 or 28.
        int32_t id = Random::Value() > 0.5f ? kSpecies * level + 2 * i + 1 : kSpecies * level + 2 * i + 2;
        const Fish* f = GetFishByID(id);
        Ref<GameObject> go;
        if (n == 0) {
            go = Ref<GameObject>(Resources::Instantiate(fishTemplate, parent));
            // Stored even when null, so that slot i keeps belonging to pair i.
            goldFishList.push_back(go);
        } else if (static_cast<size_t>(i) < n) {
            go = goldFishList[static_cast<size_t>(i)];
        }
        if (!go) continue;
        // A pair without a record stays out of the sea (a new object is born active).
        if (!f) {
            go->SetActive(false);
            continue;
        }
        FishCtrl* fish = go->GetComponent<FishCtrl>();
        if (!fish) continue;
        go->name = std::to_string(f->ID) + "_Gold";
        go->transform().SetParent(fishParent.get(), true);
        fish->swimSpeed = static_cast<float>(f->Speed);
        fish->gold = true;
        fish->ID = f->ID;
        std::string goldenPath = "Fish_Gold/" + std::string(f->SpriteName());
        SpritePtr sprite = Resources::LoadSprite(goldenPath);
        // White undoes the gold tint that a reused object may carry from an earlier cast.
        Color tint = Color::white();
        if (!sprite || sprite->missing) {
            Log::Warningf("金鱼图片 {} 不存在，用原图代替", goldenPath);
            SpritePtr own = Resources::LoadSprite(f->sprite);
            if (own && !own->missing) sprite = own;
            tint = kGoldTint;
        }
        if (fish->spriteRenderer) fish->spriteRenderer->color = tint;
        fish->Init(sprite, DepthToY(f->depthMin), DepthToY(f->depthMax), x1, x2, f->Size, f->price);
        go->SetActive(true);
        std::string folder = AnimationFolder(f->ID);
        if (Resources::HasSprites(folder)) {
            auto* anim = go->GetComponent<FrameAnimation>();
            std::string golden = GoldenAnimationFolder(f->ID);
            if (Resources::HasSprites(golden)) {
                // Needed for a new object, and for a reused one whose FrameAnimation was destroyed
                // in an earlier cast.
                if (!anim) anim = &go->AddComponent<FrameAnimation>();
                anim->Play(golden);
            } else {
                // The swimming frames would paint over the golden picture.
                Log::Warningf("动画 {}_Gold_Move 不存在", f->ID);
                if (anim) Destroy(anim);
            }
        }
    }
}

// The child transforms mark depth bands from top to bottom: marks 0 and 2 bound the first band, 2
// and 4 the second. With four marks only the first band is filled, as there is no mark 4 to close
// the next.
void GenerateFishManager::GenerateBubble() {
    Transform& self = transform();
    size_t n = self.childCount();
    if (n % 2 == 0 && n > 0) Log::Errorf("气泡深度标记应为奇数个，现有 {} 个：最后一段不生成", n);
    // Read before anything is spawned, because the bubbles become children of this same object.
    std::vector<float> marks(n);
    for (size_t i = 0; i < n; ++i) marks[i] = self.GetChild(i)->position().y;
    float left = x1 + Inset(), right = x2 - Inset();
    for (size_t i = 0; i + 1 < n; i += 2) {
        if (i + 2 >= n) break;
        float top = marks[i], bottom = marks[i + 2];
        // Trades number for size: 1 gives three to six bubbles at 0.6, 2 gives two to five at 0.8,
        // and 3 gives one to four at full size.
        int k = Random::Range(1, 3);
        int count;
        float factor;
        if (k == 2) {
            count = Random::Range(2, 5);
            factor = 0.8f;
        } else if (k == 3) {
            count = Random::Range(1, 4);
            factor = 1.f;
        } else {
            count = Random::Range(3, 6);
            factor = 0.6f;
        }
        for (int b = 0; b < count; ++b) {
            GameObject* go = Resources::Instantiate(bubble, &gameObject());
            if (!go) return;
            float x = Random::Range(left, right);
            float y = Random::Range(bottom, top);
            Transform& t = go->transform();
            t.SetPosition({x, y, 0});
            // A ratio of 2 and a factor of 0.8 leave 0.4 of the template's own scale.
            t.localScale = t.localScale / ratio_ * factor;
            if (auto* ctrl = go->GetComponent<BubbleCtrl>()) ctrl->Init(left, right, bottom, top, static_cast<int32_t>(i));
        }
    }
}

}  // namespace catcast
