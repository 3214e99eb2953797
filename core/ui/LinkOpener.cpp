/*
 * Turns a tap on a text into an opened page: the link id found under the pointer is itself used as
 * the address.
 */
#include "core/ui/LinkOpener.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace catcast {

bool LinkOpener::IsWebAddress(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, so this is a case-sensitive
    // prefix test.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void LinkOpener::OnPointerClick(engine::PointerEventData& e) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    const std::string id = text->GetLinkAt(e.position);
    if (id.empty()) return;
    if (!IsWebAddress(id)) {
        engine::Log::Warningf("链接 \"{}\" 不是网页地址，未打开", id);
        return;
    }
    engine::Application::OpenURL(id);
}

}  // namespace catcast
