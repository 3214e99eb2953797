#pragma once
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Graphic;

// What a handler learns about a pointer (a touch; the mouse plays touch 0).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;        // screen pixels, origin bottom-left
    Vector2 delta;           // since the previous frame
    Vector2 pressPosition;
    Ref<GameObject> pointerEnter;   // what the pointer is over this frame
    Ref<GameObject> pointerPress;   // what took the press (null once a drag began)
    Ref<GameObject> pointerDrag;    // what takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handler interfaces: a component implementing one receives that event when the pointer's
// object, or the nearest parent with such a handler, is hit.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent to the drag handler when the press lands, before any movement (a scroll view stops).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

struct RaycastHit {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;   // valid for the frame it was made in
    int layer = 0;                // the hit object's layer
    int sortingOrder = 0;         // of its canvas
    int drawIndex = 0;            // larger is drawn later (on top)
};

// Routes touches to the UI. Each frame, in the input phase (after Input::BeginFrame), every
// touch is raycast to the top-most raycast target: an enabled Image or Text with raycastTarget,
// under an enabled root canvas, not under a CanvasGroup that lets rays through, and inside the
// clip of every RectMask2D above it (a scroll view's viewport). Down, up, click and drag events
// go to the handlers on the hit object or its nearest parent that has one. A click is sent
// only when press and release land on the same handler and no drag began in between; a drag
// past dragThreshold pixels goes to the nearest drag handler (a scroll view) and cancels the
// click.
class EventSystem {
public:
    inline static bool enabled = true;
    inline static float dragThreshold = 10;   // screen pixels

    // Top-most raycast target under a screen point.
    static std::optional<RaycastHit> Raycast(Vector2 screenPoint);
    // Every raycast target under the point, top-most first.
    static std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);
    // The object of the top-most target under a point, or null.
    static GameObject* ObjectUnder(Vector2 screenPoint);

    // Whether this frame's touch with that finger id is over a raycast target.
    static bool IsPointerOverUI(int pointerId);
    // Whether any touch of this frame is.
    static bool IsPointerOverUI();
    // The object that took the press of a finger that is still down, or null.
    static GameObject* PressedObject(int pointerId);
    // Every raycast target that lay under a finger when it went down, top-most first, taken
    // before any handler saw the press. Kept while the finger is down and through the frame it
    // lifts, so a screen that opens or closes under the finger does not change it. Empty for a
    // finger that is not down or went down over nothing; `graphic` is not kept.
    static std::vector<RaycastHit> PressHits(int pointerId);

    // The input-phase pass (hooked into the frame by the UI; tests may call it).
    static void Process();
    static void Reset();
};

}  // namespace engine
