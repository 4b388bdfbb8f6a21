#include "actors/Input.h"
#include "engine/Services.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Window.h"
#include "support/RunGame.h"

#include <gtest/gtest.h>

namespace {

// cInput on scripted input: the script fills the same key and mouse records as the real
// devices, so what is tested here is what the game sees from a keyboard and a mouse.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::harness() = platform::HarnessOptions {};
        platform::harness().headless = true;
        platform::takeNotedMessages();
        window = platform::createWindow("Tobrin", 800, 600);
    }
    void TearDown() override
    {
        input.release();
        platform::unloadInputScript();
        platform::destroyWindow(window);
    }

    void runScript(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(platform::loadInputScript(writeTempFile("input.script", text), error)) << error;
        ASSERT_EQ(input.init(window), S_OK);
    }

    void pollFrame(long long frame)
    {
        platform::setCurrentFrame(frame);
        input.poll();
    }

    platform::Window* window = nullptr;
    cInput input;
};

TEST_F(InputTest, KeysAndButtonsReportPressOnlyInTheirFirstFrame)
{
    runScript("1 key W down\n"
              "2 button 0 down\n"
              "3 button 0 up\n"
              "4 key W up\n"
              "5 key UP down\n"
              "6 key SPACE down\n"
              "6 button 2 down\n");
    struct Frame {
        bool wDown, wPressed, wReleased, leftPressed, leftReleased, anyKey, anyButton;
        const char* what;
    };
    const Frame frames[] = {
        { false, false, false, false, false, false, false, "nothing yet" },
        { true, true, false, false, false, true, false, "W goes down" },
        { true, false, false, true, false, false, true, "W held: no longer pressed; left button pressed" },
        { true, false, false, false, true, false, false, "left button released" },
        { false, false, true, false, false, false, false, "W released" },
        { false, false, false, false, false, false, false, "the up arrow is not among the keys that skip" },
        { false, false, false, false, false, true, true, "space and the middle button" },
    };
    for (long long f = 0; f < std::ssize(frames); ++f) {
        pollFrame(f);
        const Frame& e = frames[f];
        EXPECT_EQ(input.isKeyDown(DIK_W), e.wDown) << e.what;
        EXPECT_EQ(input.isKeyUp(DIK_W), !e.wDown) << e.what;
        EXPECT_EQ(input.isKeyPressed(DIK_W), e.wPressed) << e.what;
        EXPECT_EQ(input.isKeyReleased(DIK_W), e.wReleased) << e.what;
        EXPECT_EQ(input.isButtonPressed(0), e.leftPressed) << e.what;
        EXPECT_EQ(input.isButtonReleased(0), e.leftReleased) << e.what;
        EXPECT_EQ(input.isAnyKeyPressed(), e.anyKey) << e.what;
        EXPECT_EQ(input.isAnyButtonPressed(), e.anyButton) << e.what;
    }
    EXPECT_TRUE(input.isKeyDown(DIK_UP));
    EXPECT_TRUE(input.isButtonDown(2));
}

// The cursor moves by the mouse's movement from wherever it is, and stops at 0 and at 800
// and 600 inclusive however far the mouse goes.
TEST_F(InputTest, TheCursorFollowsTheMovementAndStopsAtTheEdges)
{
    runScript("1 mouse 50 50\n"
              "2 mouse 0 0\n"
              "3 mouse 800 600\n"
              "4 mouse 800 600\n"
              "5 mouse 790 580\n");
    struct Step {
        int startX, startY; // where the cursor is put before the frame
        int x, y; // where it ends up
        int moveX, moveY; // what getMouseMove reports
    };
    const Step steps[] = {
        { 0, 0, 0, 0, 0, 0 },
        { 790, 590, 800, 600, 50, 50 },
        { 10, 20, 0, 0, -50, -50 },
        { 400, 300, 800, 600, 800, 600 },
        { 800, 600, 800, 600, 0, 0 },
        { 5, 5, 0, 0, -10, -20 },
    };
    for (long long f = 0; f < std::ssize(steps); ++f) {
        const Step& s = steps[f];
        input.setCursor(uint32_t(s.startX) | uint32_t(s.startY) << 16);
        pollFrame(f);
        EXPECT_EQ(input.cursorXPosition(), s.x) << "frame " << f;
        EXPECT_EQ(input.cursorYPosition(), s.y) << "frame " << f;
        EXPECT_EQ(input.getCursor(), uint32_t(s.x) | uint32_t(s.y) << 16) << "frame " << f;
        EXPECT_EQ(input.getMouseMove(), uint32_t(uint16_t(s.moveX)) | uint32_t(uint16_t(s.moveY)) << 16)
            << "frame " << f;
    }
}

TEST_F(InputTest, SetUpFailuresNameTheirStep)
{
    struct Case {
        bool headless;
        bool withWindow;
        const char* message;
    };
    const Case cases[] = {
        // Headless input needs a window handle to bind to, like the devices do.
        { true, false, "Keyboard SetCooperativeLevel() failed." },
        // Real devices need the window system, which was never started here.
        { false, false, "DirectInput8Create() failed" },
    };
    for (const Case& c : cases) {
        platform::harness().headless = c.headless;
        cInput fresh;
        EXPECT_EQ(fresh.init(c.withWindow ? window : nullptr), E_FAIL) << c.message;
        EXPECT_EQ(platform::takeNotedMessages(), std::vector<std::string> { c.message });
    }
    platform::harness().headless = true;
    ASSERT_EQ(input.init(window), S_OK);
    EXPECT_EQ(input.init(nullptr), S_OK) << "a second init keeps the first";
    EXPECT_TRUE(platform::takeNotedMessages().empty());
}

} // namespace
