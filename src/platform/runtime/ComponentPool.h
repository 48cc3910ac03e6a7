// ComponentPool.h — fixed-size slabs for the components of one type, so that a phase visits
// them in memory order rather than scattered over the heap. In sanitizer builds a freed slot
// is poisoned and waits a while before reuse, so that a late use of a destroyed component is
// caught rather than landing on the newcomer in its place.
#pragma once
#include <cstddef>
#include <deque>
#include <vector>

class ComponentPool {
public:
  ComponentPool(size_t size, size_t align) : size_(size), align_(align) {}
  ComponentPool(const ComponentPool&) = delete;
  ComponentPool& operator=(const ComponentPool&) = delete;
  ~ComponentPool();
  void* Allocate();
  void Free(void* p);

private:
  size_t Stride() const { return (size_ + align_ - 1) / align_ * align_; }

  size_t size_, align_;
  std::vector<std::byte*> chunks_;
  std::vector<void*> free_;
#ifdef __SANITIZE_ADDRESS__
  std::deque<void*> quarantine_;  // freed slots, oldest first, not yet free for reuse
#endif
};
