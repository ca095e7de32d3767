#pragma once
// Mapping modes of a device canvas, as the painter's window and viewport:
// in the anisotropic mode the window (logical units) is stretched onto the
// viewport (device pixels) on each axis by its own factor. The mapping
// lasts as long as the device's painter: a printer page, a metafile being
// recorded, a window's paint.
#include <cstdint>

class TCanvas;

constexpr int32_t MM_TEXT = 1;
constexpr int32_t MM_ANISOTROPIC = 8;

int32_t GetMapMode(TCanvas* Canvas);
// Returns the previous mode. MM_TEXT drops window and viewport (one
// logical unit is one pixel); MM_ANISOTROPIC starts from the device's
// rectangle for both.
int32_t SetMapMode(TCanvas* Canvas, int32_t Mode);
void SetWindowOrgEx(TCanvas* Canvas, int32_t X, int32_t Y);
void SetWindowExtEx(TCanvas* Canvas, int32_t W, int32_t H);
void SetViewportOrgEx(TCanvas* Canvas, int32_t X, int32_t Y);
void SetViewportExtEx(TCanvas* Canvas, int32_t W, int32_t H);
