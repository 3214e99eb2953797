#pragma once
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace catcast {

// Base of the managers: the first instance to wake wins; a later one destroys its own object.
// `Instance()` is a weak handle, so an instance whose object was destroyed reads as none.
// Derived Awake overrides call Singleton<T>::Awake() first; their own steps still run for a
// duplicate, whose object goes at the end of the frame.
template <class T>
class Singleton : public engine::Component {
public:
    static engine::Ref<T> Instance() { return instance_; }

    void Awake() override {
        if (instance_) {
            engine::Destroy(&gameObject());
            return;
        }
        instance_ = engine::Ref<T>(static_cast<T*>(this));
    }

private:
    inline static engine::Ref<T> instance_;
};

}  // namespace catcast
