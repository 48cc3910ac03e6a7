// Object.h — base of everything a scene holds, and the weak, generation-checked references
// that components keep to each other.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

class Object {
public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  // The live object in a slot, or nullptr when the generation no longer matches.
  static Object* Lookup(uint32_t slot, uint32_t generation);

private:
  uint32_t slot_;
  uint32_t generation_;
};

// Raised when code uses a reference whose object is gone; the runtime catches it at the
// callback boundary and logs it.
class MissingReferenceException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

template <class T>
class ObjectRef {
public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(T* object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }

  T* get() const { return static_cast<T*>(Object::Lookup(slot_, generation_)); }
  T* operator->() const { return Require(); }
  T& operator*() const { return *Require(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
  friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.get() == nullptr; }

private:
  T* Require() const {
    T* p = get();
    if (!p) throw MissingReferenceException("a referenced object is missing or destroyed");
    return p;
  }

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};
