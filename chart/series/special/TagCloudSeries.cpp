/*
 * Draws the labels of its points as words in rows, each sized by its value and coloured by the
 * palette. DrawAllValues measures a row, draws it and records every drawn word's rectangle in
 * FPositions. CalcXPos, CalcYPos and Clicked read those rectangles, so their answers describe the
 * latest drawing and not values added since. Filter, font and separation affect the layout at the
 * next drawing.
 */
#include "chart/series/special/TagCloudSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"
#include "rtl/Strings.h"

#include <algorithm>
#include <cmath>

namespace {
using Tags = TTagCloudSeries;
// Gradient is the brush's own gradient published under a second name, so setting either property
// changes the same object.
[[maybe_unused]] const TClassInfo& TagCloudSeriesClass =
    PublishClass<Tags>("TTagCloudSeries", "TCustom3DPaletteSeries",
                       {
                           PropObj("Brush", &Tags::Brush, &Tags::SetBrush),
                           PropObj("Pen", &Tags::Pen, &Tags::SetPen),
                           PropStr("Filter", &Tags::Filter, &Tags::SetFilter),
                           PropObj("Font", &Tags::Font, &Tags::SetFont),
                           PropObj("Gradient", &Tags::Gradient, &Tags::SetGradient),
                           PropInt("TagSeparation", &Tags::TagSeparation, &Tags::SetSeparation, 5),
                           PropEvent("OnDrawTag", &Tags::OnDrawTag),
                       });

// The third colour of the chart's "Opera" palette: the colour of the
// largest words.
TColor TagCloudEndColor()
{
  // Looked up once, on the first call, and kept for the rest of the run. The fixed colour serves
  // when the palette holds fewer than three entries.
  static const TColor Color = [] {
    TColorArray Opera;
    ColorPalettes().GetPalette(ColorPalettes().IndexOf(ZuzMsg_ThemeOpera), Opera);
    return Opera.size() > 2 ? Opera[2] : TColor(0x144CF1);
  }();
  return Color;
}

bool TagCloudContains(const TRect& R, int32_t X, int32_t Y)
{
  // The borders count as inside: a rectangle from 10 to 20 contains both 10 and 20.
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}
} // namespace

TTagCloudSeries::TTagCloudSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  FFont = std::make_unique<TZuzFont>([this](TObject* S) { CanvasChanged(S); });
  // The cloud's own start: the library's font size or a solid brush the
  // user sets is then written.
  FFont->InitSize(32);
  Brush()->SetStyle(bsClear);
  Brush()->DefaultStyle = bsClear;
  Pen()->SetVisible(false);
  Pen()->DefaultVisible = false;
  SetEndColor(TagCloudEndColor());
  // Read back after setting, so that the untouched colour and its default are equal.
  DefaultEndColor = EndColor();
}

TTagCloudSeries::~TTagCloudSeries() = default;

String TTagCloudSeries::ClassName() const { return QStringLiteral("TTagCloudSeries"); }

String TTagCloudSeries::GetEditorClass() const { return QStringLiteral("TTagCloudEditor"); }

void TTagCloudSeries::Assign(TPersistent* Source)
{
  // The filter is copied here and not in AssignFormatting, which carries appearance alone. A
  // source of another class goes straight to the base.
  if (auto* S = dynamic_cast<TTagCloudSeries*>(Source))
    FFilter = S->FFilter;
  TCustom3DPaletteSeries::Assign(Source);
}

void TTagCloudSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TTagCloudSeries*>(Source)) {
    // Copies the font's settings into this series' own object, so the two series stay independent
    // afterwards.
    FFont->Assign(S->FFont.get());
    Gradient()->Assign(S->Gradient());
    FTagSeparation = S->FTagSeparation;
  }
  TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TTagCloudSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustom3DPaletteSeries::SetParentChart(Value);
  // Switches the chart to 2D when the series is placed at design time, but not while the owner is
  // loading, which would overwrite the stored view setting.
  if (FParent && (ComponentState() & csDesigning) && !(Owner() && (Owner()->ComponentState() & csLoading)))
    FParent->SetView3D(false);
}

void TTagCloudSeries::GalleryChanged3D(bool Is3D)
{
  TCustom3DPaletteSeries::GalleryChanged3D(Is3D);
  // Must follow the base call, since the cloud stays flat whichever view the gallery asks for.
  if (FParent)
    FParent->SetView3D(false);
}

void TTagCloudSeries::SetFilter(const String& Value) { SetStringProperty(FFilter, Value); }
void TTagCloudSeries::SetFont(TZuzFont* Value) { FFont->Assign(Value); }
TZuzGradient* TTagCloudSeries::Gradient() const { return Brush()->Gradient(); }
void TTagCloudSeries::SetGradient(TZuzGradient* Value) { Brush()->Gradient()->Assign(Value); }
void TTagCloudSeries::SetSeparation(int32_t Value) { SetIntegerProperty(FTagSeparation, Value); }

// A tag has no position of its own: X and Z are 0, the weight goes into the Y list and the word
// becomes the label.
int32_t TTagCloudSeries::AddTag(const String& Text, double Value) { return AddXYZ(0, Value, 0, Text, clDefault); }

// toNone leaves the order alone and doesn't repaint. The order of the points is the order of the
// words in the rows, so sorting changes the layout.
void TTagCloudSeries::Sort(TTagCloudOrder SortBy, TChartListOrder Order)
{
  if (SortBy == toNone)
    return;
  if (SortBy == toText)
    SortByLabels(Order);
  else {
    YValues()->SetOrder(Order);
    YValues()->Sort();
  }
  Repaint();
}

// Finds the filter anywhere in the label, ignoring case: "an" keeps "Banana" and "ANT". An empty
// filter keeps every word.
bool TTagCloudSeries::ShouldDraw(int32_t ValueIndex) const
{
  return FFilter.isEmpty() || AnsiUpperCase(XLabel(ValueIndex)).contains(AnsiUpperCase(FFilter));
}

// The largest value gets the full font size and the smallest a quarter of it, linearly in between.
// With size 32 and values from 0 to 100, 50 gives 32 - 12 = 20 and 0 gives 32 - 24 = 8.
int32_t TTagCloudSeries::GetTagFontSize(int32_t ValueIndex) const
{
  TChartValueList* Y = MandatoryValueList;
  const int32_t Size = FFont->Size();
  int32_t Result = Size;
  // When all values are equal the difference is 0, which skips the division by a zero range and
  // leaves every word at full size.
  const double D = Y->MaxValue() - Y->GetValue(ValueIndex);
  if (D > 0)
    Result -= RoundInt32(Size * 0.75 * D / (Y->MaxValue() - Y->MinValue()));
  return std::max(1, Result);
}

int32_t TTagCloudSeries::TagSpacing() const
{
  TCanvas3D* C = FParent->InternalCanvas();
  // Each unit of separation is 5% of the width of a "W": at 5 and a width of 20 the gap is 5
  // pixels. The width comes from the font now on the canvas, so the gap depends on the word
  // prepared last.
  return RoundInt32(FTagSeparation * 5 * C->TextWidth(QStringLiteral("W")) * 0.01);
}

// Runs in the measuring and in the drawing step, so an OnDrawTag handler is called more than once
// for a word. It must set the same font each time, or the measured rows won't fit what is drawn.
void TTagCloudSeries::PrepareTagFont(int32_t ValueIndex, bool WithColor)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // A handler may have altered the font for the previous word, so the series' font is restored
  // before size and colour are set.
  if (OnDrawTag)
    FParent->PrepareFont3D(FFont.get());
  C->Font()->SetSize(GetTagFontSize(ValueIndex));
  if (WithColor)
    C->Font()->SetColor(GetValueColor(ValueIndex));
  if (OnDrawTag)
    OnDrawTag(this, ValueIndex);
}

void TTagCloudSeries::CalcFirstLastVisibleIndex()
{
  // Takes in all points because words are not placed along an axis. DrawAllValues later lowers the
  // last index to the last word it laid out.
  FFirstVisibleIndex = 0;
  FLastVisibleIndex = Count() - 1;
}

void TTagCloudSeries::DrawAllValues()
{
  if (!FParent)
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  const TRect Chart = FParent->ChartRect;
  C->AssignVisiblePenColor(Pen(), Pen()->Color());
  // The background rectangle is skipped when pen, gradient and brush would all leave nothing to
  // see.
  if (Pen()->Visible() || Gradient()->Visible() || Brush()->Style() != bsClear) {
    C->Gradient()->Assign(Gradient());
    if (Gradient()->Visible())
      C->Brush()->SetStyle(bsSolid);
    else
      C->AssignBrush(Brush(), Brush()->Color(), Brush()->BackColor());
    C->Rectangle(Chart);
  }
  TRect Work = Chart;
  const bool Clip = FParent->ClipPoints();
  if (Clip) {
    // A pen of width 3 takes 3 / 2 + 1 = 2 pixels off the right and bottom of the clipping area.
    const int32_t W = Pen()->Visible() ? Pen()->Width() / 2 + 1 : 0;
    Work.Right -= W;
    Work.Bottom -= W;
    C->ClipRectangle(Work);
  }
  // Clears what the background left on the canvas, so that words get no filled box and the hover
  // rectangle below is an outline.
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  C->Gradient()->SetVisible(false);
  std::unique_ptr<TZuzBlend> Blend;
  // Begun after the background is painted, so the transparency applies to the words and not to
  // what lies behind them.
  if (Transparency() > 0)
    Blend = C->BeginBlending(Work, Transparency());
  // Drops the rectangles of the previous drawing. Words that are filtered out or not reached keep
  // an empty one, whose centre is 0.
  FPositions.assign(static_cast<size_t>(Count()), TRect{});
  FParent->PrepareFont3D(FFont.get());
  C->SetTextAlign(TA_LEFT | TA_TOP);
  const int32_t N = Count();
  int32_t Y = Chart.Top, RowStart = 0, I = 0;
  // Each pass handles the words from RowStart up to I, which must grow every time while words
  // remain. The row has to be measured in full before drawing, because its height decides where
  // the words stand.
  do {
    // Measure one row.
    int32_t RowHeight = 0, RowWidth = 0;
    while (I < N) {
      if (!ShouldDraw(I)) {
        ++I;
        continue;
      }
      PrepareTagFont(I, false);
      const String Label = XLabel(I);
      int32_t W = C->TextWidth(Label);
      if (RowWidth > 0)
        W += TagSpacing();
      if (Chart.Right - Chart.Left < RowWidth + W) {
        if (RowWidth != 0)
          break;
        // A single word wider than the rectangle stands alone.
        RowHeight = std::max(RowHeight, C->TextHeight(Label));
        // Without this step the same word would start an empty row again and again, and the loop
        // would not end.
        ++I;
        break;
      }
      RowWidth += W;
      RowHeight = std::max(RowHeight, C->TextHeight(Label));
      ++I;
    }
    // Draw it, every word on the row's bottom line.
    int32_t X = Chart.Left;
    for (int32_t J = RowStart; J < I; ++J) {
      if (!ShouldDraw(J))
        continue;
      PrepareTagFont(J, true);
      const String Label = XLabel(J);
      TRect& P = FPositions[static_cast<size_t>(J)];
      P.Left = X;
      // Smaller words sit lower in the row: with a row height of 40 and a text height of 15, the
      // top lies 25 below the row's start.
      P.Bottom = Y + RowHeight;
      P.Top = C->TextAlign() >= TA_BOTTOM ? P.Bottom : P.Bottom - C->TextHeight(Label);
      P.Right = P.Left + C->TextWidth(Label);
      if (FParent->View3D())
        C->TextOut3D(P.Left, P.Top, 0, Label);
      else
        C->TextOut(P.Left, P.Top, Label);
      if (PrepareHoverPen(J)) {
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(P);
      }
      X += TagSpacing() + (P.Right - P.Left);
    }
    RowStart = I;
    Y += RowHeight;
    // The row that crossed the bottom edge was drawn; later words are not
    // laid out.
    if (Y > Chart.Bottom)
      break;
  } while (RowStart < N);
  FFirstVisibleIndex = 0;
  FLastVisibleIndex = I - 1;
  if (Clip)
    C->UnClipRectangle();
  if (Blend)
    C->EndBlending(std::move(Blend));
}

void TTagCloudSeries::PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle)
{
  TCustom3DPaletteSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
  // The series' brush starts out clear, which would leave the legend symbol unfilled, so the style
  // is replaced after the base call.
  BrushStyle = bsSolid;
}

int32_t TTagCloudSeries::CalcXPos(int32_t ValueIndex) const
{
  // Before the first drawing the list is empty, and values added since the last one lie beyond its
  // end. Both answer 0.
  if (ValueIndex < 0 || ValueIndex >= static_cast<int32_t>(FPositions.size()))
    return 0;
  const TRect& R = FPositions[static_cast<size_t>(ValueIndex)];
  return (R.Left + R.Right) / 2;
}

int32_t TTagCloudSeries::CalcYPos(int32_t ValueIndex) const
{
  if (ValueIndex < 0 || ValueIndex >= static_cast<int32_t>(FPositions.size()))
    return 0;
  const TRect& R = FPositions[static_cast<size_t>(ValueIndex)];
  return (R.Top + R.Bottom) / 2;
}

int32_t TTagCloudSeries::Clicked(int32_t X, int32_t Y)
{
  // Searches in index order, so a point on an edge shared by two words belongs to the lower index.
  for (size_t I = 0; I < FPositions.size(); ++I)
    if (TagCloudContains(FPositions[I], X, Y))
      return static_cast<int32_t>(I);
  return -1;
}

int32_t TTagCloudSeries::AddSampleValues(int32_t NumValues, bool)
{
  const TSeriesRandomBounds B = RandomBounds(NumValues);
  int32_t Last = -1;
  const int32_t Kinds = ZuzSeriesTypes().Count();
  for (int32_t K = 0; K < NumValues; ++K) {
    const int32_t Kind = RandomValue(Kinds);
    const double V = RandomValue(1000);
    // The sample words are captions of registered series kinds. With none registered the text is
    // empty and Items is not called.
    const String Text = Kinds > 0 ? ZuzSeriesTypes().Items(Kind)->Caption() : String();
    Last = AddTag(Text, V * B.DifY + B.tmpY);
  }
  // Sorting follows the last AddTag, so the index returned is the one the tag had when added, not
  // its place after sorting.
  Sort(toText, loAscending);
  return Last;
}

void RegisterTagCloudSeries()
{
  RegisterZuzSeries(ClassInfoFor<TTagCloudSeries>(), &ZuzMsg_GalleryTagCloud, &ZuzMsg_GallerySamples, 1);
}

void UnRegisterTagCloudSeries() { UnRegisterZuzSeries({ClassInfoFor<TTagCloudSeries>()}); }
