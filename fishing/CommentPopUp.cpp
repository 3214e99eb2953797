/*
 * Runs the rating prompt: Awake checks the widgets and connects the confirm button, Offer shows
 * the prompt, and a confirm opens the page, pays the player and stores the flag. The GoolComment
 * preference links the two steps: once it is nonzero, both Offer and the confirm handler return at
 * once. Both also do nothing when Awake found a widget missing.
 */
#include "fishing/CommentPopUp.h"

#include "core/GameData.h"
#include "core/data/PlayerData.h"
#include "core/services/PlayerChange.h"
#include "core/Wiring.h"
#include "engine/Application.h"
#include "engine/AudioSystem.h"
#include "engine/Prefs.h"
#include "engine/Timer.h"
#include "fishing/FishingLinks.h"
#include "fishing/FishingSounds.h"
#include "fishing/SettlementRules.h"
#include "fishing/SettlementWidgets.h"
#include "hud/UIManager.h"

namespace catcast {

using namespace engine;

void CommentPopUp::Awake() {
    wired_ = RequireWidgets(*this, Widgets{{"comment", comment},
                                  {"commentClose", commentClose},
                                  {"commentConfirm", commentConfirm}});
    // The listener captures this, so it must not outlive the component; OnDestroy removes it.
    if (wired_) commentConfirm->onClick.AddListener([this] { OnClickCommentConfirm(); });
}

void CommentPopUp::OnDestroy() {
    // The button may already read as gone when the scene goes.
    if (commentConfirm) commentConfirm->onClick.RemoveAllListeners();
}

void CommentPopUp::Offer() {
    if (!wired_ || Prefs::GetInt(GameData::GoolComment, 0) != 0) return;
    comment->gameObject().SetActive(true);
    commentClose->interactable = false;
    // The callback holds its own Ref and tests it, as the button may be gone when the delay ends.
    Ref<Button> close = commentClose;
    Timer::After(kCloseDelay, [close] {
        if (close) close->interactable = true;
    }, Ref<Object>(this));
}

void CommentPopUp::OnClickCommentConfirm() {
    // Accepted once: the prompt is gone after the first tap and never offered again.
    if (!wired_ || Prefs::GetInt(GameData::GoolComment, 0) != 0) return;
    Application::OpenURL(GameData::CommentURL());
    comment->gameObject().SetActive(false);
    if (PlayerData* player = FishingLinks::Player()) {
        // Paid before the commit and the animation, so both receive the player with the new
        // balance.
        player->EarnDiamond(SettlementRules::kCommentDiamonds);
        CommitPlayerChange(*player);
        Fly(&UIManager::diamondAnimation, false, *player);
    }
    Prefs::SetInt(GameData::GoolComment, 1);
    Audio::PlaySound(Sound("通用按钮音效"));
}

}  // namespace catcast
