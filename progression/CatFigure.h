#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace catcast {

class CharacterSwapper;

// The cat figure's parts, as named on the figure (not EquipmentType's order).
enum class Parts { Rod = 0, Hook = 1, Hat = 2, Ornament = 3, Glasses = 4, Body = 5 };

// What the world figure (sprite renderers) and the UI figure (images) share: the current cat
// in the equipment it wears, in its boat, drawn from the runtime-cut atlas. `Part` is the
// renderer kind. The figure never draws from a half-cut atlas: it finishes the cut first.
//
// Optionally the figure takes the mood of a skeleton stand-in (`armature`): the stand-in keeps
// the animations' time, the figure shows them. Asleep ("睡着") the body swaps to its sleeping
// face and `sleepMark` shows; happy ("欢呼", "反馈动作") the body swaps to its smiling face,
// `happyMark` shows and `pose` hops; idle, `pose` breathes.
template <class Part>
class CatFigure : public engine::Component {
public:
    engine::Ref<Part> body, fishingRod, hand_front, hand_back, glasses, fishhook;
    std::vector<engine::Ref<Part>> hat;        // one part per hat, named after its item
    std::vector<engine::Ref<Part>> accessory;  // one part per ornament, likewise
    engine::Ref<CharacterSwapper> characterSwapper;
    std::vector<engine::SpritePtr> fishhookSpirtes;  // named after hook items, plus "小鱼钩"
    engine::Ref<Part> boat_front, boat_back;
    std::vector<engine::SpritePtr> boat_front_list, boat_back_list;  // by PlayerData.Boat

    // The mood, all optional.
    engine::Ref<engine::SkeletonAnimation> armature;
    engine::Ref<engine::Transform> pose;      // the cat's parts that hop and breathe
    engine::Ref<engine::GameObject> sleepMark, happyMark;
    float hopHeight = 0.3f;                   // world units, or pixels in the UI

    void DsiPlayPlayer();
    void Change(Parts part, const std::string& name);
    void ChangeToPart(const std::string& partName, Part& part);
    engine::Ref<Part> GetHat(const std::string& name);
    engine::Ref<Part> GetAccessory(const std::string& name);

    // The body's name for the mood of `animation`: "睡着/" or "欢呼/" before the body name,
    // or the body name itself.
    static std::string MoodBody(const std::string& bodyName, const std::string& animation);

    void LateUpdate() override;

protected:
    // Takes the swapper from its singleton and makes every part of the atlas not cut yet.
    bool TakeSwapper();

private:
    std::string WornName(int type, const char* none);
    void ApplyMood();
    std::string bodyName_;
    std::string moodOf_;              // the animation the face was chosen for
    engine::SpritePtr moodSprite_;    // the body's sprite then
    engine::Vector3 rest_{};
    bool restKnown_ = false;
};

extern template class CatFigure<engine::Image>;
extern template class CatFigure<engine::SpriteRenderer>;

}  // namespace catcast
