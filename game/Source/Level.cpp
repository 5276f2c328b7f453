/*
 * Turns the bytes of a level file into a play field. Load and LoadFromMemory reset the field first
 * and then hand the bytes to Fill, which copies them into a zeroed record and reads from that.
 * Fill keeps a fixed order: settings, ground, content with chains, goal total, and at the end the
 * feeder cells that the ground's shape calls for. The goal is summed along the way and reaches the
 * panel once, when complete. The field must not be null, while its panel may be.
 */
#include "Level.h"

#include "CellEffect.h"
#include "EffectLauncher.h"
#include "FigureKind.h"
#include "FigureState.h"
#include "GameGlobals.h"
#include "LevelPanel.h"
#include "PlayField.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Util/ReportAssert.h"

#include "PlatformRandom.h"
#include "PlatformTime.h"

#include <cstdio>
#include <cstring>

namespace
{

// Byte offsets in the record: with 19 x 14 cells a grid takes 266 bytes, so content starts at 278,
// chains at 544, and the record ends at 810, which is kRecordSize.
constexpr std::size_t kGridBytes = Ground::kColumns * Ground::kRows;
constexpr std::size_t kGroundAt = 12;
constexpr std::size_t kContentAt = kGroundAt + kGridBytes;
constexpr std::size_t kChainAt = kContentAt + kGridBytes;

// Puts the number together byte by byte, so neither the machine's byte order nor alignment
// matters: F4 01 00 00 gives 500. The bytes are widened to unsigned first, so the top one is not
// shifted into an int's sign.
std::int32_t ReadInt32(const std::uint8_t* p)
{
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return static_cast<std::int32_t>(v);
}

} // namespace

// Location 2 with level index 0 gives "2level001.lev".
std::string Level::FileName(int location, std::int32_t level)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%ilevel%03d.lev", location, static_cast<int>(level + 1));
    return name;
}

// Runs before the file is looked for, so a missing file still leaves a field without old effects
// or hints.
void Level::Reset(PlayField* field)
{
    field->GetEffects().Clear();
    field->mMisclicks = 0;
    field->GetFigures().SetMode(1);
    LevelPanel* panel = field->GetTopPanel();
    if (panel)
        panel->SetClockRunning(false);
    field->GetGround().mPulse = false;
    field->mBusy = false;
    field->GetFigures().ClearHints();
    if (panel)
    {
        panel->RestartCapsuleEffect();
        panel->SetLevelScore(0);
    }
}

void Level::Load(std::int32_t level, PlayField* field)
{
    Load(level, field, platform::GetTickCount());
}

void Level::Load(std::int32_t level, PlayField* field, unsigned int seed)
{
    Reset(field);
    const std::string name = FileName(g_location, level);
    FileData file;
    FileSysManager* files = FileSysManager::GetSingleton();
    if (!files || !files->FindFileData(name, file, "rb"))
    {
        REPORT_ENGINE(name + " file not found! (Level::Load)");
        // An empty field with a goal of 0: the play screen counts it as won.
        Fill(nullptr, 0, field, seed, false);
        return;
    }
    Fill(file.GetData(), file.GetSize(), field, seed, true);
    file.Free();
}

void Level::LoadFromMemory(const std::uint8_t* data, std::size_t size, PlayField* field, unsigned int seed)
{
    Reset(field);
    Fill(data, size, field, seed, true);
}

void Level::Fill(const std::uint8_t* data, std::size_t size, PlayField* field, unsigned int seed,
                 bool reportShort)
{
    // What the file does not reach reads as 0, so a short file still gives a defined field.
    std::uint8_t record[kRecordSize + 1] = {};
    // Longer files are cut to the record plus one byte. The test below keeps memcpy from a null
    // pointer when there is no data.
    const std::size_t used = size < sizeof(record) ? size : sizeof(record);
    if (used > 0)
        std::memcpy(record, data, used);
    if (reportShort && size < kRecordSize)
        REPORT_GAME("level file too short (Level::Load)");
    // Needed before the content loop, which counts ordinary figures towards the goal when there is
    // no refill.
    g_noRefill = size > kRecordSize ? record[kRecordSize] : 0;

    Figures& figures = field->GetFigures();
    Ground& ground = field->GetGround();
    LevelPanel* panel = field->GetTopPanel();

    std::int32_t time = ReadInt32(record);
    const std::int32_t colourField = ReadInt32(record + 4);
    const std::int32_t wallStyle = ReadInt32(record + 8);

    figures.SetWallStyle(wallStyle);
    // Compared before subtracting: the field may hold any 32-bit value.
    std::int32_t kinds = colourField < 3 ? 0 : colourField - 2;
    // A field of 3 gives one kind and 8 gives six.
    if (kinds < 1)
    {
        if (reportShort)
            REPORT_GAME("colour field below 3 (Level::Load)");
        kinds = 1;
    }
    else if (kinds > PlayField::kFlashColours)
    {
        REPORT_GAME("more than 6 colours (Level::Load)");
        // The figure sheet holds six colours; more would draw other frames, or wrap the 8-bit
        // kind of a random figure into drop, wall and frost kinds.
        kinds = PlayField::kFlashColours;
    }
    figures.SetKindCount(kinds);
    // A negative time would run the clock backwards; treat it as the default.
    if (time <= 0)
        time = 500;
    // The clock begins with 100 seconds gone, so the default of 500 leaves 400.
    if (panel)
        panel->SetTime(100.0f, static_cast<float>(time));

    figures.ClearFeeders();
    field->ClearFlashEnabled();

    std::int32_t goal = 0;
    // Ground value 0 is no ground, 1 adds nothing to the goal and 3 adds 2.
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            const std::uint8_t value = record[kGroundAt + c * Ground::kRows + r];
            ground.SetCell(c, r, value);
            if (value != 0)
                goal += value - 1;
        }
    }

    // Figure cells lie one column and one row further than ground cells. This empties the whole
    // figure grid, including cells the content loop does not reach.
    for (int c = 0; c < Figures::kGridColumns; ++c)
    {
        for (int r = 0; r < Figures::kGridRows; ++r)
            figures.SetCellKind(c, r, 0, true);
    }

    // Seeded before the first random figure, so the seed governs both content and feeders.
    platform::SeedRandom(seed);

    int frostPieces = 0;
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = 0; r < Ground::kRows; ++r)
        {
            const std::uint8_t code = record[kContentAt + c * Ground::kRows + r];
            const int gc = c + 1;
            const int gr = r + 1;
            Figure* cell = figures.CellAt(gc, gr);
            if (code == 0 || (code >= 59 && code <= 99) || code >= 144)
            {
                figures.SetCellKind(gc, gr, 0, false);
            }
            else if (code == 1)
            {
                figures.RandomizeCell(gc, gr);
                if (g_noRefill)
                    ++goal;
            }
            else if (code <= 14)
            {
                figures.SetCellKind(gc, gr, static_cast<std::uint8_t>(code - 1), false);
                if (g_noRefill)
                    ++goal;
            }
            else if (code <= 58)
            {
                static const std::uint8_t kBonus[4] = {FS_BLAST, FS_CROSS, FS_FLASH, FS_TIME};
                // Eleven codes for each bonus: 15 to 25 are blast kinds 1 to 11, and 40 falls in
                // group 2 (flash) as kind 40 - 14 - 22 = 4.
                const int group = (code - 15) / 11;
                const std::uint8_t kind = static_cast<std::uint8_t>(code - 14 - group * 11);
                cell->mKind = kind;
                cell->mState = kBonus[group];
                if (kBonus[group] == FS_FLASH)
                    field->SetFlashEnabled(static_cast<std::uint8_t>(kind - 1), true);
            }
            else if (code <= 130)
            {
                figures.SetCellKind(gc, gr, static_cast<std::uint8_t>(code - 59), false);
                ++goal;
            }
            else if (code <= 141)
            {
                cell->mKind = static_cast<std::uint8_t>(code - 130);
                cell->mState = FS_GOAL;
                // The cell owns its effect, so the old one goes before the pointer is overwritten;
                // with no launcher the cell gets none.
                delete cell->mEffect;
                cell->mEffect =
                    field->GetEffects().mLauncher ? field->GetEffects().mLauncher->MakeGoalEffect() : nullptr;
                ++goal;
            }
            else if (code == 142)
            {
                figures.SetCellKind(gc, gr, KIND_DROP, false);
                ++goal;
            }
            else
            {
                // The kind is 8 bits: the 166th frost piece and later all take the last kind.
                const int kind = KIND_FROST_FIRST + frostPieces;
                figures.SetCellKind(gc, gr, static_cast<std::uint8_t>(kind < 255 ? kind : 255), false);
                ++frostPieces;
                ++goal;
            }

            // Read after the content, so chain 1 or 2 replaces the state a bonus or goal code has
            // just set; other values leave it alone.
            const std::uint8_t chain = record[kChainAt + c * Ground::kRows + r];
            if (chain == 1)
                cell->mState = FS_CHAIN;
            else if (chain == 2)
                cell->mState = FS_CHAIN2;
        }
    }

    if (panel)
        panel->SetCapsuleMax(goal);

    // A feeder goes in a cell without ground, with none to its left and right but with ground
    // right below. Row -1 lets ground in the top row get one above it, in figure row 0. GetCell is
    // asked here for columns -1 and 19 and rows -1 and 14, so it has to answer for those.
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = -1; r < Ground::kRows; ++r)
        {
            if (ground.GetCell(c, r) == 0 && ground.GetCell(c - 1, r) == 0 && ground.GetCell(c + 1, r) == 0 &&
                ground.GetCell(c, r + 1) != 0)
                figures.SetFeeder(c + 1, r + 1, 1);
        }
    }
    // Last of all, since the content loop empties cells with code 0 and would wipe a feeder's
    // figure.
    for (int c = 0; c < Ground::kColumns; ++c)
    {
        for (int r = -1; r < Ground::kRows; ++r)
        {
            if (figures.IsFeeder(c + 1, r + 1))
                figures.RandomizeCell(c + 1, r + 1);
        }
    }
}
