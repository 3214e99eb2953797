#pragma once
#include <string>
#include <utility>

#include "core/services/EventCenter.h"
#include "engine/Image.h"
#include "progression/CatFigure.h"

namespace catcast {

// The cat figure in the UI: the current cat in the equipment it wears, in its boat. Drawn when
// it starts and on every ChangePlayerDisplay (11). Parts swapped from the atlas take their
// sprite's pixel size; the hook and the boat keep theirs.
class PlayeUIDisplay : public CatFigure<engine::Image> {
public:
    using Parts = catcast::Parts;

    void Start() override;
    void OnDestroy() override;
    void Redraw() { DsiPlayPlayer(); }  // the ChangePlayerDisplay listener

    // "身体" for cat 1, else "身体_猫<ID>".
    static std::string BodyName(int catID);
    // The paws of a body: "前手"/"后手" for a name of at most two characters (code points),
    // else each followed by "_" and the piece after the body name's "_".
    static std::pair<std::string, std::string> PawNames(const std::string& bodyName);
    static size_t CodePoints(const std::string& s);

private:
    EventSubscription change_;
};

}  // namespace catcast
