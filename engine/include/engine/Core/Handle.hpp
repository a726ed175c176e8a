#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Raised when code uses a reference whose target was removed.
class EmptyRefError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

std::string DemangledName(const char* mangled);
inline std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }

struct LifeBlock {
  bool alive = true;
};

// Base of everything a Ref can point at: scene objects and components.
class Trackable {
 public:
  Trackable() : life_(std::make_shared<LifeBlock>()) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { life_->alive = false; }
  const std::shared_ptr<LifeBlock>& Life() const { return life_; }

 private:
  std::shared_ptr<LifeBlock> life_;
};

// A reference to a scene object or component that tests empty once its target
// has been destroyed. Using an empty one raises EmptyRefError.
template <class T> class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>, int> = 0>
  Ref(const Ref<U>& o) : ptr_(o.Unchecked()), life_(o.LifeBlockPtr()) {}

  void Reset(T* p = nullptr) {
    ptr_ = p;
    life_.reset();
    if (!p) return;
    const Trackable* t;
    if constexpr (std::is_base_of_v<Trackable, T>) t = p;
    else t = dynamic_cast<const Trackable*>(p);
    if (t) life_ = t->Life();
    else ptr_ = nullptr;
  }

  bool Alive() const { return ptr_ && life_ && life_->alive; }
  explicit operator bool() const { return Alive(); }
  T* Get() const { return Alive() ? ptr_ : nullptr; }
  T& Checked() const {
    if (!Alive()) throw EmptyRefError("use of an empty reference to " + DemangledName(typeid(T)));
    return *ptr_;
  }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return !Alive(); }

  T* Unchecked() const { return ptr_; }
  const std::shared_ptr<LifeBlock>& LifeBlockPtr() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
