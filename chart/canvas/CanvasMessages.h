#pragma once
// Library messages of the chart library that the canvas reads: the default
// font and the captions of the picture filters and their editor controls.
// They hold the English texts from start-up; a translation may replace them.
#include "rtl/Types.h"

// Their English texts, written once: the variables start with them (the
// canvas works on its own) and the chart core's message table assigns them
// at start-up.
namespace ZuzCanvasText {
inline constexpr char DefaultFontName[] = "Arial";
inline constexpr char DefaultFontSize[] = "8";
inline constexpr char Blur[] = "Blur";
inline constexpr char Resize[] = "Resize";
inline constexpr char Crop[] = "Crop";
inline constexpr char Invert[] = "Invert";
inline constexpr char GrayScale[] = "Gray scale";
inline constexpr char Mosaic[] = "Mosaic";
inline constexpr char Flip[] = "Flip";
inline constexpr char Reverse[] = "Reverse";
inline constexpr char Brightness[] = "Brightness";
inline constexpr char Color[] = "Color";
inline constexpr char ColorReplacer[] = "Color Replacer";
inline constexpr char HueLumSat[] = "Hue,Lum,Sat";
inline constexpr char Sharpen[] = "Sharpen";
inline constexpr char GammaCorrection[] = "Gamma correction";
inline constexpr char Emboss[] = "Emboss";
inline constexpr char Contrast[] = "Contrast";
inline constexpr char AntiAlias[] = "Antialias";
inline constexpr char Rotate[] = "Rotate";
inline constexpr char Mirror[] = "Mirror";
inline constexpr char Tile[] = "Tile";
inline constexpr char Bevel[] = "Bevel";
inline constexpr char Equalize[] = "Equalize";
inline constexpr char Zoom[] = "Zoom";
inline constexpr char Sobel[] = "Sobel";
inline constexpr char Sepia[] = "Sepia";
inline constexpr char Width[] = "Width";
inline constexpr char Height[] = "Height";
inline constexpr char Left[] = "Left";
inline constexpr char Top[] = "Top";
inline constexpr char Smooth[] = "Smooth";
inline constexpr char Percent[] = "Percent";
inline constexpr char Back[] = "Back";
inline constexpr char Autosize[] = "Autosize";
inline constexpr char Columns[] = "Columns";
inline constexpr char Rows[] = "Rows";
} // namespace ZuzCanvasText

extern String ZuzMsg_DefaultFontName;
extern String ZuzMsg_DefaultFontSize;

extern String ZuzMsg_Blur;
extern String ZuzMsg_Resize;
extern String ZuzMsg_Crop;
extern String ZuzMsg_Invert;
extern String ZuzMsg_GrayScale;
extern String ZuzMsg_Mosaic;
extern String ZuzMsg_Flip;
extern String ZuzMsg_Reverse;
extern String ZuzMsg_Brightness;
extern String ZuzMsg_Color;
extern String ZuzMsg_ColorReplacer;
extern String ZuzMsg_HueLumSat;
extern String ZuzMsg_Sharpen;
extern String ZuzMsg_GammaCorrection;
extern String ZuzMsg_Emboss;
extern String ZuzMsg_Contrast;
extern String ZuzMsg_AntiAlias;
extern String ZuzMsg_Rotate;
extern String ZuzMsg_Mirror;
extern String ZuzMsg_Tile;
extern String ZuzMsg_Bevel;
extern String ZuzMsg_Equalize;
extern String ZuzMsg_Zoom;
extern String ZuzMsg_Sobel;
extern String ZuzMsg_Sepia;

extern String ZuzMsg_Width;
extern String ZuzMsg_Height;
extern String ZuzMsg_Left;
extern String ZuzMsg_Top;
extern String ZuzMsg_Smooth;
extern String ZuzMsg_Percent;
extern String ZuzMsg_Back;
extern String ZuzMsg_Autosize;
extern String ZuzMsg_Columns;
extern String ZuzMsg_Rows;
