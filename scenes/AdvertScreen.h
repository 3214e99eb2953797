#pragma once
#include "scenes/UiBuilder.h"

namespace catcast {
class ADManager;
class LocalAdvertPanel;
}  // namespace catcast

namespace catcast::scenes {

struct AdvertScreen {
    ADManager* manager = nullptr;
    LocalAdvertPanel* panel = nullptr;
};

// The scene's ADManager and the full-screen advert of the local ad network, on a canvas of
// their own over every screen of the scene (under the toasts and the scene fade).
AdvertScreen BuildAdvertScreen(UiBuilder& ui);

}  // namespace catcast::scenes
