/*
 * Plays named animations as clocks on numbered tracks and draws the figure as flat sprites; no
 * bones are posed. SkeletonData holds the lengths, slots and pictures read from JSON and is shared
 * through a cache by name. SetAnimation and AddAnimation create entries from those lengths, and
 * Update drives Step, which advances each track, fires completions and moves on to queued entries.
 * Listeners run in the middle of that and may change tracks, so Advance looks its state up again
 * after calling them. Submit draws the attached parts, else a picture for the animation begun
 * last, else a labelled box.
 */
#include "engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Valid tracks are 0 to 15. The limit also bounds how far GetTrack can grow tracks_.
constexpr int kMaxTracks = 16;
// Entries one update may run through when they are very short or empty.
constexpr int kMaxSwitchesPerUpdate = 32;

// Holds failed loads too, as empty data. Players share ownership, so clearing the cache does not
// pull data from under them.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> gCache;
// The variable exists so that its initialiser registers the hook once, during static
// initialisation.
const bool gHooked = [] {
    Runtime::AddResetHook([] { gCache.clear(); });
    return true;
}();

// Lives until the program ends, so Data can return a reference even when nothing is loaded.
const SkeletonData& EmptyData() {
    static const SkeletonData empty;
    return empty;
}

template <class L>
void Erase(L& list, int id) {
    std::erase_if(list, [id](auto& p) { return p.first == id; });
}
}  // namespace

// ---------------------------------------------------------------- data

const float* SkeletonData::Duration(std::string_view animation) const {
    // Null means an unknown animation, while a pointer to 0 means a known one without length. The
    // pointer is into this data and must not outlive it.
    for (auto& a : animations)
        if (a.first == animation) return &a.second;
    return nullptr;
}

const std::string* SkeletonData::Picture(std::string_view animation) const {
    for (auto& p : pictures)
        if (p.first == animation) return &p.second;
    // Only an empty name falls back to the first picture; a named animation without a picture
    // gives null.
    return animation.empty() && !pictures.empty() ? &pictures.front().second : nullptr;
}

bool SkeletonData::HasSlot(std::string_view slot) const {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// Does not return null: each unusable part is logged and skipped or replaced by a default, and the
// rest is still read.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& name, std::string_view text,
                                                         std::string_view source) {
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    std::string where = source.empty() ? "skeleton " + name : std::string(source);
    // Parsing without exceptions gives a discarded value on bad text. The ordered variant keeps
    // the file's order, which decides the picture that counts as first.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Errorf("{}: not a JSON object; no animations", where);
        return data;
    }
    if (auto it = j.find("animations"); it != j.end()) {
        if (!it->is_object()) {
            Log::Errorf("{}: \"animations\" is not an object", where);
        } else {
            for (auto& [anim, len] : it->items()) {
                // A non-number becomes NAN so that one check catches it together with negative
                // lengths. The animation is kept at length 0, so it can still be played by name.
                float d = len.is_number() ? len.get<float>() : NAN;
                if (!std::isfinite(d) || d < 0) {
                    Log::Errorf("{}: animation \"{}\" has no usable length; read as 0", where, anim);
                    d = 0;
                }
                data->animations.emplace_back(anim, d);
            }
        }
    }
    if (auto it = j.find("slots"); it != j.end()) {
        if (!it->is_array()) {
            Log::Errorf("{}: \"slots\" is not an array", where);
        } else {
            for (auto& s : *it) {
                if (s.is_string()) data->slots.push_back(s.get<std::string>());
                else Log::Errorf("{}: a slot name is not a string; skipped", where);
            }
        }
    }
    if (auto it = j.find("pictures"); it != j.end()) {
        if (!it->is_object()) {
            Log::Errorf("{}: \"pictures\" is not an object", where);
        } else {
            for (auto& [anim, path] : it->items()) {
                if (path.is_string()) data->pictures.emplace_back(anim, path.get<std::string>());
                else Log::Errorf("{}: the picture of \"{}\" is not a path; skipped", where, anim);
            }
        }
    }
    if (auto it = j.find("size"); it != j.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[0].get<float>() > 0 && (*it)[1].get<float>() > 0) {
            data->size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        } else {
            Log::Errorf("{}: \"size\" is not two positive numbers; 1 x 1 used", where);
        }
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
    // Each name is read once until the next Runtime::Reset, even if its file was missing; an
    // edited file is not noticed before then.
    if (auto it = gCache.find(name); it != gCache.end()) return it->second;
    std::string path = "Skeleton/" + name;
    std::shared_ptr<const SkeletonData> data;
    if (auto text = Resources::LoadText(path)) {  // a missing file logs once
        data = Parse(name, *text, path);
    } else {
        auto empty = std::make_shared<SkeletonData>();
        empty->name = name;
        data = empty;
    }
    gCache.emplace(name, data);
    return data;
}

// ---------------------------------------------------------------- entries

float TrackEntry::AnimationTime() const {
    // Guards the fmod below against a zero length. With length 2 and track time 5, a looping entry
    // reads 1 and one that does not loop stays at 2.
    if (end_ <= 0) return 0;
    if (loop || silentLoop_) return std::fmod(trackTime_, end_);
    return std::min(trackTime_, end_);
}

int TrackEntry::AddCompleteListener(TrackEntryListener fn) {
    // Ids are unique within this entry only; the player counts its own separately.
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void TrackEntry::RemoveCompleteListener(int id) { Erase(listeners_, id); }

// ---------------------------------------------------------------- the player

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Marks the given data as belonging to the current name, so Data keeps it until skeletonName
    // changes.
    loadedName_ = skeletonName;
}

const SkeletonData& SkeletonAnimation::Data() {
    // Loading happens on first use and again when skeletonName changes. An empty name keeps
    // whatever data is set.
    if ((!data_ || loadedName_ != skeletonName) && !skeletonName.empty()) {
        data_ = SkeletonData::Load(skeletonName);
        loadedName_ = skeletonName;
    }
    return data_ ? *data_ : EmptyData();
}

bool SkeletonAnimation::HasAnimation(std::string_view name) { return Data().Duration(name) != nullptr; }

// Creating track 3 also creates empty tracks below it. Use the pointer at once: a later resize or
// ClearTracks can leave it dangling.
SkeletonAnimation::Track* SkeletonAnimation::GetTrack(int track, bool create) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Errorf("{}: track {} is outside 0 .. {}", gameObject().Path(),
                    track, kMaxTracks - 1);
        return nullptr;
    }
    if (static_cast<size_t>(track) >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(static_cast<size_t>(track) + 1);
    }
    return &tracks_[static_cast<size_t>(track)];
}

TrackEntryPtr SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
    const float* d = Data().Duration(name);
    if (!d) {
        Log::Warningf("{}: skeleton '{}' has no animation '{}'", gameObject().Path(), Data().name, name);
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animationName = name;
    e->trackIndex = track;
    e->loop = loop;
    // The length is copied, so entries already made keep it if the skeleton changes.
    e->end_ = *d;
    return e;
}

void SkeletonAnimation::Begin(Track& t, const TrackEntryPtr& e) {
    t.current = e;
    // Shared by all tracks and kept after they are cleared, so Submit still knows what to show.
    lastAnimation_ = e->animationName;
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    Track* t = GetTrack(track, true);
    if (!t) return nullptr;
    // Made before anything is cleared, so an unknown name leaves the current animation and its
    // queue running. A replaced entry fires no completion.
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    t->queue.clear();
    Begin(*t, e);
    return e;
}

// Queues after the last entry. A positive delay counts from that entry's start; zero or negative
// counts from its end, or from its next loop boundary. On an empty track the entry begins at once
// and waits out a positive delay itself.
TrackEntryPtr SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = GetTrack(track, true);
    if (!t) return nullptr;
    auto e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    if (!std::isfinite(delay)) delay = 0;
    TrackEntryPtr prev = !t->queue.empty() ? t->queue.back() : t->current;
    if (!prev) {
        e->delay_ = std::max(0.f, delay);
        Begin(*t, e);
        return e;
    }
    if (delay > 0) {
        e->startAt_ = delay;
    } else {
        float span = prev->end_ * static_cast<float>(prev->loop || prev->silentLoop_ ? 1 : prev->playTimes_);
        float at = span;
        // With a loop of length 2 at track time 5, the next boundary is 6, so a delay of -0.5
        // gives a switch at 5.5. An entry still waiting in the queue has track time 0, which gives
        // the end of its first pass.
        if ((prev->loop || prev->silentLoop_) && span > 0) at = (std::floor(prev->trackTime_ / span) + 1) * span;
        e->startAt_ = std::max(0.f, at + delay);
    }
    t->queue.push_back(e);
    return e;
}

TrackEntryPtr SkeletonAnimation::PlayTimes(const std::string& name, int times) {
    auto e = SetAnimation(0, name, times <= 0);
    if (!e) return nullptr;
    // Zero or fewer times loops forever without completions. Otherwise there is one completion
    // after all passes: length 2 played 3 times completes at 6.
    if (times <= 0) {
        e->silentLoop_ = true;
    } else {
        e->playTimes_ = times;
    }
    return e;
}

TrackEntryPtr SkeletonAnimation::CurrentEntry(int track) const {
    // A track that does not exist is simply null here, without the error GetTrack logs.
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    // Drops the current entry and its queue without firing completions.
    tracks_[static_cast<size_t>(track)] = Track{};
}

void SkeletonAnimation::ClearTracks() { tracks_.clear(); }

int SkeletonAnimation::AddCompleteListener(TrackEntryListener fn) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void SkeletonAnimation::RemoveCompleteListener(int id) { Erase(listeners_, id); }

void SkeletonAnimation::FireComplete(const TrackEntryPtr& e) {
    // Copies: a listener may add or remove listeners.
    auto own = e->listeners_;
    for (auto& [id, fn] : own) {
        if (!fn) continue;
        try {
            fn(*e);
        } catch (const std::exception& ex) {
            Log::Errorf("animation complete in {}: {}", gameObject().Path(), ex.what());
        }
    }
    // Copied only after the entry's own listeners ran, so player listeners they add or remove
    // already count for this completion. A throwing listener is logged and the others still run.
    auto all = listeners_;
    for (auto& [id, fn] : all) {
        if (!fn) continue;
        try {
            fn(*e);
        } catch (const std::exception& ex) {
            Log::Errorf("animation complete in {}: {}", gameObject().Path(), ex.what());
        }
    }
}

// Each pass advances the current entry and may switch to the next one with the time left over. The
// guard ends a long run of very short entries for this update.
void SkeletonAnimation::Advance(int track, float delta) {
    for (int guard = 0; guard < kMaxSwitchesPerUpdate; ++guard) {
        if (static_cast<size_t>(track) >= tracks_.size()) return;
        TrackEntryPtr e = tracks_[static_cast<size_t>(track)].current;
        if (!e) return;
        if (e->delay_ > 0) {
            e->delay_ -= delta;
            if (e->delay_ > 0) return;
            // Time beyond the delay is played: a delay of 0.1 with a delta of 0.25 leaves 0.15.
            delta = -e->delay_;
            e->delay_ = 0;
        }
        // A negative or non-finite scale counts as 0, so track time does not run backwards.
        float speed = std::isfinite(e->timeScale) ? std::max(0.f, e->timeScale) : 0.f;
        float before = e->trackTime_;
        e->trackTime_ += delta * speed;
        // Completion. A zero-length animation completes on the first update after it starts.
        bool complete = false;
        if (!e->silentLoop_) {
            if (e->loop) {
                // Completes when a loop boundary is crossed: from 1.9 to 2.1 with length 2, the
                // pass count goes from 0 to 1. Several boundaries crossed in one step fire once.
                complete = e->end_ <= 0 ? true : std::floor(e->trackTime_ / e->end_) > std::floor(before / e->end_);
            } else if (!e->completed_ && e->trackTime_ >= e->end_ * static_cast<float>(e->playTimes_)) {
                e->completed_ = complete = true;
            }
        }
        if (complete) {
            FireComplete(e);
            // A listener may have destroyed this component or cleared or replaced the track, so
            // all three are checked before going on.
            if (!IsAlive()) return;
            if (static_cast<size_t>(track) >= tracks_.size() || tracks_[static_cast<size_t>(track)].current != e)
                return;  // a listener set something else playing
        }
        // Taken after the listeners ran, since they may resize tracks_. An entry they queued is
        // seen right away.
        Track& t = tracks_[static_cast<size_t>(track)];
        if (t.queue.empty()) return;
        TrackEntryPtr next = t.queue.front();
        if (e->trackTime_ < next->startAt_) return;
        // The time played past the switch carries over, so queued entries keep their rhythm.
        float over = e->trackTime_ - next->startAt_;
        // Dividing by the old speed turns track time back into real time, as the next entry
        // applies its own scale: 0.4 over at speed 2 leaves 0.2.
        delta = speed > 0 ? over / speed : 0;
        t.queue.pop_front();
        Begin(t, next);
    }
}

void SkeletonAnimation::Step(float dt) {
    // The negated comparison also rejects NaN.
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    float scale = std::isfinite(timeScale) ? std::max(0.f, timeScale) : 0.f;
    // The size is read each turn because listeners may add or clear tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Advance(static_cast<int>(i), dt * scale);
        if (!IsAlive()) return;
    }
}

void SkeletonAnimation::Awake() {
    // An animation set on track 0 before waking takes precedence over the starting one.
    if (!startingAnimation.empty() && !CurrentEntry(0)) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() { Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

// ---------------------------------------------------------------- parts

bool SkeletonAnimation::SetAttachment(const std::string& slot, SpritePtr sprite) {
    const SkeletonData& d = Data();
    // A skeleton that lists no slots accepts any name.
    if (!d.slots.empty() && !d.HasSlot(slot)) {
        Log::Warningf("{}: skeleton '{}' has no slot '{}'", gameObject().Path(), d.name, slot);
        return false;
    }
    for (auto& [name, s] : attachments_)
        if (name == slot) {
            // A null sprite empties the slot but keeps its place in the list, which is the draw
            // order when the skeleton lists no slots.
            s = std::move(sprite);
            return true;
        }
    attachments_.emplace_back(slot, std::move(sprite));
    return true;
}

SpritePtr SkeletonAnimation::GetAttachment(std::string_view slot) const {
    for (auto& [name, s] : attachments_)
        if (name == slot) return s;
    return nullptr;
}

// ---------------------------------------------------------------- drawing

void SkeletonAnimation::Submit(RenderList& out) {
    // A canvas figure needs no camera; a world figure is not drawn without a main one.
    Camera* cam = ui ? nullptr : Camera::main();
    if (!ui && !cam) return;
    // Canvas figures are laid out in pixels; world figures in units.
    const float unit = ui ? 100.f : 1.f;
    const Transform& t = transform();
    // In a canvas: its draw order and the fades of the groups above.
    int order = sortingOrder;
    Color tintNow = tint;
    if (ui) {
        // Inside a canvas, the canvas's order replaces the component's own.
        if (Canvas* canvas = gameObject().GetComponentInParent<Canvas>()) order = canvas->sortingCanvas().sortingOrder;
        tintNow.a *= CanvasGroup::AlphaOf(gameObject());
    }
    auto toScreen = [&](Vector2 local) -> Vector2 {
        Vector3 w = t.TransformPoint(local);
        return ui ? Vector2(w) : Vector2(cam->WorldToScreenPoint(w));
    };
    auto quad = [&](SpritePtr sprite, Vector2 size, Vector2 pivot, Color color) {
        RenderItem item;
        item.kind = RenderItem::Kind::Quad;
        item.overlay = ui;
        item.sortingLayer = sortingLayer;
        item.sortingOrder = order;
        // Places the pivot at the object's origin: width 200 with pivot 0.5 spans -100 to 100.
        float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x, y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        item.quad.sprite = std::move(sprite);
        item.quad.color = color;
        item.quad.corners[0] = toScreen({x0, y0});
        item.quad.corners[1] = toScreen({x0, y1});
        item.quad.corners[2] = toScreen({x1, y1});
        item.quad.corners[3] = toScreen({x1, y0});
        Vector2 edge = item.quad.corners[3] - item.quad.corners[0];
        // Taken from the transformed bottom edge, so rotation from parents and camera is included.
        item.quad.rotationDeg = std::atan2(edge.y, edge.x) * Mathf::Rad2Deg;
        out.items.push_back(std::move(item));
    };
    bool drew = false;
    const SkeletonData& d = Data();
    auto drawSlot = [&](const SpritePtr& s) {
        if (!s || !(s->pixelsPerUnit > 0)) return;
        // A sprite 200 pixels wide at 100 pixels per unit is 200 wide in a canvas and 2 units wide
        // in the world.
        Vector2 size = ui ? s->size() : s->size() / s->pixelsPerUnit;
        if (size.x <= 0 || size.y <= 0) return;
        quad(s, size, s->pivot, tintNow);
        drew = true;
    };
    if (!d.slots.empty()) {
        // Parts go out in the skeleton's slot order, whatever order they were attached in; empty
        // slots are skipped.
        for (auto& slot : d.slots) drawSlot(GetAttachment(slot));
    } else {
        for (auto& [name, s] : attachments_) drawSlot(s);
    }
    if (drew) return;
    // No parts: the animation's picture, fitted into the figure's size.
    if (const std::string* path = d.Picture(lastAnimation_)) {
        SpritePtr s = Resources::LoadSprite(*path);  // a missing one draws as a placeholder
        Vector2 box = d.size * unit;
        float aspect = s->rect.height > 0 ? s->rect.width / s->rect.height : 1;
        // Fits by width if the height then stays inside the box, else by height. In a 100 x 100
        // box, a 200 x 100 picture becomes 100 x 50 and a 100 x 200 one 50 x 100.
        Vector2 size = box.x / aspect <= box.y ? Vector2{box.x, box.x / aspect} : Vector2{box.y * aspect, box.y};
        quad(s, size, {0.5f, 0.5f}, tintNow);
        return;
    }
    // No parts: a tinted box with the animation's name, so the figure can be seen and told apart.
    Color c = tintNow;
    c.a *= 0.5f;
    quad(nullptr, d.size * unit, {0.5f, 0.5f}, c);
    RenderItem label;
    label.kind = RenderItem::Kind::Text;
    label.overlay = ui;
    label.sortingLayer = sortingLayer;
    label.sortingOrder = order;
    // Falls back from the last animation to the skeleton's name, then to the object's.
    label.text.utf8 = lastAnimation_.empty() ? (d.name.empty() ? gameObject().name : d.name) : lastAnimation_;
    label.text.size = 24;
    label.text.font = "default";
    // Starts at the box's left edge, at half its height.
    label.text.baseline = toScreen({-d.size.x * unit * 0.5f, 0});
    label.text.color = Color::white();
    out.items.push_back(std::move(label));
}

}  // namespace engine
