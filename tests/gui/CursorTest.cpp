/*
 * Checks when the picture cursor takes the place of the system arrow, first on a bare cursor
 * manager and then inside a running application. The own cursor shows only if it is chosen, the
 * window is active and the pointer is over the client area. The first test sets these conditions
 * by hand and calls Refresh to have the flag worked out again before it draws. The second sends
 * window messages from the frame callback and reads both the flag and the arrow's visibility.
 */
#include "GuiFixture.h"

#include "App/Application.h"
#include "Gui/CursorManager.h"
#include "Render/Animation.h"

#include <functional>

namespace
{

// Two frames of 16 x 32 side by side, ten a second.
const char* const kCursor = R"(
cursor = { Image = "empty", SrcRect = {0, 0, 32, 32},
           Animation = { FramesCols = 2, NumFrames = 2, Speed = 10, Loop = 1 } })";

class CursorTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        mCursor = std::make_unique<CursorManager>();
        WriteFile("cursor.lua", kCursor);
    }
    void TearDown() override
    {
        // The manager goes before the fixture it was built on, the reverse of the order in SetUp.
        mCursor.reset();
        GuiFixture::TearDown();
    }

    std::unique_ptr<CursorManager> mCursor;
};

TEST_F(CursorTest, OwnCursorIsDrawnOnlyWhileChosenActiveAndOverTheWindow)
{
    EXPECT_TRUE(mCursor->IsSystemCursor());
    EXPECT_TRUE(mCursor->IsVisible());
    mCursor->SetCursor(0, "cursor.lua", "cursor");
    // Index 0 leaves no animation, while index 1 with the same file and table loads one.
    EXPECT_EQ(mCursor->GetAnimation(), nullptr);
    mCursor->SetCursor(1, "cursor.lua", "cursor");
    ASSERT_NE(mCursor->GetAnimation(), nullptr);

    Pointer(120, 80);
    Frame(0.05);
    mCursor->SetPointerInClient(true);
    // The system cursor is still chosen, so being active over the window is not enough. The result
    // tells of a change, not of the own cursor being on: it is true again below when the cursor
    // goes off.
    EXPECT_FALSE(mCursor->Refresh(true));
    EXPECT_TRUE(Draw([&] { mCursor->Draw(); }).empty());

    mCursor->SetSystemCursor(false);
    EXPECT_TRUE(mCursor->Refresh(true));
    EXPECT_TRUE(mCursor->IsOwnCursor());
    Frame(0.15);
    auto quads = Draw([&] { mCursor->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    // The picture's top-left corner is the hot spot; drawing advanced it to its second frame.
    EXPECT_EQ(quads[0].x1, 120);
    EXPECT_EQ(quads[0].y1, 80);
    EXPECT_EQ(quads[0].x2 - quads[0].x1, 16);
    // 0.15 s at ten frames a second is one and a half steps, so frame 1 shows, and its cell starts
    // at 16.
    EXPECT_EQ(quads[0].u1, 16);
    EXPECT_EQ(mCursor->GetAnimation()->GetFrame(), 1);

    // Inactive, or outside the client area: nothing is drawn and the animation stands still.
    EXPECT_TRUE(mCursor->Refresh(false));
    Frame(0.1);
    EXPECT_TRUE(Draw([&] { mCursor->Draw(); }).empty());
    EXPECT_EQ(mCursor->GetAnimation()->GetFrame(), 1);
    // Active again, so here only the pointer's place keeps the cursor off.
    mCursor->SetPointerInClient(false);
    mCursor->Refresh(true);
    EXPECT_TRUE(Draw([&] { mCursor->Draw(); }).empty());
    EXPECT_EQ(mCursor->GetAnimation()->GetFrame(), 1);
}

// The application's part: the set-cursor message and the flag worked out every frame.
class CursorApp : public Application
{
public:
    // Must be set before Run, because calling an empty function throws. It gets the frame number,
    // counted from 1, and ends the run by returning false.
    std::function<bool(int)> onUpdate;
    int frames = 0;

protected:
    bool OnUpdate() override { return onUpdate(++frames); }
};

TEST(CursorApplicationTest, OwnCursorFollowsTheChoiceAndTheActivationWithoutWaitingForTheMouse)
{
    testplatform::ResetWindowing();
    testplatform::ResetClock();
    testplatform::ResetInput();
    testplatform::ClearReports();
    using namespace platform;
    // The low word of the set-cursor parameter is the hit-test code, the high word the mouse
    // message.
    const LParam overClient = static_cast<LParam>(MakeLong(HTCLIENT, WM_MOUSEMOVE));
    const LParam outside = static_cast<LParam>(MakeLong(HTNOWHERE, WM_MOUSEMOVE));
    CursorApp app;
    app.onUpdate = [&](int frame)
    {
        CursorManager* cursor = CursorManager::GetSingleton();
        switch (frame)
        {
        case 1:
            testplatform::SendMessage(WM_ACTIVATE, WA_ACTIVE);
            testplatform::SendMessage(WM_SETCURSOR, 0, overClient);
            EXPECT_FALSE(cursor->IsOwnCursor());
            EXPECT_FALSE(testplatform::CursorHidden());
            cursor->SetSystemCursor(false);
            return true;
        case 2:
            // Switched in the options: taken at the next frame, the mouse never moved.
            EXPECT_TRUE(cursor->IsOwnCursor());
            EXPECT_TRUE(testplatform::CursorHidden());
            // Deactivated from the keyboard: no set-cursor message comes.
            testplatform::SendMessage(WM_ACTIVATE, WA_INACTIVE);
            return true;
        case 3:
            EXPECT_FALSE(cursor->IsOwnCursor());
            EXPECT_FALSE(testplatform::CursorHidden());
            testplatform::SendMessage(WM_ACTIVATE, WA_ACTIVE);
            return true;
        case 4:
            // No set-cursor message has come since frame 1, so the pointer's place over the client
            // area must outlast the deactivation.
            EXPECT_TRUE(cursor->IsOwnCursor());
            EXPECT_TRUE(testplatform::CursorHidden());
            // The pointer on the title bar: the arrow at once.
            testplatform::SendMessage(WM_SETCURSOR, 0, outside);
            EXPECT_FALSE(cursor->IsOwnCursor());
            EXPECT_FALSE(testplatform::CursorHidden());
            return true;
        default:
            // Frame 5: working the flag out again must not bring the own cursor back while the
            // pointer is still outside.
            EXPECT_FALSE(cursor->IsOwnCursor());
            EXPECT_NE(GuiManager::mSingleton, nullptr);
            EXPECT_NE(FontManager::mSingleton, nullptr);
            return false;
        }
    };
    EXPECT_EQ(app.Run("Cursor", 800, 600, true, 0), 0);
    EXPECT_EQ(app.frames, 5);
    EXPECT_TRUE(testplatform::Reports().empty());
    testplatform::ResetWindowing();
}

} // namespace
