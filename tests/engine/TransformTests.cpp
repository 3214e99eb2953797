/*
 * Checks that world poses read from a Transform hierarchy stay right while locals, world positions
 * and parents change. ExpectAgrees compares the engine's answers with Reference, which recomputes
 * the pose from the local fields on each call and so cannot go stale. The first test runs a list
 * of edits over one shared hierarchy, each starting from what the last one left, and the second
 * works a single reparent out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "tests/engine/EngineTest.h"

using namespace engine;

namespace {
class TransformTest : public enginetest::EngineTest {};

// A 2D affine map, the identity by default: x' = a*x + c*y + tx and y' = b*x + d*y + ty. Local z
// plays no part in it.
struct Pose {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// The world pose worked out from the locals alone, in doubles, child first: what any cached
// matrix must agree with.
Pose Reference(const Transform& t) {
    Pose m;
    for (const Transform* p = &t; p; p = p->parent()) {
        double r = p->localEulerAngles.z * 3.14159265358979 / 180, cs = std::cos(r), sn = std::sin(r);
        Pose l{cs * p->localScale.x, sn * p->localScale.x, -sn * p->localScale.y, cs * p->localScale.y,
               p->localPosition.x, p->localPosition.y};
        // Applies the parent's local map after what is gathered so far, so l stands on the left of
        // the product. The braces build a whole new Pose from the old m before the assignment.
        m = {l.a * m.a + l.c * m.b, l.b * m.a + l.d * m.b, l.a * m.c + l.c * m.d, l.b * m.c + l.d * m.d,
             l.a * m.tx + l.c * m.ty + l.tx, l.b * m.tx + l.d * m.ty + l.ty};
    }
    return m;
}

void ExpectAgrees(const Transform& t, const char* what) {
    Pose want = Reference(t);
    Vector3 p = t.position();
    EXPECT_NEAR(p.x, want.tx, 1e-3) << what << ": " << t.gameObject().Path();
    EXPECT_NEAR(p.y, want.ty, 1e-3) << what << ": " << t.gameObject().Path();
    // With x = 1 and y = 2 both matrix columns count, with different weights, so a swapped or
    // unscaled axis shows even when the position is right. The way back needs non-zero scales on x
    // and y along the whole parent chain.
    Vector3 q = t.TransformPoint({1, 2, 0});
    EXPECT_NEAR(q.x, want.a + 2 * want.c + want.tx, 1e-3) << what << ": " << t.gameObject().Path();
    EXPECT_NEAR(q.y, want.b + 2 * want.d + want.ty, 1e-3) << what << ": " << t.gameObject().Path();
    Vector3 back = t.InverseTransformPoint(q);
    EXPECT_NEAR(back.x, 1, 1e-3) << what << ": " << t.gameObject().Path();
    EXPECT_NEAR(back.y, 2, 1e-3) << what << ": " << t.gameObject().Path();
}
}  // namespace

// Every node is read before each edit, so a stale cache anywhere below the edit shows.
TEST_F(TransformTest, EditsAndReparentsReachEveryCachedWorldPoseBelowThem) {
    // A deep chain, a side branch and a second root.
    std::vector<GameObject*> chain;
    GameObject* at = nullptr;
    for (int i = 0; i < 12; ++i) {
        at = &GameObject::Create("N" + std::to_string(i), at);
        at->transform().localPosition = {1.f + static_cast<float>(i), 0.5f, 0.25f};
        at->transform().localEulerAngles.z = 10;
        chain.push_back(at);
    }
    auto& side = GameObject::Create("Side", chain[3]);
    side.transform().localPosition = {-2, 3, 0};
    auto& leaf = GameObject::Create("Leaf", &side);
    leaf.transform().localPosition = {0.5f, 0.5f, 0};
    auto& other = GameObject::Create("Other");
    other.transform().localPosition = {40, -7, 0};
    other.transform().localScale = {2, 0.5f, 1};

    std::vector<const Transform*> all;
    for (auto* g : chain) all.push_back(&g->transform());
    for (auto* g : {&side, &leaf, &other}) all.push_back(&g->transform());

    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    // Order matters: chain[11] descends from chain[6], so chain[0] can hang below it only after
    // chain[6] has been cut loose as a root. Before that cut the same call would close a loop of
    // parents.
    const Edit edits[] = {
        {"root moved through a field", [&] { chain[0]->transform().localPosition.x += 5; }},
        {"root moved whole", [&] { chain[0]->transform().localPosition = {-3, 4, 1}; }},
        {"middle turned", [&] { chain[5]->transform().localEulerAngles.z = 75; }},
        {"middle scaled on one axis", [&] { chain[2]->transform().localScale.y = -1.5f; }},
        {"middle placed by world position", [&] { chain[7]->transform().SetPosition({10, 10, 0}); }},
        {"branch moved under the other root, pose kept", [&] { side.SetParent(&other, true); }},
        {"branch moved back, locals kept", [&] { side.SetParent(chain[9], false); }},
        {"middle of the chain made a root", [&] { chain[6]->SetParent(nullptr, false); }},
        {"old root hung below the new one", [&] { chain[0]->SetParent(chain[11], false); }},
        {"edit right after the reparent", [&] { chain[6]->transform().localScale = {3, 3, 1}; }},
    };
    for (auto* t : all) ExpectAgrees(*t, "start");
    for (const Edit& e : edits) {
        e.apply();
        for (auto* t : all) ExpectAgrees(*t, e.what);
    }
}

TEST_F(TransformTest, KeepingTheWorldPoseAcrossAReparentUsesTheNewParentsCurrentPose) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    auto& child = GameObject::Create("Child", &a);
    child.transform().localPosition = {1, 1, 0};
    (void)child.transform().position();
    (void)b.transform().position();
    // B turns and moves after both world poses were read at their old values. A reparent using B's
    // old pose would keep the local (1,1), which the real B puts at (4,1) in the world instead of
    // (1,1).
    b.transform().localPosition = {5, 0, 0};
    b.transform().localEulerAngles.z = 90;
    child.SetParent(&b, true);
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    Vector3 l = child.transform().localPosition;
    EXPECT_NEAR(l.x, 1, 1e-4);  // (1,1) is (-4,1) from B; B's quarter turn reads it as (1,4)
    EXPECT_NEAR(l.y, 4, 1e-4);
}
