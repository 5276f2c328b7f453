// Reads the play field off the screen as a person sees it, for the end-to-end play-through.
//   FieldLook <window id> [<cell x> <cell y> <cell size>]
//   FieldLook <window id> pixel <x> <y>   prints the red, green and blue (0 to 255) of a pixel
// Grabs the window's pixels twice a moment apart and sorts each of the 19 x 14 cells by what it
// shows: one of the six figures, told apart by colour (the hue of the cell's strongly coloured
// pixels) and by shape (the share of the cell those pixels cover), or nothing it knows. Prints
// the field, one line a row ("R" red, "O" orange, "Y" yellow, "G" green, "B" blue, "P" purple,
// "." nothing, "?" a colour in the wrong shape; in small letters on a target), then one of
//   click <x> <y>   the centre of a cell of the group of three or more alike on the most
//                   targets, the larger group breaking ties
//   moving          the two looks differ in many cells: figures are falling or flying (a few
//                   changed cells, a glow that shows a move, count as unknown)
//   none            no group of three
//   nofield         fewer than a quarter of the cells show a figure: no field on show
// and exits 0; 1 when the window cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int kColumns = 19;
constexpr int kRows = 14;

struct Kind
{
    char letter;
    float hue; // degrees
};
// The six figures' colours.
constexpr std::array<Kind, 6> kKinds{
    {{'R', 355.0f}, {'O', 28.0f}, {'Y', 52.0f}, {'G', 130.0f}, {'B', 212.0f}, {'P', 275.0f}}};

struct Cell
{
    char kind = '.';
    float fill = 0.0f;
    bool target = false; // the cell's ground is a target still to be cleared
};

using Field = std::array<std::array<Cell, kColumns>, kRows>;

// One colour channel of a pixel, 0 to 255.
int Channel(unsigned long pixel, unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return mask ? static_cast<int>(((pixel >> shift) & mask) * 255 / mask) : 0;
}

float HueDistance(float a, float b)
{
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

// Hue in degrees, saturation and value of one pixel.
void ToHsv(unsigned long pixel, const XImage& image, float& h, float& s, float& v)
{
    const float r = Channel(pixel, image.red_mask) / 255.0f, g = Channel(pixel, image.green_mask) / 255.0f,
                b = Channel(pixel, image.blue_mask) / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    v = hi;
    s = hi > 0 ? (hi - lo) / hi : 0;
    if (hi == lo)
    {
        h = 0;
        return;
    }
    if (hi == r)
        h = 60.0f * std::fmod((g - b) / (hi - lo) + 6.0f, 6.0f);
    else if (hi == g)
        h = 60.0f * ((b - r) / (hi - lo) + 2.0f);
    else
        h = 60.0f * ((r - g) / (hi - lo) + 4.0f);
}

bool Look(Display* display, Window window, int x0, int y0, int size, Field& field)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    const int width = kColumns * size, height = kRows * size;
    if (x0 + width > attributes.width || y0 + height > attributes.height)
        return false;
    XImage* image = XGetImage(display, window, x0, y0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    // The inner part of each cell: its border and the gaps between figures are left out.
    const int margin = size / 8;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            float sx = 0, sy = 0;
            int strong = 0, total = 0;
            for (int y = row * size + margin; y < (row + 1) * size - margin; ++y)
                for (int x = column * size + margin; x < (column + 1) * size - margin; ++x)
                {
                    float h, s, v;
                    ToHsv(XGetPixel(image, x, y), *image, h, s, v);
                    ++total;
                    if (s < 0.5f || v < 0.35f)
                        continue;
                    ++strong;
                    sx += std::cos(h * static_cast<float>(M_PI) / 180.0f);
                    sy += std::sin(h * static_cast<float>(M_PI) / 180.0f);
                }
            Cell& cell = field[row][column];
            cell.fill = static_cast<float>(strong) / static_cast<float>(total);
            // A target's ground shows at the cell's corners, green-blue where plain ground is pale.
            int green = 0;
            for (int corner = 0; corner < 4; ++corner)
            {
                const int x = column * size + (corner & 1 ? size - 4 : 3);
                const int y = row * size + (corner & 2 ? size - 4 : 3);
                const unsigned long pixel = XGetPixel(image, x, y);
                green += Channel(pixel, image->green_mask) - Channel(pixel, image->red_mask) > 40;
            }
            cell.target = green >= 3;
            if (cell.fill < 0.15f)
                continue;
            float hue = std::atan2(sy, sx) * 180.0f / static_cast<float>(M_PI);
            if (hue < 0)
                hue += 360.0f;
            const Kind* best = &kKinds[0];
            for (const Kind& kind : kKinds)
                if (HueDistance(hue, kind.hue) < HueDistance(hue, best->hue))
                    best = &kind;
            cell.kind = HueDistance(hue, best->hue) < 20.0f ? best->letter : '?';
        }
    XDestroyImage(image);

    // The shape: a figure covers about the same share of its cell wherever it lies; a cell of
    // a figure's colour far from that share is something else (a flyer, a glow, a half figure).
    for (const Kind& kind : kKinds)
    {
        std::vector<float> fills;
        for (const auto& row : field)
            for (const Cell& cell : row)
                if (cell.kind == kind.letter)
                    fills.push_back(cell.fill);
        if (fills.empty())
            continue;
        std::nth_element(fills.begin(), fills.begin() + fills.size() / 2, fills.end());
        const float median = fills[fills.size() / 2];
        for (auto& row : field)
            for (Cell& cell : row)
                if (cell.kind == kind.letter && std::fabs(cell.fill - median) > 0.35f * median)
                    cell.kind = '?';
    }
    return true;
}

// The group of alike figures (side by side) on the most targets, the larger breaking ties, as
// its cells.
std::vector<std::pair<int, int>> BestGroup(const Field& field)
{
    int bestValue = -1;
    std::array<std::array<bool, kColumns>, kRows> seen{};
    std::vector<std::pair<int, int>> best;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            const char kind = field[row][column].kind;
            if (seen[row][column] || kind == '.' || kind == '?')
                continue;
            std::vector<std::pair<int, int>> group{{row, column}};
            seen[row][column] = true;
            for (std::size_t i = 0; i < group.size(); ++i)
            {
                const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k)
                {
                    const int r = group[i].first + dr[k], c = group[i].second + dc[k];
                    if (r < 0 || c < 0 || r >= kRows || c >= kColumns || seen[r][c] ||
                        field[r][c].kind != kind)
                        continue;
                    seen[r][c] = true;
                    group.emplace_back(r, c);
                }
            }
            int value = static_cast<int>(group.size());
            for (const auto& [r, c] : group)
                value += field[r][c].target ? 1000 : 0;
            if (group.size() >= 3 && value > bestValue)
            {
                bestValue = value;
                best = group;
            }
        }
    return best;
}

} // namespace

// The colour of one pixel of the window.
int Pixel(Window window, int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
    {
        XCloseDisplay(display);
        return 1;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    std::printf("%d %d %d\n", Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                Channel(pixel, image->blue_mask));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[2]) == "pixel")
        return Pixel(std::strtoul(argv[1], nullptr, 0), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc != 2 && argc != 5)
    {
        std::fprintf(stderr, "usage: %s <window id> [<cell x> <cell y> <cell size>]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x0 = argc == 5 ? std::atoi(argv[2]) : 22;
    const int y0 = argc == 5 ? std::atoi(argv[3]) : 70;
    const int size = argc == 5 ? std::atoi(argv[4]) : 36;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    Field first{}, second{};
    const bool read = Look(display, window, x0, y0, size, first);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const bool again = read && Look(display, window, x0, y0, size, second);
    XCloseDisplay(display);
    if (!again)
    {
        std::fprintf(stderr, "cannot read the window\n");
        return 1;
    }
    // A cell that changed between the looks is not known; many changed cells: the field moves.
    int changed = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (second[row][column].kind != first[row][column].kind)
            {
                second[row][column].kind = '?';
                ++changed;
            }
    std::array<float, 128> fillSum{};
    std::array<int, 128> count{};
    for (int row = 0; row < kRows; ++row)
    {
        std::string line;
        for (int column = 0; column < kColumns; ++column)
        {
            const Cell& cell = second[row][column];
            line += cell.target ? static_cast<char>(std::tolower(cell.kind)) : cell.kind;
            fillSum[static_cast<unsigned char>(cell.kind)] += cell.fill;
            ++count[static_cast<unsigned char>(cell.kind)];
        }
        std::printf("%s\n", line.c_str());
    }
    // Each figure's share of its cell: the shapes differ.
    std::string shapes = "fill";
    for (const Kind& kind : kKinds)
        if (const int n = count[static_cast<unsigned char>(kind.letter)])
        {
            char part[32];
            std::snprintf(part, sizeof(part), " %c=%.2f", kind.letter,
                          fillSum[static_cast<unsigned char>(kind.letter)] / static_cast<float>(n));
            shapes += part;
        }
    std::printf("%s\n", shapes.c_str());
    int known = 0;
    for (const auto& row : second)
        for (const Cell& cell : row)
            known += cell.kind != '.' && cell.kind != '?';
    if (known < kColumns * kRows / 4)
    {
        std::printf("nofield\n");
        return 0;
    }
    if (changed > kColumns / 2)
    {
        std::printf("moving\n");
        return 0;
    }
    const std::vector<std::pair<int, int>> group = BestGroup(second);
    if (group.size() < 3)
    {
        std::printf("none\n");
        return 0;
    }
    // The cell of the group nearest its middle.
    float mr = 0, mc = 0;
    for (const auto& [r, c] : group)
    {
        mr += static_cast<float>(r);
        mc += static_cast<float>(c);
    }
    mr /= static_cast<float>(group.size());
    mc /= static_cast<float>(group.size());
    const auto pick = *std::min_element(
        group.begin(), group.end(),
        [&](const auto& a, const auto& b)
        { return std::hypot(a.first - mr, a.second - mc) < std::hypot(b.first - mr, b.second - mc); });
    std::printf("click %d %d\n", x0 + pick.second * size + size / 2, y0 + pick.first * size + size / 2);
    return 0;
}
