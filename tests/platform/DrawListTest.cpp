/*
 * Tests that a DrawList reports a recorded frame as a repeat of the last presented one only when
 * it starts with a clear, matches that frame command for command, and none of it has been drawn
 * yet. Each test records a Frame, calls presented(), then records again, sometimes from a changed
 * copy, and asks repeatsShown(). An undrawn repeat can be dropped with dropFrame(), and the
 * presented frame then stays the one the next recording is compared against.
 */
#include "engine/platform/DrawList.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace platform;

// Passed to quads() together with sheetSerial; the case that changes only the serial shows that a
// matching address alone does not make a repeat.
Texture* const kSheet = reinterpret_cast<Texture*>(0x1000);

// An idle menu's frame in miniature: cleared, a batch of quads, an indexed batch.
struct Frame {
    uint32_t clearColour = 0xFFFFFFFF;
    bool clearFirst = true;
    uint64_t sheetSerial = 7;
    ScreenVertex corners[8] = { { 0, 0, 0xFFFFFFFF, 0, 0 }, { 800, 0, 0xFFFFFFFF, 1, 0 },
        { 800, 600, 0xFFFFFFFF, 1, 1 }, { 0, 600, 0xFFFFFFFF, 0, 1 }, { 10, 10, 0xFFFFFFFF, 0, 0 },
        { 42, 10, 0xFFFFFFFF, 1, 0 }, { 42, 42, 0xFFFFFFFF, 1, 1 }, { 10, 42, 0xFFFFFFFF, 0, 1 } };
    int quadCount = 2;
    uint16_t indices[3] = { 0, 1, 2 };
    bool extraClear = false;

    // Records clear, quads, indexed in that order; with clearFirst off the clear comes after the
    // drawing, so the frame no longer begins with one.
    void record(DrawList& list) const
    {
        if (clearFirst)
            list.clear(clearColour);
        list.quads(kSheet, sheetSerial, corners, quadCount);
        // An untextured batch using the first three corners, so a change to the indices alone can
        // be caught.
        list.indexed(nullptr, 0, corners, 3, indices, 3);
        if (!clearFirst)
            list.clear(clearColour);
        if (extraClear)
            list.clear(clearColour);
    }
};

TEST(DrawListTest, OnlyAnExactRepeatOfTheShownFrameGoesUndrawn)
{
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        bool repeats;
    };
    const Case cases[] = {
        { "the same frame", [](Frame&) {}, true },
        { "a corner moved by a pixel", [](Frame& f) { f.corners[5].x += 1; }, false },
        { "a tint changed", [](Frame& f) { f.corners[6].colour = 0x80FFFFFF; }, false },
        { "a texture coordinate changed", [](Frame& f) { f.corners[7].v = 0.5f; }, false },
        { "another texture at the same address", [](Frame& f) { f.sheetSerial = 8; }, false },
        { "another clear colour", [](Frame& f) { f.clearColour = 0xFF000000; }, false },
        { "a quad fewer", [](Frame& f) { f.quadCount = 1; }, false },
        { "another index", [](Frame& f) { f.indices[2] = 3; }, false },
        { "a command more", [](Frame& f) { f.extraClear = true; }, false },
    };
    // Each case builds a fresh list, so nothing shown by an earlier case counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        Frame shown;
        shown.record(list);
        EXPECT_FALSE(list.repeatsShown()) << "nothing was shown before the first frame";
        list.presented();
        // A copy of the shown frame, so the case's change is the only difference.
        Frame next = shown;
        c.change(next);
        next.record(list);
        EXPECT_EQ(list.repeatsShown(), c.repeats);
    }
}

TEST(DrawListTest, ARepeatNeedsAClearFirstAndNothingDrawnAlready)
{
    // Without a clear first, drawing the same again would blend over the last picture.
    DrawList unclear;
    Frame f;
    f.clearFirst = false;
    f.record(unclear);
    unclear.presented();
    f.record(unclear);
    EXPECT_FALSE(unclear.repeatsShown());

    // Part of the frame went to the screen early (a texture was about to go).
    DrawList partly;
    Frame g;
    g.record(partly);
    partly.presented();
    g.record(partly);
    // Marks the recorded commands as already sent to the screen, so skipping them can no longer
    // leave the picture unchanged.
    partly.markDrawn();
    EXPECT_FALSE(partly.repeatsShown());
}

TEST(DrawListTest, AnUndrawnRepeatKeepsTheShownFrameForTheNext)
{
    DrawList list;
    Frame f;
    f.record(list);
    list.presented();
    for (int frame = 0; frame < 3; ++frame) {
        f.record(list);
        ASSERT_TRUE(list.repeatsShown()) << frame;
        // Discards the repeat without presenting it; the next pass still compares against the
        // first presented frame.
        list.dropFrame();
    }
    f.corners[0].x = 1;
    f.record(list);
    EXPECT_FALSE(list.repeatsShown());
    // Three commands: the clear, the quad batch and the indexed batch, with none of them drawn
    // yet.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.firstPending(), 0u) << "the whole frame is still to draw";
}

} // namespace
