// The level compiler turns the text notation into the level record byte for byte.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Runs the built level compiler as a separate program and checks its exit status, its messages and
// the bytes it writes. Compile is the path for every check: it writes the notation to a file, runs
// the tool and reads back the record and, through errors.txt, what the tool said. One test pins
// the layout of an accepted level, the other feeds in texts that must be refused, with accepted
// near neighbours for contrast. The input, record and error files have fixed names in the working
// directory, so each run replaces the last one's results.
const fs::path kCompiler = fs::path(BRANNOX_BINARY_DIR) / "tools" / "levelc" / "levelc";

// Repeats one row with its line end. The default of 14 is a whole grid; a grid put together from
// several calls must add up to 14 itself, as 1 + 1 + 12 does for the ground below. The width is
// not checked, which lets a case pass a row that is too short.
std::string Rows(const std::string& row, int count = 14)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += row + "\n";
    return out;
}

// Compiles the text; the exit status and the bytes written.
int Compile(const std::string& text, std::string& bytes, const std::string& name = "level")
{
    // The name goes into the command unquoted, so it must hold no spaces or shell characters; only
    // the compiler's path is quoted.
    WriteWholeFile(name + ".txt", text);
    // Without this, a refused text would leave the previous run's record in place and its bytes
    // would be read as this run's.
    fs::remove("level.lev");
    std::string command = "\"" + kCompiler.string() + "\" " + name + ".txt level.lev 2> errors.txt";
    // The value is whatever the system call returns, so callers compare it with 0 only.
    int status = std::system(command.c_str());
    bytes = ReadWholeFile("level.lev");
    return status;
}

// With refill off, no target is needed for a level to be accepted, but a drop piece is refused.
// Cases about either rule with refill on write their own header.
const std::string kHeader = "time 0\ncolours 5\nwalls 3\nrefill no\n";

class LevelCompiler : public testing::Test
{
protected:
    // A fatal failure here skips the test body. Otherwise a missing compiler would also give a
    // nonzero status, just what the refusal checks expect.
    void SetUp() override { ASSERT_TRUE(fs::is_regular_file(kCompiler)) << "the build makes " << kCompiler; }
};

TEST_F(LevelCompiler, WritesHeaderGridsColumnByColumnAndTheClosingByte)
{
    // Ground: floor everywhere but a target of 3 at column 2, row 1 (0-based).
    std::string ground = "ground\n" + Rows("###################", 1) + "##3################\n" +
                         Rows("###################", 12);
    // Content: a random figure in the first cell, a kind-4 figure below it, a key character.
    std::string content = "key Q 131\ncontent\n*..................\n4.................Q\n" +
                          Rows("...................", 11) + "..................*\n";
    // The 2 stands in the last column of the last row, so it must land in the last grid byte: 544
    // + 18 * 14 + 13 = 809.
    std::string chains = "chains\n" + Rows("...................", 13) + "..................2\n";
    std::string bytes;
    ASSERT_EQ(Compile(kHeader + ground + content + chains, bytes), 0) << ReadWholeFile("errors.txt");
    // Three header fields 4 bytes apart take 12 bytes, three grids of 19 * 14 = 266 bytes take
    // 798, and the closing byte makes 811. The grids therefore start at 12, 278 and 544.
    ASSERT_EQ(bytes.size(), 811u);
    // Codes above 127, such as 131, would compare as negative where plain char is signed.
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    EXPECT_EQ(at(0), 0);
    EXPECT_EQ(at(4), 7) << "the colour count plus 2";
    EXPECT_EQ(at(8), 3);
    // Cell (column c, row r) of a grid is byte c * 14 + r.
    EXPECT_EQ(at(12 + 2 * 14 + 1), 3);
    // The cell above the target is plain floor, code 1, so swapped rows and columns would show up
    // here.
    EXPECT_EQ(at(12 + 2 * 14 + 0), 1);
    EXPECT_EQ(at(278 + 0), 1) << "random figure";
    EXPECT_EQ(at(278 + 1), 5) << "kind 4 is code 5";
    EXPECT_EQ(at(278 + 18 * 14 + 1), 131) << "key character";
    EXPECT_EQ(at(544 + 18 * 14 + 13), 2);
    EXPECT_EQ(at(544 + 18 * 14 + 12), 0);
    EXPECT_EQ(at(810), 1) << "refill no sets the closing byte";
}

TEST_F(LevelCompiler, RefusesMalformedText)
{
    // Complete grids for the cases to combine: floor everywhere, a random figure in every cell, no
    // chains.
    const std::string ground = "ground\n" + Rows("###################");
    const std::string content = "content\n" + Rows("*******************");
    const std::string chains = "chains\n" + Rows("...................");
    struct Case
    {
        const char* what;
        std::string text;
        const char* says; // part of the compiler's message
    };
    const Case cases[] = {
        {"short row", kHeader + "ground\n" + Rows("##################") + content + chains, "19 cells"},
        {"unknown cell", kHeader + ground + "content\n" + Rows("******?************") + chains,
         "unknown character"},
        {"missing grid", kHeader + ground + content, "14 rows"},
        {"missing header", "time 10\ncolours 4\n" + ground + content + chains, "all needed"},
        {"colours out of range", "time 0\ncolours 0\nwalls 0\nrefill yes\n" + ground + content + chains,
         "colours"},
        {"unknown line", kHeader + "speed 3\n" + ground + content + chains, "unknown line"},
        {"figure without ground", kHeader + "ground\n" + Rows("#########.#########") + content + chains,
         "without ground"},
        {"drop piece without refill", kHeader + ground + "content\n" + Rows("*********D*********") + chains,
         "drop piece"},
        {"figure kind 7", kHeader + ground + "content\n" + Rows("*********7*********") + chains,
         "figure kind 7"},
        {"six colours at most", "time 0\ncolours 7\nwalls 0\nrefill yes\n" + ground + content + chains,
         "7 colours, more than the six the figure sheet has"},
        {"chain on a goal figure",
         kHeader + ground + "key G 131\ncontent\n" + Rows("G******************") + "chains\n" +
             Rows("1.................."),
         "chain on a goal"},
        {"chain on a bonus",
         kHeader + ground + "key B 15\ncontent\n" + Rows("B******************") + "chains\n" +
             Rows("2.................."),
         "chain on a bonus"},
        {"chain on an empty cell",
         kHeader + ground + "content\n" + Rows(".******************") + "chains\n" +
             Rows("1.................."),
         "chain on an empty"},
        {"two flash bonuses of one colour",
         kHeader + ground + "key L 37\ncontent\n" + Rows("*L****L************", 1) +
             Rows("*******************", 13) + chains,
         "second flash"},
        {"refill level without goal", "time 0\ncolours 4\nwalls 0\nrefill yes\n" + ground + content + chains,
         "no goal"},
    };
    // Layouts the rules cannot win.
    const std::string refill = "colours 4\nwalls 0\nrefill yes\n";
    const std::string targets = "ground\n" + Rows("#########2#########");
    const std::string fixed = "content\n" + Rows("11122..............", 1) + Rows("...................", 13);
    // Places in these messages count from 1. In the 3 by 3 frost block the top middle piece,
    // column 5, row 1, has frost on its three sides and the field's edge above. In the drop piece
    // case the frost at column 5, row 2 has random figures only diagonally, which does not help
    // it.
    const Case unwinnable[] = {
        {"time up at once", "time 100\n" + refill + targets + content + chains, "time must be"},
        {"goal figure of a colour the field lacks",
         "time 0\n" + refill + targets + "key G 135\ncontent\n" + Rows("G******************") + chains,
         "goal figure of colour 5 among 4"},
        {"frost piece among frost pieces",
         "time 0\n" + refill + targets + "content\n" + Rows("***FFF*************", 1) +
             Rows("***FFF*************", 1) + Rows("***FFF*************", 1) +
             Rows("*******************", 11) + chains,
         "frost piece with no neighbour for a group to break it at column 5, row 1"},
        {"drop piece on a frost piece that never breaks",
         "time 0\n" + refill + targets + "content\n" + Rows("****D**************", 1) +
             Rows("***FFF*************", 1) + Rows("****F**************", 1) +
             Rows("*******************", 11) + chains,
         "drop piece with no way down: the frost piece at column 5, row 2"},
        {"target on ground too small for a group",
         "time 0\n" + refill + "ground\n" + Rows("22.################", 1) + Rows("...################", 13) +
             "content\n" + Rows("**.****************", 1) + Rows("...****************", 13) + chains,
         "patch of 2 ground cells, where no group of three fits at column 1, row 1"},
        {"two figures of a colour without refill",
         kHeader + "ground\n" + Rows("###################") + fixed + chains, "2 figures of colour 2"},
    };
    for (const Case& c : unwinnable)
    {
        std::string bytes;
        EXPECT_NE(Compile(c.text, bytes, "3level007"), 0) << c.what;
        // Read before the next Compile overwrites it.
        const std::string errors = ReadWholeFile("errors.txt");
        EXPECT_NE(errors.find(c.says), std::string::npos) << c.what << ": " << errors;
        // The refusal must name the level by its file name without the extension, hence the
        // distinctive name passed above.
        EXPECT_NE(errors.find("level 3level007 is refused"), std::string::npos) << c.what << ": " << errors;
    }
    // Three of every colour without refill, and a drop piece whose frost piece can be broken
    // from beside, are levels.
    for (const std::string& text :
         {kHeader + "ground\n" + Rows("###################") + "content\n" + Rows("111222...3.3.3.....") +
              chains,
          "time 0\n" + refill + targets + "content\n" + Rows("****D**************", 1) +
              Rows("***FF**************", 1) + Rows("****F**************", 1) +
              Rows("*******************", 11) + chains})
    {
        std::string bytes;
        EXPECT_EQ(Compile(text, bytes), 0) << ReadWholeFile("errors.txt");
    }
    for (const Case& c : cases)
    {
        std::string bytes;
        EXPECT_NE(Compile(c.text, bytes), 0) << c.what;
        EXPECT_NE(ReadWholeFile("errors.txt").find(c.says), std::string::npos)
            << c.what << ": " << ReadWholeFile("errors.txt");
    }
    // The same field with a target to clear is a level.
    std::string bytes;
    // Differs from the refused "refill level without goal" only in its ground, where each row has
    // a target in column 10, so the goal alone decides.
    EXPECT_EQ(Compile("time 0\ncolours 4\nwalls 0\nrefill yes\nground\n" + Rows("#########2#########") +
                          content + chains,
                      bytes),
              0)
        << ReadWholeFile("errors.txt");
    ASSERT_EQ(bytes.size(), 811u);
    EXPECT_EQ(bytes[810], 0) << "refill yes";
}

} // namespace
