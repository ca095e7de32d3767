#pragma once
// Mapping modes of a device canvas, as the painter's window and viewport:
// in the anisotropic mode the window (logical units) is stretched onto the
// viewport (device pixels) on each axis by its own factor. The mapping
// lasts as long as the device's painter: a printer page, a metafile being
// recorded, a window's paint.
#include <cstdint>

class TCanvas;

constexpr int32_t MM_TEXT = 1;
constexpr int32_t MM_LOMETRIC = 2;
constexpr int32_t MM_ANISOTROPIC = 8;

int32_t GetMapMode(TCanvas* Canvas);
// Returns the previous mode. MM_TEXT drops window and viewport (one
// logical unit is one pixel); MM_ANISOTROPIC starts from the device's
// rectangle for both.
int32_t SetMapMode(TCanvas* Canvas, int32_t Mode);
// The metric mode: one logical unit is 0.1 mm on the device, by its dots
// per inch, with the origin at the device point (OrgX, OrgY). Logical y
// still grows downward here (turning the axis would mirror the glyphs), so
// a layout that counts y upward, negative down the page, negates it when it
// draws. Returns the previous mode, as SetMapMode; GetMapMode reports
// MM_LOMETRIC while it lasts.
int32_t SetMetricMapMode(TCanvas* Canvas, int32_t OrgX = 0, int32_t OrgY = 0);
// Dots per inch of the canvas's device (the screen's without a device).
int32_t CanvasDpiX(TCanvas* Canvas);
int32_t CanvasDpiY(TCanvas* Canvas);
void SetWindowOrgEx(TCanvas* Canvas, int32_t X, int32_t Y);
void SetWindowExtEx(TCanvas* Canvas, int32_t W, int32_t H);
void SetViewportOrgEx(TCanvas* Canvas, int32_t X, int32_t Y);
void SetViewportExtEx(TCanvas* Canvas, int32_t W, int32_t H);

// The mirrored layout of a window laid out right to left: x turned about the
// device's width (a logical x is drawn at Width - x), y as it is. It is an
// anisotropic mapping, so GetMapMode reports MM_ANISOTROPIC while it lasts.
// Glyphs and pictures drawn in it come out mirrored: they are drawn with
// the mapping off, at the mirrored place. Nothing without a painter.
void SetCanvasMirrored(TCanvas* Canvas, bool On);
bool CanvasMirrored(TCanvas* Canvas);
