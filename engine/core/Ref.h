#pragma once
// A reference to an object or component that reads as empty once its target is destroyed.
// Dereferencing an empty reference throws MissingReference: the engine catches it around every
// callback, logs it and ends only the current handler.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Objects and components carry one token; references watch it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> Watch() const { return token_; }
    void End() { token_.reset(); }
    bool Alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<char> token_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? p->lifetime().Watch() : std::weak_ptr<char>{};
    }

    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }
    T* Require() const {
        T* p = get();
        if (!p) throw MissingReference("reference is not set or its target was destroyed");
        return p;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <class U> friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

// Throws MissingReference when p is null, naming what was missing.
template <class T> T* Require(T* p, const char* what) {
    if (!p) throw MissingReference(std::string(what) + " is missing");
    return p;
}

} // namespace engine
