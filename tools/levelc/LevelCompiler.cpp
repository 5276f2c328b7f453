// The level compiler: turns a level written as text (header numbers, then one character a cell for
// each of the three grids) into the fixed-layout level file. Levels are reviewed as text and
// stored as bytes.
// Usage: levelc <level.txt> <level.lev>
//
// The text, line by line ("#" starts a comment line):
//   time <seconds>        level time, above 100 (the clock starts at 100), 0 for the default
//   colours <n>           number of colours of random figures, 1 to 6 (the figure sheet has six)
//   walls <n>             wall style, an index into the wall image list
//   refill yes|no         "no" sets the closing byte: empty feeders are not refilled
//   key <char> <code>     a further character for the content grid and its code (0 to 255)
//   ground / content / chains, each followed by 14 rows of 19 characters
// Ground: "." no ground, "#" floor, "2" to "9" a target that needs that many clears minus one.
// Content: "." empty, "*" random figure, "1" to "9" figure of that kind, "W" wall (code 100),
// "D" drop piece, "F" frost piece, and the characters of the key lines.
// Chains: "." none, "1" chain, "2" double chain.
// Layouts that would break the game are refused too (see LevelRules.h).

#include "LevelRules.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const int kColumns = levelrules::kColumns;
const int kRows = levelrules::kRows;

struct Level
{
    int32_t time = -1, colours = -1, walls = -1;
    int refill = -1;
    std::vector<std::string> grids[3];
};

bool Fail(const std::string& file, int line, const std::string& message)
{
    std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
    return false;
}

void PutInt(std::string& out, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: levelc <level.txt> <level.lev>\n");
        return 2;
    }
    const std::string file = argv[1];
    std::ifstream in(file);
    if (!in)
    {
        std::fprintf(stderr, "%s: cannot open\n", file.c_str());
        return 1;
    }
    std::map<char, int> content = {{'.', 0}, {'*', 1}, {'W', 100}, {'D', 142}, {'F', 143}};
    for (char c = '1'; c <= '9'; ++c)
        content[c] = c - '0' + 1;
    std::map<char, int> ground = {{'.', 0}, {'#', 1}};
    for (char c = '2'; c <= '9'; ++c)
        ground[c] = c - '0';
    const std::map<char, int> chains = {{'.', 0}, {'1', 1}, {'2', 2}};

    Level level;
    int grid = -1;
    int lineNo = 0;
    std::string line;
    bool ok = true;
    while (ok && std::getline(in, line))
    {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (grid >= 0 && static_cast<int>(level.grids[grid].size()) < kRows)
        {
            if (static_cast<int>(line.size()) != kColumns)
                ok = Fail(file, lineNo,
                          "a grid row must have 19 cells, this one has " + std::to_string(line.size()));
            else
                level.grids[grid].push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        auto number = [&](int32_t& into, long low, long high)
        {
            long v;
            std::string rest;
            if (!(words >> v) || (words >> rest) || v < low || v > high)
                return Fail(file, lineNo,
                            "\"" + word + "\" needs one number from " + std::to_string(low) + " to " +
                                std::to_string(high));
            into = static_cast<int32_t>(v);
            return true;
        };
        if (word == "time")
            ok = number(level.time, 0, 100000);
        else if (word == "colours")
            ok = number(level.colours, 1, 13);
        else if (word == "walls")
            ok = number(level.walls, 0, 1000);
        else if (word == "refill")
        {
            std::string v;
            words >> v;
            if (v == "yes")
                level.refill = 1;
            else if (v == "no")
                level.refill = 0;
            else
                ok = Fail(file, lineNo, "\"refill\" is yes or no");
        }
        else if (word == "key")
        {
            std::string ch;
            int32_t code = 0;
            if (!(words >> ch) || ch.size() != 1)
                ok = Fail(file, lineNo, "\"key\" needs one character and a code");
            else if ((ok = number(code, 0, 255)))
                content[ch[0]] = code;
        }
        else if (word == "ground" || word == "content" || word == "chains")
        {
            grid = word == "ground" ? 0 : (word == "content" ? 1 : 2);
            if (!level.grids[grid].empty())
                ok = Fail(file, lineNo, "the grid \"" + word + "\" is given twice");
        }
        else
            ok = Fail(file, lineNo, "unknown line \"" + word + "\"");
    }
    if (!ok)
        return 1;
    const char* names[3] = {"ground", "content", "chains"};
    if (level.time < 0 || level.colours < 0 || level.walls < 0 || level.refill < 0)
    {
        Fail(file, lineNo, "time, colours, walls and refill are all needed");
        return 1;
    }
    for (int g = 0; g < 3; ++g)
        if (static_cast<int>(level.grids[g].size()) != kRows)
        {
            Fail(file, lineNo, std::string("the grid \"") + names[g] + "\" needs 14 rows");
            return 1;
        }

    std::string out;
    PutInt(out, level.time);
    PutInt(out, level.colours + 2); // the file holds the colour count plus 2
    PutInt(out, level.walls);
    const std::map<char, int>* legends[3] = {&ground, &content, &chains};
    // The grids are stored column by column.
    for (int g = 0; g < 3; ++g)
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
            {
                char ch = level.grids[g][r][c];
                auto it = legends[g]->find(ch);
                if (it == legends[g]->end())
                {
                    Fail(file, 0,
                         std::string("unknown character '") + ch + "' in the grid \"" + names[g] +
                             "\" at column " + std::to_string(c + 1) + ", row " + std::to_string(r + 1));
                    return 1;
                }
                out.push_back(static_cast<char>(it->second));
            }
    out.push_back(static_cast<char>(level.refill ? 0 : 1));
    const std::string fault =
        levelrules::LevelFault(reinterpret_cast<const std::uint8_t*>(out.data()), out.size());
    if (!fault.empty())
    {
        // The level by its name, as the play screen asks for it.
        std::string name = file.substr(file.find_last_of("/\\") + 1);
        name = name.substr(0, name.find('.'));
        std::fprintf(stderr, "%s: level %s is refused: %s\n", file.c_str(), name.c_str(), fault.c_str());
        return 1;
    }
    std::ofstream o(argv[2], std::ios::binary);
    o.write(out.data(), static_cast<std::streamsize>(out.size()));
    o.close();
    if (!o)
    {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
