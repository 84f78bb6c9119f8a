#pragma once
// A reference that outlives its target safely: it answers "gone" once the target is destroyed,
// even before the end-of-frame removal frees it.
//
// The handle rule: whatever keeps an object or a component beyond the current call (a field, a
// lambda run later) keeps it as a Ref, so that a destroyed target reads as gone. A raw pointer is
// kept only
// - within one call (found, used, forgotten);
// - to the holder's own object, its components and the objects below it that are destroyed only
//   with it (the object owns them: they go in the same removal, after every hook has run), to the
//   objects above it (destroying one takes the holder with it), and in callbacks that only the
//   holder or its own object run (its CallFunc, its own animation's events), which end with it;
// - to what provably outlives the holder (the engine's singletons, the scene itself).
// A part of the holder's tree that is destroyed on its own (a boss's core, a lid that opens) is
// kept as a Ref all the same, and so is everything a callback on another object (an explosion, a
// tween, a sponsor break) reaches.
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.weak()) {}
    Ref(T* target) {
        if (target) target_ = std::static_pointer_cast<T>(target->selfShared());
    }

    /// The target, or nullptr when it is gone or marked destroyed.
    T* get() const {
        auto locked = target_.lock();
        if (!locked || locked->isDestroyed()) return nullptr;
        return locked.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    const std::weak_ptr<T>& weak() const { return target_; }
    void reset() { target_.reset(); }

private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
