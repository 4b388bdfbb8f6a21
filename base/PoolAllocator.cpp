/*
 * Serves fixed-size blocks from one pool per block size; each pool carves malloc'd chunks into
 * blocks and keeps the free ones in a queue. allocate finds or creates the pool for a size and
 * takes from the front of the queue. release puts a block at the back, so blocks are reused oldest
 * first. Chunks go back to the heap only when a pool is destroyed at exit.
 */
#include "base/PoolAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <forward_list>
#include <memory>
#include <new>
#include <vector>

namespace {

// A chunk is one heap block: a link word, then blocksPerChunk blocks in address order.
class cPool {
public:
    cPool(std::size_t blockSize, int blocksPerChunk)
        : blockSize(blockSize < 4 ? 4 : blockSize)
        , blocksPerChunk(blocksPerChunk < 1 ? 1 : blocksPerChunk)
    {
        grow();
    }

    ~cPool()
    {
        for (void* chunk : chunks)
            std::free(chunk);
    }

    cPool(const cPool&) = delete;
    cPool& operator=(const cPool&) = delete;

    std::size_t size() const { return blockSize; }
    int chunkCount() const { return static_cast<int>(chunks.size()); }

    void* take()
    {
        // An empty queue adds a whole chunk: with 10 blocks per chunk and none released, the
        // eleventh take adds a second chunk.
        if (freeBlocks.empty())
            grow();
        void* block = freeBlocks.front();
        freeBlocks.pop_front();
        return block;
    }

    bool accept(void* p)
    {
        if (!owns(p))
            return false;
        // A block already in the queue is refused, so releasing it twice leaves a single entry.
        for (void* block : freeBlocks)
            if (block == p)
                return false;
        freeBlocks.push_back(p);
        return true;
    }

private:
    // Blocks start this far into the chunk, which keeps the first block at the alignment that
    // malloc gives.
    static constexpr std::size_t kLinkWord = alignof(std::max_align_t);

    void grow()
    {
        void* chunk = std::malloc(kLinkWord + blockSize * static_cast<std::size_t>(blocksPerChunk));
        if (!chunk)
            throw std::bad_alloc();
        chunks.push_back(chunk);
        auto* base = static_cast<unsigned char*>(chunk) + kLinkWord;
        for (int i = 0; i < blocksPerChunk; ++i)
            freeBlocks.push_back(base + blockSize * static_cast<std::size_t>(i));
    }

    bool owns(void* p) const
    {
        auto address = reinterpret_cast<std::uintptr_t>(p);
        for (void* chunk : chunks) {
            auto first = reinterpret_cast<std::uintptr_t>(chunk) + kLinkWord;
            auto end = first + blockSize * static_cast<std::size_t>(blocksPerChunk);
            // Accepts only addresses on a block boundary inside a chunk; with 16-byte blocks,
            // first + 32 is a block and first + 20 is not.
            if (address >= first && address < end && (address - first) % blockSize == 0)
                return true;
        }
        return false;
    }

    std::size_t blockSize;
    int blocksPerChunk;
    std::vector<void*> chunks;
    std::deque<void*> freeBlocks;
};

// Pools in creation order; lives until exit.
std::vector<std::unique_ptr<cPool>>& pools()
{
    static std::vector<std::unique_ptr<cPool>> list;
    return list;
}

cPool* poolOfSize(std::size_t size)
{
    for (auto& pool : pools())
        if (pool->size() == size)
            return pool.get();
    return nullptr;
}

} // namespace

void* cPoolAllocator::allocate(std::size_t size, int blocksPerChunk)
{
    cPool* pool = poolOfSize(size < 4 ? 4 : size);
    if (!pool) {
        pools().push_back(std::make_unique<cPool>(size, blocksPerChunk));
        pool = pools().back().get();
    }
    return pool->take();
}

void cPoolAllocator::release(void* p, std::size_t size)
{
    if (!p)
        return;
    // When a pool of the stated size exists, only that pool is offered the block; otherwise every
    // pool is tried in creation order.
    if (cPool* pool = poolOfSize(size)) {
        pool->accept(p);
        return;
    }
    for (auto& pool : pools())
        if (pool->accept(p))
            return;
}

int cPoolAllocator::chunkCount(std::size_t blockSize)
{
    cPool* pool = poolOfSize(blockSize);
    return pool ? pool->chunkCount() : 0;
}
