#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

namespace engine {

// What a skeletal figure offers: named animations with their lengths in seconds, the slot
// names that parts can be swapped into, the size of the stand-in drawing (world units;
// x 100 pixels in a canvas) and, optionally, a picture (sprite path) per animation that the
// stand-in shows. Read from the resource "Skeleton/<name>":
//   {"animations": {"stand": 1.0, "open": 0.8}, "slots": ["arm", "head"], "size": [2, 2],
//    "pictures": {"stand": "Figures/box", "open": "Figures/box_open"}}
struct SkeletonData {
    std::string name;
    std::vector<std::pair<std::string, float>> animations;
    std::vector<std::string> slots;
    std::vector<std::pair<std::string, std::string>> pictures;
    Vector2 size{1, 1};

    // Length of an animation, or null when there is none of that name.
    const float* Duration(std::string_view animation) const;
    // The picture of an animation; before any has played (""), the first listed. Null: none.
    const std::string* Picture(std::string_view animation) const;
    bool HasSlot(std::string_view slot) const;

    // Cached per name; a missing or broken file logs and gives data without animations.
    static std::shared_ptr<const SkeletonData> Load(const std::string& name);
    // `source` names the text in log lines.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& name, std::string_view json,
                                                     std::string_view source = {});
};

class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;
using TrackEntryListener = std::function<void(TrackEntry&)>;

// One animation played on a track. Kept alive by whoever holds it.
class TrackEntry {
public:
    std::string animationName;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1;     // playback speed of this entry

    // Seconds of animation time played since the entry started (grows past the end).
    float TrackTime() const { return trackTime_; }
    // The animation's length in seconds.
    float AnimationEnd() const { return end_; }
    // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that has played to its end.
    bool IsComplete() const { return completed_; }

    // Called each time the entry completes: at its end, or at each loop's end when looping.
    int AddCompleteListener(TrackEntryListener fn);
    void RemoveCompleteListener(int id);

private:
    friend class SkeletonAnimation;
    float trackTime_ = 0;
    float end_ = 0;
    float delay_ = 0;        // seconds to wait before playing (first entry of an empty track)
    float startAt_ = 0;      // queued: the previous entry's track time at which this one starts
    int playTimes_ = 1;      // plays of a non-looping entry before it completes
    bool silentLoop_ = false;  // endless, without completion events
    bool completed_ = false;
    std::vector<std::pair<int, TrackEntryListener>> listeners_;
    int nextId_ = 1;
};

// A stand-in for a skeletal animation player: it keeps time for named animations on tracks,
// queues them, runs completion events, tints, and holds the parts shown in each slot. It draws
// its parts (else the playing animation's picture, else a tinted box with the animation's
// name) at its transform; with `ui`
// set it is drawn over the world, in its canvas's order and faded with the groups above it,
// its transform read as screen pixels (sizes x 100).
class SkeletonAnimation : public Component, public Renderable {
public:
    std::string skeletonName;      // loads "Skeleton/<skeletonName>" on first use
    std::string startingAnimation; // played on track 0 when the component wakes, if set
    bool startingLoop = true;
    float timeScale = 1;           // speed of every track
    Color tint = Color::white();
    bool ui = false;
    bool unscaledTime = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Uses data made in code instead of the resource.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& Data();

    bool HasAnimation(std::string_view name);
    // Replaces what the track plays (and its queue). An unknown name logs a warning and
    // returns null, leaving the track as it was.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track: `delay` > 0 starts it that many seconds after
    // the previous entry started; otherwise at the previous entry's end (its next loop end when
    // looping) plus `delay`. On an empty track it starts at once, after `delay` if positive.
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Plays `times` times on track 0 and then completes once; 0 plays without end and never
    // completes.
    TrackEntryPtr PlayTimes(const std::string& name, int times);
    TrackEntryPtr CurrentEntry(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    // The animation most recently started on any track ("" before the first).
    const std::string& LastAnimationName() const { return lastAnimation_; }

    // Completion of any entry of this figure, after the entry's own listeners.
    int AddCompleteListener(TrackEntryListener fn);
    void RemoveCompleteListener(int id);

    // Parts by slot name; null clears the slot. A slot the data does not list is logged and
    // refused (any name is taken when the data lists no slots).
    bool SetAttachment(const std::string& slot, SpritePtr sprite);
    SpritePtr GetAttachment(std::string_view slot) const;

    // Advances every track by `dt` seconds (the frame's Update does this).
    void Step(float dt);

    void Awake() override;
    void Update() override;
    void Submit(RenderList& out) override;

private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
    };
    TrackEntryPtr MakeEntry(int track, const std::string& name, bool loop);
    Track* GetTrack(int track, bool create);
    void Advance(int track, float delta);
    void FireComplete(const TrackEntryPtr& e);
    void Begin(Track& t, const TrackEntryPtr& e);

    std::shared_ptr<const SkeletonData> data_;
    std::string loadedName_;
    std::vector<Track> tracks_;
    std::string lastAnimation_;
    std::vector<std::pair<std::string, SpritePtr>> attachments_;
    std::vector<std::pair<int, TrackEntryListener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
