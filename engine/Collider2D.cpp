#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {
// Local-to-world affine map of a transform (2D part). Same maths as Transform::TransformPoint,
// without the trigonometry for unrotated levels: the pass runs it for every collider each frame.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
inline Affine Local(const Transform& t) {
    Affine m;
    float sx = t.localScale.x, sy = t.localScale.y, deg = t.localEulerAngles.z;
    if (deg == 0) {
        m.a = sx, m.d = sy;
    } else {
        float r = deg * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        m.a = cs * sx, m.b = sn * sx, m.c = -sn * sy, m.d = cs * sy;
    }
    m.tx = t.localPosition.x, m.ty = t.localPosition.y;
    return m;
}
inline Affine Mul(const Affine& p, const Affine& l) {
    return {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b, p.a * l.c + p.c * l.d, p.b * l.c + p.d * l.d,
            p.a * l.tx + p.c * l.ty + p.tx, p.b * l.tx + p.d * l.ty + p.ty};
}
inline Affine World(const Transform& t) {
    Affine m = Local(t);
    for (GameObject* p = t.gameObject().parent(); p; p = p->parent()) m = Mul(Local(p->transform()), m);
    return m;
}

uint64_t gNextCreation = 0;
uint64_t gNextSerial = 0;
}  // namespace

// ---------------------------------------------------------------- the contact pass

namespace {
inline Rect WorldBox(const Affine& m, Vector2 c, Vector2 h) {
    float cx = m.a * c.x + m.c * c.y + m.tx, cy = m.b * c.x + m.d * c.y + m.ty;
    float ex = std::fabs(m.a) * h.x + std::fabs(m.c) * h.y, ey = std::fabs(m.b) * h.x + std::fabs(m.d) * h.y;
    return {cx - ex, cy - ey, 2 * ex, 2 * ey};
}
int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }
}  // namespace

struct TriggerWorld {
    struct Box {
        float min[2], max[2];
        Collider2D* c;
        const GameObject* go;
        uint32_t meets;      // layers this one meets
        uint32_t layerBit;
        bool trigger;
    };
    // Identity of a contact: the enabled periods of its two colliders (older collider first).
    struct Key {
        uint64_t loSerial = 0, hiSerial = 0;
        bool operator==(const Key&) const = default;
    };
    struct Contact {
        Key key;
        uint64_t loIndex = 0, hiIndex = 0;   // creation order, for dispatch
        Ref<Collider2D> lo, hi;              // the colliders may be gone by the next pass
        uint32_t seen = 0;                   // pass that last saw the overlap
        bool entered = false;
        bool used = false;
    };
    struct Fresh {
        Key key;
        uint64_t loIndex, hiIndex;
        Collider2D* lo;
        Collider2D* hi;
    };
    static bool DispatchLess(uint64_t al, uint64_t ah, const Key& ak, uint64_t bl, uint64_t bh, const Key& bk) {
        if (al != bl) return al < bl;
        if (ah != bh) return ah < bh;
        if (ak.loSerial != bk.loSerial) return ak.loSerial < bk.loSerial;
        return ak.hiSerial < bk.hiSerial;
    }

    // ---- contacts: open addressing, linear probing, deletion by backward shift; it only
    // allocates when the number of contacts outgrows it.
    std::vector<Contact> table = std::vector<Contact>(64);
    size_t count = 0;
    static size_t Hash(const Key& k) {
        uint64_t h = k.loSerial * 0x9E3779B97F4A7C15ull ^ (k.hiSerial + 0x632BE59BD9B4E019ull + (k.loSerial << 6));
        h ^= h >> 29;
        return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull >> 32);
    }
    Contact* Find(const Key& k) {
        size_t mask = table.size() - 1;
        for (size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
            Contact& c = table[i];
            if (!c.used) return nullptr;
            if (c.key == k) return &c;
        }
    }
    Contact& Insert(Contact&& c) {
        if ((count + 1) * 2 > table.size()) Grow();
        size_t mask = table.size() - 1;
        size_t i = Hash(c.key) & mask;
        while (table[i].used) i = (i + 1) & mask;
        c.used = true;
        table[i] = std::move(c);
        ++count;
        return table[i];
    }
    void Grow() {
        std::vector<Contact> old(table.size() * 2);
        old.swap(table);
        count = 0;
        for (Contact& c : old)
            if (c.used) Insert(std::move(c));
    }
    void Erase(const Key& k) {
        size_t mask = table.size() - 1;
        size_t i = Hash(k) & mask;
        while (table[i].used && !(table[i].key == k)) i = (i + 1) & mask;
        if (!table[i].used) return;
        table[i] = Contact{};
        --count;
        // Pull later members of the probe run back over the hole.
        for (size_t j = (i + 1) & mask; table[j].used; j = (j + 1) & mask) {
            size_t home = Hash(table[j].key) & mask;
            bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (movable) {
                table[i] = std::move(table[j]);
                table[j] = Contact{};
                i = j;
            }
        }
    }

    // The enabled colliders (swap-removed), with their object and transform, which never change.
    struct Entry {
        Collider2D* c;
        const GameObject* go;
        const Transform* t;
    };
    std::vector<Entry> enabled;
    bool membershipChanged = true;
    int axis = -1;
    uint32_t pass = 0;
    uint32_t meets[32];
    std::vector<Box> boxes;
    std::vector<uint32_t> order;        // boxes sorted by min on `axis`
    std::vector<Fresh> fresh;           // overlaps first seen this pass
    std::vector<Contact> begun, ended;
    bool running = false;

    TriggerWorld() { ResetLayers(); }
    void ResetLayers() {
        for (uint32_t& m : meets) m = ~0u;
    }

    void Add(Collider2D* c) {
        if (c->slot_ != SIZE_MAX) return;
        c->slot_ = enabled.size();
        c->serial_ = ++gNextSerial;
        enabled.push_back({c, &c->gameObject(), &c->transform()});
        membershipChanged = true;
    }
    void Remove(Collider2D* c) {
        size_t i = c->slot_;
        if (i == SIZE_MAX || i >= enabled.size() || enabled[i].c != c) return;
        enabled[i] = enabled.back();
        enabled[i].c->slot_ = i;
        enabled.pop_back();
        c->slot_ = SIZE_MAX;
        membershipChanged = true;
    }
    void Clear() {
        for (Entry& e : enabled) e.c->slot_ = SIZE_MAX;
        enabled.clear();
        table.assign(64, Contact{});
        count = 0;
        begun.clear();
        ended.clear();
        fresh.clear();
        membershipChanged = true;
        ResetLayers();
    }

    void Collect() {
        size_t n = enabled.size();
        boxes.resize(n);
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        size_t live = 0;
        // Siblings share their parent's matrix: colliders made one after another (a crowd of
        // sprites under one holder) mostly hit this one-entry cache.
        const GameObject* cachedParent = nullptr;
        Affine parentM;
        for (size_t i = 0; i < n; ++i) {
            // The objects lie all over the heap: fetch a few colliders ahead.
            if (i + 6 < n) {
                const Entry& ahead = enabled[i + 6];
                __builtin_prefetch(ahead.c);
                __builtin_prefetch(ahead.go);
                __builtin_prefetch(&ahead.t->localPosition);
            }
            const Entry& e = enabled[i];
            Collider2D* c = e.c;
            Box& b = boxes[i];
            b.c = c;
            // Whether it still exists is asked only of overlapping pairs: reading every
            // collider's shared handle would cost a cache miss each.
            const GameObject& go = *e.go;
            b.go = &go;
            int layer = LayerIndex(go.layer);
            b.layerBit = 1u << layer;
            b.meets = meets[layer];
            b.trigger = c->isTrigger;
            Affine m = Local(*e.t);
            if (const GameObject* p = go.parent()) {
                if (p != cachedParent) {
                    parentM = World(p->transform());
                    cachedParent = p;
                }
                m = Mul(parentM, m);
            }
            Vector2 centre, half;
            c->LocalBox(centre, half);
            Rect r = WorldBox(m, centre, half);
            if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height))) {
                b.min[0] = b.min[1] = INFINITY;  // broken: sorts last, overlaps nothing
                b.max[0] = b.max[1] = -INFINITY;
                continue;
            }
            b.min[0] = r.x, b.min[1] = r.y, b.max[0] = r.x + r.width, b.max[1] = r.y + r.height;
            for (int k = 0; k < 2; ++k) {
                float mid = (b.min[k] + b.max[k]) * 0.5f;
                lo[k] = std::min(lo[k], mid), hi[k] = std::max(hi[k], mid);
            }
            ++live;
        }
        // Sweep along the axis the colliders are spread over most (the sea is tall and narrow).
        int want = live > 1 && (hi[1] - lo[1]) > (hi[0] - lo[0]) ? 1 : 0;
        auto key = [&](uint32_t i) { return boxes[i].min[want]; };
        if (membershipChanged || order.size() != n || want != axis) {
            order.resize(n);
            for (uint32_t i = 0; i < n; ++i) order[i] = i;
            std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) { return key(x) < key(y); });
            membershipChanged = false;
            axis = want;
        } else {
            // Colliders move a little per frame: insertion sort on last frame's order is linear.
            for (size_t i = 1; i < n; ++i) {
                uint32_t v = order[i];
                float k = key(v);
                size_t j = i;
                while (j > 0 && key(order[j - 1]) > k) {
                    order[j] = order[j - 1];
                    --j;
                }
                order[j] = v;
            }
        }
        ++pass;
        fresh.clear();
        int other = 1 - axis;
        for (size_t i = 0; i < n; ++i) {
            const Box& a = boxes[order[i]];
            float end = a.max[axis];
            for (size_t j = i + 1; j < n; ++j) {
                const Box& b = boxes[order[j]];
                if (b.min[axis] > end) break;
                if (!(a.meets & b.layerBit) || (!a.trigger && !b.trigger)) continue;
                if (b.min[other] > a.max[other] || a.min[other] > b.max[other]) continue;
                if (a.go == b.go || !a.c->IsAlive() || !b.c->IsAlive()) continue;
                Collider2D* x = a.c;
                Collider2D* y = b.c;
                if (y->creationIndex_ < x->creationIndex_) std::swap(x, y);
                Key k{x->serial_, y->serial_};
                if (Contact* c = Find(k)) {
                    c->seen = pass;
                } else {
                    fresh.push_back({k, x->creationIndex_, y->creationIndex_, x, y});
                }
            }
        }
    }

    // Contacts not seen this pass end; overlaps first seen begin. Both lists in dispatch order.
    void Diff() {
        begun.clear();
        ended.clear();
        if (count > 0) {
            for (Contact& c : table)
                if (c.used && c.seen != pass) ended.push_back(std::move(c));
            for (Contact& c : ended) Erase(c.key);
        }
        for (const Fresh& f : fresh) {
            Contact c;
            c.key = f.key;
            c.loIndex = f.loIndex;
            c.hiIndex = f.hiIndex;
            c.lo = Ref<Collider2D>(f.lo);
            c.hi = Ref<Collider2D>(f.hi);
            c.seen = pass;
            begun.push_back(c);
            Insert(std::move(c));
        }
        auto less = [](const Contact& a, const Contact& b) {
            return DispatchLess(a.loIndex, a.hiIndex, a.key, b.loIndex, b.hiIndex, b.key);
        };
        std::sort(ended.begin(), ended.end(), less);
        std::sort(begun.begin(), begun.end(), less);
    }

    static bool Active(const Ref<Collider2D>& c) { return c && c->isActiveAndEnabled(); }

    // Sends one message to every awoken component of `to`'s object, stopping once either
    // collider is destroyed.
    template <class Fn>
    static void Deliver(Collider2D& to, Collider2D& other, const char* what, Fn fn) {
        GameObject& go = to.gameObject();
        // Index loop: a handler may add components.
        for (size_t k = 0; k < go.components().size(); ++k) {
            if (!to.IsAlive() || !other.IsAlive()) return;
            Component* comp = go.components()[k].get();
            if (!comp->IsAlive() || !comp->awoken()) continue;
            try {
                fn(*comp, other);
            } catch (const std::exception& e) {
                Log::Errorf("{} in {}: {}", what, go.Path(), e.what());
            } catch (...) {
                Log::Errorf("{} in {}: unknown exception", what, go.Path());
            }
        }
    }

    void Dispatch() {
        for (Contact& c : ended) {
            if (!c.entered || !c.lo || !c.hi) continue;
            auto exit = [](Component& comp, Collider2D& other) { comp.OnTriggerExit2D(other); };
            Deliver(*c.lo, *c.hi, "OnTriggerExit2D", exit);
            if (c.lo && c.hi) Deliver(*c.hi, *c.lo, "OnTriggerExit2D", exit);
        }
        for (Contact& c : begun) {
            // Disabled or destroyed by an earlier handler of this pass: the contact is void.
            if (!Active(c.lo) || !Active(c.hi)) continue;
            if (Contact* live = Find(c.key)) live->entered = true;
            auto enter = [](Component& comp, Collider2D& other) { comp.OnTriggerEnter2D(other); };
            Deliver(*c.lo, *c.hi, "OnTriggerEnter2D", enter);
            // Once begun, the pair's other half is owed unless a collider was destroyed.
            if (c.lo && c.hi) Deliver(*c.hi, *c.lo, "OnTriggerEnter2D", enter);
        }
        ended.clear();
        begun.clear();
    }

    void Run() {
        if (running) return;  // a handler asking for a pass inside a pass
        running = true;
        Collect();
        Diff();
        Dispatch();
        running = false;
    }
};

namespace {
// Never destroyed: colliders left over at exit unregister from it in their destructors.
TriggerWorld& Triggers() {
    static TriggerWorld* w = new TriggerWorld;
    return *w;
}
const bool gHooked = [] {
    Runtime::AddHook(Phase::Triggers, 0, [] { Triggers().Run(); });
    Runtime::AddResetHook([] { Triggers().Clear(); });
    return true;
}();
}  // namespace

// ---------------------------------------------------------------- Collider2D

Collider2D::Collider2D() : creationIndex_(++gNextCreation) { wantsUpdate_ = false; }

Collider2D::~Collider2D() { Triggers().Remove(this); }

bool Collider2D::CompareTag(std::string_view tag) const { return gameObject().tag == tag; }

void Collider2D::OnEnable() { Triggers().Add(this); }
void Collider2D::OnDisable() { Triggers().Remove(this); }

void Collider2D::RunTriggerPass() { Triggers().Run(); }
size_t Collider2D::ContactCount() { return Triggers().count; }

void Collider2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Errorf("IgnoreLayerCollision: layers {} and {} must lie in 0 .. 31", a, b);
        return;
    }
    auto& m = Triggers().meets;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

bool Collider2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return !(Triggers().meets[a] & (1u << b));
}

// ---------------------------------------------------------------- BoxCollider2D

Rect Collider2D::bounds() const {
    Vector2 centre, half;
    LocalBox(centre, half);
    return WorldBox(World(transform()), centre, half);
}

void BoxCollider2D::LocalBox(Vector2& centre, Vector2& half) const {
    centre = offset;
    half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
}

bool BoxCollider2D::FitToSprite() {
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite) return false;
    Vector2 s = sr->LocalSize();
    if (s.x <= 0 || s.y <= 0) return false;
    size = s;
    Vector2 pivot = sr->sprite->pivot;
    offset = {(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y};
    return true;
}

void BoxCollider2D::Awake() {
    if (size.x == 0 && size.y == 0 && !FitToSprite()) size = {1, 1};
}

}  // namespace engine
