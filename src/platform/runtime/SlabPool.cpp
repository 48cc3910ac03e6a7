#include "platform/runtime/SlabPool.h"

#include <new>

#include <sanitizer/asan_interface.h>  // the poisoning calls do nothing outside sanitizer builds

namespace {
constexpr size_t kChunk = 256;  // components per slab
// Slabs start on a cache line, so that slots of a line's size never straddle two.
constexpr size_t kLine = 64;
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kQuarantine = 1024;  // freed slots that wait before reuse
#endif
}  // namespace

std::align_val_t SlabPool::ChunkAlignment() const {
  return std::align_val_t(align_ > kLine ? align_ : kLine);
}

SlabPool::~SlabPool() {
  for (std::byte* c : chunks_) {
    ASAN_UNPOISON_MEMORY_REGION(c, Stride() * kChunk);
    ::operator delete[](c, ChunkAlignment());
  }
}

void* SlabPool::Allocate() {
  if (free_.empty()) {
    const size_t stride = Stride();
    auto* chunk = static_cast<std::byte*>(::operator new[](stride* kChunk, ChunkAlignment()));
    ASAN_POISON_MEMORY_REGION(chunk, stride * kChunk);
    chunks_.push_back(chunk);
    for (size_t i = kChunk; i-- > 0;) free_.push_back(chunk + i * stride);
  }
  void* p = free_.back();
  free_.pop_back();
  ASAN_UNPOISON_MEMORY_REGION(p, size_);
  return p;
}

void SlabPool::Free(void* p) {
  ASAN_POISON_MEMORY_REGION(p, size_);
#ifdef __SANITIZE_ADDRESS__
  quarantine_.push_back(p);
  if (quarantine_.size() <= kQuarantine) return;
  p = quarantine_.front();
  quarantine_.pop_front();
#endif
  free_.push_back(p);
}
