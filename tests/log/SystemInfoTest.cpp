/*
 * Checks the machine and adapter reports that are written to the log, and the parser that turns a
 * driver's version text into a packed number. Each report test sets up a simulated machine or
 * adapter, runs the report and compares the lines read back from the log file. The reporting code
 * writes through the current LogManager, so the fixture keeps one alive for the whole test. Tests
 * that need a second report replace that manager to start with an empty file.
 */
#include "Log/SystemInfo.h"
#include "../../platform/common/DriverVersion.h"
#include "Log/LogManager.h"
#include "Render/RenderSystem.h"
#include "TestGraphics.h"
#include "TestPlatform.h"
#include "TestSupport.h"
#include "TestSystemInfo.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The lines of "log.log" without their time stamps.
std::vector<std::string> LogLines()
{
    // The file can be read while the manager is still open because it is flushed at every line.
    const std::string text = ReadWholeFile("log.log");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find("\r\n", start);
        // An empty message is a stamp of exactly ten characters and becomes an empty string, so
        // blank lines in a report keep their place. When no line end is left, the length is cut to
        // the rest of the text and the loop stops.
        const std::string line = text.substr(start, end - start);
        // "hh:mm:ss: "
        lines.push_back(line.size() >= 10 ? line.substr(10) : line);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    // A line that is not found gives lines.size(). Callers test for presence with "less than size"
    // and for absence with "equal to size".
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// The test platform's state is reset before the manager is created, so its lines start from a
// known clock. The machine is reset again at the end, after the log is closed, so that one test's
// figures do not reach the next.
class SystemInfoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testplatform::ResetClock();
        testplatform::ResetGraphics();
        testplatform::ResetSystemInfo();
        testplatform::ClearReports();
        mLog = std::make_unique<LogManager>(LogManager::kLogFile);
    }
    void TearDown() override
    {
        mLog.reset();
        testplatform::ResetSystemInfo();
    }

    std::unique_ptr<LogManager> mLog;
};

TEST_F(SystemInfoTest, MachineReportListsEveryFigureInOrder)
{
    testplatform::Machine machine = testplatform::DefaultMachine();
    // 3 * 1048576 + 524288 bytes are exactly 3.5 MB, and the next value is a quarter of one.
    // Physical memory is printed with two decimals, virtual memory without any.
    machine.memory.totalPhysical = 3u * 1048576u + 524288u;
    machine.memory.availablePhysical = 1048576u / 4u;
    // Whole megabytes only: the remainder is dropped.
    machine.memory.totalVirtual = (5000ull << 20) + 1048575u;
    machine.memory.availableVirtual = 0;
    // 2933999 ticks per millisecond are 2933.999 MHz, and the expected 2933 shows that the clock
    // is truncated and not rounded.
    machine.ticksPerMillisecond = 2933u * 1000u + 999u;
    testplatform::SetMachine(machine);

    SystemInfo info;
    info.LogSystemInfo();

    const std::vector<std::string> expected = {"Engine Version 0.1",
                                               "",
                                               "Global memory status...",
                                               "  Total Physical Memory: 3.50 MB",
                                               "  Available Physical Memory:  0.25 MB",
                                               "  Total Virtual Memory: 5000 MB",
                                               "  Available Virtual Memory:  0 MB",
                                               "",
                                               "Detecting CPU...",
                                               "  Clock: 2933MHz",
                                               "  Vendor: TestVendorCo",
                                               "  Brand: Test Processor 2.40GHz",
                                               "",
                                               "Operating System...",
                                               "  Type: Linux",
                                               "  Version: 6.1, build 0",
                                               "  Misc: #1 SMP test build",
                                               ""};
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(info.mClock, 2933);
    EXPECT_EQ(info.mProcessors, 4);
    // The counter is read across 100 ms after a 10 ms settle.
    EXPECT_EQ(testplatform::SleptMilliseconds(), 110u);
    // The last priority that was set is Normal, so measuring the clock does not leave the thread
    // at another one.
    EXPECT_EQ(testplatform::LastThreadPriority(), platform::ThreadPriority::Normal);
}

TEST_F(SystemInfoTest, FiguresTheMachineCannotGiveAreZeroOrEmpty)
{
    // A default-constructed machine, not DefaultMachine(), so the figures are unset as well as the
    // two processor features being off.
    testplatform::Machine machine;
    machine.hasProcessorId = false;
    machine.hasTimeStampCounter = false;
    testplatform::SetMachine(machine);

    SystemInfo info;
    // A value left from before must be overwritten with 0 when there is no counter to read, and
    // not be reported as the clock.
    info.mClock = 77;
    info.LogSystemInfo();

    const std::vector<std::string> lines = LogLines();
    // The report keeps all 18 lines when figures are missing, which is why fixed indices can be
    // used below.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[3], "  Total Physical Memory: 0.00 MB");
    EXPECT_EQ(lines[6], "  Available Virtual Memory:  0 MB");
    EXPECT_EQ(lines[9], "  Clock: 0MHz");
    EXPECT_EQ(lines[10], "  Vendor: ");
    EXPECT_EQ(lines[11], "  Brand: ");
    EXPECT_EQ(lines[14], "  Type: Unknown");
    EXPECT_EQ(lines[15], "  Version: 0.0, build 0");
    EXPECT_EQ(lines[16], "  Misc: ");
    EXPECT_EQ(info.mClock, 0);
    EXPECT_EQ(info.mProcessors, 0);
}

TEST_F(SystemInfoTest, BrandNeedsItsLeavesAndLosesOnlyLeadingBlanks)
{
    struct Case
    {
        std::string brand;
        std::string line;
    };
    // The second text fills all 48 characters a processor brand can have, eight of them leading
    // blanks, so no room is left for a terminating zero. Double blanks inside and blanks at the
    // end stay, and a brand made of blanks alone becomes empty.
    const Case cases[] = {
        // No brand leaves: the line stays empty while the vendor is still read.
        {"", "  Brand: "},
        {"        Exact  Forty Eight Characters Brand Text",
         "  Brand: Exact  Forty Eight Characters Brand Text"},
        {"Trailing blanks stay  ", "  Brand: Trailing blanks stay  "},
        {"                                                ", "  Brand: "},
    };
    for (const Case& c : cases)
    {
        // The old manager is destroyed before the new one is built; a plain assignment would have
        // both alive at once, on one file and one singleton. The new one empties the file, so each
        // case finds just its own 18 lines.
        mLog.reset();
        mLog = std::make_unique<LogManager>(LogManager::kLogFile);
        testplatform::Machine machine = testplatform::DefaultMachine();
        machine.brand = c.brand;
        testplatform::SetMachine(machine);
        SystemInfo().LogSystemInfo();
        const std::vector<std::string> lines = LogLines();
        ASSERT_EQ(lines.size(), 18u) << c.brand;
        EXPECT_EQ(lines[10], "  Vendor: TestVendorCo");
        EXPECT_EQ(lines[11], c.line);
    }
}

TEST_F(SystemInfoTest, AdapterReportSplitsTheDriverVersionAndRoundsMemoryUp)
{
    platform::AdapterInfo adapter;
    adapter.vendor = "Some Vendor";
    adapter.renderer = "Some Renderer";
    adapter.version = "3.3 (Core Profile) Driver 22.3.6";
    // Four parts of 16 bits with the product in the highest. The last one is 65535, the largest
    // that fits, to show that no part spills into its neighbour.
    adapter.driverVersion = (22ull << 48) | (3ull << 32) | (6ull << 16) | 65535ull;
    // The ids are given in hexadecimal but reported in decimal: 0x10de is 4318, 0x1c82 is 7298 and
    // 0x3741 is 14145.
    adapter.vendorId = 0x10de;
    adapter.deviceId = 0x1c82;
    adapter.subSysId = 0x3741;
    adapter.revision = 161;
    adapter.videoMemory = 67108864;
    testplatform::SetAdapterInfo(adapter);
    // One limit serves for both directions, so width and height are reported with the same number.
    testplatform::SetMaxTextureSize(8192);

    platform::GraphicsSystem* system = platform::CreateGraphicsSystem();
    ASSERT_NE(system, nullptr);
    LogAdapterInfo(system);
    system->Release();

    const std::vector<std::string> expected = {
        "", "Adapter...", "  Driver: 3.3 (Core Profile) Driver 22.3.6", "  Description: Some Renderer",
        "  Driver version info:", "     Product: 22", "     Version: 3", "     SubVersion: 6",
        "     Build: 65535", "     Vendor Id: 4318", "     Device Id: 7298", "     SubSys Id: 14145",
        "     Revision: 161", "", "Device Capabilities...", "  MaxTextureWidth: 8192",
        "  MaxTextureHeight: 8192",
        // 67.108864 million bytes, rounded up.
        "  Mem: 68Mb"};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(SystemInfoTest, AdapterWithoutIdentificationIsReportedWithZeros)
{
    testplatform::FailNext(testplatform::GraphicsFailure::AdapterInfo);
    platform::GraphicsSystem* system = platform::CreateGraphicsSystem();
    ASSERT_NE(system, nullptr);
    LogAdapterInfo(system);
    system->Release();

    const std::vector<std::string> lines = LogLines();
    // One line more than a full adapter report: the error line comes after the leading blank line
    // and moves everything behind it down by one. The figures from product to revision are
    // therefore at 6 to 13.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "Error GetAdapterIdentifier");
    EXPECT_EQ(lines[2], "Adapter...");
    EXPECT_EQ(lines[3], "  Driver: ");
    EXPECT_EQ(lines[4], "  Description: ");
    for (std::size_t i = 6; i <= 13; ++i)
        EXPECT_EQ(lines[i].back(), '0') << lines[i];
    EXPECT_EQ(lines[16], "  MaxTextureWidth: 0");
    EXPECT_EQ(lines[18], "  Mem: 0Mb");
}

TEST_F(SystemInfoTest, RendererWritesTheMachineFirstAndTheAdapterOnlyWithADevice)
{
    {
        // The inner block destroys the renderer before the log is read.
        RenderSystem renderer(nullptr, 800, 600, true);
        ASSERT_TRUE(renderer.HasDevice());
    }
    std::vector<std::string> lines = LogLines();
    const std::size_t version = IndexOf(lines, "Engine Version 0.1");
    const std::size_t creating = IndexOf(lines, "Creating Direct3D");
    const std::size_t adapter = IndexOf(lines, "Adapter...");
    // Has to hold before the order is compared, because an absent line would also have a larger
    // index than the others.
    ASSERT_LT(adapter, lines.size());
    EXPECT_EQ(version, 0u);
    EXPECT_LT(version, creating);
    EXPECT_LT(creating, adapter);
    EXPECT_EQ(lines.back(), "  Mem: 68Mb");

    mLog.reset();
    mLog = std::make_unique<LogManager>(LogManager::kLogFile);
    // Three failures in a row are queued, and the renderer ends up without a device. The machine
    // report must still come first, while the adapter report is left out.
    testplatform::FailNext(testplatform::GraphicsFailure::CreateDevice, 3);
    {
        RenderSystem renderer(nullptr, 800, 600, true);
        EXPECT_FALSE(renderer.HasDevice());
    }
    lines = LogLines();
    EXPECT_EQ(IndexOf(lines, "Engine Version 0.1"), 0u);
    EXPECT_LT(IndexOf(lines, "Error CreateDevice"), lines.size());
    EXPECT_EQ(IndexOf(lines, "Adapter..."), lines.size());
}

TEST(DriverVersionTest, TheLastDottedGroupOfTheVersionTextIsTheDriverVersion)
{
    struct Case
    {
        const char* text;
        unsigned parts[4];
    };
    // A suffix such as "-1+deb12u1" does not count as a dotted group, and neither does a lone
    // number like 7. Missing parts become 0, and parts after the fourth are dropped, as with the
    // 65 in the fourth case. A part that is too large is held at 65535: wrapping 99999 to 16 bits
    // would give 34463.
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", {22, 3, 6, 0}},
        {"4.5 (Core Profile) Mesa 22.3.6-1+deb12u1", {22, 3, 6, 0}},
        {"3.3.0 NVIDIA 535.54.03", {535, 54, 3, 0}},
        {"4.6.14761 Compatibility Profile Context 21.40.1.12.65", {21, 40, 1, 12}},
        {"3.3.0", {3, 3, 0, 0}},
        // Each part is kept to 16 bits.
        {"1.99999.2", {1, 65535, 2, 0}},
        {"", {0, 0, 0, 0}},
        {"no numbers here 7", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const std::uint64_t packed = platform::ParseDriverVersion(c.text);
        EXPECT_EQ(packed, platform::PackDriverVersion(c.parts[0], c.parts[1], c.parts[2], c.parts[3]))
            << c.text;
    }
    // Checks the layout against a literal, since the loop above compares the parser with the
    // packing function only and would not notice a wrong order of the parts.
    EXPECT_EQ(platform::PackDriverVersion(1, 2, 3, 4), 0x0001000200030004ull);
}

} // namespace
