// SlabPool.h — fixed-size slabs for objects of one size (the components of one type, routine
// frames and their tasks), so that a frame's passes visit them in memory order rather than
// scattered over the heap. In sanitizer builds a freed slot is poisoned and waits a while
// before reuse, so that a late use of a destroyed object is caught rather than landing on the
// newcomer in its place.
#pragma once
#include <cstddef>
#include <deque>
#include <new>
#include <vector>

class SlabPool {
public:
  SlabPool(size_t size, size_t align) : size_(size), align_(align) {}
  SlabPool(const SlabPool&) = delete;
  SlabPool& operator=(const SlabPool&) = delete;
  ~SlabPool();
  void* Allocate();
  void Free(void* p);

private:
  size_t Stride() const { return (size_ + align_ - 1) / align_ * align_; }
  std::align_val_t ChunkAlignment() const;

  size_t size_, align_;
  std::vector<std::byte*> chunks_;
  std::vector<void*> free_;
#ifdef __SANITIZE_ADDRESS__
  std::deque<void*> quarantine_;  // freed slots, oldest first, not yet free for reuse
#endif
};
