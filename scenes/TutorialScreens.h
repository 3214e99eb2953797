#pragma once
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "scenes/UiBuilder.h"

namespace catcast {

class CheckManager;

// Joins the tutorials to the screens above core, both ways: the navigation bar's and the
// settlement's hooks reach CheckManager, and CheckManager's questions (an equipment icon, the
// bag's redraw, the talent panel and pop-up) reach the screens of whichever scene is up,
// through GameManager's links, each checked before use.
class TutorialLinks : public engine::Component {
public:
    TutorialLinks() { wantsUpdate_ = false; }
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Connection wait_, openTalent_, icon_, taught_, panel_, detail_;
};

namespace scenes {

// The five tutorial panels under CheckManager's canvas, below the fade and the toast.
void BuildTutorials(UiBuilder& ui, UiNode root, CheckManager& check);

}  // namespace scenes
}  // namespace catcast
