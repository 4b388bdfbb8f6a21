#pragma once
#include <map>

// The id a store gives its next entry: its number of entries, so ids are dense and restart
// at 1 once a store is emptied down to its built-in entry 0. Removing one entry from the
// middle would make that number collide with a live id; the next free id above is taken
// then, rather than overwriting a live entry.
template <typename T> int nextStoreId(const std::map<int, T>& store)
{
    auto id = static_cast<int>(store.size());
    while (store.count(id))
        ++id;
    return id;
}
