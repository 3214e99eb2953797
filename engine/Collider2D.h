#pragma once
#include <cstdint>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// A 2D trigger shape. There is no physics: once a frame (the Triggers phase) the enabled
// colliders are tested for overlap of their world bounds, and for every pair with at least
// one trigger whose overlap began (or that overlaps again after one of them was enabled or its
// object activated) OnTriggerEnter2D is sent to the components of both objects; when the
// overlap ends, OnTriggerExit2D. Pairs go out in collider creation order, the older collider's
// object first. Handlers may reparent, disable or destroy anything: a pair whose collider was
// disabled or destroyed by an earlier handler is skipped, and a pair stops as soon as one of
// its colliders is destroyed. An exit is sent only for a pair whose enter was, and only while
// both colliders exist. Two colliders of one object never meet. The messages also reach
// disabled components of awake objects, so a handler may switch its behaviour on.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset{};          // centre of the shape in the object's local space

    // World-space axis-aligned bounds.
    Rect bounds() const;
    // The shape in the object's local space: centre and half extents.
    virtual void LocalBox(Vector2& centre, Vector2& halfSize) const = 0;
    bool CompareTag(std::string_view tag) const;
    // Creation order, the order in which contacts are dispatched.
    uint64_t creationIndex() const { return creationIndex_; }

    void OnEnable() override;
    void OnDisable() override;

    // Runs the contact pass now (the frame does this in its Triggers phase).
    static void RunTriggerPass();
    // Pairs in contact after the last pass (tests, debugging).
    static size_t ContactCount();
    // Colliders on these two layers (GameObject::layer, 0 .. 31) never meet; every pair of
    // layers meets until told otherwise. Runtime::Reset restores that.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

private:
    friend struct TriggerWorld;
    uint64_t creationIndex_;
    uint64_t serial_ = 0;       // new for each enabled period
    size_t slot_ = SIZE_MAX;    // index among the enabled colliders
};

// A rectangle of `size` world units before the transform, centred on `offset`. A size left at
// zero is fitted to the object's sprite (or 1 x 1 without one) when the collider wakes.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{};

    void LocalBox(Vector2& centre, Vector2& halfSize) const override;
    // Size and offset from the SpriteRenderer on the same object, if it has a sprite.
    bool FitToSprite();
    void Awake() override;
};

}  // namespace engine
