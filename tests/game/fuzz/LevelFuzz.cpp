// Any bytes given to the level reader load as a valid field (or are reported as broken and
// read as an empty one); the rules then run on that field without a crash.

#include "FigureKind.h"
#include "FigureState.h"
#include "FrameInput.h"
#include "Level.h"
#include "PlayField.h"

#include "TestPlatform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

class SteadyInput : public FrameInput
{
public:
    Vector2 pointer;
    bool clicked = false;

    float GetDelta() const override { return 1.0f / 30.0f; }
    float GetTime() const override { return 0.0f; }
    Vector2 GetMousePos() const override { return pointer; }
    bool MouseClicked() const override { return clicked; }
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlayField field;
    SteadyInput input;
    field.Init(nullptr);
    field.SetInput(&input);
    field.SetActive(true);
    field.mFade = 1.0f;
    Level level;
    level.LoadFromMemory(data, size, &field, 1);
    testplatform::ClearReports();

    Figures& figures = field.GetFigures();
    // The colour count stays within the six colours of the figure sheet.
    Check(figures.mKindCount >= 1 && figures.mKindCount <= PlayField::kFlashColours);
    for (int c = 0; c < Figures::kGridColumns; ++c)
    {
        for (int r = 0; r < Figures::kGridRows; ++r)
        {
            // Feeders stand only where there is no ground, and always hold a figure at load.
            if (figures.IsFeeder(c, r))
            {
                Check(field.GetGround().GetCell(c - 1, r - 1) == 0);
                Check(figures.CellAt(c, r)->mKind >= 1 &&
                      figures.CellAt(c, r)->mKind <= PlayField::kFlashColours);
            }
            Check(figures.CellAt(c, r)->mState <= FS_ICE);
        }
    }

    // Play it: settle the fly-in, then click every cell once, with gravity between the clicks.
    figures.SetMode(0);
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            field.mRemovalDelay = 0.0f;
            input.pointer = Vector2(22.0f + c * 36.0f + 18.0f, 70.0f + r * 36.0f + 18.0f);
            input.clicked = true;
            field.Update();
            for (auto& column : figures.mCells)
            {
                for (Figure& cell : column)
                {
                    cell.mOffset = Vector2();
                    cell.mDying = 0;
                }
            }
        }
    }
    testplatform::ClearReports();
    return 0;
}
