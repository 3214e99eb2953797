/*
 * Hands a backend's presenter, audio and text measurer to the facades that use them.
 */
#include "engine/Backend.h"

#include "engine/AudioSystem.h"
#include "engine/Render.h"

namespace engine {

void UseBackend(const Backend& backend) {
    Renderer::SetBackend(backend.presenter);
    Audio::SetBackend(backend.audio);
    TextMeasurer::SetCurrent(backend.text);
}

}  // namespace engine
