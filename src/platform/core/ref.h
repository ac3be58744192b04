// A reference to a scene object or component that does not keep it alive: it reads as
// empty once the target has been destroyed (after the end of the frame of its destroy).
#pragma once
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : p_(o.weak()) {}

    T* get() const { return p_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const std::weak_ptr<T>& weak() const { return p_; }
    std::shared_ptr<T> lock() const { return p_.lock(); }
    void reset() { p_.reset(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<T> p_;
};

}  // namespace engine
