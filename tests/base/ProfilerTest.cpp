/*
 * Tests cProfiler's tree of sections. `beginSection` opens a child of the current node, or
 * re-enters the current node when given its own name pointer. `endSection` closes it again, and
 * cProfileScope pairs the two around a C++ scope. Nodes record `calls`, `depth` and `lastSeconds`.
 * The profiler's state is static and shared by every test, so each test closes every section it
 * opens.
 */
#include "base/Profiler.h"

#include <gtest/gtest.h>

namespace {

// Named constants make every use pass the same pointer, which is what identifies a section.
constexpr const char* A = "A";
constexpr const char* B = "B";

TEST(ProfilerTest, ReopeningTheCurrentSectionCountsCallsButRecordsOneRun)
{
    cProfileNode* parent = cProfiler::current();
    cProfiler::beginSection(A);
    cProfileNode* a = cProfiler::current();
    int callsBefore = a->calls;
    // Re-opening the current section raises its depth to 2 instead of making a child node.
    cProfiler::beginSection(A);
    EXPECT_EQ(cProfiler::current(), a);
    EXPECT_EQ(a->depth, 2);
    cProfiler::endSection();
    EXPECT_EQ(cProfiler::current(), a) << "the inner close must not leave the section";
    cProfiler::endSection();
    // The two begins count as one run, because calls are counted only when the outermost open is
    // closed.
    EXPECT_EQ(a->calls, callsBefore + 1);
    EXPECT_EQ(a->depth, 0);
    EXPECT_EQ(cProfiler::current(), parent);
    EXPECT_GE(a->lastSeconds, 0.0);
}

TEST(ProfilerTest, ASectionOpenedAgainInALaterFrameReusesItsNode)
{
    auto frame = [] {
        cProfileScope outer(A);
        cProfileScope inner(B);
    };
    frame();
    // `findSection` looks only among the direct children of the node it is given.
    cProfileNode* a = cProfiler::findSection(&cProfiler::root(), A);
    ASSERT_NE(a, nullptr);
    size_t children = a->children.size();
    cProfileNode* b = cProfiler::findSection(a, B);
    ASSERT_NE(b, nullptr);
    int calls = b->calls;
    frame();
    EXPECT_EQ(a->children.size(), children);
    EXPECT_EQ(cProfiler::findSection(a, B), b);
    EXPECT_EQ(b->calls, calls + 1);
}

TEST(ProfilerTest, SectionsAreToldApartByTheNamePointerNotTheText)
{
    // A separate array with the same text has a different address, so it gets its own child node.
    static const char otherA[] = "A";
    cProfiler::beginSection(A);
    cProfileNode* a = cProfiler::current();
    cProfiler::beginSection(otherA);
    EXPECT_NE(cProfiler::current(), a);
    EXPECT_EQ(cProfiler::current()->parent, a);
    cProfiler::endSection();
    cProfiler::endSection();
}

TEST(ProfilerTest, AScopeClosesItsSectionWhenAnExceptionLeaves)
{
    cProfileNode* before = cProfiler::current();
    try {
        cProfileScope scope(A);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(cProfiler::current(), before);
    // The root has depth 1 throughout, since it is never closed.
    EXPECT_EQ(cProfiler::root().depth, 1) << "the root stays open";
}

} // namespace
