/*
 * Holds the look, the place and the drawing of the text marks beside a series' points. A point's
 * mark is drawn with its own item if it has one, else with the settings of the marks as a whole.
 * InternalDraw settles the position through UsePosition, which also stores it, then picks font and
 * picture and leaves the callout, box, tail and symbol to DrawItem. The stored positions are what
 * AntiOverlap and Clicked work on later, so they must be there first. Callout, symbol and tail are
 * made on first use, and code that must not make them tests the pointers instead.
 */
#include "chart/core/SeriesMarks.h"

#include "platform/CanvasTypeInfo.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzPictureList.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzShapeProps.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {
const TEnumInfo MarksStyleInfo("TSeriesMarksStyle",
                               {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend",
                                "smsPercentTotal", "smsLabelPercentTotal", "smsXValue", "smsXY", "smsSeriesTitle",
                                "smsPointIndex", "smsPercentRelative", "smsLabelPercentValue", "smsLabelOrValue"});
const TEnumInfo MarksImagesInfo("TSeriesMarksImages", {"miSymbol", "miOnly", "miNone"});
const TEnumInfo ArrowHeadInfo("TArrowHeadStyle", {"ahNone", "ahLine", "ahSolid"});
const TEnumInfo TailAlignInfo("TTailAlign", {"ttaNear", "ttaCenter", "ttaFar"});
const TEnumInfo MarkFrameStyleInfo("TChartObjectShapeStyle", {"fosRectangle", "fosRoundRectangle", "fosEllipse"});

[[maybe_unused]] const TClassInfo& MarkShapeClass = PublishClass<TSeriesMarkShape>(
    "TSeriesMarkShape", "TCustomTextShape",
    {PropEnum("Style", &TSeriesMarkShape::Style, &TSeriesMarkShape::SetStyle, MarksStyleInfo, smsLabelOrValue)});

using MI = TMarksItem;
// The gradient is offered to editors; it is written inside the brush.
[[maybe_unused]] const TClassInfo& MarksItemClass = PublishClass<MI>(
    "TMarksItem", "TCustomTextShape",
    {PropColor("Color", &MI::Color, &MI::SetColor, 0xE1FFFF),
     PropObj("Gradient", &MI::Gradient, &MI::SetGradient).Stored(false), PropStrings("Text", &MI::GetText)});

using TL = TMarksTail;
[[maybe_unused]] const TClassInfo& TailClass =
    PublishClass<TL>("TMarksTail", "TPersistent",
                     {
                         PropBool("AutoAlign", &TL::AutoAlign, &TL::SetAutoAlign, true),
                         PropInt("Height", &TL::Height, &TL::SetHeight, 8),
                         PropEnum("Align", &TL::Align, &TL::SetAlign, TailAlignInfo, ttaCenter),
                         PropInt("Margin", &TL::Margin, &TL::SetMargin, 0),
                         PropBool("Visible", &TL::Visible, &TL::SetVisible, false),
                         PropInt("Width", &TL::Width, &TL::SetWidth, 8),
                     });

using CO = TCallout;
[[maybe_unused]] const TClassInfo& CalloutClass =
    PublishClass<CO>("TCallout", "TSeriesPointer",
                     {
                         PropObj("Arrow", &CO::Arrow, &CO::SetArrow),
                         PropEnum("ArrowHead", &CO::ArrowHead, &CO::SetArrowHead, ArrowHeadInfo, ahNone),
                         PropInt("ArrowHeadSize", &CO::ArrowHeadSize, &CO::SetArrowHeadSize, 8),
                         PropInt("Distance", &CO::Distance, &CO::SetDistance, 0),
                     });
[[maybe_unused]] const TClassInfo& MarksCalloutClass = PublishClass<TMarksCallout>(
    "TMarksCallout", "TCallout",
    {PropInt("Length", &TMarksCallout::Length, &TMarksCallout::SetLength).Stored(&TMarksCallout::IsLengthStored)});
using MS = TSeriesMarksSymbol;
// The pen is written once, as Frame; Pen names the same pen for editors. The
// gradient travels inside the brush.
[[maybe_unused]] const TClassInfo& MarksSymbolClass =
    PublishClass<MS>("TSeriesMarksSymbol", "TZuzCustomShape",
                     ZuzShapeProps({
                         PropObj("Brush", &MS::Brush, &MS::SetBrush),
                         PropObj("Frame", &MS::Frame, &MS::SetFrame),
                         PropObj("Pen", &MS::Pen, &MS::SetPen).Stored(false),
                         PropObj("Gradient", &MS::Gradient, &MS::SetGradient).Stored(false),
                         PropInt("Transparency", &MS::Transparency, &MS::SetTransparency, 0),
                     }));

using M = TSeriesMarks;
// Arrow and ArrowLength are other ways into the callout. ArrowLength is therefore not stored by
// itself: its value is the callout's Length.
[[maybe_unused]] const TClassInfo& MarksClass = PublishClass<M>(
    "TSeriesMarks", "TSeriesMarkShape",
    {
        PropInt("Angle", &M::Angle, &M::SetAngle, 0),
        // The parts made on first use are written only when they exist:
        // reading them to write them would make them, and a callout made
        // so would draw arrows the chart did not have before it was saved.
        PropObj("Arrow", &M::Arrow, &M::SetArrow).Stored(&M::HasCallout),
        PropInt("ArrowLength", &M::ArrowLength, &M::SetArrowLength).Stored(false),
        PropBool("AutoPosition", &M::AutoPosition, &M::SetAutoPosition, true),
        PropColor("BackColor", &M::BackColor, &M::SetBackColor, 0xE1FFFF),
        PropObj("Callout", &M::Callout, &M::SetCallout).Stored(&M::HasCallout),
        PropBool("Clip", &M::Clip, &M::SetClip, false),
        PropInt("DrawEvery", &M::DrawEvery, &M::SetDrawEvery, 1),
        PropBool("MultiLine", &M::MultiLine, &M::SetMultiLine, false),
        PropBool("SoftClip", &M::SoftClip, &M::SetSoftClip, false),
        PropObj("Symbol", &M::Symbol, &M::SetSymbol).Stored(&M::HasSymbol),
        PropObj("Tail", &M::Tail, &M::SetTail).Stored(&M::HasTail),
        PropEnum("TextAlign", &M::TextAlign, &M::SetTextAlign, AlignmentInfo, taCenter),
        PropEnum("UseImages", &M::UseImages, &M::SetUseImages, MarksImagesInfo, miSymbol),
        PropBool("UseSeriesTransparency", &M::UseSeriesTransparency, &M::SetUseSeriesTransparency, true),
        PropColor("Color", &M::Color, &M::SetColor, 0xE1FFFF),
        PropInt("RoundSize", &M::RoundSize, &M::SetRoundSize, 4),
        PropEnum("ShapeStyle", &M::ShapeStyle, &M::SetShapeStyle, MarkFrameStyleInfo, fosRoundRectangle),
        PropBool("Visible", &M::Visible, &M::SetVisible).Stored(&M::IsVisibleStored),
    });

// The comparisons are strict, so rectangles that only touch do not overlap: 0..10 and 10..20 give
// 10 < 10, which is false. A rectangle of no width or height overlaps nothing.
bool Intersect(const TRect& A, const TRect& B)
{
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

TRect Moved(const TRect& R, const TPoint& D) { return TRect{R.Left + D.X, R.Top + D.Y, R.Right + D.X, R.Bottom + D.Y}; }

} // namespace

// ---------------------------------------------------------------------------
// Positions

void TSeriesMarkPosition::Offset(const TPoint& P)
{
  // The box and the arrow's end at the box move together; ArrowFrom stays, so the arrow still
  // begins at the point.
  LeftTop = TPoint{LeftTop.X + P.X, LeftTop.Y + P.Y};
  ArrowTo = TPoint{ArrowTo.X + P.X, ArrowTo.Y + P.Y};
  if (HasMid)
    MidPoint = TPoint{MidPoint.X + P.X, MidPoint.Y + P.Y};
}

TSeriesMarksPositions::TSeriesMarksPositions(TSeriesMarks* AMarks) : IMarks(AMarks) {}

TSeriesMarksPositions::~TSeriesMarksPositions() = default;

String TSeriesMarksPositions::ClassName() const { return QStringLiteral("TSeriesMarksPositions"); }

// Gives nullptr outside the list and also for a slot inside it that has not been filled, so
// callers have to test the result.
TSeriesMarkPosition* TSeriesMarksPositions::Get(int32_t Index) const
{
  return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

// Index must not be negative. The list grows as far as needed and the slots in between stay null:
// asking for 5 in a list of 2 gives 6 entries, of which 2, 3 and 4 are still empty.
TSeriesMarkPosition& TSeriesMarksPositions::Slot(int32_t Index)
{
  if (Index >= Count())
    FItems.resize(static_cast<size_t>(Index) + 1);
  auto& S = FItems[static_cast<size_t>(Index)];
  if (!S)
    S = std::make_unique<TSeriesMarkPosition>();
  return *S;
}

void TSeriesMarksPositions::Put(int32_t Index, const TSeriesMarkPosition& Position)
{
  // Slot has no check of its own for a negative index.
  if (Index < 0)
    return;
  TSeriesMarkPosition& S = Slot(Index);
  S.Custom = true;
  S.Assign(Position);
}

// Only the flag is cleared. The old coordinates stay until the next drawing, when UsePosition
// overwrites them with calculated ones.
void TSeriesMarksPositions::Automatic(int32_t Index)
{
  if (TSeriesMarkPosition* P = Get(Index))
    P->Custom = false;
}

bool TSeriesMarksPositions::ExistCustom() const
{
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& P) { return P && P->Custom; });
}

// Puts both arrow ends on the point and the box centred above it, its bottom row at Y. A box of 40
// by 20 at (100, 50) gets its corner at (80, 31). ApplyArrowLength can then lift it off the point.
// The symbol, if there is one, follows 2 pixels inside the corner and keeps its size.
void TSeriesMarksPositions::MoveTo(TSeriesMarkPosition& Position, int32_t X, int32_t Y)
{
  Position.ArrowTo = TPoint{X, Y};
  Position.ArrowFrom = Position.ArrowTo;
  Position.LeftTop = TPoint{X - Position.Width / 2, Y - Position.Height + 1};
  if (TSeriesMarksSymbol* S = IMarks ? IMarks->SymbolIfAny() : nullptr) {
    const int32_t W = S->ShapeBounds.Width(), H = S->ShapeBounds.Height();
    S->ShapeBounds =
        TRect{Position.LeftTop.X + 2, Position.LeftTop.Y + 2, Position.LeftTop.X + 2 + W, Position.LeftTop.Y + 2 + H};
  }
}

void TSeriesMarksPositions::Delete(int32_t Index)
{
  if (Index >= 0 && Index < Count())
    FItems.erase(FItems.begin() + Index);
}

void TSeriesMarksPositions::DeleteMany(int32_t Start, int32_t Quantity)
{
  // Each removal moves the later positions down by one, so the same index is deleted again and
  // again. The loop ends early when the list runs out.
  for (int32_t I = 0; I < Quantity && Start < Count(); ++I)
    Delete(Start);
}

// ---------------------------------------------------------------------------
// Mark shapes and items

TSeriesMarkShape::TSeriesMarkShape(TCustomZuzPanel* AOwner) : TCustomTextShape(AOwner) {}

String TSeriesMarkShape::ClassName() const { return QStringLiteral("TSeriesMarkShape"); }

void TSeriesMarkShape::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSeriesMarkShape*>(Source))
    FMarkerStyle = S->FMarkerStyle;
  TCustomTextShape::Assign(Source);
}

std::unique_ptr<TZuzCustomShape> TSeriesMarkShape::CreateChild(TCustomZuzPanel* Panel) const
{
  auto Child = std::make_unique<TSeriesMarkShape>(Panel);
  // The child reports to the same marks, so a style change in it can still reach the series when
  // it has no panel.
  Child->IParent = IParent;
  return Child;
}

void TSeriesMarkShape::SetStyle(TSeriesMarksStyle Value)
{
  if (FMarkerStyle == Value)
    return;
  FMarkerStyle = Value;
  // With a panel the whole panel is redrawn; without one the request goes through the marks to
  // their owner.
  if (FParent)
    FParent->Invalidate();
  else if (IParent)
    IParent->RepaintSeries();
}

TMarksItem::TMarksItem(TCustomZuzPanel* AOwner) : TCustomTextShape(AOwner) { SetColor(0xE1FFFF); }

TMarksItem::~TMarksItem()
{
  // The handler captures this item, so it is taken off before the item goes.
  if (IText)
    IText->OnChange = nullptr;
}

String TMarksItem::ClassName() const { return QStringLiteral("TMarksItem"); }

void TMarksItem::Assign(TPersistent* Source)
{
  // The lines are made again from the text copied.
  if (IText)
    IText->OnChange = nullptr;
  IText.reset();
  TCustomTextShape::Assign(Source);
  // Copied after the base Assign, because setting the text there can run ChangedText, which would
  // mark it as custom.
  if (auto* Other = dynamic_cast<TMarksItem*>(Source))
    ICustomText = Other->ICustomText;
}

// The list of lines is made from the text on first request. The handler is attached last and
// ICustomText is put back, so that merely reading the lines does not turn an automatic text into a
// custom one.
TStringList* TMarksItem::GetText()
{
  if (!IText) {
    IText = std::make_unique<TStringList>();
    const bool Custom = ICustomText;
    IChanging = true;
    IText->SetText(Text());
    IChanging = false;
    ICustomText = Custom;
    IText->OnChange = [this](TObject*) { TextChanged(); };
  }
  return IText.get();
}

void TMarksItem::SetText(TStringList* Value)
{
  // No list means going back to an automatic text: the lines are dropped and the text emptied, and
  // the flag is cleared last because SetText can set it. With a list, the assignment fires
  // OnChange and TextChanged carries the lines into the text.
  if (!Value) {
    if (IText)
      IText->OnChange = nullptr;
    IText.reset();
    TCustomTextShape::SetText(String());
    ICustomText = false;
    return;
  }
  GetText()->Assign(*Value);
}

void TMarksItem::TextChanged()
{
  // Blocks the handler while the text and its lines are being brought in step.
  if (IChanging)
    return;
  IChanging = true;
  String T = IText->Text();
  // A string list ends its last line with a break too. One break is cut, so "A\r\nB\r\n" becomes
  // "A\r\nB", and an empty last line entered by the user survives.
  if (T.endsWith(QStringLiteral("\r\n")))
    T.chop(2);
  TCustomTextShape::SetText(T);
  IChanging = false;
  ICustomText = true;
  Repaint();
}

// A text set on the item from outside counts as its own. Code that sets a text for other reasons
// has to put ICustomText back afterwards, as GetText and TShownMarkText do.
void TMarksItem::ChangedText()
{
  TCustomTextShape::ChangedText();
  ICustomText = true;
}

// Lends the shape another text for the lifetime of this object. The old text and the custom flag
// are read before SetText, since that call can change both. The shape must outlive the object.
TShownMarkText::TShownMarkText(TCustomTextShape* Shape, const String& Text)
    : FShape(Shape), FItem(dynamic_cast<TMarksItem*>(Shape)), FOldText(Shape->Text()),
      FOwnText(FItem && FItem->ICustomText)
{
  FShape->SetText(Text);
}

TShownMarkText::~TShownMarkText()
{
  // The text goes back first and the flag second, as setting the text can raise the flag again.
  FShape->SetText(FOldText);
  if (FItem)
    FItem->ICustomText = FOwnText;
}

// ---------------------------------------------------------------------------
// Tail

TMarksTail::TMarksTail(ISeriesMarksOwner* ASeries) : ISeries(ASeries) {}

String TMarksTail::ClassName() const { return QStringLiteral("TMarksTail"); }

void TMarksTail::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TMarksTail*>(Source);
  if (!S) {
    TPersistent::Assign(Source);
    return;
  }
  // The fields are copied directly, without a MarksChanged call for each one. ISeries is left
  // alone: the tail keeps reporting to its own series.
  FAutoAlign = S->FAutoAlign;
  FCustomPoint = S->FCustomPoint;
  FCustomPointPos = S->FCustomPointPos;
  FHeight = S->FHeight;
  FAlign = S->FAlign;
  FMargin = S->FMargin;
  FVisible = S->FVisible;
  FWidth = S->FWidth;
  FEdge = S->FEdge;
}

template <class T>
void TMarksTail::Change(T& Field, T Value)
{
  // The setters below share this test, so the series is told only of a real change.
  if (Field == Value)
    return;
  Field = Value;
  if (ISeries)
    ISeries->MarksChanged();
}

void TMarksTail::SetAutoAlign(bool Value) { Change(FAutoAlign, Value); }
void TMarksTail::SetCustomPoint(bool Value) { Change(FCustomPoint, Value); }
void TMarksTail::SetCustomPointPos(const TPoint& Value) { Change(FCustomPointPos, Value); }
void TMarksTail::SetHeight(int32_t Value) { Change(FHeight, Value); }
void TMarksTail::SetAlign(TTailAlign Value) { Change(FAlign, Value); }
void TMarksTail::SetMargin(int32_t Value) { Change(FMargin, Value); }
void TMarksTail::SetVisible(bool Value) { Change(FVisible, Value); }
void TMarksTail::SetWidth(int32_t Value) { Change(FWidth, Value); }
void TMarksTail::SetEdge(TTailEdge Value) { Change(FEdge, Value); }

// Returns the outline of the box with the tail built into one edge, seven points in drawing order.
// For a box 0, 0, 40, 20 with a centred bottom tail of width 8 and height 8, W is 4, C is 20 and
// the tip is (20, 28); the outline runs (0, 0), (0, 20), (16, 20), (20, 28), (24, 20), (40, 20),
// (40, 0).
std::vector<TPoint> TMarksTail::GetPoints(const TRect& R, const TPoint& From, const TPoint& To)
{
  TTailAlign Align = FAlign;
  // The tail goes on the edge that faces the point. Y grows downwards, so From.Y < To.Y means the
  // point lies above the mark and the tail leaves at the top. For series with horizontal values
  // the X positions decide: a mark to the left of its point gets the tail on its right edge.
  // Without a series the vertical rule applies.
  if (FAutoAlign && !FCustomPoint) {
    const bool Vertical = !ISeries || ISeries->IsYMandatory();
    const TTailEdge Edge = Vertical ? (From.Y < To.Y ? tteTop : tteBottom) : (To.X < From.X ? tteRight : tteLeft);
    // The choice is kept in FEdge, which the base and both switches below read.
    SetEdge(Edge);
    Align = ttaCenter;
  }
  const int32_t W = FWidth / 2;
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  const bool Horizontal = FEdge == tteBottom || FEdge == tteTop;
  int32_t C;
  // Near and far keep the whole base on the edge: with L at 0 and W at 4 the centre is 4 and the
  // base runs from 0 to 8.
  if (Horizontal)
    C = Align == ttaNear ? L + W : Align == ttaFar ? Rt - W : L + (Rt - L) / 2;
  else
    C = Align == ttaNear ? T + W : Align == ttaFar ? B - W : T + (B - T) / 2;
  TPoint Tip;
  switch (FEdge) {
  case tteBottom:
    Tip = TPoint{C, B + FHeight};
    break;
  case tteTop:
    Tip = TPoint{C, T - FHeight};
    break;
  case tteLeft:
    Tip = TPoint{L - FHeight, C};
    break;
  case tteRight:
    Tip = TPoint{Rt + FHeight, C};
    break;
  }
  // A custom point moves only the tip; the base stays on the edge FEdge names.
  if (FCustomPoint)
    Tip = FCustomPointPos;
  // The tip stands between the two base points in the order the outline passes them; swapping them
  // would make the sides cross.
  switch (FEdge) {
  case tteBottom:
    return {{L, T}, {L, B}, {C - W, B}, Tip, {C + W, B}, {Rt, B}, {Rt, T}};
  case tteTop:
    return {{L, T}, {L, B}, {Rt, B}, {Rt, T}, {C + W, T}, Tip, {C - W, T}};
  case tteLeft:
    return {{L, T}, {L, C - W}, Tip, {L, C + W}, {L, B}, {Rt, B}, {Rt, T}};
  case tteRight:
    return {{L, T}, {L, B}, {Rt, B}, {Rt, C + W}, Tip, {Rt, C - W}, {Rt, T}};
  }
  return {};
}

// ---------------------------------------------------------------------------
// Callouts

TCallout::TCallout(ISeriesMarksOwner* ASeries)
    : TSeriesPointer(ASeries ? ASeries->MarkedSeries() : nullptr), FOwner(ASeries),
      FArrow(std::make_unique<TWhitePen>([this](TObject*) { Repaint(); }))
{
  SetInflateMargins(true);
  SetFullGradient(true);
  DefaultFullGradient = true;
  SetStyle(psRectangle);
  SetVisible(true);
  SetDraw3D(false);
  Brush()->InitColor(clBlack);
}

TCallout::~TCallout() = default;

String TCallout::ClassName() const { return QStringLiteral("TCallout"); }

void TCallout::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCallout*>(Source)) {
    // The pen's settings are copied, not the pointer, so each callout keeps a pen of its own with
    // its own repaint handler.
    FArrow->Assign(S->FArrow.get());
    FArrowHead = S->FArrowHead;
    FDistance = S->FDistance;
    FArrowHeadSize = S->FArrowHeadSize;
  }
  TSeriesPointer::Assign(Source);
}

void TCallout::SetArrow(TWhitePen* Value) { FArrow->Assign(Value); }

void TCallout::SetArrowHead(TArrowHeadStyle Value)
{
  if (FArrowHead != Value) {
    FArrowHead = Value;
    Repaint();
  }
}

void TCallout::SetArrowHeadSize(int32_t Value)
{
  if (FArrowHeadSize != Value) {
    FArrowHeadSize = Value;
    Repaint();
  }
}

void TCallout::SetDistance(int32_t Value)
{
  if (FDistance != Value) {
    FDistance = Value;
    Repaint();
  }
}

// Draws the line between mark and point, then the pointer at the point. Without any canvas nothing
// is drawn. AZ is the depth used for a 3D view.
void TCallout::Draw(TColor AColor, const TPoint& From, const TPoint& Mid, const TPoint& To, int32_t AZ, bool HasMid)
{
  // A callout of no series (an annotation's) draws on the chart it was
  // given, in 3D too.
  TCustomZuzPanel* Chart = FOwner ? FOwner->Panel() : ParentChart();
  TCanvas3D* C = Chart ? Chart->InternalCanvas() : (ParentChart() ? ParentChart()->InternalCanvas() : nullptr);
  if (!C)
    return;
  const bool Is3D = Chart && Chart->View3D();
  if (FArrow->Visible()) {
    PrepareCanvas(C, AColor);
    // A solid head is filled with the brush just prepared; otherwise the brush is cleared so that
    // nothing gets filled.
    if (FArrowHead != ahSolid)
      C->Brush()->SetStyle(bsClear);
    C->AssignVisiblePenColor(FArrow.get(), FArrow->Color());
    // The arrow runs from To to From, so its head is at the point. With a head the line is
    // straight and Mid is not used.
    if (FArrowHead != ahNone)
      C->Arrow(FArrowHead == ahSolid, To, From, FArrowHeadSize, FArrowHeadSize, AZ);
    else if (Is3D) {
      C->MoveTo3D(From.X, From.Y, AZ);
      if (HasMid)
        C->LineTo3D(Mid.X, Mid.Y, AZ);
      C->LineTo3D(To.X, To.Y, AZ);
    } else {
      C->MoveTo(From.X, From.Y);
      if (HasMid)
        C->LineTo(Mid.X, Mid.Y);
      C->LineTo(To.X, To.Y);
    }
  }
  // An arrow head already marks the From end, so the pointer is drawn only when there is none.
  if (FArrowHead == ahNone && Visible()) {
    PrepareCanvas(C, AColor);
    // In 3D the point is projected first, because DrawPointer is given plain screen coordinates.
    const TPoint P = Is3D ? C->Calculate3DPosition(From.X, From.Y, AZ) : From;
    DrawPointer(C, false, P.X, P.Y, HorizSize(), VertSize(), AColor, Style());
  }
}

TMarksCallout::TMarksCallout(ISeriesMarksOwner* ASeries) : TCallout(ASeries)
{
  // TCallout's constructor has just made the pointer visible; for marks it starts hidden. Both the
  // field and its default are set, so that an unchanged callout agrees with its default.
  DefaultVisible = false;
  FVisible = false;
}

String TMarksCallout::ClassName() const { return QStringLiteral("TMarksCallout"); }

void TMarksCallout::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TMarksCallout*>(Source))
    FLength = S->FLength;
  TCallout::Assign(Source);
}

void TMarksCallout::SetLength(int32_t Value)
{
  if (FLength != Value) {
    FLength = Value;
    Repaint();
  }
}

// Lifts the mark off its point. With a length of 16 and a distance of 4, the box and the arrow's
// upper end rise by 20 and the lower end by 4, which leaves a gap of 4 and a line of 16.
void TMarksCallout::ApplyArrowLength(TSeriesMarkPosition& Position) const
{
  const int32_t D = FLength + Distance();
  Position.LeftTop.Y -= D;
  Position.ArrowTo.Y -= D;
  Position.ArrowFrom.Y -= Distance();
}

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomZuzPanel* AOwner) : TZuzCustomShape(AOwner)
{
  DefaultVisible = false;
  FVisible = false;
  InitTransparent(false);
  Shadow()->InitValues(Shadow()->Visible(), Shadow()->Color(), 1);
  Emboss()->InitValues(Emboss()->Visible(), Emboss()->Color(), 1);
}

String TSeriesMarksSymbol::ClassName() const { return QStringLiteral("TSeriesMarksSymbol"); }

// ---------------------------------------------------------------------------
// Marks

TSeriesMarks::TSeriesMarks(ISeriesMarksOwner* ASeries)
    : TSeriesMarkShape(ASeries ? ASeries->Panel() : nullptr),
      FAutomatic(std::make_unique<TAutomaticText>([this](TObject*) { RepaintSeries(); })),
      FPositions(std::make_unique<TSeriesMarksPositions>(this)), FOwner(ASeries),
      FSeries(ASeries ? ASeries->MarkedSeries() : nullptr)
{
  // The marks are their own IParent, so a style change without a panel still reaches
  // RepaintSeries.
  IParent = this;
  InitTextAlignment(taCenter);
  Margins()->SetDefaultHoriz(20);
  InitGradient(Gradient());
  SetRoundSize(4);
  SetShapeStyle(fosRoundRectangle);
  SetColor(0xE1FFFF);
  DefaultVisible = false;
  FVisible = false;
  InitShadow(Shadow());
  InitEmboss(Emboss());
}

TSeriesMarks::~TSeriesMarks() = default;

String TSeriesMarks::ClassName() const { return QStringLiteral("TSeriesMarks"); }

void TSeriesMarks::InitGradient(TCustomZuzGradient* Gradient)
{
  Gradient->InitDirection(gdRightLeft);
  Gradient->IDefStart = 0xC0C0C0;
  Gradient->IDefEnd = 0xFFFFFF;
  // The stops are made at once: a copy into a gradient of other defaults
  // (the canvas' while the mark is drawn) takes the stops, not the defaults.
  Gradient->Colors();
  Gradient->ResetColors();
}

void TSeriesMarks::InitShadow(TZuzShadow* AShadow) { AShadow->InitValues(AShadow->Visible(), 0x808080, 3); }

void TSeriesMarks::InitEmboss(TZuzEmboss* AEmboss) { AEmboss->InitValues(AEmboss->Visible(), 0x808080, 3); }

void TSeriesMarks::RepaintSeries()
{
  if (FOwner)
    FOwner->MarksChanged();
}

void TSeriesMarks::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TSeriesMarks*>(Source)) {
    FAngle = S->FAngle;
    FAutomatic->Assign(S->FAutomatic.get());
    // CalloutIfAny, and the plain pointers for symbol and tail below, keep the copy from making
    // parts in the source.
    SetCallout(S->CalloutIfAny());
    FClip = S->FClip;
    FDrawEvery = S->FDrawEvery;
    FMarkerStyle = S->FMarkerStyle;
    FMultiLine = S->FMultiLine;
    FOnTop = S->FOnTop;
    FSoftClip = S->FSoftClip;
    SetSymbol(S->FSymbol.get());
    SetTail(S->FTail.get());
    FUseImages = S->FUseImages;
    FUseSeriesTransparency = S->FUseSeriesTransparency;
    FItems.clear();
    for (size_t I = 0; I < S->FItems.size(); ++I) {
      // Item makes the entry from these marks, whose shape settings are copied only at the end of
      // Assign, so each entry is assigned again. A slot empty in the source takes its look from
      // the source's marks instead.
      TMarksItem* Mine = Item(static_cast<int32_t>(I));
      Mine->Assign(S->FItems[I] ? static_cast<TPersistent*>(S->FItems[I].get()) : S);
    }
  }
  TSeriesMarkShape::Assign(Source);
}

void TSeriesMarks::SetParent(TCustomZuzPanel* Value)
{
  // Parts already made follow to the new panel; a symbol made later is given FParent at that time.
  TSeriesMarkShape::SetParent(Value);
  if (TMarksCallout* Made = FCallout.Object())
    Made->SetParent(Value);
  if (FSymbol)
    FSymbol->SetParent(Value);
}

// Making a part on first read sets its defaults through setters that would
// repaint the chart; none of them is a change the chart must show.
template <class Make>
void TSeriesMarks::MakeQuietly(Make MakePart)
{
  // The old repaint setting is put back by the guard, even if making the part throws. Without a
  // panel there is nothing to hold back.
  TCustomZuzPanel* P = FParent;
  const bool Old = P && P->AutoRepaint();
  if (P)
    P->SetAutoRepaint(false);
  const auto Restore = qScopeGuard([&] {
    if (P)
      P->SetAutoRepaint(Old);
  });
  MakePart();
}

std::unique_ptr<TMarksCallout> TSeriesMarks::MakeCallout()
{
  std::unique_ptr<TMarksCallout> Made;
  MakeQuietly([&] { Made = std::make_unique<TMarksCallout>(FOwner); });
  return Made;
}

TMarksCallout* TSeriesMarks::Callout()
{
  // Even a read makes the callout, and from then on ApplyArrowLength lifts the marks by its
  // length. Code that only wants to know whether there is one uses CalloutIfAny or HasCallout.
  return FCallout.Get([this] { return MakeCallout(); });
}

void TSeriesMarks::SetCallout(TMarksCallout* Value)
{
  // Marks without a callout of their own sit on their point and draw no
  // arrow: the kept callout is not theirs until read again.
  FCallout.Set(Value, [this] { return MakeCallout(); });
}

std::unique_ptr<TSeriesMarksSymbol> TSeriesMarks::MakeSymbol()
{
  std::unique_ptr<TSeriesMarksSymbol> Made;
  MakeQuietly([&] { Made = std::make_unique<TSeriesMarksSymbol>(FParent); });
  return Made;
}

TSeriesMarksSymbol* TSeriesMarks::Symbol()
{
  if (!FSymbol)
    FSymbol = MakeSymbol();
  return FSymbol.get();
}

void TSeriesMarks::SetSymbol(TSeriesMarksSymbol* Value)
{
  AssignMadePart(FSymbol, Value, [this] { return MakeSymbol(); });
}

TMarksTail* TSeriesMarks::Tail()
{
  if (!FTail)
    FTail = std::make_unique<TMarksTail>(FOwner);
  return FTail.get();
}

void TSeriesMarks::SetTail(TMarksTail* Value)
{
  AssignMadePart(FTail, Value, [this] { return std::make_unique<TMarksTail>(FOwner); });
}

// The arrow members go through Callout(), so reading the pen or the length also makes the callout.
TWhitePen* TSeriesMarks::Arrow() { return Callout()->Arrow(); }
void TSeriesMarks::SetArrow(TWhitePen* Value) { Callout()->SetArrow(Value); }
int32_t TSeriesMarks::ArrowLength() { return Callout()->Length(); }
void TSeriesMarks::SetArrowLength(int32_t Value) { Callout()->SetLength(Value); }
bool TSeriesMarks::AutoPosition() const { return FAutomatic->Move(); }
void TSeriesMarks::SetAutoPosition(bool Value) { FAutomatic->SetMove(Value); }

namespace {
template <class T>
void Store(T& Field, T Value, TSeriesMarks* M, void (TSeriesMarks::*Done)())
{
  // Done runs only if the value really changed, so setting the same value again costs no repaint.
  if (Field == Value)
    return;
  Field = Value;
  (M->*Done)();
}
} // namespace

void TSeriesMarks::SetAngle(int32_t Value) { Store(FAngle, Value, this, &TSeriesMarks::RepaintSeries); }
void TSeriesMarks::SetClip(bool Value) { Store(FClip, Value, this, &TSeriesMarks::RepaintSeries); }
void TSeriesMarks::SetDrawEvery(int32_t Value) { Store(FDrawEvery, Value, this, &TSeriesMarks::RepaintSeries); }
void TSeriesMarks::SetFontSeriesColor(bool Value)
{
  Store(FFontSeriesColor, Value, this, &TSeriesMarks::RepaintSeries);
}
void TSeriesMarks::SetMultiLine(bool Value) { Store(FMultiLine, Value, this, &TSeriesMarks::RepaintSeries); }
void TSeriesMarks::SetOnTop(bool Value) { Store(FOnTop, Value, this, &TSeriesMarks::RepaintSeries); }
void TSeriesMarks::SetSoftClip(bool Value) { Store(FSoftClip, Value, this, &TSeriesMarks::RepaintSeries); }
void TSeriesMarks::SetUseSeriesTransparency(bool Value)
{
  Store(FUseSeriesTransparency, Value, this, &TSeriesMarks::RepaintSeries);
}
void TSeriesMarks::SetUseImages(TSeriesMarksImages Value)
{
  if (FUseImages != Value) {
    FUseImages = Value;
    Repaint();
  }
}

// Gives the item of a point, making it when needed with the look the marks have now; later changes
// to the marks are not carried into it here. Use MarkItem to look without making one. A negative
// index gives nullptr.
TMarksItem* TSeriesMarks::Item(int32_t Index)
{
  if (Index < 0)
    return nullptr;
  if (Index >= ItemCount())
    FItems.resize(static_cast<size_t>(Index) + 1);
  auto& Slot = FItems[static_cast<size_t>(Index)];
  if (!Slot) {
    Slot = std::make_unique<TMarksItem>(FParent);
    // The base version is called by name to copy just the shape and text settings. The text that
    // comes along is not the item's own, hence the flag is cleared after it.
    Slot->TCustomTextShape::Assign(this);
    Slot->ICustomText = false;
  }
  return Slot.get();
}

// Points without an item share the marks object itself as their shape, so the result is never
// null. A change made to it for one point therefore shows on the others as well, and the drawing
// code must undo its changes.
TCustomTextShape* TSeriesMarks::MarkItem(int32_t Index) const
{
  if (Index >= 0 && Index < ItemCount() && FItems[static_cast<size_t>(Index)])
    return FItems[static_cast<size_t>(Index)].get();
  return const_cast<TSeriesMarks*>(this);
}

void TSeriesMarks::ResetPositions()
{
  // The positions stay in the list as automatic ones; the repaint then calculates them anew.
  for (int32_t I = 0; I < FPositions->Count(); ++I)
    FPositions->Automatic(I);
  RepaintSeries();
}

void TSeriesMarks::Clear()
{
  FPositions->Clear();
  // Items read from a file are kept while ILoadingCustom is set, so that clearing the marks during
  // loading does not lose them.
  if (!FItems.empty() && !ILoadingCustom)
    FItems.clear();
}

void TSeriesMarks::Delete(int32_t Index)
{
  // Positions and items are both indexed by point, so both must drop the entry for later points to
  // stay matched.
  FPositions->Delete(Index);
  if (Index >= 0 && Index < ItemCount())
    FItems.erase(FItems.begin() + Index);
}

void TSeriesMarks::ApplyArrowLength(TSeriesMarkPosition& Position)
{
  if (FCallout)
    FCallout->ApplyArrowLength(Position);
}

// Thins out the marks when there are more visible points than half the chart's pixels along the
// series. 1000 points on a chart 400 wide give M = 200 and every fifth mark. A larger DrawEvery
// wins, and with N up to M it is used as set.
int32_t TSeriesMarks::CalcEvery() const
{
  if (!FOwner || !FOwner->CalcsVisiblePoints())
    return FDrawEvery;
  const int32_t N = FOwner->LastValueIndex() - FOwner->FirstValueIndex() + 1;
  TCustomZuzPanel* C = FOwner->Panel();
  const TChartAxis* A = FOwner->MandatoryAxis();
  int32_t M = 0;
  // A vertical value axis means that the points spread across the width, otherwise down the
  // height.
  if (C)
    M = A && !A->Horizontal() ? C->ChartWidth() / 2 : C->ChartHeight() / 2;
  if (M <= 0 || N <= M)
    return FDrawEvery;
  return std::max(FDrawEvery, static_cast<int32_t>(Round(double(N) / M)));
}

// Decides between the calculated position and one placed by hand. A calculated one is stored for
// the overlap and hit tests; a custom one replaces what the caller passed in.
void TSeriesMarks::UsePosition(int32_t Index, TSeriesMarkPosition& Position)
{
  TSeriesMarkPosition& Stored = FPositions->Slot(Index);
  if (!Stored.Custom) {
    Stored.Assign(Position);
    Stored.Custom = false;
    return;
  }
  const TPoint From = Position.ArrowFrom;
  // If either side asks for a fixed arrow, the calculated start is kept, so the arrow still leaves
  // from the point while the box stays where the user put it.
  const bool Fix = Position.ArrowFix || Stored.ArrowFix;
  Position.Assign(Stored);
  if (Fix)
    Position.ArrowFrom = From;
  Position.Custom = false;
}

// Needed when the view is 3D but the canvas cannot draw text in 3D. The arrow's end is projected
// and the box keeps its distance from it: with ArrowTo (100, 50), LeftTop (80, 31) and a projected
// end at (110, 45), the box goes to (90, 26). Otherwise LeftTop is returned as it is.
TPoint TSeriesMarks::ConvertTo2D(const TPoint& ArrowTo, const TPoint& LeftTop) const
{
  TCustomZuzPanel* C = FOwner ? FOwner->Panel() : nullptr;
  if (C && C->View3D() && !C->InternalCanvas()->GetSupports3DText()) {
    const TPoint P = C->InternalCanvas()->Calculate3DPosition(ArrowTo.X, ArrowTo.Y, ZPosition);
    return TPoint{P.X - (ArrowTo.X - LeftTop.X), P.Y - (ArrowTo.Y - LeftTop.Y)};
  }
  return LeftTop;
}

TRect TSeriesMarks::TotalBounds(int32_t Index, const TSeriesMarkPosition& Position) const
{
  TRect R = Position.Bounds();
  TCustomTextShape* S = MarkItem(Index);
  if (!S->Transparent()) {
    if (S->Pen()->Visible())
      R = TRect{R.Left, R.Top, R.Right + S->Pen()->Width(), R.Bottom + S->Pen()->Width()};
    if (const TZuzShadow* Sh = S->ShadowIfAny(); Sh && Sh->Visible()) {
      // The shadow widens the side it falls on: a size of 3 moves the right edge out by 3, a size
      // of -3 moves the left edge out by 3.
      const int32_t H = Sh->HorizSize(), V = Sh->VertSize();
      (H > 0 ? R.Right : R.Left) += H;
      (V > 0 ? R.Bottom : R.Top) += V;
    }
    if (const TZuzEmboss* E = EmbossIfAny(); E && E->Visible()) {
      const int32_t H = E->HorizSize(), V = E->VertSize();
      if (H > 0)
        R.Left += H;
      else
        R.Right -= H;
      if (V > 0)
        R.Top += V;
      else
        R.Bottom -= V;
    }
  }
  // Moved as a whole to where the box appears on screen, so that marks are compared as they are
  // seen.
  const TPoint D2 = ConvertTo2D(Position.ArrowTo, Position.LeftTop);
  return Moved(R, TPoint{D2.X - Position.LeftTop.X, D2.Y - Position.LeftTop.Y});
}

// Compares the mark with the stored positions from Index - 1 back to First and lets the owner
// supply an offset for each overlap. Returns false if the mark still overlaps after such a move,
// and true when there is nothing to compare. An owner is required once an overlap is found.
bool TSeriesMarks::AntiOverlap(int32_t First, int32_t Index, TSeriesMarkPosition& Position)
{
  if (First >= Index)
    return true;
  TRect R = TotalBounds(Index, Position);
  for (int32_t T = Index - 1; T >= First; --T) {
    const TSeriesMarkPosition* Other = FPositions->Get(T);
    if (!Other)
      continue;
    const TRect R2 = TotalBounds(T, *Other);
    if (!Intersect(R, R2))
      continue;
    TPoint Offset;
    FOwner->MarkOverlap(Index, R, R2, Offset);
    Position.Offset(Offset);
    // R moves along with the position, so the remaining marks are compared with the new place.
    R = Moved(R, Offset);
    if (Intersect(R, R2))
      return false;
  }
  return true;
}

void TSeriesMarks::InternalDraw(int32_t Index, TColor AColor, const String& Text, TSeriesMarkPosition& Position)
{
  // Comes first, because the picture and the text both use the final position.
  UsePosition(Index, Position);
  TCustomTextShape* Shape = MarkItem(Index);
  std::unique_ptr<TZuzFont> Saved;
  if (FOwner && FOwner->ShouldHoverMark(Index) && FOwner->SelectedIfAny()) {
    // The shape may be the marks object shared by other points, so its whole font is saved and put
    // back after the hover colour and style have been used.
    Saved = std::make_unique<TZuzFont>();
    Saved->Assign(Shape->Font());
    TZuzFont* H = FOwner->SelectedIfAny()->Hover()->Font();
    Shape->Font()->SetColor(H->Color());
    Shape->Font()->SetStyle(H->Style());
  }
  const auto Restore = qScopeGuard([&] {
    if (Saved)
      Shape->Font()->Assign(Saved.get());
  });
  TZuzPicture* Picture =
      FUseImages != miNone && FOwner && FOwner->PicturesIfAny() ? FOwner->PicturesIfAny()->Get(Index) : nullptr;
  // With miOnly the picture fills the box and replaces everything else: no callout, text or symbol
  // is drawn.
  if (Picture && Picture->Valid() && FUseImages == miOnly) {
    FParent->InternalCanvas()->StretchDraw(Position.Bounds(), Picture->Filtered());
    return;
  }
  if (Picture && Picture->Valid() && FSymbol && FSymbol->ShouldDraw()) {
    // The picture stands in the symbol's place: no frame or fill round it.
    const bool PenVisible = FSymbol->Pen()->Visible();
    const TBrushStyle BrushStyle = FSymbol->Brush()->Style();
    FSymbol->Pen()->SetVisible(false);
    FSymbol->Brush()->SetStyle(bsClear);
    FSymbol->Picture()->Assign(Picture);
    // The symbol serves all points, so its picture, pen and brush are put back before the next
    // mark is drawn.
    const auto Restore = qScopeGuard([&] {
      FSymbol->SetPicture(nullptr);
      FSymbol->Pen()->SetVisible(PenVisible);
      FSymbol->Brush()->SetStyle(BrushStyle);
    });
    DrawItem(Shape, AColor, Text, Position);
    return;
  }
  DrawItem(Shape, AColor, Text, Position);
}

// Draws in layers: the callout first, so that the box covers the arrow's end, then the box with
// its text and tail, and the symbol on top.
void TSeriesMarks::DrawItem(TCustomTextShape* Shape, TColor AColor, const String& Text, TSeriesMarkPosition& Position)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (FCallout && (FCallout->Visible() || FCallout->Arrow()->Visible())) {
    TZuzBlendScope Blend;
    if (FCallout->Transparency() != 0) {
      TRect Area;
      // Without alpha support the blend is given the rectangle spanned by the two arrow ends,
      // sorted so that left and top are the smaller values.
      if (!C->SupportsAlpha())
        Area = TRect{
            std::min(Position.ArrowFrom.X, Position.ArrowTo.X), std::min(Position.ArrowFrom.Y, Position.ArrowTo.Y),
            std::max(Position.ArrowFrom.X, Position.ArrowTo.X), std::max(Position.ArrowFrom.Y, Position.ArrowTo.Y)};
      Blend.Begin(C, Area, FCallout->Transparency());
    }
    FCallout->Draw(AColor, Position.ArrowFrom, Position.MidPoint, Position.ArrowTo, ZPosition, Position.HasMid);
    Blend.End();
  }
  // Only after the callout, which handles the 3D view itself and needs the unconverted
  // coordinates. The caller's position is changed by this, while Clicked converts the stored one
  // by itself.
  Position.LeftTop = ConvertTo2D(Position.ArrowTo, Position.LeftTop);
  const TRect R = Position.Bounds();
  if (TZuzShadow* S = Shape->ShadowIfAny())
    S->SetClip(FClip);
  if (TZuzEmboss* E = Shape->EmbossIfAny())
    E->SetClip(FClip);
  // The font may belong to the shared marks, so the colour is put back after the box is drawn.
  const TColor OldFont = Shape->Font()->Color();
  if (FFontSeriesColor)
    Shape->Font()->SetColor(AColor);
  // Has to live until the drawing below is done; when it goes out of scope the shape gets its own
  // text back.
  const TShownMarkText Shown(Shape, Text);
  Shape->ShapeBounds = R;
  // Keeps the remainder of full turns: 450 becomes 90, and -90 stays -90.
  const int32_t A = FAngle % 360;
  if (FTail && FTail->Visible()) {
    const std::vector<TPoint> Points = FTail->GetPoints(R, Position.ArrowFrom, Position.ArrowTo);
    Shape->Draw(R, Points, A, ZPosition);
  } else
    Shape->Draw(R, A, ZPosition);
  Shape->Font()->SetColor(OldFont);
  if (FSymbol && FSymbol->ShouldDraw()) {
    FSymbol->Brush()->SetColor(AColor);
    FSymbol->SetColor(AColor);
    // The symbol is a square sized by the text height, in the box's upper left corner. With a
    // height of 13 and both pens 1 wide, W is 0 and the square runs from 4 to 12 across and from 3
    // to 11 down, relative to the box.
    const int32_t H = C->TextHeight(QStringLiteral("W"));
    const int32_t W = Shape->Pen()->Width() / 2 + FSymbol->Pen()->Width() / 2;
    FSymbol->ShapeBounds = TRect{R.Left + W + 4, R.Top + W + 3, R.Left + 2 * W + H - 1, R.Top + 2 * W + H - 2};
    FSymbol->Draw(FSymbol->ShapeBounds, A, ZPosition);
  }
}

int32_t TSeriesMarks::TextWidth(int32_t Index)
{
  if (!FOwner || !FParent)
    return 0;
  TCanvas3D* C = FParent->InternalCanvas();
  // The canvas must hold the mark's font before the text is measured.
  C->AssignFont(MarkItem(Index)->Font());
  int32_t Lines = 0;
  return FParent->MultiLineTextWidth(FOwner->GetMarkText(Index), Lines, TextFormat());
}

// Goes from the last mark to the first, so of two marks that overlap the one with the higher index
// is reported. The owner is told of the hit, and -1 means none.
int32_t TSeriesMarks::Clicked(const TPoint& P)
{
  // Uses the same step as CalcEvery gives for drawing, so marks left out are not hit: with 3 only
  // 0, 3, 6 and so on are tested. At least 1, since DrawEvery may be 0 and would divide by zero.
  const int32_t Every = std::max(CalcEvery(), 1);
  for (int32_t I = FPositions->Count() - 1; I >= 0; --I) {
    if (I % Every != 0)
      continue;
    const TSeriesMarkPosition* Pos = FPositions->Get(I);
    if (!Pos)
      continue;
    const TPoint LT = ConvertTo2D(Pos->ArrowTo, Pos->LeftTop);
    if (MarkItem(I)->ClickedShape(P, TRect{LT.X, LT.Y, LT.X + Pos->Width, LT.Y + Pos->Height})) {
      if (FOwner)
        FOwner->MarkClicked();
      return I;
    }
  }
  return -1;
}

void TSeriesMarks::DefineProperties(TFiler* Filer)
{
  TSeriesMarkShape::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Items"), [this](TStream& S) { ReadItems(S); }, [this](TStream& S) { WriteItems(S); },
      !FItems.empty());
}

// Writes the number of slots as a little-endian 32-bit integer, then one property list per slot.
// An empty slot still writes an empty list, which keeps the later items at their point's index
// when they are read back.
void TSeriesMarks::WriteItems(TStream& Stream)
{
  const int32_t Count = qToLittleEndian(static_cast<int32_t>(FItems.size()));
  Stream.WriteBuffer(&Count, sizeof Count);
  TWriter Writer(Stream, 1024);
  for (const auto& I : FItems) {
    Writer.WriteListBegin();
    if (I)
      Writer.WriteProperties(I.get());
    Writer.WriteListEnd();
  }
}

// Must follow the layout of WriteItems exactly. Old items are dropped, and ILoadingCustom is set
// so that Clear spares the new ones.
void TSeriesMarks::ReadItems(TStream& Stream)
{
  int32_t Count = 0;
  Stream.ReadBuffer(&Count, sizeof Count);
  Count = qFromLittleEndian(Count);
  ILoadingCustom = Count > 0;
  FItems.clear();
  TReader Reader(Stream, 1024);
  for (int32_t N = 0; N < Count; ++N) {
    // The item starts with the look of the marks as read so far and the stored properties are laid
    // over it; an empty list leaves just that look.
    TMarksItem* I = Item(N);
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
      Reader.ReadProperty(I);
    Reader.ReadListEnd();
  }
}
