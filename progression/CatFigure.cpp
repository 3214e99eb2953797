/*
 * Dresses a cat figure from the player data and then keeps its face and movement in step with an
 * animation. DsiPlayPlayer is the full redraw: it hides the optional parts, turns worn item ids
 * into names and passes those to Change, which swaps sprites through the CharacterSwapper.
 * ApplyMood works on the result, using the body name stored by that redraw, and does nothing until
 * there is one. It runs at the end of a redraw and again in each LateUpdate.
 */
#include "progression/CatFigure.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "progression/CharacterSwapper.h"
#include "progression/PlayeUIDisplay.h"

namespace catcast {
using engine::Log;

namespace {
// A UI part takes its sprite's pixel size; a world part keeps its transform.
void Fit(engine::Image& image) { image.SetNativeSize(); }
void Fit(engine::SpriteRenderer&) {}
// These overloads let the template choose the swapper call by renderer type; a new kind of Part
// needs its own Fit and Swap.
void Swap(CharacterSwapper& swapper, const std::string& name, engine::Image& image) { swapper.SwapPartUI(name, image); }
void Swap(CharacterSwapper& swapper, const std::string& name, engine::SpriteRenderer& renderer) {
    swapper.SwapPart(name, renderer);
}
template <class Part> void Show(engine::Ref<Part>& part, bool on) {
    if (part) part->gameObject().SetActive(on);
}
}  // namespace

template <class Part>
bool CatFigure<Part>::TakeSwapper() {
    // A swapper already set on the figure is kept; the singleton only fills an empty reference.
    if (!characterSwapper) characterSwapper = CharacterSwapper::Instance();
    if (!characterSwapper) {
        Log::Warningf("{}: no CharacterSwapper; figure not drawn", gameObject().Path());
        return false;
    }
    if (!characterSwapper->loaded()) characterSwapper->LoadAll();
    return true;
}

// Gives the item name for one slot of EquipmentList. Id 0 means nothing worn; that and an id not
// in the table both give `none`, or an empty string when `none` is null. The GameManager is not
// checked here, so the caller must have done so.
template <class Part>
std::string CatFigure<Part>::WornName(int type, const char* none) {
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

template <class Part>
void CatFigure<Part>::DsiPlayPlayer() {
    auto gm = GameManager::Instance();
    if (!gm || !TakeSwapper()) return;
    // Slots with nothing worn are skipped further down, so an item taken off would stay visible
    // unless hidden first. This comes after the checks above, so a failed redraw leaves the figure
    // as it was.
    for (auto& h : hat) Show(h, false);
    for (auto& a : accessory) Show(a, false);
    Show(glasses, false);

    Change(Parts::Rod, WornName(0, "小鱼竿"));
    bodyName_ = PlayeUIDisplay::BodyName(gm->playerData.CatID);
    Change(Parts::Body, bodyName_);
    if (fishhook) {
        const std::string hook = WornName(1, "小鱼钩");
        // Cleared first, so that a hook without a matching sprite does not keep the previous one.
        fishhook->sprite = nullptr;
        for (const auto& s : fishhookSpirtes) {
            if (!s) continue;
            // Only the part after the last slash is compared: a sprite named "x/小鱼钩" matches the
            // hook "小鱼钩".
            const size_t slash = s->name.rfind('/');
            if ((slash == std::string::npos ? s->name : s->name.substr(slash + 1)) == hook) {
                fishhook->sprite = s;
                break;
            }
        }
        // No sprite: nothing rather than a blank quad.
        Show(fishhook, fishhook->sprite != nullptr);
    }
    // Pairs an EquipmentList index with a part, since the two orders differ: the hat is slot 3 but
    // Parts::Hat is 2.
    const std::pair<int, Parts> worn[] = {{3, Parts::Hat}, {4, Parts::Glasses}, {5, Parts::Ornament}};
    for (auto [type, part] : worn) {
        std::string name = WornName(type, nullptr);
        if (!name.empty()) Change(part, name);
    }
    const int32_t boat = gm->playerData.Boat;
    // An index outside the list gives null, and the boat then keeps the sprite it has.
    const auto pick = [boat](const std::vector<engine::SpritePtr>& list) {
        return boat >= 0 && static_cast<size_t>(boat) < list.size() ? list[static_cast<size_t>(boat)] : nullptr;
    };
    if (boat_front)
        if (auto s = pick(boat_front_list)) boat_front->sprite = s;
    if (boat_back)
        if (auto s = pick(boat_back_list)) boat_back->sprite = s;
    // Change has just put the plain body back, so the mood's face is applied again at once rather
    // than a frame later.
    ApplyMood();
}

template <class Part>
void CatFigure<Part>::Change(Parts part, const std::string& name) {
    switch (part) {
        case Parts::Rod:
            if (fishingRod) ChangeToPart(name, *fishingRod);
            break;
        case Parts::Glasses:
            if (glasses) ChangeToPart(name, *glasses);
            break;
        case Parts::Body: {
            if (body) ChangeToPart(name, *body);
            // The paws' names derive from the body's, so both hands change with the body.
            auto [front, back] = PlayeUIDisplay::PawNames(name);
            if (hand_front) ChangeToPart(front, *hand_front);
            if (hand_back) ChangeToPart(back, *hand_back);
            break;
        }
        case Parts::Hat:
            if (auto h = GetHat(name)) Show(h, true);
            break;
        case Parts::Ornament:
            if (auto a = GetAccessory(name)) Show(a, true);
            break;
        // The hook is drawn by DsiPlayPlayer from its own sprite list, not through the swapper.
        case Parts::Hook:
            break;
    }
}

template <class Part>
void CatFigure<Part>::ChangeToPart(const std::string& partName, Part& part) {
    part.gameObject().SetActive(true);
    if (characterSwapper) Swap(*characterSwapper, partName, part);
}

// Hides every hat and returns the one called `name` without showing it; Change does that. If
// several share the name, the last is returned.
template <class Part>
engine::Ref<Part> CatFigure<Part>::GetHat(const std::string& name) {
    engine::Ref<Part> found;
    for (auto& h : hat) {
        if (!h) continue;
        h->gameObject().SetActive(false);
        if (h->gameObject().name != name) continue;
        found = h;
        // A hat the atlas lacks shows nothing.
        h->sprite = characterSwapper ? characterSwapper->GetSpriteByName(name) : nullptr;
        if (h->sprite) Fit(*h);
    }
    // A hat the figure has no part for: nothing drawn.
    return found && found->sprite ? found : engine::Ref<Part>();
}

template <class Part>
engine::Ref<Part> CatFigure<Part>::GetAccessory(const std::string& name) {
    engine::Ref<Part> found;
    bool drawn = false;
    for (auto& a : accessory) {
        if (!a) continue;
        a->gameObject().SetActive(false);
        if (a->gameObject().name != name) continue;
        found = a;
        // Reset for each match, so the flag describes the part in `found` and not an earlier one
        // of the same name.
        drawn = false;
        if (auto s = characterSwapper ? characterSwapper->GetSpriteByName(name) : nullptr) {
            a->sprite = s;
            Fit(*a);
            drawn = true;
        }
    }
    // An ornament the atlas lacks draws nothing, not a picture left from before.
    return drawn ? found : engine::Ref<Part>();
}

// For a body "A", "睡着" gives "睡着/A", "欢呼" and "反馈动作" give "欢呼/A", and other animations give "A".
template <class Part>
std::string CatFigure<Part>::MoodBody(const std::string& bodyName, const std::string& animation) {
    if (animation == "睡着") return "睡着/" + bodyName;
    if (animation == "欢呼" || animation == "反馈动作") return "欢呼/" + bodyName;
    return bodyName;
}

template <class Part>
void CatFigure<Part>::ApplyMood() {
    if (!armature || bodyName_.empty()) return;
    const std::string& animation = armature->LastAnimationName();
    const bool asleep = animation == "睡着";
    const bool happy = animation == "欢呼" || animation == "反馈动作";
    if (sleepMark) sleepMark->SetActive(asleep);
    if (happyMark) happyMark->SetActive(happy);
    // The face is looked up again only when the animation or the body's sprite changed.
    if (body && characterSwapper && (animation != moodOf_ || body->sprite != moodSprite_)) {
        moodOf_ = animation;
        const std::string want = MoodBody(bodyName_, animation);
        if (!body->sprite || body->sprite->name != want) {
            // A face the atlas lacks keeps the plain body, without a warning each frame.
            auto& sprites = characterSwapper->sprites;
            auto it = sprites.find(want);
            if (it == sprites.end()) it = sprites.find(bodyName_);
            if (it != sprites.end() && it->second) body->sprite = it->second;
        }
        // Recorded after the swap, so this method's own change does not trigger another lookup
        // next frame, while a sprite set by a redraw does.
        moodSprite_ = body->sprite;
    }
    if (!pose) return;
    // In the UI the cat moves about its anchored place, which a resize leaves where it is.
    engine::RectTransform* rect = engine::RectOf(pose->gameObject());
    // The resting place is read once, before the first move. Later offsets start from it, so hops
    // do not add up.
    if (!restKnown_) {
        rest_ = rect ? engine::Vector3{rect->anchoredPosition().x, rect->anchoredPosition().y, 0} : pose->localPosition;
        restKnown_ = true;
    }
    float phase = 0;
    // The length test avoids a division by zero; without a usable entry the phase stays 0 and the
    // cat rests.
    if (auto entry = armature->CurrentEntry(0); entry && entry->AnimationEnd() > 0)
        phase = entry->AnimationTime() / entry->AnimationEnd();
    engine::Vector3 at = rest_;
    float breath = 1;
    // A hop is half a sine wave: 0 at phase 0, the full hopHeight at 0.5, back to 0 at 1. A breath
    // is a whole wave: awake, the scale is 1.012 at phase 0.25 and 0.988 at 0.75.
    if (happy)
        at.y += hopHeight * std::sin(phase * engine::Mathf::PI);
    else
        breath = 1 + (asleep ? 0.02f : 0.012f) * std::sin(phase * 2 * engine::Mathf::PI);
    if (rect)
        rect->SetAnchoredPosition({at.x, at.y});
    else
        pose->localPosition = at;
    // Written in every mood, so a hop starting in mid-breath returns the height to 1. The y scale
    // belongs to this method; x and z are kept.
    pose->localScale = {pose->localScale.x, breath, pose->localScale.z};
}

// Repeats the mood each frame, so a new animation shows without another DsiPlayPlayer.
template <class Part>
void CatFigure<Part>::LateUpdate() {
    ApplyMood();
}

// The template's bodies live in this source file and the header declares these two as extern, so
// another renderer kind needs a line here too.
template class CatFigure<engine::Image>;
template class CatFigure<engine::SpriteRenderer>;

}  // namespace catcast
