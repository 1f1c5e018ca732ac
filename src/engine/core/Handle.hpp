#pragma once
// Weak handles: a reference to an engine object that reads as absent once the object is gone.
// Every Node and Component owns a Lifetime; a Handle watches it and never dangles.
#include <memory>
#include <stdexcept>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  // A copied object is a new object with a life of its own.
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  std::weak_ptr<char> Watch() const { return token_; }
  void End() { token_.reset(); }
  bool Alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

// Base of everything a handle can refer to.
class Object {
 public:
  virtual ~Object() = default;
  bool IsAlive() const { return life_.Alive(); }
  std::weak_ptr<char> WatchLife() const { return life_.Watch(); }

 protected:
  void EndLife() { life_.End(); }

 private:
  Lifetime life_;
};

class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  // Any live object, or null.
  Handle(T* object) : object_(object) {
    if (object) token_ = object->WatchLife();
  }

  T* Get() const { return token_.expired() ? nullptr : object_; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  template <typename U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

  void Reset() {
    object_ = nullptr;
    token_.reset();
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  T& Checked() const {
    T* object = Get();
    if (!object) throw MissingReferenceError("The referenced object has been destroyed or was never set");
    return *object;
  }

  T* object_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace engine
