#pragma once
#include <cstdint>
#include <list>
#include <memory>

// A tree of named sections. Sections are told apart by the address of their name
// constant, not by text, so always pass the same string literal (or named constant).
struct cProfileNode {
    cProfileNode(const char* sectionName, cProfileNode* parentNode);

    const char* name;
    cProfileNode* parent;
    int calls = 0;
    int depth = 0;
    int64_t start = 0;
    double lastSeconds = 0.0;
    std::list<std::unique_ptr<cProfileNode>> children;
};

class cProfiler {
public:
    static void beginSection(const char* name);
    static void endSection();
    static cProfileNode* findSection(cProfileNode* from, const char* name);

    static cProfileNode& root();
    static cProfileNode* current();
};

// Opens a section for the lifetime of the guard, so it closes even when an exception leaves.
class cProfileScope {
public:
    explicit cProfileScope(const char* name) { cProfiler::beginSection(name); }
    ~cProfileScope() { cProfiler::endSection(); }
    cProfileScope(const cProfileScope&) = delete;
    cProfileScope& operator=(const cProfileScope&) = delete;
};

inline constexpr const char* PROFILE_ROOT = "__ROOT";
