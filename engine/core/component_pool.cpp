#include "engine/core/component_pool.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine::component_pool {
namespace {

// Address sanitizer runs see every component as its own allocation, so a use after free shows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGranule = 16;
constexpr size_t kLargestPooled = 512;
constexpr size_t kClasses = kLargestPooled / kGranule;
constexpr size_t kSlabBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;  // the unused rest of the newest slab
    char* end = nullptr;
};

// Worlds run on several threads at once (the balance run), so the pool takes a lock; it is held
// only to pop or push one block.
class Pool {
public:
    void* Allocate(size_t classIndex) {
        const size_t size = (classIndex + 1) * kGranule;
        std::lock_guard lock(mutex_);
        SizeClass& c = classes_[classIndex];
        if (c.free) {
            FreeBlock* block = c.free;
            c.free = block->next;
            return block;
        }
        if (c.next + size > c.end || !c.next) {
            slabs_.push_back(std::make_unique<char[]>(kSlabBytes));
            c.next = slabs_.back().get();
            c.end = c.next + kSlabBytes - kSlabBytes % size;
        }
        void* block = c.next;
        c.next += size;
        return block;
    }

    void Free(void* block, size_t classIndex) {
        std::lock_guard lock(mutex_);
        SizeClass& c = classes_[classIndex];
        c.free = new (block) FreeBlock{c.free};
    }

private:
    std::mutex mutex_;
    SizeClass classes_[kClasses];
    std::vector<std::unique_ptr<char[]>> slabs_;
};

// Never destroyed: a component freed while the program exits still finds its pool.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

size_t ClassOf(size_t bytes) {
    return (bytes + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Allocate(size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kLargestPooled) return ::operator new(bytes);
    return ThePool().Allocate(ClassOf(bytes));
}

void Free(void* block, size_t bytes) {
    if (!block) return;
    if (!kPooled || bytes == 0 || bytes > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    ThePool().Free(block, ClassOf(bytes));
}

}  // namespace engine::component_pool
