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

// Section names are inline arrays so every translation unit sees one address per name.
inline constexpr char PROFILE_ROOT[] = "__ROOT";
inline constexpr char SECTION_MAIN_LOOP[] = "MAIN LOOP";
inline constexpr char SECTION_GS_UPDATE[] = "GS UPDATE";
inline constexpr char SECTION_GS_RENDER[] = "GS RENDER";
inline constexpr char SECTION_LEVEL_UPDATE[] = "LEVEL UPDATE";
inline constexpr char SECTION_LEVEL_RENDER[] = "LEVEL RENDER";
