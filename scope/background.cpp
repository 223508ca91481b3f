/*
 * Draws the oscilloscope's static background into a picture's device context from the model's
 * layout fields. DrawBackground clears first, then draws the grid, the trigger marker, the ground
 * hooks, the title and the time per division. The legends come last, built as LegendPart lines for
 * DrawLegendLine. Pens are scoped objects, and a brush or text colour that is changed is put back.
 */
#include "scope/background.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/rounding.h"
#include "scope/channel_legend.h"
#include "scope/screen_drawing.h"
#include "scope/screen_layout.h"
#include "scope/top_row.h"

namespace scope {
namespace {

constexpr gdi::COLORREF kGridColour = gdi::RGB(0, 100, 0);
constexpr gdi::COLORREF kMarkerColour = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF kTextColour = gdi::RGB(230, 230, 230);
constexpr int32_t kGroundTickLength = 5;

// Coordinates are computed in 64 bits and saturated to the drawing API's 32-bit range.
void Line(gdi::HDC dc, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    gdi::MoveToEx(dc, SaturateToInt32(x0), SaturateToInt32(y0), nullptr);
    gdi::LineTo(dc, SaturateToInt32(x1), SaturateToInt32(y1));
}

void DrawGrid(const Oscilloscope& osc, gdi::HDC dc) {
    const SolidPen pen(dc, kGridColour);
    // A zero or negative grid width would never advance the loops, so the step is at least 1.
    const int64_t step = osc.grid_width > 0 ? osc.grid_width : 1;
    // graph_width and graph_height serve as the right and bottom edges here. With a start of 20,
    // an edge of 320 and a step of 40, lines fall at 20, 60, up to 300.
    for (int64_t x = osc.graph_x_start; x <= osc.graph_width; x += step)
        Line(dc, x, osc.graph_y_start, x, osc.graph_height);
    for (int64_t y = osc.graph_y_start; y <= osc.graph_height; y += step)
        Line(dc, osc.graph_x_start, y, osc.graph_width, y);
}

// A red triangle pointing down at the trigger position, its tip on the top grid line.
void DrawTriggerMarker(const Oscilloscope& osc, gdi::HDC dc) {
    const int64_t p = osc.trig_x_V_Position;
    const int64_t t = osc.graph_y_start;
    {
        const SolidPen pen(dc, kMarkerColour);
        // Draws the outline from the tip at (p, t) up to (p+4, t-8), across to (p-4, t-8) and back
        // to the tip.
        Line(dc, p, t, p + 4, t - 8);
        gdi::LineTo(dc, SaturateToInt32(p - 4), SaturateToInt32(t - 8));
        gdi::LineTo(dc, SaturateToInt32(p), SaturateToInt32(t));
    }
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(kMarkerColour);
    const gdi::HGDIOBJ previous = gdi::SelectObject(dc, brush);
    // The fill starts 3 pixels above the tip, inside the outline, and spreads until it meets the
    // red border.
    gdi::ExtFloodFill(dc, SaturateToInt32(p), SaturateToInt32(t - 3), kMarkerColour, gdi::FLOODFILLBORDER);
    // The old brush is selected back before this one is deleted.
    gdi::SelectObject(dc, previous);
    gdi::DeleteObject(brush);
}

// A hook left of the grid per shown channel: a stub k pixels long at its zero level, then a tick
// down, so that channels on the same level stay apart.
void DrawGroundMarks(const Oscilloscope& osc, gdi::HDC dc) {
    for (int32_t k = 1; k <= osc.t_ch_MAX; ++k) {
        if (osc.sch_ch_Enable(k) != 1) continue;
        const SolidPen pen(dc, osc.sch_LineColor(k));
        const int64_t y = GroundMarkY(osc, k);
        // The stub's length grows with the channel: channel 1 reaches 1 pixel left of the grid and
        // channel 3 reaches 3 pixels.
        const int64_t x = int64_t{osc.graph_x_start} - k;
        Line(dc, osc.graph_x_start, y, x, y);
        gdi::LineTo(dc, SaturateToInt32(x), SaturateToInt32(y + kGroundTickLength));
    }
}

using Kind = LegendPart::Kind;

// Volts per division as designed, rounded to 4 decimals; a scale that the rounding would show as 0
// shows all its digits in the exponent form instead ("1.2345E-05").
std::string VoltsPerDivisionText(double volts) {
    // For example, 0.00002 rounds to 0 at four decimals, so it is shown in exponent form. A scale
    // of exactly 0 still goes through NumberText.
    const double rounded = common::RoundDecimalsHalfEven(volts, 4);
    if (rounded == 0 && volts != 0) return common::ExponentNumberText(volts, common::kMostSignificantDigits);
    return common::NumberText(rounded);
}

std::vector<LegendPart> NameLine(const Oscilloscope& osc, int32_t k, const std::string& comment) {
    std::string unit = " V/div";
    // Value types 1 and 2 mark the unit with "(min)" and "(max)". Other types add nothing.
    if (osc.sch_value_type(k) == 1) unit += "(min)";
    if (osc.sch_value_type(k) == 2) unit += "(max)";
    return {{Kind::kFixed, ChannelLabel(k)},
            {Kind::kText, comment},
            {Kind::kFixed, "　"},
            {Kind::kNumber, VoltsPerDivisionText(osc.sch_Volt_div(k))},
            {Kind::kFixed, unit}};
}

// Trigger type 0 gets an up arrow, 1 a down arrow and 2 both. Any other type only closes the
// bracket.
std::string TriggerArrows(int32_t trigger_type) {
    switch (trigger_type) {
        case 0: return ") ↑";
        case 1: return ") ↓";
        case 2: return ")↑↓";
        default: return ")";
    }
}

std::vector<LegendPart> TriggerLine(const Oscilloscope& osc, int32_t k) {
    return {{Kind::kFixed, ChannelLabel(k)},
            {Kind::kNumber, common::NumberText(osc.sch_Trigger_Value(k))},
            {Kind::kFixed, " ("},
            {Kind::kNumber, common::NumberText(osc.sch_Threshold_Value(k))},
            {Kind::kFixed, TriggerArrows(osc.sch_TriggerType(k))}};
}

void DrawLegends(const Oscilloscope& osc, const BackgroundTexts& texts, gdi::HDC dc) {
    // Each shown channel draws in its own line colour. Restoring the colour afterwards leaves
    // kTextColour set for the frames drawn later.
    const gdi::COLORREF saved = gdi::GetTextColor(dc);
    for (int32_t k = 1; k <= osc.t_ch_MAX; ++k) {
        if (osc.sch_ch_Enable(k) != 1) continue;
        gdi::SetTextColor(dc, osc.sch_LineColor(k));
        // at() throws std::out_of_range for a channel number beyond the six comments.
        const std::string& comment = texts.comments.at(static_cast<std::size_t>(k - 1));
        DrawLegendLine(osc, dc, k, osc.ch_name_x(k), osc.ch_name_y(k), NameLine(osc, k, comment));
        // In mode 0 the second line gets only the label, since the live value behind it is not
        // part of the background.
        if (osc.Oscillo_mode == 0)
            DrawScreenText(dc, osc.ch_info_x(k), osc.ch_info_y(k), ChannelLabel(k));
        else if (osc.sch_Trigger(k) == 1)
            DrawLegendLine(osc, dc, k, osc.ch_info_x(k), osc.ch_info_y(k), TriggerLine(osc, k));
    }
    gdi::SetTextColor(dc, saved);
}

}  // namespace

void DrawBackground(const Oscilloscope& osc, const BackgroundTexts& texts, gdi::Picture& picture) {
    const gdi::HDC dc = picture.hDC();
    // The picture is cleared first, so nothing from an earlier layout remains.
    picture.Cls();
    DrawGrid(osc, dc);
    if (osc.Oscillo_mode != 0) DrawTriggerMarker(osc, dc);
    DrawGroundMarks(osc, dc);

    // The screen font must be chosen before any text is drawn or measured, including by
    // TimePerDivisionX.
    UseScreenFont(dc);
    gdi::SetTextColor(dc, kTextColour);
    DrawScreenText(dc, osc.graph_x_start, 0, texts.title);
    DrawScreenText(dc, TimePerDivisionX(osc, dc), 0, TimePerDivisionText(osc));
    DrawLegends(osc, texts, dc);
}

}  // namespace scope
