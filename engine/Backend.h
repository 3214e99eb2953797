#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RenderList;  // engine/Render.h

// What a platform backend gives the engine, on one page. The headless pieces are the reference
// for each, and what the engine runs on when nothing else is installed; engine/sdl is the
// window's backend. Only app/ and tests pick one.
//
//   Input    Before each frame the backend pushes what happened: Input::SetPointer, PressKey,
//            ReleaseKey; Input::SetScreenSize and Application::SetScreenSize / SetSafeArea when
//            the frame changes size; Application::SetFocus; Application::Quit to stop.
//            Headless: nothing is pushed unless a test does it.
//   Present  A RenderBackend draws each frame's render list (the Render phase hands it over).
//            Headless: none; Renderer::SetCollect keeps the list in Renderer::LastFrame.
//   Audio    An AudioBackend plays what the audio facade asks for.
//            Headless: headless::HeadlessAudio writes every call down.
//   Text     A TextMeasurer measures with the fonts the presenter draws with, so layout and
//            the pixels agree. Headless: FixedAdvanceMeasurer (engine/TextMeasure.h).
//   Clock    The backend owns the frame loop: one Runtime::Step(unscaledDelta) a frame.
//            Headless: headless::HeadlessDriver, a fixed step. The wall clock is Clock
//            (engine/Time.h), the system's unless a test sets it.

// Draws a frame's render list (logical pixels, origin bottom-left; engine/Render.h).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderList& list) = 0;
};

// Paths are the game's own: "resources://audio/<name>". The backend maps them to files.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlaySound(const std::string& path, float volume) = 0;
    virtual void PlayMusic(const std::string& path, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopAllSounds() = 0;  // sounds only; the music plays on
    // Looping or one-shot voice for an audio source; returns a handle (0 = none).
    virtual int PlayVoice(const std::string& path, bool loop, float volume) = 0;
    virtual void StopVoice(int handle) = 0;
    virtual void SetVoiceVolume(int handle, float volume) = 0;
};

// Measures text for layout and best fit.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of a single line of plain UTF-8 text.
    virtual float Width(std::string_view utf8, const std::string& font, int size) = 0;
    // Distance between baselines of two lines.
    virtual float LineHeight(const std::string& font, int size) = 0;

    static TextMeasurer& Current();
    static void SetCurrent(std::shared_ptr<TextMeasurer> m);  // null: back to the fixed one
};

// The pieces the engine calls into. The backend keeps them alive while installed. A null piece
// is the headless one, so Backend{} is the headless backend.
struct Backend {
    RenderBackend* presenter = nullptr;
    AudioBackend* audio = nullptr;
    std::shared_ptr<TextMeasurer> text;
};

// Installs every piece at once (Runtime::Reset drops the presenter and the audio).
void UseBackend(const Backend& backend);

}  // namespace engine
