/*
 * Draws the UI cat at start and again whenever the subscribed event arrives, until destruction
 * drops the subscription.
 */
#include "progression/PlayeUIDisplay.h"

#include "progression/CharacterSwapper.h"

namespace catcast {

size_t PlayeUIDisplay::CodePoints(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so the six bytes of "身体" count
    // as 2.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string PlayeUIDisplay::BodyName(int catID) { return catID == 1 ? "身体" : "身体_猫" + std::to_string(catID); }

std::pair<std::string, std::string> PlayeUIDisplay::PawNames(const std::string& bodyName) {
    if (CodePoints(bodyName) <= 2) return {"前手", "后手"};
    const size_t cut = bodyName.find('_');
    std::string piece = cut == std::string::npos ? std::string() : bodyName.substr(cut + 1);
    // "身体_猫3" leaves "猫3" and gives "前手_猫3"; a second "_" would end the piece.
    piece = piece.substr(0, piece.find('_'));
    return {"前手_" + piece, "后手_" + piece};
}

void PlayeUIDisplay::Start() {
    characterSwapper = CharacterSwapper::Instance();
    change_ = EventSubscription(EventName::ChangePlayerDisplay, this, &PlayeUIDisplay::Redraw);
    DsiPlayPlayer();
}

void PlayeUIDisplay::OnDestroy() { change_.Reset(); }

}  // namespace catcast
