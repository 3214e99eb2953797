#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/ChestKind.h"
#include "core/data/Equipment.h"
#include "core/data/EquipmentIcons.h"
#include "core/data/EquipmentQuality.h"
#include "core/data/EquipmentTable.h"
#include "core/services/EventCenter.h"
#include "core/save/OrderedMap.h"
#include "core/data/RewordType.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/Timer.h"
#include "progression/LotteryItem.h"

namespace catcast {

class ChestAnimation;

// The equipment chests and the equipment table with its icons. There is one in each scene that
// GameManager lives in; it links itself as GameManager::lotteryCtrl when it wakes.
//
// OpenChest(Tackle) opens a tackle chest (rods, hooks, nets), OpenChest(Ornament) an ornament
// chest (hats, glasses, ornaments); the caller has paid. OpenChest(Diamond) plays the diamond
// chest: the opening without cards, after the caller has added the diamonds. Every 5th, 10th, 30th and
// 50th opening of a kind adds a bonus (fish food, or a Rare, Luxury or Supreme item).
//
// A quality roll that finds no item of the chest's kind in that quality draws from the
// nearest quality that has one (logged), so a thin table never stalls a draw. An opening asked
// for while the same chest is still opening waits for it and then plays with its own cards.
class LotteryCtrl : public engine::Component {
public:
    // ---- table and icons
    // The equipment icons, by the Name they depict; released once the icon map is built. Left
    // empty by the scene: the game's own icons, one per table row and the fish-food card's.
    std::vector<EquipmentIcons::Sprite> sprites;
    // Quality base maps by EquipmentQuality; any left null gets the game's own.
    std::array<engine::SpritePtr, kEquipmentQualityCount> basemaps{};
    std::string tableResource = "Equipment";

    EquipmentTable table;
    OrderedMap<int32_t, std::shared_ptr<Equipment>>& equipments = table.equipments;
    std::vector<std::shared_ptr<Equipment>>& allEquipments = table.allEquipments;
    EquipmentIcons icons;
    std::unordered_map<std::string, std::string>& spriteDictionary = icons.spriteDictionary;

    // ---- chests
    engine::Ref<ChestAnimation> chest2Animation;
    engine::Ref<ChestAnimation> chest1Animation;
    ChestKind lastOpen = ChestKind::Tackle;

    // A chest that shows its cards while another opening of it waits holds them this long.
    float queuedHoldSeconds = 1.2f;

    static constexpr const char* kFishFood = "鱼食";

    LotteryCtrl();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The equipment table, read from `tableResource` on first use: screens that wake before
    // this component (the selection panel's attributes) may ask for it first.
    EquipmentTable& Table();
    // Replaces the equipment table after waking (tools and tests); the icons stay.
    void UseTable(EquipmentTable replacement);

    // The icon named `name`; null (logged "<name> 不存在") when there is none.
    engine::SpritePtr GetImageByName(std::string_view name) const;
    // The base map of a quality; null (logged) outside 0 to 4.
    engine::SpritePtr Basemap(int32_t quality) const;

    void OpenChest(ChestKind id);
    void GetReword(RewordType t);
    engine::Task<void> OpenChest1();
    engine::Task<void> OpenChest2();
    engine::Task<std::shared_ptr<Equipment>> LuckyChest(int type);
    engine::Task<std::shared_ptr<Equipment>> LuckyChestByQuality(int type, EquipmentQuality quality);
    std::vector<LotteryItem> CreateLotteryItems(const std::vector<std::shared_ptr<Equipment>>& list) const;
    void OnOpenChest(ChestKind value, const std::vector<std::shared_ptr<Equipment>>& results, const std::string& str);

    // ---- the parts of an opening
    // The quality of a roll from 0 to 100.
    static EquipmentQuality QualityOfRoll(float roll);
    // One record of the kind (0 tackle, 1 ornament): a quality roll, then a pick among that
    // quality's items of the kind. Null (logged) only when the table has none of the kind.
    std::shared_ptr<Equipment> Draw(int type);
    std::shared_ptr<Equipment> DrawByQuality(int type, EquipmentQuality quality);
    // The quality whose items of the kind are drawn for `wanted`: itself, else the nearest
    // (the lower one first on a tie); nullopt when the kind has no item at all.
    std::optional<int32_t> QualityWithItems(int type, int32_t wanted) const;

    struct Opening {
        ChestKind chest = ChestKind::Tackle;
        std::vector<std::shared_ptr<Equipment>> results;
        std::string text;  // the bonus line ("" without a bonus)
    };
    // Counts, draws, fills the bag and adds the bonus of one opening of a tackle or ornament
    // chest, without showing it or announcing the change. Empty results when it could not be
    // opened.
    Opening Open(ChestKind chest);

    // The chest is playing an opening, or holds cards while another one waits. The diamond
    // chest plays in the tackle chest's animation.
    bool IsChestBusy(ChestKind value) const;
    size_t QueuedOpenings(ChestKind value) const;

private:
    struct Pending {
        bool diamond = false;
        LotteryItem item1;
        std::optional<LotteryItem> item2;
        std::string text;
    };
    struct ChestQueue {
        std::deque<Pending> pending;
        engine::Timer::Id hold = 0;
    };
    engine::Ref<ChestAnimation> Chest(ChestKind value) const;
    ChestQueue& Queue(ChestKind value) { return queues_[value == ChestKind::Ornament ? 1 : 0]; }
    const ChestQueue& Queue(ChestKind value) const { return queues_[value == ChestKind::Ornament ? 1 : 0]; }
    void Show(ChestKind value, Pending opening);
    void Play(ChestKind value, Pending opening);
    void Hide(ChestKind value);
    bool NextAfterHold(ChestKind value);
    void DropQueue(ChestKind value, const char* why);
    void BuildPools();
    void LinkChests();

    // Items by quality and kind (0 tackle, 1 ornament), in table order.
    std::array<std::array<std::vector<std::shared_ptr<Equipment>>, 2>, kEquipmentQualityCount> pools_{};
    std::array<ChestQueue, 2> queues_{};
    EventSubscription getReword_;
    bool tableLoaded_ = false;
    engine::Connection tableAsked_;  // GameManager reads `table` through it
};

}  // namespace catcast
