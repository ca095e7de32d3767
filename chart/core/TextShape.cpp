/*
 * Fits a text box to its lines and draws them. CalcBounds measures the text and leaves two results
 * behind, the line count in INumLines and the pixel margins in FMargins->ILast; FirstChildPos,
 * CalcTextAlign and DoDrawText read them later. Bounds must therefore be calculated before
 * drawing: with INumLines at 0 no text appears. Setters compare first and repaint just on a real
 * change, while the Assign methods write the margin, switch and text fields directly. The tables
 * at the top publish the properties by name.
 */
#include "chart/core/TextShape.h"

#include "platform/CanvasTypeInfo.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ZuzShapeProps.h"
#include "platform/CanvasMath.h"
#include "platform/Published.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>

namespace {

const TEnumInfo MarginUnitsInfo("TMarginUnits", {"maPercentFont", "maPercentSize", "maPixels"});

// The four margins take a Stored test in place of a fixed default, since SetDefaultHoriz and
// SetDefaultVert can give each object defaults of its own.
[[maybe_unused]] const TClassInfo& MarginsClass = PublishClass<TMargins>(
    "TMargins", "TPersistent",
    {
        PropInt("Left", &TMargins::Left, &TMargins::SetLeft).Stored(&TMargins::IsLeftStored),
        PropInt("Top", &TMargins::Top, &TMargins::SetTop).Stored(&TMargins::IsTopStored),
        PropInt("Right", &TMargins::Right, &TMargins::SetRight).Stored(&TMargins::IsRightStored),
        PropInt("Bottom", &TMargins::Bottom, &TMargins::SetBottom).Stored(&TMargins::IsBottomStored),
        PropEnum("Units", &TMargins::Units, &TMargins::SetUnits, MarginUnitsInfo, maPercentFont),
    });

using A = TAutomaticText;
[[maybe_unused]] const TClassInfo& AutomaticTextClass =
    PublishClass<A>("TAutomaticText", "TPersistent",
                    {
                        PropBool("Hide", &A::Hide, &A::SetHide, true),
                        PropBool("Move", &A::Move, &A::SetMove, true),
                        PropBool("Resize", &A::Resize, &A::SetResize, true),
                        PropBool("Rotate", &A::Rotate, &A::SetRotate, true),
                        PropBool("Trim", &A::Trim, &A::SetTrim, true),
                        PropBool("Wrap", &A::Wrap, &A::SetWrap, true),
                    });

const TEnumInfo TextFormatInfo("TTextFormat", {"ttfNormal", "ttfHtml"});

using CustomTextShape = TCustomTextShape;
[[maybe_unused]] const TClassInfo& CustomTextShapeClass = PublishClass<CustomTextShape>(
    "TCustomTextShape", "TZuzCustomShape",
    ZuzShapeProps({
        PropObj("Brush", &CustomTextShape::Brush, &CustomTextShape::SetBrush),
        PropObj("Frame", &CustomTextShape::Frame, &CustomTextShape::SetFrame),
        PropObj("Margins", &CustomTextShape::Margins, &CustomTextShape::SetMargins),
        PropEnum("TextAlignment", &CustomTextShape::TextAlignment, &CustomTextShape::SetTextAlignment, AlignmentInfo)
            .Stored(&CustomTextShape::IsTextAlignmentStored),
        PropEnum("TextFormat", &CustomTextShape::TextFormat, &CustomTextShape::SetTextFormat, TextFormatInfo,
                 ttfNormal),
        PropInt("Transparency", &CustomTextShape::Transparency, &CustomTextShape::SetTransparency, 0),
    }));

// Rounds half to even. Only the factor is single precision: a product
// rounded to single as well can land on a half that the true product
// misses (5 % of 10 would give 0 instead of 1).
int32_t Percent(int32_t Margin, int32_t Of)
{
  const float Factor = static_cast<float>(Of * 0.01);
  // 25 % of 10 is about 2.50000004 here and gives 3, where an exact 2.5 would go to the even 2.
  return PixelRound(Margin * double(Factor));
}

} // namespace

// ---------------------------------------------------------------------------
// TMargins

TMargins::TMargins(TZuzCustomShapeBrushPen* AParent) : IParent(AParent) {}

String TMargins::ClassName() const { return QStringLiteral("TMargins"); }

// ILast is not copied, so the pixel margins stay as they were until the next Calculate.
// DefaultHoriz and DefaultVert stay too, so a copied value can count as stored here though it did
// not in the source.
void TMargins::Assign(TPersistent* Source)
{
  auto* M = dynamic_cast<TMargins*>(Source);
  if (!M) {
    TPersistent::Assign(Source);
    return;
  }
  FLeft = M->FLeft;
  FTop = M->FTop;
  FRight = M->FRight;
  FBottom = M->FBottom;
  FUnits = M->FUnits;
}

template <class T>
void TMargins::Change(T& Field, T Value)
{
  // An equal value ends here without a repaint. A new one changes the setting alone; ILast follows
  // at the next Calculate.
  if (Field == Value)
    return;
  Field = Value;
  if (IParent)
    IParent->Repaint();
}

void TMargins::SetLeft(int32_t Value) { Change(FLeft, Value); }
void TMargins::SetTop(int32_t Value) { Change(FTop, Value); }
void TMargins::SetRight(int32_t Value) { Change(FRight, Value); }
void TMargins::SetBottom(int32_t Value) { Change(FBottom, Value); }
void TMargins::SetUnits(TMarginUnits Value) { Change(FUnits, Value); }

// Writes both fields without Change, so nothing repaints, and IsLeftStored and IsRightStored are
// false afterwards.
void TMargins::SetDefaultHoriz(int32_t Value)
{
  DefaultHoriz = Value;
  FLeft = FRight = Value;
}

void TMargins::SetDefaultVert(int32_t Value)
{
  DefaultVert = Value;
  FTop = FBottom = Value;
}

// With the default margins (10 and 5) and a FontSize of 20, maPercentFont gives 2 pixels left and
// right and 1 at top and bottom. With maPercentSize a text of 200 x 40 gives 20 and 2, and
// FontSize plays no part.
void TMargins::Calculate(int32_t Width, int32_t Height, int32_t FontSize)
{
  switch (FUnits) {
  case maPercentFont:
    ILast =
        TRect{Percent(FLeft, FontSize), Percent(FTop, FontSize), Percent(FRight, FontSize), Percent(FBottom, FontSize)};
    break;
  case maPercentSize:
    ILast = TRect{Percent(FLeft, Width), Percent(FTop, Height), Percent(FRight, Width), Percent(FBottom, Height)};
    break;
  case maPixels:
    ILast = TRect{FLeft, FTop, FRight, FBottom};
    break;
  }
}

// ---------------------------------------------------------------------------
// TAutomaticText

TAutomaticText::TAutomaticText(TNotifyEvent AChanged) : FChanged(std::move(AChanged)) {}

String TAutomaticText::ClassName() const { return QStringLiteral("TAutomaticText"); }

// Copies the six switches alone: this object keeps its own FChanged handler, and the handler is
// not called.
void TAutomaticText::Assign(TPersistent* Source)
{
  auto* T = dynamic_cast<TAutomaticText*>(Source);
  if (!T) {
    TPersistent::Assign(Source);
    return;
  }
  FHide = T->FHide;
  FMove = T->FMove;
  FResize = T->FResize;
  FRotate = T->FRotate;
  FTrim = T->FTrim;
  FWrap = T->FWrap;
}

// The handler is optional (the constructor defaults it to none) and receives this object as its
// sender, after the field has its new value.
void TAutomaticText::Change(bool& Field, bool Value)
{
  if (Field == Value)
    return;
  Field = Value;
  if (FChanged)
    FChanged(this);
}

void TAutomaticText::SetHide(bool Value) { Change(FHide, Value); }
void TAutomaticText::SetMove(bool Value) { Change(FMove, Value); }
void TAutomaticText::SetResize(bool Value) { Change(FResize, Value); }
void TAutomaticText::SetRotate(bool Value) { Change(FRotate, Value); }
void TAutomaticText::SetTrim(bool Value) { Change(FTrim, Value); }
void TAutomaticText::SetWrap(bool Value) { Change(FWrap, Value); }

// ---------------------------------------------------------------------------
// TCustomTextShape

TCustomTextShape::TCustomTextShape(TCustomZuzPanel* AOwner)
    : TZuzCustomShape(AOwner), FMargins(std::make_unique<TMargins>(this))
{
}

TCustomTextShape::~TCustomTextShape() = default;

String TCustomTextShape::ClassName() const { return QStringLiteral("TCustomTextShape"); }

String TCustomTextShape::GetEditorClass() const { return QStringLiteral("TTextShapeEditor"); }

std::unique_ptr<TZuzCustomShape> TCustomTextShape::CreateChild(TCustomZuzPanel* Panel) const
{
  return std::make_unique<TCustomTextShape>(Panel);
}

// A source that is no text shape still hands its box settings to the base class. FText is written
// directly, so ChangedText does not run, and IDefaultTextAlign keeps this shape's own value.
void TCustomTextShape::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TCustomTextShape*>(Source)) {
    FClipText = T->FClipText;
    FCursor = T->FCursor;
    FMargins->Assign(T->FMargins.get());
    FText = T->FText;
    FTextAlign = T->FTextAlign;
    FTextFormat = T->FTextFormat;
    FVertTextAlign = T->FVertTextAlign;
  }
  TZuzCustomShape::Assign(Source);
}

// Virtual so that a descendant can do more when its text changes; SetText calls it after storing
// the new text.
void TCustomTextShape::ChangedText() { Repaint(); }

void TCustomTextShape::SetText(const String& Value)
{
  if (FText == Value)
    return;
  FText = Value;
  ChangedText();
}

void TCustomTextShape::SetClipText(bool Value)
{
  if (FClipText != Value) {
    FClipText = Value;
    Repaint();
  }
}

// Copies the values into the shape's own object, so a pointer got from Margins() stays valid.
void TCustomTextShape::SetMargins(TMargins* Value) { FMargins->Assign(Value); }

void TCustomTextShape::SetTextAlignment(TAlignment Value)
{
  if (FTextAlign != Value) {
    FTextAlign = Value;
    Repaint();
  }
}

void TCustomTextShape::InitTextAlignment(TAlignment Value)
{
  FTextAlign = Value;
  IDefaultTextAlign = Value;
}

void TCustomTextShape::SetTextFormat(TZuzTextFormat Value)
{
  if (FTextFormat != Value) {
    FTextFormat = Value;
    Repaint();
  }
}

void TCustomTextShape::SetVertTextAlign(TVertTextAlign Value)
{
  if (FVertTextAlign != Value) {
    FVertTextAlign = Value;
    Repaint();
  }
}

void TCustomTextShape::SelectFont(TCustomZuzPanel* Panel)
{
  if (IFontOnCanvasHeight >= 0)
    return;
  if (IDraw2D)
    Panel->TryAssignFont(Font());
  else
    Panel->PrepareFont3D(Font());
}

void TCustomTextShape::CalcTextSize(TCustomZuzPanel* Panel, const String& AText, TPoint& Size, int32_t& NumLines,
                                    TZuzTextFormat Format)
{
  Size = Panel->MultiLineTextSize(AText, Format, NumLines, IFontOnCanvasHeight);
}

void TCustomTextShape::CalcBounds(TCustomZuzPanel* Panel)
{
  TZuzCustomShape::CalcBounds(Panel);
  // Cleared before the early return, or a shape whose text was emptied would keep its old line
  // count and FirstChildPos would still leave room for it.
  INumLines = 0;
  if (FText.isEmpty() || !Panel)
    return;
  SelectFont(Panel);
  TPoint Size;
  CalcTextSize(Panel, FText, Size, INumLines, FTextFormat);
  // A box of fixed size needs just the line count, which is set by now; its margins stay as last
  // calculated.
  if (!AutoSize())
    return;
  // Taken before the pen is added, so that margins in percent of the font do not grow with the
  // frame.
  const int32_t TextHeight = Size.Y;
  if (Pen()->Visible() && !Transparent()) {
    Size.X += Pen()->Width() + 1;
    Size.Y += Pen()->Width() + 1;
  }
  if (Transparent())
    FMargins->Reset();
  else
    FMargins->Calculate(Size.X, Size.Y, TextHeight);
  Size.X += 2 * FMargins->HorizSize();
  // Along the layout direction the text adds to the room the children take; across it the larger
  // of the two wins. A text of 100 x 20 with a pen of width 1 becomes 102 x 22; default margins
  // add 2 * 4 to the width, so a top-to-bottom box is at least 110 wide and grows by 2 + 22 = 24
  // in height.
  if (ChildLayout() == slTopBottom) {
    ShapeBounds.Right = std::max(ShapeBounds.Right, ShapeBounds.Left + Size.X);
    ShapeBounds.Bottom += FMargins->VertSize() + Size.Y;
  } else {
    ShapeBounds.Bottom = std::max(ShapeBounds.Bottom, ShapeBounds.Top + Size.Y);
    ShapeBounds.Right += FMargins->HorizSize() + Size.X;
  }
}

// Children start after the frame, the leading margin and the text. Top to bottom, with a pen of
// width 3, a top margin of 1 and two lines of 15, that is 1 + 1 + 30 = 32 past the base position.
// No font is selected here: the line height is that of the font the canvas holds at the call.
int32_t TCustomTextShape::FirstChildPos() const
{
  int32_t Pos = TZuzCustomShape::FirstChildPos();
  if (Pen()->Visible() && !Transparent())
    Pos += Pen()->Width() / 2;
  // The margins count even without text; the text only when it was
  // measured on a panel.
  TCustomZuzPanel* Panel = INumLines > 0 ? ParentChart() : nullptr;
  if (ChildLayout() == slLeftRight) {
    int32_t Lines = 0;
    return Pos + (Panel ? Panel->MultiLineTextWidth(FText, Lines, FTextFormat) : 0) + FMargins->ILast.Left;
  }
  return Pos + FMargins->ILast.Top + (Panel ? INumLines * Panel->InternalCanvas()->TextHeight(QStringLiteral("W")) : 0);
}

// X is the anchor that goes with the canvas alignment, not always the text's left edge. For R from
// 10 to 110 and side margins of 2 it is 12, 60 or 108; centred text ignores the margins.
void TCustomTextShape::CalcTextAlign(TCustomZuzPanel* Panel, int32_t& X, const String&, const TRect& R)
{
  TCanvas3D* C = Panel->InternalCanvas();
  switch (FTextAlign) {
  case taLeftJustify:
    C->SetTextAlign(TA_LEFT);
    X = R.Left + FMargins->ILast.Left;
    break;
  case taCenter:
    C->SetTextAlign(TA_CENTER);
    X = (R.Left + R.Right) / 2;
    break;
  case taRightJustify:
    C->SetTextAlign(TA_RIGHT);
    X = R.Right - FMargins->ILast.Right;
    break;
  }
}

void TCustomTextShape::DrawString(TCustomZuzPanel* Panel, int32_t X, int32_t Y, int32_t Z, const String& AText,
                                  bool Html, int32_t Angle, const TPoint& Center)
{
  TCanvas3D* C = Panel->InternalCanvas();
  // DoDrawText passes Z as 0 on a canvas without full rotation, so text there takes the flat calls
  // even when IDraw2D is off.
  const bool Flat = IDraw2D || (Z == 0 && !C->SupportsFullRotation());
  if (Angle != 0) {
    C->IUseTextCenter = true;
    C->ITextCenter = Center;
    // The centre is shared canvas state. The guard drops the flag on every way out, so later
    // labels do not turn about this box.
    const auto Off = qScopeGuard([C] { C->IUseTextCenter = false; });
    if (Flat)
      C->RotateLabel(X, Y, AText, Angle, Html);
    else
      C->RotateLabel3D(X, Y, Z, AText, Angle, Html);
  } else if (Flat)
    C->TextOut(X, Y, AText, Html);
  else
    C->TextOut3D(X, Y, Z, AText, Html);
}

// The box goes first, as its fill would otherwise cover the text.
void TCustomTextShape::DoDraw(TCustomZuzPanel* Panel, const TRect& R, int32_t Angle, int32_t AZ)
{
  TZuzCustomShape::DoDraw(Panel, R, Angle, AZ);
  DoDrawText(Panel, R, Angle, AZ);
}

// The outline comes from Points, but the text is still placed by R.
void TCustomTextShape::DoDraw(TCustomZuzPanel* Panel, std::span<const TPoint> Points, const TRect& R, int32_t Angle,
                              int32_t AZ)
{
  TZuzCustomShape::DoDraw(Panel, Points, R, Angle, AZ);
  DoDrawText(Panel, R, Angle, AZ);
}

void TCustomTextShape::DoDrawText(TCustomZuzPanel* Panel, const TRect& R, int32_t Angle, int32_t AZ)
{
  TCanvas3D* C = Panel->InternalCanvas();
  C->SetBackMode(cbmTransparent);
  SelectFont(Panel);
  String All = FText;
  All.remove(QLatin1Char('\n'));
  // A text of nothing but line feeds becomes a space, so CalcTextAlign gets a non-empty string
  // here.
  if (All.isEmpty())
    All = QStringLiteral(" ");
  int32_t Y = R.Top + FMargins->ILast.Top;
  // Moves past the frame by about half of what CalcBounds added for it: 2 of 4 pixels for a pen of
  // width 3.
  if (Pen()->Visible() && !Transparent())
    Y += Pen()->Width() / 2 + 1;
  int32_t X = 0;
  CalcTextAlign(Panel, X, All, R);
  X += ITextOffset;
  const TPoint Center{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  // Text can leave the box when it is shifted, or when the box does not fit itself to it. In the
  // second case a rotated box is left unclipped, because R is the rectangle before rotation.
  const bool Clip = FClipText && (ITextOffset != 0 || (!AutoSize() && Angle == 0));
  if (Clip)
    C->ClipRectangle(R);
  // Covers the early return for a single line as well as the loop, so the clip does not stay on
  // the canvas.
  const auto UnClip = qScopeGuard([&] {
    if (Clip)
      C->UnClipRectangle();
  });
  const bool Html = FTextFormat == ttfHtml;
  const int32_t Z = C->SupportsFullRotation() ? AZ : 0;
  if (INumLines == 1 || !All.contains(ZuzTextLineBreak)) {
    // One line drawn (labels, most marks): no list of lines to build.
    if (INumLines > 0) {
      // Without a break indexOf gives -1, and left(-1) is the whole string. With a break and a
      // count of 1, just the part before it is drawn.
      const String Line = INumLines == 1 ? All.left(All.indexOf(ZuzTextLineBreak)) : All;
      if (!Line.isEmpty())
        DrawString(Panel, X, Y, Z, Line, Html, Angle, Center);
    }
    return;
  }
  const QStringList Lines = All.split(ZuzTextLineBreak);
  int32_t LineHeight = IFontOnCanvasHeight;
  // Both limits are needed: SetText can change the number of lines while INumLines still holds the
  // count of the last CalcBounds.
  for (int32_t I = 0; I < INumLines && I < Lines.size(); ++I) {
    const String& Line = Lines[I];
    // An empty line draws nothing but still moves Y down below.
    if (!Line.isEmpty())
      DrawString(Panel, X, Y, Z, Line, Html, Angle, Center);
    if (INumLines > 1) {
      // HTML lines can differ in height, so each is measured. Plain lines share the height of "W",
      // measured at most once and not at all when the caller supplied it.
      if (Html && ZuzHtmlTextExtent)
        Y += ZuzHtmlTextExtent(C, Line).Y;
      else {
        if (LineHeight < 0)
          LineHeight = C->TextHeight(QStringLiteral("W"));
        Y += LineHeight;
      }
    }
  }
}
