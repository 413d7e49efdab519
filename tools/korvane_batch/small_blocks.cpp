// The tool's operator new and delete: small blocks from free lists by size
// class, carved from large chunks, never given back. An evaluation makes
// and drops some 135 strings and term lists; the C library's allocator
// spends about 150 instructions on each (allocation and release), a free
// list about 20. Memory stays bounded all the same: a dropped block waits
// for the next request of its class, so a class never holds more blocks
// than were once in use together, and what one line uses is bounded by the
// line's length. Large blocks go to malloc.
//
// Each block is preceded by a 16-byte header holding its class (16 keeps
// the alignment operator new promises), so operator delete needs no size.
// The lists are per thread: the tool runs on one, and a block dropped on
// another thread would only join that thread's list.
//
// Not built under the sanitizers or the fuzzers: their own operator new
// is what finds a block used after it was dropped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kGrain = 16;           // class step and header size
constexpr size_t kLargestSmall = 1024;  // larger requests go to malloc
constexpr size_t kClasses = kLargestSmall / kGrain + 1;
constexpr size_t kChunk = 256 * 1024;                // carved into small blocks
constexpr std::uint64_t kLarge = ~std::uint64_t{0};  // the header of a malloc'd block

struct free_block {
  free_block* next;
};

struct thread_blocks {
  free_block* free[kClasses];
  char* chunk_next;
  char* chunk_end;
};

thread_local thread_blocks blocks;  // zero-initialised, usable before main

std::uint64_t& header_of(void* p) {
  return *reinterpret_cast<std::uint64_t*>(static_cast<char*>(p) - kGrain);
}

// A block from the end of the current chunk, or from a new one: the slow
// path, kept out of line so that operator new's fast path stays short.
__attribute__((noinline)) void* carve(size_t size_class) {
  const size_t bytes = kGrain + size_class * kGrain;
  if (static_cast<size_t>(blocks.chunk_end - blocks.chunk_next) < bytes) {
    // The rest of the old chunk (less than one large block) is left unused.
    char* chunk = static_cast<char*>(std::malloc(kChunk));
    if (!chunk) return nullptr;
    blocks.chunk_next = chunk;
    blocks.chunk_end = chunk + kChunk;
  }
  char* block = blocks.chunk_next + kGrain;
  blocks.chunk_next += bytes;
  header_of(block) = size_class;
  return block;
}

// A block past the largest class, from malloc, with the header all the
// same.
__attribute__((noinline)) void* allocate_large(size_t size) {
  if (size > SIZE_MAX - kGrain) return nullptr;
  char* p = static_cast<char*>(std::malloc(kGrain + size));
  if (!p) return nullptr;
  header_of(p + kGrain) = kLarge;
  return p + kGrain;
}

inline void* allocate(size_t size) {
  if (size <= kLargestSmall) {
    const size_t size_class = size == 0 ? 1 : (size + kGrain - 1) / kGrain;
    if (free_block* b = blocks.free[size_class]) {
      blocks.free[size_class] = b->next;
      return b;
    }
    return carve(size_class);
  }
  return allocate_large(size);
}

void release(void* p) {
  if (!p) return;
  const std::uint64_t size_class = header_of(p);
  if (size_class == kLarge) {
    std::free(static_cast<char*>(p) - kGrain);
    return;
  }
  auto* b = static_cast<free_block*>(p);
  b->next = blocks.free[size_class];
  blocks.free[size_class] = b;
}

// Out of memory: the new-handler may free some and is asked again until
// it gives up, as for the library's own operator new.
__attribute__((noinline)) void* allocate_after_failure(size_t size) {
  for (;;) {
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
    if (void* p = allocate(size)) return p;
  }
}

inline void* allocate_or_throw(size_t size) {
  if (void* p = allocate(size)) return p;
  return allocate_after_failure(size);
}

}  // namespace

// Every form that a plain delete may release; the over-aligned forms keep
// the library's own, which pair among themselves.
void* operator new(size_t size) { return allocate_or_throw(size); }
void* operator new[](size_t size) { return allocate_or_throw(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
