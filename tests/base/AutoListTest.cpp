/*
 * Tests cAutoList and cPoolAllocator. cAutoList is a per-class registry: constructing an object
 * adds it, deleting it removes it, and the static `first()`/`next()` calls walk the list through
 * one shared cursor rather than an iterator object. The tests check construction order, deletions
 * made during a walk, the cursor's behaviour after a walk ends, and an object registered in two
 * lists at once. The pool tests check that chunks grow by ten and that freed blocks come back in
 * the order they were freed. They also check that double or foreign releases are ignored.
 */
#include "base/AutoList.h"
#include "base/PoolAllocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item : cAutoList<Item> {
    explicit Item(int v)
        : value(v)
    {
    }
    int value;
};

// Calling this runs the shared cursor to the end of the list, which the later "finished walk"
// check relies on.
std::vector<int> walk()
{
    std::vector<int> seen;
    for (Item* p = Item::first(); p; p = Item::next())
        seen.push_back(p->value);
    return seen;
}

class AutoListTest : public ::testing::Test {
protected:
    // Frees any Items a test left behind; the first test, for example, keeps 1 and 3 alive.
    void TearDown() override { Item::destroyAll(); }
};

TEST_F(AutoListTest, ObjectsRegisterInConstructionOrderAndLeaveWhenDeleted)
{
    new Item(1);
    Item* two = new Item(2);
    new Item(3);
    EXPECT_EQ(walk(), (std::vector<int> { 1, 2, 3 }));
    delete two;
    EXPECT_EQ(walk(), (std::vector<int> { 1, 3 }));
}

TEST_F(AutoListTest, DeletingDuringAWalkNeitherSkipsNorRevisits)
{
    struct Case {
        const char* what;
        int deleteAt; // value being visited when the deletion happens
        int victim; // value deleted
        std::vector<int> visited;
    };
    // Each case deletes one of items 1..4 while the walk is on `deleteAt`. Deleting 3 while on 2
    // must give the visit order 1, 2, 4.
    const Case cases[] = {
        { "the current element", 2, 2, { 1, 2, 3, 4 } },
        { "the last element, while on it", 4, 4, { 1, 2, 3, 4 } },
        { "an element ahead of the cursor", 2, 3, { 1, 2, 4 } },
        { "an element behind the cursor", 3, 1, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        // Empties the list left by the previous case, so exactly four Items exist and one deletion
        // leaves a count of 3.
        Item::destroyAll();
        std::vector<Item*> items;
        for (int v = 1; v <= 4; ++v)
            items.push_back(new Item(v));
        std::vector<int> visited;
        for (Item* p = Item::first(); p; p = Item::next()) {
            visited.push_back(p->value);
            if (p->value == c.deleteAt)
                delete items[c.victim - 1];
        }
        EXPECT_EQ(visited, c.visited) << c.what;
        EXPECT_EQ(Item::count(), 3u) << c.what;
    }
}

TEST_F(AutoListTest, DeletingTwoInARowFromTheCursorContinuesAfterBoth)
{
    std::vector<Item*> items;
    for (int v = 1; v <= 4; ++v)
        items.push_back(new Item(v));
    std::vector<int> visited;
    for (Item* p = Item::first(); p; p = Item::next()) {
        visited.push_back(p->value);
        if (p->value == 1) {
            // Deletes the current element and the one the cursor would move to next, so the walk
            // must resume at 3.
            delete items[0];
            delete items[1];
        }
    }
    EXPECT_EQ(visited, (std::vector<int> { 1, 3, 4 }));
}

TEST_F(AutoListTest, NextWithoutAWalkAndDestroyAllOnEmptyAreHarmless)
{
    EXPECT_EQ(Item::next(), nullptr);
    Item::destroyAll();
    EXPECT_EQ(Item::first(), nullptr);
    new Item(1);
    walk();
    // Once `next()` has returned null, it keeps returning null until a new walk starts with
    // `first()`.
    EXPECT_EQ(Item::next(), nullptr) << "a finished walk stays finished";
    Item::destroyAll();
    EXPECT_EQ(Item::first(), nullptr);
}

// A class in two lists, the way enemies are in the entity list and the enemy list.
struct Base : cAutoList<Base> {
    int tag = 7;
};
struct Derived : Base, cAutoList<Derived> {
    int extra = 9;
};

TEST_F(AutoListTest, AnObjectInTwoListsLeavesBoth)
{
    auto* d = new Derived;
    ASSERT_EQ(Base::first(), static_cast<Base*>(d));
    // Derived inherits both bases, so an unqualified `first()` through Derived would be ambiguous;
    // the list has to be named.
    ASSERT_EQ(cAutoList<Derived>::first(), d);
    EXPECT_EQ(cAutoList<Derived>::first()->extra, 9);
    // Destroying through the Derived list deletes the object, and its destructor must take it out
    // of the Base list as well.
    cAutoList<Derived>::destroyAll();
    EXPECT_EQ(Base::first(), nullptr);
}

struct Pooled : cManaged<Pooled> {
    // The payload fixes `sizeof(Pooled)`, and the allocator keeps its chunk count by block size.
    char payload[52];
};

TEST(PoolAllocatorTest, ChunksGrowByTenAndFreedBlocksAreReusedOldestFirst)
{
    std::vector<Pooled*> objects;
    // Eleven objects fill the first chunk of ten and open a second one, so the count is 2.
    for (int i = 0; i < 11; ++i)
        objects.push_back(new Pooled);
    EXPECT_EQ(cPoolAllocator::chunkCount(sizeof(Pooled)), 2);

    Pooled* first = objects[3];
    Pooled* second = objects[7];
    delete first;
    delete second;
    // The rest of the second chunk is still free ahead of them (blocks are queued), so
    // take those first.
    for (int i = 0; i < 9; ++i)
        objects.push_back(new Pooled);
    // The 9 new objects took the 9 untouched blocks of the second chunk. The freed blocks then
    // come back in freeing order: index 3's block, then index 7's. With 20 objects live, two
    // chunks still suffice.
    EXPECT_EQ(new Pooled, first);
    EXPECT_EQ(new Pooled, second);
    EXPECT_EQ(cPoolAllocator::chunkCount(sizeof(Pooled)), 2);
}

TEST(PoolAllocatorTest, ReleasingABlockTwiceOrAForeignPointerIsIgnored)
{
    void* a = cPoolAllocator::allocate(24, 10);
    cPoolAllocator::release(a, 24);
    // The same block is released twice, then a stack address and an address inside the block are
    // released. None of these may add another entry to the free list.
    cPoolAllocator::release(a, 24);
    int local = 0;
    cPoolAllocator::release(&local, 24);
    cPoolAllocator::release(static_cast<char*>(a) + 1, 24);
    // Only one copy of `a` went back: the free list serves it once.
    std::vector<void*> taken;
    // Ten allocations of the same size; had `a` been queued twice, it would show up twice here.
    for (int i = 0; i < 10; ++i)
        taken.push_back(cPoolAllocator::allocate(24, 10));
    int hits = 0;
    for (void* p : taken)
        hits += p == a;
    EXPECT_EQ(hits, 1);
}

} // namespace
