#pragma once
#include <string>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"

namespace catcast {

// Opens the link of the rich text on its object that lies under a tap (web addresses only).
class LinkOpener : public engine::Component, public engine::IPointerClickHandler {
public:
    LinkOpener() { wantsUpdate_ = false; }
    void OnPointerClick(engine::PointerEventData& e) override;
    // Only http and https addresses are opened.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace catcast
