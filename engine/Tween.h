#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

// Yoyo plays every second loop backwards; Incremental adds the change again on each loop.
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
// Index into the tween pool plus the generation it was handed out with; a killed tween's
// generation is retired, so stale handles find nothing.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

enum class TweenEvent { Complete, Rewind, Update, Kill };

// The core the handles and the typed factories sit on. Every call on a dead id does nothing.
namespace tween {
using Getter = std::function<void(float* out)>;
using Setter = std::function<void(const float* in)>;

// A tween of `components` floats (1..4) from the getter's value at start to `end`.
TweenId Create(const Object* target, int components, Getter get, Setter set, const float* end, float duration);
TweenId CreateSequence();

bool Alive(TweenId id);
void SetEase(TweenId id, Ease ease);
void SetLoops(TweenId id, int loops, LoopType type);
void SetDelay(TweenId id, float seconds);
void SetUpdate(TweenId id, bool unscaled);
void SetRelative(TweenId id, bool relative);
void SetAutoKill(TweenId id, bool autoKill);
void SetLink(TweenId id, const Object* owner);
void From(TweenId id);
void SetCallback(TweenId id, TweenEvent event, std::function<void()> fn);
void Pause(TweenId id);
void Play(TweenId id);
void PlayForward(TweenId id);
void PlayBackwards(TweenId id);
void Restart(TweenId id);
void Kill(TweenId id, bool complete);
bool IsPlaying(TweenId id);
float Elapsed(TweenId id);
float Duration(TweenId id);

void Append(TweenId seq, TweenId child);
void Join(TweenId seq, TweenId child);
void Insert(TweenId seq, float at, TweenId child);
void AppendInterval(TweenId seq, float seconds);
void PrependInterval(TweenId seq, float seconds);
void AppendCallback(TweenId seq, std::function<void()> fn);
void InsertCallback(TweenId seq, float at, std::function<void()> fn);
}  // namespace tween

template <class T> struct TweenValue;
template <> struct TweenValue<float> {
    static constexpr int N = 1;
    static void Pack(float v, float* o) { o[0] = v; }
    static float Unpack(const float* i) { return i[0]; }
};
template <> struct TweenValue<Vector2> {
    static constexpr int N = 2;
    static void Pack(Vector2 v, float* o) { o[0] = v.x; o[1] = v.y; }
    static Vector2 Unpack(const float* i) { return {i[0], i[1]}; }
};
template <> struct TweenValue<Vector3> {
    static constexpr int N = 3;
    static void Pack(Vector3 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
    static Vector3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};
template <> struct TweenValue<Color> {
    static constexpr int N = 4;
    static void Pack(Color v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
    static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
}  // namespace detail

// What every tween handle can do. Handles are cheap copies of an id; once the tween is killed
// (or completed with auto-kill on, the default) every method does nothing and the queries
// read false / 0. Tweens inside a sequence take settings before the sequence starts, but are
// played, paused and killed only through their sequence.
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease) { detail::tween::SetEase(id_, ease); return self(); }
    // loops: -1 endless; 0 and 1 both mean play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { detail::tween::SetLoops(id_, loops, type); return self(); }
    Self& SetDelay(float seconds) { detail::tween::SetDelay(id_, seconds); return self(); }
    // true: advances by unscaled time, so it runs while Time::timeScale is 0.
    Self& SetUpdate(bool unscaled) { detail::tween::SetUpdate(id_, unscaled); return self(); }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) { detail::tween::SetRelative(id_, relative); return self(); }
    // false: the tween stays alive (paused at its end) after completing, so it can be played
    // backwards or restarted.
    Self& SetAutoKill(bool autoKill) { detail::tween::SetAutoKill(id_, autoKill); return self(); }
    // Also dies (without completing) when `owner` is destroyed: bind a tween whose callbacks
    // use a component to that component.
    Self& SetLink(Ref<Object> owner) { detail::tween::SetLink(id_, owner.get()); return self(); }
    // Plays from the given value to the current one; jumps to the given value now.
    Self& From() { detail::tween::From(id_); return self(); }

    Self& OnComplete(std::function<void()> fn) { return On(detail::TweenEvent::Complete, std::move(fn)); }
    // Fires when a backwards play reaches the start.
    Self& OnRewind(std::function<void()> fn) { return On(detail::TweenEvent::Rewind, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return On(detail::TweenEvent::Update, std::move(fn)); }
    // Fires once when the tween dies for any reason (kill, completion, target destroyed).
    Self& OnKill(std::function<void()> fn) { return On(detail::TweenEvent::Kill, std::move(fn)); }

    Self& Pause() { detail::tween::Pause(id_); return self(); }
    // Resumes in the current direction.
    Self& Play() { detail::tween::Play(id_); return self(); }
    Self& PlayForward() { detail::tween::PlayForward(id_); return self(); }
    // Plays back to the start (after the delay); OnRewind fires there, at once if it is there.
    Self& PlayBackwards() { detail::tween::PlayBackwards(id_); return self(); }
    // Back to the start values (delay included) and playing forward.
    Self& Restart() { detail::tween::Restart(id_); return self(); }
    // complete: jump to the end and fire OnComplete first (endless loops just die).
    void Kill(bool complete = false) { detail::tween::Kill(id_, complete); }

    bool IsActive() const { return detail::tween::Alive(id_); }
    bool IsPlaying() const { return detail::tween::IsPlaying(id_); }
    // Seconds played, loops included, delay excluded.
    float Elapsed() const { return detail::tween::Elapsed(id_); }
    // All loops, delay excluded; infinity for endless loops.
    float Duration() const { return detail::tween::Duration(id_); }

    detail::TweenId id() const { return id_; }

protected:
    TweenControls() = default;
    explicit TweenControls(detail::TweenId id) : id_(id) {}
    detail::TweenId id_{};

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& On(detail::TweenEvent e, std::function<void()> fn) {
        detail::tween::SetCallback(id_, e, std::move(fn));
        return self();
    }
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenId id) : TweenControls(id) {}
};

// A timeline of tweens, intervals and callbacks. Build it in the frame it is created (before
// it first plays), and set each tween's delay and loops before adding it; each tween added
// belongs to the sequence from then on. The sequence dies with any of its tweens' targets.
// Time left over when a step ends goes to the next one, and events inside one long frame
// happen in time order. Sequences loop Restart or Yoyo (Incremental plays as Restart);
// SetEase, SetRelative and From do nothing on a sequence. Callbacks fire whenever play
// crosses their time, backwards included.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenId id) : TweenControls(id) {}
    operator Tween() const { return Tween(id_); }

    // At the end of the timeline so far.
    Sequence& Append(const Tween& t) { detail::tween::Append(id_, t.id()); return *this; }
    // At the start time of the last thing added.
    Sequence& Join(const Tween& t) { detail::tween::Join(id_, t.id()); return *this; }
    Sequence& Insert(float at, const Tween& t) { detail::tween::Insert(id_, at, t.id()); return *this; }
    Sequence& AppendInterval(float seconds) { detail::tween::AppendInterval(id_, seconds); return *this; }
    // Shifts everything added so far later.
    Sequence& PrependInterval(float seconds) { detail::tween::PrependInterval(id_, seconds); return *this; }
    Sequence& AppendCallback(std::function<void()> fn) { detail::tween::AppendCallback(id_, std::move(fn)); return *this; }
    Sequence& InsertCallback(float at, std::function<void()> fn) { detail::tween::InsertCallback(id_, at, std::move(fn)); return *this; }
};

namespace Tweens {

// The generic tween: from getter() when it starts (after its delay) to `endValue`, written
// through `setter` each frame. T is float, Vector2, Vector3 or Color. The tween dies, without
// completing, when `target` is destroyed; the getter and setter are never called after that.
// A null target binds the tween to nothing; a Ref that is already dead also reads as null, so
// helpers built on this refuse a dead target themselves (as the Transform tweens below do).
// Tweens are main-thread only and start moving in the next tween phase (a tween made inside a
// tween callback starts the frame after).
template <class T>
Tween To(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    using V = detail::TweenValue<T>;
    float end[4] = {};
    V::Pack(endValue, end);
    return Tween(detail::tween::Create(
        target.get(), V::N, [g = std::move(getter)](float* out) { V::Pack(g(), out); },
        [s = std::move(setter)](const float* in) { s(V::Unpack(in)); }, end, duration));
}

// A float from `from` to `to`, handed to onUpdate each frame.
Tween Float(Ref<Object> target, float from, float to, float duration, std::function<void(float)> onUpdate);

// Transform tweens; the transform is the target (Tweens::Kill(transform) stops them). A null
// transform gives a dead handle.
Tween Move(Ref<Transform> t, Vector3 endWorld, float duration);
Tween MoveLocal(Ref<Transform> t, Vector3 endLocal, float duration);
Tween MoveX(Ref<Transform> t, float endWorldX, float duration);
Tween MoveY(Ref<Transform> t, float endWorldY, float duration);
Tween MoveLocalX(Ref<Transform> t, float endLocalX, float duration);
Tween MoveLocalY(Ref<Transform> t, float endLocalY, float duration);
Tween Scale(Ref<Transform> t, Vector3 endLocalScale, float duration);
Tween Scale(Ref<Transform> t, float endUniformScale, float duration);
// Euler angles are interpolated as given, axis by axis (no wrapping): 350 -> 10 turns back
// 340 degrees, 0 -> 360 turns once round.
Tween Rotate(Ref<Transform> t, Vector3 endWorldEuler, float duration);
Tween RotateLocal(Ref<Transform> t, Vector3 endLocalEuler, float duration);

Sequence NewSequence();

// Kills every tween (and every sequence holding a tween) whose target is `target`;
// complete=false leaves values where they are and fires no OnComplete. Returns the count.
int Kill(Ref<Object> target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(Ref<Object> target);
// Live top-level tweens and sequences.
int ActiveCount();

// Advances every tween: the frame does this in Phase::Tweens with Time::deltaTime and
// Time::unscaledDeltaTime. Unit tests may drive it by hand.
void Update(float scaledDelta, float unscaledDelta);
inline void Step(float dt) { Update(dt, dt); }

}  // namespace Tweens

}  // namespace engine
