#pragma once
#include <cstddef>
#include <list>

// Every live T registers itself on construction and leaves on destruction, so level
// content is walked and bulk-deleted by class, without a container owned by the level.
// The walk cursor is shared per T; destruction cooperates with it, so deleting the
// element under the cursor neither skips nor revisits anything.
template <typename T> class cAutoList {
public:
    static T* first()
    {
        List& list = instances();
        if (list.empty())
            return nullptr;
        cursor() = list.begin();
        cursorErased() = false;
        iterating() = true;
        return static_cast<T*>(*cursor());
    }

    static T* next()
    {
        List& list = instances();
        if (!iterating() || list.empty())
            return nullptr;
        // When the element under the cursor was destroyed, the cursor already stands on
        // its successor.
        if (cursorErased())
            cursorErased() = false;
        else
            ++cursor();
        if (cursor() == list.end()) {
            iterating() = false;
            return nullptr;
        }
        return static_cast<T*>(*cursor());
    }

    static void destroyAll()
    {
        iterating() = false;
        cursorErased() = false;
        List& list = instances();
        while (!list.empty())
            delete list.front();
    }

    static std::size_t count() { return instances().size(); }

    virtual ~cAutoList()
    {
        List& list = instances();
        for (auto it = list.begin(); it != list.end();) {
            if (*it != this) {
                ++it;
            } else if (iterating() && it == cursor()) {
                it = cursor() = list.erase(it);
                cursorErased() = true;
            } else {
                it = list.erase(it);
            }
        }
    }

protected:
    // Objects are kept as cAutoList<T>* and cast to T* only when handed out, after their
    // construction has finished.
    cAutoList() { instances().push_back(this); }
    cAutoList(const cAutoList&)
        : cAutoList()
    {
    }
    cAutoList& operator=(const cAutoList&) { return *this; }

private:
    using List = std::list<cAutoList<T>*>;

    static List& instances()
    {
        static List list;
        return list;
    }
    static typename List::iterator& cursor()
    {
        static typename List::iterator it;
        return it;
    }
    static bool& iterating()
    {
        static bool flag = false;
        return flag;
    }
    static bool& cursorErased()
    {
        static bool flag = false;
        return flag;
    }
};
