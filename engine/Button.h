#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"

namespace engine {

using ListenerId = uint64_t;

// A UI callback list in two parts, as scenes and code use it: the listeners the scene builder
// wires (AddPersistentListener) and the ones code adds at run time (AddListener), which
// RemoveAllListeners clears while the wired ones stay. Wired listeners run first.
// The list may change while it runs: a listener removed meanwhile is not called, one added
// meanwhile waits for the next Invoke. A listener that throws is logged; the rest still run.
template <class... A>
class UIEvent {
public:
    using Fn = std::function<void(A...)>;

    void AddPersistentListener(Fn fn) { persistent_.push_back(std::make_shared<Entry>(Entry{0, std::move(fn)})); }
    ListenerId AddListener(Fn fn) {
        ListenerId id = ++lastId_;
        added_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = added_.begin(); it != added_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->alive = false;
                added_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : added_) e->alive = false;
        added_.clear();
    }
    size_t listenerCount() const { return added_.size(); }
    size_t persistentListenerCount() const { return persistent_.size(); }

    void Invoke(A... args) const {
        if (persistent_.empty() && added_.empty()) return;
        std::vector<std::shared_ptr<Entry>> run;
        run.reserve(persistent_.size() + added_.size());
        run.insert(run.end(), persistent_.begin(), persistent_.end());
        run.insert(run.end(), added_.begin(), added_.end());
        for (auto& e : run) {
            if (!e->alive || !e->fn) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Errorf("UI listener: {}", ex.what());
            } catch (...) {
                Log::Error("UI listener: unknown exception");
            }
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        Fn fn;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> persistent_;
    std::vector<std::shared_ptr<Entry>> added_;
    ListenerId lastId_ = 0;
};

// Tints of a button's target graphic by state (multiplied with the graphic's own colour).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};

// A tappable control. onClick runs in the frame's input phase, before Updates, when press and
// release land on the same button while it is interactable (its own flag, its component
// enabled, and every CanvasGroup above interactable).
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    enum class Transition { None, ColorTint };

    UIEvent<> onClick;
    bool interactable = true;
    // The graphic whose colour shows the state; the graphic on the button's own object when
    // left empty.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    // Applies the tint for the current state now (the frame does it in LateUpdate).
    void ApplyTint();

private:
    bool pressed_ = false;
};

}  // namespace engine
