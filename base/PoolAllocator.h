#pragma once
#include <cstddef>

// Fixed-size blocks handed out from chunks that are never returned to the heap while the
// program runs. Free blocks are reused oldest first.
class cPoolAllocator {
public:
    static void* allocate(std::size_t size, int blocksPerChunk);
    static void release(void* p, std::size_t size);

    // For tests: how many chunks the pool of that block size holds (0 if none).
    static int chunkCount(std::size_t blockSize);
};

inline constexpr int BLOCKS_PER_CHUNK = 10;

// Gives T pooled new/delete.
template <typename T> class cManaged {
public:
    static void* operator new(std::size_t size) { return cPoolAllocator::allocate(size, BLOCKS_PER_CHUNK); }
    static void operator delete(void* p) { cPoolAllocator::release(p, objectSize); }

private:
    static const int objectSize;
};

template <typename T> const int cManaged<T>::objectSize = static_cast<int>(sizeof(T));
