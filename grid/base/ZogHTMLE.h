#pragma once
// The mini-HTML renderer of the grid library: cell texts, hints, headers
// and drop-down items may hold a small HTML-like markup (bold, italic,
// fonts, colours, anchors, lists, paragraphs, images, inline form
// controls ...). HTMLDrawEx draws such a text into a rectangle, measures
// it, or hit-tests a point against it; the string functions below strip,
// highlight and escape markup and read and rewrite inline controls.
//
// Tags are recognised by their first one or two letters; attribute values
// are read from between the first two double quotes after the attribute's
// name. Character entities are decoded inside the text runs only, never
// before the markup is parsed, so escaped text stays text.
//
// GUI thread only. The highlight colours are shared by every grid.
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

class TBitmap;
class TCanvas;
struct TLogFont;
class TCustomImageList;
class THTMLPictureCache;
class TPictureContainer;

// What HTMLDrawEx is asked to do.
struct THTMLDrawArgs {
  // Pictures of image tags whose source is "IDX:" and an index.
  TCustomImageList* Images = nullptr;
  // The point hit-tested (-1, -1: none).
  int32_t PointX = -1, PointY = -1;
  // 0-based number of the anchor that gets a focus rectangle (-1: none).
  int32_t FocusAnchorIndex = -1;
  // 1-based number of the anchor under the mouse (-1: none).
  int32_t HoverAnchorIndex = -1;
  // Offset of shadowed text, in pixels.
  int32_t ShadowDepth = 1;
  // The second pass measures instead of painting.
  bool HitTestOnly = false;
  // Only the first pass runs: nothing is painted, the whole text measured.
  bool MeasureOnly = false;
  // Image-list and system images are scaled by ScaleFactor.
  bool Printing = false;
  // Anchors, font colours and backgrounds leave the colours alone.
  bool KeepColors = false;
  // Phase of blinking text.
  bool BlinkVisible = true;
  // Anchors are underlined only while hovered.
  bool UnderlineOnHover = false;
  // Lines break at spaces; otherwise a line runs to the next line break
  // and what does not fit ends in an ellipsis.
  bool WrapWords = true;
  // A button-like inline control is held down: the one of this ID.
  bool ControlPressed = false;
  String PressedControlID;
  // Print scaling; values below 1 count as 1.
  double ScaleFactor = 1;
  TColor LinkColor = clBlue;
  TColor LinkHoverColor = clNone;
  TColor LinkHoverFontColor = clNone;
  TColor ShadowColor = 0x00808080;
  THTMLPictureCache* PictureCache = nullptr;
  TPictureContainer* Pictures = nullptr;
  // 0 left to right; 1 right to left, 2 right to left without alignment,
  // 3 right-to-left reading only. They change the drawing only under a
  // locale written right to left (DrawTextBidimodeFlags).
  int32_t BiDi = 0;
};

// What HTMLDrawEx found.
struct THTMLDrawResult {
  // HREF of the anchor under the point; "ctrl" on an inline control. Not
  // cleared by the call.
  String HitAnchor;
  // The text of all runs in order, hidden text included, a CR per line
  // break tag.
  String PlainText;
  String FocusedAnchor;
  String HitAnchorTitle;
  int32_t ExtentX = 0;
  int32_t ExtentY = 0;
  int32_t AnchorCount = 0;
  int32_t HitAnchorIndex = -1;
  // Not changed when no anchor is hit.
  TRect HitAnchorRect{};
  TRect HitControlRect{};
  // In and out: with HitTestOnly the control of this ID reports itself
  // wherever the point is; otherwise cleared on entry.
  String HitControlID;
  String HitControlValue;
  String HitControlType;
};

// Draws (or measures, or hit-tests) Text in Rect on Canvas; the canvas's
// font, pen and brush are the starting style and are restored on return.
// True when the point is on an anchor's text, on an image inside an anchor
// or on an inline control; always false with MeasureOnly.
bool HTMLDrawEx(TCanvas* Canvas, const String& Text, const TRect& Rect, const THTMLDrawArgs& Args,
                THTMLDrawResult& Result);

// The system's icon for Path at (X, Y), small (16) or Large (32); its size.
// Path is a file or a folder (which must exist), or a name whose kind of
// file gives the icon (its extension); a number, the index into the
// system's own image list elsewhere, gives the plain file icon here.
// Nothing is drawn without Draw; printed (Print), the icon goes on white
// through PrintBitmap, Factor (at least 1) times its size.
TPoint SysImage(TCanvas* Canvas, int32_t X, int32_t Y, const String& Path, bool Large, bool Draw, bool Print,
                double Factor);
// The bitmap's pixels stretched into R as they are (a source copy).
void PrintBitmap(TCanvas* Canvas, const TRect& R, TBitmap* Bitmap);
// True when Path names an existing folder.
bool DirExists(const String& Path);

// The colours of the highlight tag, for the whole program.
void SetHighLightColors(TColor Background, TColor Text);

// --- small helpers of the markup -------------------------------------------------------

// "#RRGGBB" or a "cl" colour name ("clRed"); 0 when unknown.
TColor Text2Color(const String& Name);
// "#RRGGBB" in hexadecimal digits.
TColor Hex2Color(const String& Text);
// Two hexadecimal digits at the 1-based Pos; 0 when not two valid digits.
uint8_t Str2hexbyte(const String& Text, int32_t Pos);
// The leading decimal digits as a number; 0 when none.
int32_t IStrToInt(const String& Text);
// The DT_ text flags for a bidirectional mode (0 to 3, as THTMLDrawArgs::
// BiDi). Under a locale written right to left: mode 1 swaps a right
// alignment for none (or adds one when neither right nor centre is set),
// and every mode but 0 adds right-to-left reading, with which the renderer
// lays runs from the right edge leftwards. Under any other locale the
// flags stay as they are.
uint32_t DrawTextBidimodeFlags(uint32_t Flags, int32_t BiDiMode);

// 1-based position of Sub in Text, ignoring case; 0 when it is not there.
int32_t IPos(const String& Sub, const String& Text);
// The position of Pattern in Text with only Text upper-cased (so Pattern
// is given in upper case), also stored in P; 0 when it is not there.
int32_t VarIPos(const String& Pattern, const String& Text, int32_t& P);
// Replaces the first occurrence of Old in Text, its ASCII letters found in
// either case, with New; False, with Text unchanged, when there is none.
bool TagReplaceString(const String& Old, const String& New, String& Text);
// 1-based index of the first character of Text that is one of Chars; -1
// when there is none.
int32_t FirstChar(const String& Chars, const String& Text);
// Selects into the canvas a copy of its font turned by Angle degrees (the
// direction of the text and of each character) and returns the font it
// replaced, which EndRotated selects back. The turned font lasts until
// then, or until the canvas font changes.
TLogFont StartRotated(TCanvas* Canvas, int32_t Angle);
void EndRotated(TCanvas* Canvas, const TLogFont& Previous);

// --- escaping -----------------------------------------------------------------------------
// FixMarkup and UnFixMarkup (rurutil.h) take Named to include the named
// character entities ("&eacute;" ...); they are exact inverses.

// Every space as "&nbsp;".
String FixNonBreaking(const String& Text);
// One "*" per character.
String ConvertToPassword(const String& Text);

// --- inline form controls -------------------------------------------------------------------

// The attributes of an inline control's tag text; TYPE upper-cased, VALUE
// and PROP entity-decoded, all empty when absent.
void ParseControl(const String& TagText, String& Type, String& ID, String& MaxLen, String& Prop, String& Height,
                  String& Width, String& Value);
bool HasHTMLControl(const String& Text);
// The VALUE of the first control with that ID; false (Value untouched)
// when there is none.
bool GetControlValue(const String& Text, const String& ID, String& Value);
String GetControlProp(const String& Text, const String& ID);
int32_t GetControlMaxLen(const String& Text, const String& ID);
// Rewrites the first control with that ID to hold Value; false, with the
// text unchanged, when there is none.
bool SetControlValue(String& Text, const String& ID, const String& Value);
// Every RADIO control's VALUE set to "FALSE".
String ClearRadioControls(const String& Text);
// The ID of the next control after ID (the first when ID is empty) that
// takes typed input (not BUTTON, CHECK or RADIO); empty when none.
String GetNextControlID(const String& Text, const String& ID);
