// Draws the shared skin of the data set (buttons, window frames, check box, slider, list, edit
// field, cursor, window icon) from the palette in data/style, and a preview of the figure style.
// Usage: skinart <palette.lua> <media folder> <preview folder>

#include "ToolCanvas.h"
#include "ToolDraw.h"
#include "ToolImage.h"
#include "ToolPaint.h"
#include "ToolScene.h"
#include "ToolStyle.h"

#include <cmath>
#include <string>

using namespace toolart;

namespace
{

std::string gPreview;

enum Look
{
    LOOK_NORMAL,
    LOOK_OVER,
    LOOK_PRESSED,
    LOOK_DISABLED
};

// A bevelled frame round (x, y, w, h) with corners of radius r: an ink rim, a gold band 2 pixels
// inside it, and a well inset pixels inside the rim with corners of wellRadius, filled from top to
// bottom.
void BevelFrame(cairo_t* cr, double x, double y, double w, double h, double r, double inset,
                double wellRadius, const Rgba& top, const Rgba& bottom)
{
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, r);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, r - 2);
    FillVertical(cr, y + 2, y + h - 2, P("GoldLight"), P("GoldDeep"));
    cairo_new_path(cr);
    RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, wellRadius);
    FillVertical(cr, y + inset, y + h - inset, top, bottom);
    cairo_new_path(cr);
}

// One look of a push button in the cell (x, y, w, h); the body leaves room for its shadow.
void Button(cairo_t* cr, double x, double y, double w, double h, Look look)
{
    double bx = x + 4, by = y + 2, bw = w - 8, bh = h - 9;
    double r = bh * 0.42;
    Rgba base = look == LOOK_DISABLED ? P("Disabled") : P("Gold");
    Rgba top = look == LOOK_DISABLED ? Shade(base, 0.35) : P("GoldLight");
    Rgba bottom = look == LOOK_DISABLED ? Shade(base, -0.25) : P("GoldDeep");
    if (look == LOOK_OVER)
    {
        top = Shade(top, 0.25);
        base = Shade(base, 0.1);
        bottom = Shade(bottom, 0.3);
    }
    double drop = look == LOOK_PRESSED ? 2 : 0;
    SoftShadow(cr, bx + 1, by + 3 + drop, bw - 2, bh, r, look == LOOK_PRESSED ? 2 : 4, P("Shadow"));
    if (look == LOOK_OVER)
    {
        Rgba glow = WithAlpha(P("Gold"), 0.7);
        SoftShadow(cr, bx, by, bw, bh, r, 3, glow);
    }
    by += drop;
    // Dark rim, then the body, then a light inner bevel.
    cairo_new_path(cr);
    RoundedRect(cr, bx, by, bw, bh, r);
    Rgba ink = look == LOOK_DISABLED ? Shade(P("Disabled"), -0.55) : P("Ink");
    SetColour(cr, ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, bx + 2, by + 2, bw - 4, bh - 4, r - 2);
    // Lit from above; pressed, from below.
    if (look == LOOK_PRESSED)
        FillLinear(cr, 0, by + 2, 0, by + bh - 2, {{0, bottom}, {0.6, base}, {1, top}});
    else
        FillLinear(cr, 0, by + 2, 0, by + bh - 2, {{0, top}, {0.55, base}, {1, bottom}});
    cairo_new_path(cr);
    RoundedRect(cr, bx + 3, by + 3, bw - 6, bh - 6, r - 3);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, look == LOOK_PRESSED ? 0.15 : 0.45);
    cairo_stroke(cr);
    Gloss(cr, bx + 2, by + 2, bw - 4, bh - 4, r - 2,
          look == LOOK_PRESSED ? 0.35 : (look == LOOK_DISABLED ? 0.5 : 1.0));
    // A small spark on the rim of the lit looks.
    if (look == LOOK_OVER)
        Sparkle(cr, bx + bw - r * 1.3, by + bh * 0.3, 5, WithAlpha(P("TextLight"), 0.95));
}

void Buttons()
{
    // Large buttons 200 x 56 in the first column, small ones 136 x 44 in the second, narrow ones
    // 90 x 44 (for the strip beside the play field) in the third, one look a row.
    Canvas c(426, 224);
    for (int look = 0; look < 4; ++look)
    {
        Button(c.cr, 0, look * 56, 200, 56, static_cast<Look>(look));
        Button(c.cr, 200, look * 56, 136, 44, static_cast<Look>(look));
        Button(c.cr, 336, look * 56, 90, 44, static_cast<Look>(look));
    }
    c.Png(gMedia, "gui_button.png");
}

// The frame band as concentric rounded outlines, so each edge looks the same all along its length
// and the nine pieces tile without seams.
void FrameBand(cairo_t* cr, double x, double y, double w, double h, double r)
{
    struct Ring
    {
        double inset, width;
        Rgba colour;
    };
    const Ring rings[] = {
        {0, 2.5, P("Ink")}, {2, 3, P("GoldDeep")},    {4.5, 2, P("GoldLight")},
        {6, 5, P("Gold")},  {10.5, 2, P("GoldDeep")}, {12, 1.5, Shade(P("Ink"), 0.2)},
    };
    for (const Ring& ring : rings)
    {
        double i = ring.inset + ring.width / 2;
        cairo_new_path(cr);
        RoundedRect(cr, x + i, y + i, w - 2 * i, h - 2 * i, r - i);
        cairo_set_line_width(cr, ring.width);
        SetColour(cr, ring.colour);
        cairo_stroke(cr);
    }
}

void PanelFill(cairo_t* cr, double x, double y, double w, double h, double r, int originX, int originY)
{
    // Lavender parchment with a faint tileable grain (period 48, the frame's tile size).
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, r);
    SetColour(cr, P("Panel"));
    cairo_fill(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    int stride = cairo_image_surface_get_stride(target);
    Rgba shade = P("PanelShade");
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
    {
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px)
        {
            uint32_t* word = reinterpret_cast<uint32_t*>(data + py * stride + px * 4);
            unsigned a = *word >> 24;
            if (a != 255)
                continue;
            double n = TileNoise(px - originX, py - originY, 48, 7) * 0.35;
            Rgba base = P("Panel");
            auto mix = [&](double p, double q)
            {
                double v = (p + (q - p) * n) * 255 + 0.5;
                return static_cast<unsigned>(v < 0 ? 0 : (v > 255 ? 255 : v));
            };
            *word = 0xff000000u | (mix(base.r, shade.r) << 16) | (mix(base.g, shade.g) << 8) |
                    mix(base.b, shade.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

void WindowFrame()
{
    // 128 x 128, corners 40 x 40: edges and centre are 48 pixels long and tile.
    Canvas c(128, 128);
    SoftShadow(c.cr, 5, 5, 118, 118, 22, 4, P("Shadow"));
    PanelFill(c.cr, 14, 14, 100, 100, 12, 40, 40);
    FrameBand(c.cr, 2, 2, 124, 124, 24);
    // A gem in each corner.
    const double at[4][2] = {{10, 10}, {118, 10}, {10, 118}, {118, 118}};
    for (const auto& p : at)
        Gem(c.cr, p[0], p[1], 6.5, gStyle->FigureColour(6));
    c.Png(gMedia, "gui_window.png");
}

void DialogBackground()
{
    // A ready-made dialog picture with its alpha partner (JPEG pair), 480 x 320.
    Canvas c(480, 320);
    SoftShadow(c.cr, 8, 10, 464, 302, 26, 7, P("Shadow"));
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 14, 14, 452, 288, 16);
    Rgba top = Shade(P("Panel"), 0.3), bottom = P("PanelShade");
    FillVertical(c.cr, 14, 302, top, bottom);
    cairo_new_path(c.cr);
    // Soft vignette inside the panel.
    RoundedRect(c.cr, 14, 14, 452, 288, 16);
    FillRadial(c.cr, 240, 150, 60, 240, 160, 280, {{0, {1, 1, 1, 0.35}}, {1, {1, 1, 1, 0}}});
    FrameBand(c.cr, 2, 2, 476, 312, 28);
    // A title ribbon across the top.
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 120, 6, 240, 34, 17);
    FillVertical(c.cr, 6, 40, Shade(P("Accent"), 0.25), P("AccentDeep"));
    Outline(c.cr, 2);
    Gloss(c.cr, 121, 7, 238, 32, 16, 0.8);
    const double at[4][2] = {{12, 12}, {468, 12}, {12, 308}, {468, 308}};
    for (const auto& p : at)
        Gem(c.cr, p[0], p[1], 7, gStyle->FigureColour(6));
    Sparkle(c.cr, 352, 12, 8, P("TextLight"));
    c.Jpeg("dialog_bk.jpg", true);
}

void CheckBox()
{
    // Unchecked (0, 0, 40, 40) and checked (40, 0, 80, 40).
    Canvas c(80, 40);
    for (int checked = 0; checked < 2; ++checked)
    {
        double x = checked * 40 + 5, y = 4;
        SoftShadow(c.cr, x + 1, y + 3, 30, 30, 8, 2.5, P("Shadow"));
        BevelFrame(c.cr, x, y, 30, 30, 8, 5, 4, P("PanelShade"), Shade(P("Panel"), 0.5));
        if (checked)
        {
            cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(c.cr, x + 8, y + 15);
            cairo_line_to(c.cr, x + 14, y + 22);
            cairo_line_to(c.cr, x + 27, y + 3);
            cairo_set_line_width(c.cr, 7);
            SetColour(c.cr, P("Ink"));
            cairo_stroke_preserve(c.cr);
            cairo_set_line_width(c.cr, 4.5);
            SetColour(c.cr, P("Accent"));
            cairo_stroke_preserve(c.cr);
            cairo_set_line_width(c.cr, 1.5);
            SetColour(c.cr, WithAlpha(P("AccentLight"), 0.9));
            cairo_translate(c.cr, -0.8, -0.8);
            cairo_stroke(c.cr);
            cairo_identity_matrix(c.cr);
        }
    }
    c.Png(gMedia, "gui_checkbox.png");
}

void Pill(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& bottom,
          bool gloss)
{
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, h / 2);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, h / 2 - 2);
    FillVertical(cr, y + 2, y + h - 2, top, bottom);
    cairo_new_path(cr);
    if (gloss)
        Gloss(cr, x + 2, y + 2, w - 4, h - 4, h / 2 - 2, 0.9);
}

void Slider()
{
    // Track (0, 0, 240, 24), full track (0, 24, 240, 48), thumb (0, 48, 32, 80).
    Canvas c(240, 80);
    Pill(c.cr, 4, 5, 232, 14, Shade(P("Ink"), 0.15), Shade(P("PanelShade"), -0.2), false);
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, 12, 17.5);
    cairo_line_to(c.cr, 228, 17.5);
    cairo_set_line_width(c.cr, 1);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 0.25);
    cairo_stroke(c.cr);
    Pill(c.cr, 4, 29, 232, 14, P("AccentLight"), P("AccentDeep"), true);
    double cx = 16, cy = 64;
    SoftShadow(c.cr, cx - 12, cy - 10, 24, 24, 12, 2.5, P("Shadow"));
    cairo_new_path(c.cr);
    cairo_arc(c.cr, cx, cy, 13, 0, 2 * M_PI);
    SetColour(c.cr, P("Ink"));
    cairo_fill(c.cr);
    cairo_arc(c.cr, cx, cy, 11, 0, 2 * M_PI);
    FillVertical(c.cr, cy - 11, cy + 11, P("GoldLight"), P("GoldDeep"));
    cairo_new_path(c.cr);
    Gem(c.cr, cx, cy, 5.5, P("Accent"));
    c.Png(gMedia, "gui_slider.png");
}

void Arrow(cairo_t* cr, double x, double y, bool up, Look look)
{
    Rgba top = P("GoldLight"), bottom = P("GoldDeep");
    if (look == LOOK_OVER)
    {
        top = Shade(top, 0.4);
        bottom = Shade(bottom, 0.2);
    }
    if (look == LOOK_DISABLED)
    {
        top = Shade(P("Disabled"), 0.3);
        bottom = Shade(P("Disabled"), -0.2);
    }
    double d = look == LOOK_PRESSED ? 1 : 0;
    SoftShadow(cr, x + 4, y + 6 + d, 24, 22, 8, 2, P("Shadow"));
    cairo_new_path(cr);
    RoundedRect(cr, x + 3, y + 2 + d, 26, 26, 8);
    SetColour(cr, P("Ink"));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, x + 5, y + 4 + d, 22, 22, 6);
    if (look == LOOK_PRESSED)
        FillVertical(cr, y + 4, y + 27, bottom, top);
    else
        FillVertical(cr, y + 4, y + 27, top, bottom);
    cairo_new_path(cr);
    Gloss(cr, x + 5, y + 4 + d, 22, 22, 6, look == LOOK_PRESSED ? 0.3 : 0.9);
    cairo_new_path(cr);
    double cx = x + 16, cy = y + 15 + d;
    if (up)
    {
        cairo_move_to(cr, cx, cy - 6);
        cairo_line_to(cr, cx + 7, cy + 4);
        cairo_line_to(cr, cx - 7, cy + 4);
    }
    else
    {
        cairo_move_to(cr, cx, cy + 6);
        cairo_line_to(cr, cx + 7, cy - 4);
        cairo_line_to(cr, cx - 7, cy - 4);
    }
    cairo_close_path(cr);
    SetColour(cr, look == LOOK_DISABLED ? Shade(P("Disabled"), -0.5) : P("Ink"));
    cairo_fill(cr);
}

void List()
{
    // Background (0, 0, 300, 220); hover bar (0, 220, 280, 250); selection bar (0, 250, 280, 280);
    // arrows in 32 x 32 cells from y 280: up normal, over, pressed, disabled, then down in the same order.
    Canvas c(300, 312);
    SoftShadow(c.cr, 4, 6, 292, 210, 16, 3, P("Shadow"));
    BevelFrame(c.cr, 2, 2, 296, 212, 16, 7, 10, Shade(P("SkyLow"), -0.15), Shade(P("SkyTop"), 0.1));
    // Inner shadow along the top of the well.
    RoundedRect(c.cr, 9, 9, 282, 198, 10);
    cairo_clip(c.cr);
    DrawWith(c.cr, LinearGradient(0, 9, 0, 24, {{0, {0, 0, 0, 0.45}}, {1, {0, 0, 0, 0}}}), PatternUse::Paint);
    cairo_reset_clip(c.cr);
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 2, 222, 276, 26, 9);
    cairo_set_source_rgba(c.cr, 1, 0.95, 0.8, 0.22);
    cairo_fill_preserve(c.cr);
    SetColour(c.cr, WithAlpha(P("GoldLight"), 0.55));
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 2, 252, 276, 26, 9);
    FillVertical(c.cr, 252, 278, Shade(P("Accent"), 0.2), P("AccentDeep"));
    SetColour(c.cr, P("AccentLight"));
    cairo_stroke(c.cr);
    cairo_new_path(c.cr);
    Gloss(c.cr, 2, 252, 276, 26, 9, 0.6);
    for (int look = 0; look < 4; ++look)
    {
        Arrow(c.cr, look * 32, 280, true, static_cast<Look>(look));
        Arrow(c.cr, 128 + look * 32, 280, false, static_cast<Look>(look));
    }
    c.Png(gMedia, "gui_list.png");
}

void EditField()
{
    // The field (0, 0, 300, 44); the caret is part of each font's image.
    Canvas c(300, 44);
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 2, 2, 296, 40, 12);
    FillVertical(c.cr, 2, 42, P("GoldDeep"), P("GoldLight"));
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 5, 5, 290, 34, 9);
    SetColour(c.cr, P("Ink"));
    cairo_fill(c.cr);
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 6, 6, 288, 32, 8);
    FillVertical(c.cr, 6, 38, Shade(P("SkyTop"), 0.05), Shade(P("SkyLow"), 0.05));
    cairo_new_path(c.cr);
    RoundedRect(c.cr, 6, 6, 288, 32, 8);
    cairo_clip(c.cr);
    DrawWith(c.cr, LinearGradient(0, 6, 0, 16, {{0, {0, 0, 0, 0.5}}, {1, {0, 0, 0, 0}}}), PatternUse::Paint);
    c.Png(gMedia, "gui_edit.png");
}

void CursorFrame(cairo_t* cr, double ox, int frame, int frames)
{
    // A golden arrow with its tip on the cell's top-left corner (the hot spot) and a twinkling
    // gem at its heel.
    auto path = [&](double dx, double dy)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, ox + 1 + dx, 1 + dy);
        cairo_line_to(cr, ox + 1 + dx, 31 + dy);
        cairo_line_to(cr, ox + 9 + dx, 24 + dy);
        cairo_line_to(cr, ox + 15 + dx, 37 + dy);
        cairo_line_to(cr, ox + 21 + dx, 34 + dy);
        cairo_line_to(cr, ox + 15 + dx, 22 + dy);
        cairo_line_to(cr, ox + 25 + dx, 21 + dy);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 3; i >= 1; --i)
    {
        path(2.5, 3.5);
        cairo_set_line_width(cr, i * 2.0);
        cairo_set_source_rgba(cr, 0.08, 0.02, 0.1, 0.12);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    path(0, 0);
    double t = static_cast<double>(frame) / frames;
    FillLinearKeep(cr, ox, 0, ox + 26, 38, {{0, P("GoldLight")}, {0.55, P("Gold")}, {1, P("GoldDeep")}});
    // A sheen band that sweeps down the arrow once per cycle.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    double band = -10 + t * 56;
    DrawWith(cr,
             LinearGradient(ox, band - 8, ox + 8, band + 8,
                            {{0, {1, 1, 1, 0}}, {0.5, {1, 1, 1, 0.7}}, {1, {1, 1, 1, 0}}}),
             PatternUse::Paint);
    cairo_restore(cr);
    Outline(cr, 2);
    // Inner highlight along the leading edge.
    cairo_new_path(cr);
    cairo_move_to(cr, ox + 3.5, 6);
    cairo_line_to(cr, ox + 3.5, 25);
    cairo_set_line_width(cr, 1.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
    double pulse = 0.5 + 0.5 * std::cos(t * 2 * M_PI);
    Gem(cr, ox + 9.5, 18.5, 3.6, gStyle->FigureColour(6));
    Sparkle(cr, ox + 28, 9, 3 + 5 * pulse, WithAlpha(P("TextLight"), 0.5 + 0.5 * pulse));
    Sparkle(cr, ox + 20, 3, 1.5 + 3 * (1 - pulse), WithAlpha(P("GoldLight"), 0.4 + 0.6 * (1 - pulse)));
    cairo_restore(cr);
}

void Cursor()
{
    const int frames = 8;
    Canvas c(48 * frames, 48);
    for (int i = 0; i < frames; ++i)
        CursorFrame(c.cr, i * 48.0, i, frames);
    c.Png(gMedia, "cursor.png");
}

void Icon()
{
    Canvas c(64, 64);
    SoftShadow(c.cr, 4, 5, 56, 56, 14, 2, P("Shadow"));
    BevelFrame(c.cr, 2, 2, 60, 60, 14, 6, 9, P("SkyLow"), P("SkyTop"));
    Figure(c.cr, "diamond", 32, 33, 38, gStyle->FigureColour(6));
    Sparkle(c.cr, 46, 16, 7, P("TextLight"));
    c.Png(gMedia, "icon.png");
}

void StylePreview()
{
    // Not part of the data set: the palette and the six figures, for the contact sheet.
    const int n = gStyle->FigureCount();
    Canvas c(96 * n, 200);
    cairo_new_path(c.cr);
    cairo_rectangle(c.cr, 0, 0, 96 * n, 200);
    FillVertical(c.cr, 0, 200, P("SkyTop"), P("SkyLow"));
    cairo_new_path(c.cr);
    for (int i = 1; i <= n; ++i)
    {
        double cx = (i - 1) * 96 + 48;
        Figure(c.cr, gStyle->FigureShape(i).c_str(), cx, 52, 64, gStyle->FigureColour(i));
        // The same figure as a colour-blind player may see it: grey, told apart by shape alone.
        Rgba f = gStyle->FigureColour(i);
        double l = 0.3 * f.r + 0.59 * f.g + 0.11 * f.b;
        Figure(c.cr, gStyle->FigureShape(i).c_str(), cx, 132, 44, Rgba{l, l, l, 1});
    }
    const char* swatches[] = {"SkyTop",     "SkyLow",   "Gold",       "GoldLight", "GoldDeep",
                              "Ink",        "Panel",    "PanelShade", "Accent",    "AccentLight",
                              "AccentDeep", "Disabled", "TextLight",  "TextDark"};
    int count = static_cast<int>(sizeof(swatches) / sizeof(swatches[0]));
    double w = 96.0 * n / count;
    for (int i = 0; i < count; ++i)
    {
        cairo_new_path(c.cr);
        cairo_rectangle(c.cr, i * w + 2, 172, w - 4, 24);
        SetColour(c.cr, P(swatches[i]));
        cairo_fill(c.cr);
    }
    c.Png(gPreview, "style_figures.png");
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, "skinart",
                    {Buttons, WindowFrame, DialogBackground, CheckBox, Slider, List, EditField, Cursor, Icon,
                     StylePreview},
                    {"preview folder", &gPreview});
}
