#include "progression/PlayeUIDisplay.h"

#include "core/GameManager.h"
#include "engine/Log.h"
#include "progression/CharacterSwapper.h"

namespace catcast {
using engine::Log;

size_t PlayeUIDisplay::CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string PlayeUIDisplay::BodyName(int catID) { return catID == 1 ? "身体" : "身体_猫" + std::to_string(catID); }

std::pair<std::string, std::string> PlayeUIDisplay::PawNames(const std::string& bodyName) {
    if (CodePoints(bodyName) <= 2) return {"前手", "后手"};
    const size_t cut = bodyName.find('_');
    std::string piece = cut == std::string::npos ? std::string() : bodyName.substr(cut + 1);
    piece = piece.substr(0, piece.find('_'));
    return {"前手_" + piece, "后手_" + piece};
}

void PlayeUIDisplay::Start() {
    characterSwapper = CharacterSwapper::Instance();
    change_ = EventSubscription(EventName::ChangePlayerDisplay, this, &PlayeUIDisplay::DsiPlayPlayer);
    DsiPlayPlayer();
}

void PlayeUIDisplay::OnDestroy() { change_.Reset(); }

std::string PlayeUIDisplay::WornName(int type, const char* none) {
    auto gm = GameManager::Instance();
    const int32_t id = gm->playerData.EquipmentList[static_cast<size_t>(type)];
    if (id == 0) return none ? none : "";
    auto record = gm->Equipments().Find(id);
    if (!record) {
        Log::Warningf("worn equipment {} is not in the table; not drawn", id);
        return none ? none : "";
    }
    return record->Name;
}

void PlayeUIDisplay::DsiPlayPlayer() {
    auto gm = GameManager::Instance();
    if (!gm) return;
    if (!characterSwapper) characterSwapper = CharacterSwapper::Instance();
    if (!characterSwapper) {
        Log::Warning("PlayeUIDisplay: no CharacterSwapper; figure not drawn");
        return;
    }
    // Never from a half-cut atlas.
    if (!characterSwapper->loaded()) characterSwapper->LoadAll();
    for (auto& h : hat)
        if (h) h->gameObject().SetActive(false);
    for (auto& a : accessory)
        if (a) a->gameObject().SetActive(false);
    if (glasses) glasses->gameObject().SetActive(false);

    Change(Parts::Rod, WornName(0, "小鱼竿"));
    Change(Parts::Body, BodyName(gm->playerData.CatID));
    if (fishhook) {
        const std::string hook = WornName(1, "小鱼钩");
        fishhook->gameObject().SetActive(true);
        fishhook->sprite = nullptr;
        for (const auto& s : fishhookSpirtes) {
            if (!s) continue;
            const size_t slash = s->name.rfind('/');
            if ((slash == std::string::npos ? s->name : s->name.substr(slash + 1)) == hook) {
                fishhook->sprite = s;
                break;
            }
        }
        // No sprite: nothing rather than a blank quad.
        fishhook->gameObject().SetActive(fishhook->sprite != nullptr);
    }
    const std::pair<int, Parts> worn[] = {{3, Parts::Hat}, {4, Parts::Glasses}, {5, Parts::Ornament}};
    for (auto [type, part] : worn) {
        std::string name = WornName(type, nullptr);
        if (!name.empty()) Change(part, name);
    }
    const int32_t boat = gm->playerData.Boat;
    if (boat >= 0 && static_cast<size_t>(boat) < boat_front_list.size() && boat_front) boat_front->sprite = boat_front_list[static_cast<size_t>(boat)];
    if (boat >= 0 && static_cast<size_t>(boat) < boat_back_list.size() && boat_back) boat_back->sprite = boat_back_list[static_cast<size_t>(boat)];
}

void PlayeUIDisplay::Change(Parts part, const std::string& name) {
    switch (part) {
        case Parts::Rod:
            if (fishingRod) ChangeToPart(name, *fishingRod);
            break;
        case Parts::Glasses:
            if (glasses) ChangeToPart(name, *glasses);
            break;
        case Parts::Body: {
            if (body) ChangeToPart(name, *body);
            auto [front, back] = PawNames(name);
            if (hand_front) ChangeToPart(front, *hand_front);
            if (hand_back) ChangeToPart(back, *hand_back);
            break;
        }
        case Parts::Hat:
            if (auto h = GetHat(name)) h->gameObject().SetActive(true);
            break;
        case Parts::Ornament:
            if (auto a = GetAccessory(name)) a->gameObject().SetActive(true);
            break;
        case Parts::Hook:
            break;
    }
}

void PlayeUIDisplay::ChangeToPart(const std::string& partName, engine::Image& image) {
    image.gameObject().SetActive(true);
    if (characterSwapper) characterSwapper->SwapPartUI(partName, image);
}

engine::Ref<engine::Image> PlayeUIDisplay::GetHat(const std::string& name) {
    engine::Ref<engine::Image> found;
    for (auto& h : hat) {
        if (!h) continue;
        h->gameObject().SetActive(false);
        if (h->gameObject().name != name) continue;
        found = h;
        // A hat the atlas lacks shows nothing.
        h->sprite = characterSwapper ? characterSwapper->GetSpriteByName(name) : nullptr;
        if (h->sprite) h->SetNativeSize();
    }
    return found;
}

engine::Ref<engine::Image> PlayeUIDisplay::GetAccessory(const std::string& name) {
    engine::Ref<engine::Image> found;
    for (auto& a : accessory) {
        if (!a) continue;
        a->gameObject().SetActive(false);
        if (a->gameObject().name != name) continue;
        found = a;
        if (auto s = characterSwapper ? characterSwapper->GetSpriteByName(name) : nullptr) {
            a->sprite = s;
            a->SetNativeSize();
        }
    }
    return found;
}

}  // namespace catcast
