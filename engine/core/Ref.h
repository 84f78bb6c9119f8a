#pragma once
// A reference that outlives its target safely: it answers "gone" once the target is destroyed,
// even before the end-of-frame removal frees it.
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
    Ref(T* target) { if (target) target_ = std::static_pointer_cast<T>(target->selfShared()); }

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
