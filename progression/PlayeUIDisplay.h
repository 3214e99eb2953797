#pragma once
#include <string>
#include <vector>

#include "core/services/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace catcast {

class CharacterSwapper;

// The cat figure in the UI: the current cat in the equipment it wears, in its boat. Drawn when
// it starts and on every ChangePlayerDisplay (11). Parts swapped from the atlas take their
// sprite's pixel size; the hook and the boat keep theirs.
class PlayeUIDisplay : public engine::Component {
public:
    // Parts, as named on the figure (not EquipmentType's order).
    enum class Parts { Rod = 0, Hook = 1, Hat = 2, Ornament = 3, Glasses = 4, Body = 5 };

    engine::Ref<engine::Image> body, fishingRod, hand_front, hand_back, glasses, fishhook;
    std::vector<engine::Ref<engine::Image>> hat;        // one part per hat, named after its item
    std::vector<engine::Ref<engine::Image>> accessory;  // one part per ornament, likewise
    engine::Ref<CharacterSwapper> characterSwapper;
    std::vector<engine::SpritePtr> fishhookSpirtes;     // named after hook items, plus "小鱼钩"
    engine::Ref<engine::Image> boat_front, boat_back;
    std::vector<engine::SpritePtr> boat_front_list, boat_back_list;  // by PlayerData.Boat

    void Start() override;
    void OnDestroy() override;

    void DsiPlayPlayer();
    void Change(Parts part, const std::string& name);
    void ChangeToPart(const std::string& partName, engine::Image& image);
    engine::Ref<engine::Image> GetHat(const std::string& name);
    engine::Ref<engine::Image> GetAccessory(const std::string& name);

    // "身体" for cat 1, else "身体_猫<ID>".
    static std::string BodyName(int catID);
    // The paws of a body: "前手"/"后手" for a name of at most two characters (code points),
    // else each followed by "_" and the piece after the body name's "_".
    static std::pair<std::string, std::string> PawNames(const std::string& bodyName);
    static size_t CodePoints(const std::string& s);

private:
    std::string WornName(int type, const char* none);
    EventSubscription change_;
};

}  // namespace catcast
