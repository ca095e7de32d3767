// Placing an axis in the chart and drawing it: background shape, title,
// labels, line, ticks, grid and minor marks, then its sub-axes.
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzPictureList.h"
#include "chart/core/ZuzSelected.h"
#include "platform/Bitmap.h"
#include "platform/CanvasMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

// A pixel beyond the axis line that still counts as a click on it.
constexpr int32_t AxisClickTolerance = 3;

} // namespace

// ---------------------------------------------------------------------------
// Placement

int32_t TChartAxis::GetRectangleEdge(const TRect& R) const
{
  // Screen coordinates grow downward and to the right, so an ordinary axis sits on Bottom or Left
  // and an FOtherSide one on Top or Right. CalcRect, Draw and the title placing measure from this
  // edge.
  if (FHorizontal)
    return FOtherSide ? R.Top : R.Bottom;
  return FOtherSide ? R.Right : R.Left;
}

// Shifts an axis, label or title position from the edge towards the inside of R. Percentages refer
// to the size across the axis: for a bottom axis with R.Bottom 220, height 200 and 25 percent, D
// is 50 and 220 becomes 170.
int32_t TChartAxis::ApplyPosition(int32_t Pos, const TRect& R) const
{
  if (FPositionPercent == 0)
    return Pos;
  double D = FPositionPercent;
  if (FPosUnits == muPercent)
    D = FPositionPercent * 0.01 * (FHorizontal ? R.Height() : R.Width());
  int32_t P = PixelRound(D);
  // Inwards is up or right for an ordinary axis and down or left for an FOtherSide one, hence the
  // change of sign.
  if (FOtherSide)
    P = -P;
  return FHorizontal ? Pos - P : Pos + P;
}

// Moves a coordinate away from the chart by Amount, the opposite direction to ApplyPosition; a
// negative Amount moves it inwards.
int32_t TChartAxis::InflateAxisPos(int32_t Value, int32_t Amount) const
{
  const bool BottomOrRight = FHorizontal ? !FOtherSide : FOtherSide;
  return BottomOrRight ? Value + Amount : Value - Amount;
}

// Despite its name this takes room away from R: the side holding the axis moves inwards by Amount.
// The clamp against the opposite side leaves at least one pixel, so an oversized title or label
// cannot turn the rectangle inside out.
void TChartAxis::InflateAxisRect(TRect& R, int32_t Amount) const
{
  if (FHorizontal) {
    if (FOtherSide)
      R.Top = std::min(R.Bottom - 1, R.Top + Amount);
    else
      R.Bottom = std::max(R.Top + 1, R.Bottom - Amount);
  } else if (FOtherSide)
    R.Right = std::max(R.Left + 1, R.Right - Amount);
  else
    R.Left = std::min(R.Right - 1, R.Left + Amount);
}

// Room across the axis for its line and ticks. With a line of width 2 and ticks of 4 it is 2 + 1 +
// 4 = 7. Minor ticks overlap that room, so they count just when longer than the sum.
int32_t TChartAxis::SizeTickAxis(bool IncludeTicks)
{
  int32_t Result = FAxis->Visible() ? FAxis->Width() + 1 : 0;
  if (IncludeTicks && FTicks->Visible())
    Result += FTickLength;
  if (FMinorTicks->Visible())
    Result = std::max(Result, FMinorTickLength);
  return Result;
}

// Size of a label row or title across the axis. A nonzero Size set by the user is returned
// unmeasured. Otherwise the shape's font is put on the canvas and stays there, so callers that
// rely on another font must select it again.
int32_t TChartAxis::InternalCalcSize(TCustomTextShape* AShape, int32_t Angle, const String& Text, int32_t Size)
{
  if (Size != 0 || !FChart)
    return Size;
  FPanel->PrepareFont3D(AShape->Font());
  TCanvas3D* C = FPanel->InternalCanvas();
  const int32_t H = C->TextHeight(QStringLiteral("W"));
  // Text running along the axis needs one line height; turned text needs its projected width. On a
  // horizontal axis at 30 degrees, W 40 and H 12 give 0.5 * 40 + 12 = 32.
  const bool Along = FHorizontal ? Angle % 180 == 0 : (Angle == 90 || Angle == 270);
  int32_t Result;
  if (Along)
    Result = H;
  else {
    int32_t W;
    // An empty Text stands for the labels as a group, as SizeLabels passes it, so the widest label
    // decides.
    if (Text.isEmpty())
      W = MaxLabelsWidth();
    else if (AShape->TextFormat() == ttfHtml) {
      int32_t Lines = 0;
      W = FPanel->MultiLineTextWidth(Text, Lines, ttfHtml);
    } else
      W = C->TextWidth(Text);
    const double A = Angle * DegToRad;
    Result = FHorizontal ? PixelRound(std::fabs(std::sin(A)) * W) + H : PixelRound(std::fabs(std::cos(A)) * W);
  }
  if (!AShape->Transparent()) {
    TAxisLabelsFormat* F = LabelsFormat();
    if (F->Frame()->Visible())
      Result += 2 * F->Frame()->Width();
    if (F->ShadowIfAny() && F->ShadowIfAny()->ShouldDraw())
      Result += std::abs(F->ShadowIfAny()->Size());
  }
  return Result;
}

// Room for the whole label band. The number of lines is measured when IHeightFactor is 0 and kept
// afterwards; CalcRect resets it to 0 before measuring, and later calls during drawing reuse the
// result.
int32_t TChartAxis::SizeLabels()
{
  if (FLabels->IHeightFactor == 0) {
    FLabels->IHeightFactor = 1;
    FLabels->IMaxImageHeight = 0;
    // The measured line count applies to unturned automatic labels on a horizontal axis; in other
    // cases the factor stays 1.
    if (FHorizontal && FLabels->Angle() == 0 && FAxisItems->Automatic() && FChart) {
      const TAxisLabelStyle Style = CalcLabelStyle();
      if (Style == talValue) {
        int32_t W = 0, Lines = 0;
        MaxLabelsValue(W, Lines);
        FLabels->IHeightFactor = std::max(1, Lines);
      } else if (Style != talNone) {
        CalcAllSeries();
        for (IAxisSeries* S : ISeriesList) {
          S->CalcVisibleRange();
          for (int32_t I = std::max(0, S->FirstVisiblePoint()); I >= 0 && I <= S->LastVisiblePoint(); ++I) {
            const double V = S->PointXValue(I);
            // Points off the scale are skipped, so their long texts or tall pictures don't reserve
            // height.
            if (V < IMinimum || V > IMaximum)
              continue;
            FLabels->IHeightFactor = std::max(FLabels->IHeightFactor, FPanel->LinesOfText(S->PointLabel(I)));
            if (const TZuzPictureList* Pictures = S->PointPictures())
              if (const TZuzPicture* Picture = Pictures->Get(I))
                FLabels->IMaxImageHeight = std::max(FLabels->IMaxImageHeight, Picture->Height());
          }
        }
        ISeriesList.clear();
      }
    }
  }
  int32_t Result =
      InternalCalcSize(LabelsFormat(), FLabels->Angle(), String(), FLabels->Size()) * FLabels->IHeightFactor;
  // Alternating labels take two rows. With a row height of 12, two lines and alternation the
  // result is 12 * 2 * 2 = 48.
  if (FLabels->Alternate())
    Result *= 2;
  return Result;
}

// Widest picture of the series whose points run along this axis. Unlike the height gathered in
// SizeLabels, it looks at the pictures of points outside the scale too.
int32_t TChartAxis::MaxImageWidth()
{
  int32_t Result = 0;
  if (!FChart)
    return Result;
  for (int32_t N = 0; N < FChart->AxisSeriesCount(); ++N) {
    const IAxisSeries* S = FChart->AxisSeriesAt(N);
    if (const TZuzPictureList* Pictures = S->PointPictures(); Pictures && PointsAlong(S))
      for (int32_t I = 0; I < Pictures->Count(); ++I)
        if (const TZuzPicture* Picture = Pictures->Get(I))
          Result = std::max(Result, Picture->Width());
  }
  return Result;
}

// A sub-axis follows its parent's direction, side and kind of scale. The fields are written
// directly, and PreparedSubAxes repeats the copy on each call, so differing values set on a
// sub-axis don't last.
void TChartAxis::AssignToSub(TChartAxis* Axis)
{
  Axis->FHorizontal = FHorizontal;
  Axis->FOtherSide = FOtherSide;
  Axis->FInverted = FInverted;
  Axis->FLogarithmic = FLogarithmic;
  Axis->FLogarithmicBase = FLogarithmicBase;
}

// Returns the visible sub-axes ready for measuring or drawing. SetCalcPosValue comes after the
// copying so that it sees the parent's settings and not the sub-axis's former ones.
std::vector<TChartAxis*> TChartAxis::PreparedSubAxes()
{
  std::vector<TChartAxis*> Result;
  if (FSubAxes)
    for (int32_t I = 0; I < FSubAxes->Count(); ++I) {
      TChartAxis* Sub = FSubAxes->Get(I);
      if (!Sub->Visible())
        continue;
      AssignToSub(Sub);
      Sub->SetCalcPosValue();
      Result.push_back(Sub);
    }
  return Result;
}

// With InflateChartRectangle the parts take their room from R from the outside inwards: extra
// space, title, labels, then wall and ticks. Without it R is left alone by this axis, and the
// positions are counted outwards from its edge. For a left axis starting at 0 with title 14,
// labels 30 and ticks 5, the chart ends up starting at 49.
void TChartAxis::CalcRect(TRect& R, bool InflateChartRectangle)
{
  // Sub-axes go first and so lie furthest out. The parent sets their FPosAxis once they have taken
  // their room; Draw later passes false to keep it.
  for (TChartAxis* Sub : PreparedSubAxes()) {
    Sub->CalcRect(R, true);
    Sub->FPosAxis = ApplyPosition(GetRectangleEdge(R), R);
  }
  IAxisDateTime = IsDateTime();
  if (!InflateChartRectangle) {
    FPosAxis = ApplyPosition(GetRectangleEdge(R), R);
    // Here the chart rectangle is already fixed: the labels start beyond the line and ticks, the
    // title beyond the labels.
    FPosLabels = InflateAxisPos(FPosAxis, SizeTickAxis(true));
    FPosTitle = InflateAxisPos(FPosLabels, SizeLabels());
    return;
  }
  if (IExtraSpace > 0)
    InflateAxisRect(R, IExtraSpace);
  if (IDepthAxis)
    FPosTitle = FOtherSide ? R.Right : R.Left;
  else if (FAxisTitle && FAxisTitle->Visible() && !FAxisTitle->Caption().isEmpty()) {
    InflateAxisRect(R, InternalCalcSize(FAxisTitle.get(), FAxisTitle->Angle(), FAxisTitle->Caption(), FTitleSize));
    // Read after the title has taken its room, so this is the title's inner edge, the one next to
    // the labels.
    FPosTitle = GetRectangleEdge(R);
  }
  if (FLabels->Visible()) {
    // Forces SizeLabels to count the lines again, as the texts or the scale may differ from the
    // last measuring.
    FLabels->IHeightFactor = 0;
    int32_t S = SizeLabels();
    // IMaxImageHeight is filled in by SizeLabels, so it may be read just after that call.
    if (FLabels->UseImages())
      S += FHorizontal ? FLabels->IMaxImageHeight : MaxImageWidth();
    if (FChart)
      S = FChart->AxisLabelsRoom(this, S);
    InflateAxisRect(R, S);
    const int32_t H = FPanel ? FPanel->InternalCanvas()->TextHeight(QStringLiteral("W")) : 0;
    // The margin is a percentage of the text height and pushes the labels back outwards: with H 12
    // and 50 percent they start 6 pixels outside the edge.
    FPosLabels = InflateAxisPos(GetRectangleEdge(R), PixelRound(H * FLabels->MarginToAxis() * 0.01));
  }
  // Major ticks get room of their own when labels are placed at the tick; in the other positions
  // labels may share that band.
  const int32_t Room = (FChart ? FChart->WallSizeBeside(this) : 0) + SizeTickAxis(FLabels->Position() == lpAtTick);
  if (Room > 0)
    InflateAxisRect(R, Room);
  // The shift is applied last because a percentage depends on the final size of R.
  FPosTitle = ApplyPosition(FPosTitle, R);
  FPosLabels = ApplyPosition(FPosLabels, R);
}

// ---------------------------------------------------------------------------
// Drawing

int32_t TChartAxis::DepthAxisAlign() const { return FOtherSide ? TA_LEFT : TA_RIGHT; }

// Vertical coordinate for the depth axis's labels, title and ticks, offset by CalcZPos from the
// bottom or top of the chart.
int32_t TChartAxis::DepthAxisPos() const
{
  const TRect& R = FPanel->ChartRect;
  return FOtherSide ? R.Bottom - CalcZPos() : R.Top + CalcZPos();
}

// CalcPosAxis is false when the caller has already chosen FPosAxis, as CustomDrawStartEnd and the
// loop over sub-axes do; true derives it from the current chart rectangle.
void TChartAxis::Draw(bool CalcPosAxis)
{
  if (!FChart)
    return;
  TCanvas3D* C = FPanel->InternalCanvas();
  // The scope lasts until the method returns, so the sub-axes are drawn inside their parent's
  // entity.
  const TEntityScope Entity(C, IAxisID, Transform.get());
  IAxisDateTime = FMaster ? FMaster->IAxisDateTime : IsDateTime();
  const TRect& ChartR = FPanel->ChartRect;
  if (CalcPosAxis)
    FPosAxis = ApplyPosition(GetRectangleEdge(ChartR), ChartR);
  if (FShape && FShape->Visible()) {
    TAxisLabelsFormat* F = LabelsFormat();
    // The background reaches from the axis line out past the labels. With labels 14, margins 4 and
    // ticks 6, B is 21; labels at the tick add the ticks for 27, otherwise the larger of 21 and 4
    // is taken.
    int32_t B = SizeLabels() + (FHorizontal ? F->Margins()->VertSize() : F->Margins()->HorizSize()) + 3;
    const int32_t Ticks = SizeTickAxis(true);
    if (FLabels->Position() == lpAtTick)
      B += Ticks;
    else
      B = std::max(B, Ticks - 2);
    const int32_t Outer = InflateAxisPos(FPosAxis, B);
    const int32_t A0 = std::min(FPosAxis, Outer), A1 = std::max(FPosAxis, Outer);
    const TRect R = FHorizontal ? TRect{IStartPos, A0, IEndPos, A1} : TRect{A0, IStartPos, A1, IEndPos};
    // Kept on the shape because DrawAxisLabel compares labels with these bounds.
    FShape->ShapeBounds = R;
    FShape->Draw(FPanel, R, 0, IZPos);
  }
  if (FAxisTitle && FAxisTitle->Visible() && !FAxisTitle->Caption().isEmpty()) {
    if (IDepthAxis)
      DrawTitle(FPosTitle, DepthAxisPos());
    else {
      int32_t T = ICenterPos;
      if (FAxisTitle->Position() != tpCenter) {
        FAxisTitle->SetText(FAxisTitle->Text());
        FAxisTitle->CalcBounds(FPanel);
        const int32_t Half = FAxisTitle->Width() / 2;
        bool AtStart = FAxisTitle->Position() == tpStart;
        // Start means the start of the scale, while IStartPos is the smaller pixel. A vertical
        // axis that isn't inverted begins at the bottom, so tpStart places its title by IEndPos.
        if ((FHorizontal && FInverted) || (!FHorizontal && !FInverted))
          AtStart = !AtStart;
        T = AtStart ? IStartPos + Half : IEndPos - Half;
      }
      if (FHorizontal)
        DrawTitle(T, FPosTitle);
      else
        DrawTitle(FPosTitle, T);
    }
  }
  DoDrawLabels();
  DrawTicksAndGrid();
  // Labels that aren't Behind come after the ticks and grid, so the lines don't run over their
  // text.
  if (FLabels->Visible() && !FLabels->Behind()) {
    const TEntityScope Labels(C, QStringLiteral("Labels"));
    DrawItems();
  }
  // Sub-axes share the parent's span. RecalcSizeCenter must follow the new start and end, and Draw
  // needs the centre for the title.
  for (TChartAxis* Sub : PreparedSubAxes()) {
    Sub->IStartPos = IStartPos;
    Sub->IEndPos = IEndPos;
    Sub->RecalcSizeCenter();
    Sub->Draw(false);
  }
}

void TChartAxis::DrawItems()
{
  // Starts the alternation afresh, so a redraw puts the labels on the same rows. DrawThisLabel
  // advances the counter, so items skipped below don't use up a row.
  IAlternateRow = 0;
  // The labels one after another keep their font on the canvas from one
  // to the next; nothing else draws meanwhile.
  ILabelFontOn = nullptr;
  // After the pass other code uses the canvas, so the claim on its font is dropped, even when an
  // exception ends the loop.
  const auto Forget = qScopeGuard([this] { ILabelFontOn = nullptr; });
  for (int32_t I = 0; I < FAxisItems->Count(); ++I) {
    TAxisItem* Item = FAxisItems->Get(I);
    const bool InScale = Item->Value() >= IMinimum && Item->Value() <= IMaximum;
    TAxisLabelsFormat* F = Item->ActiveFormat();
    if ((InScale || FAxisItems->IDrawAll) && F && F->Visible()) {
      String Text;
      // A user's item without text shows its value; an automatic item without text stays empty.
      if (Item->Text().isEmpty() && !FAxisItems->Automatic())
        Text = LabelValue(Item->Value());
      else
        Text = Item->Text();
      DrawThisLabel(Item->LabelPos(), Text, Item->FormatIfAny(), I, Item->Picture());
    }
  }
}

// True while the font selected for Shape is still the one in force. The two counters reveal a
// change to the canvas's font or to the shape's since PrepareLabelFont, so a label can skip
// selecting and measuring it again.
bool TChartAxis::LabelFontHeld(const TCustomTextShape* Shape) const
{
  return ILabelFontOn == Shape && FPanel->InternalCanvas()->IFontChanges == ILabelCanvasStamp &&
         Shape->IFontChanges == ILabelShapeStamp;
}

void TChartAxis::PrepareLabelFont(TCustomTextShape* Shape)
{
  if (LabelFontHeld(Shape))
    return;
  TCanvas3D* C = FPanel->InternalCanvas();
  FPanel->PrepareFont3D(Shape->Font());
  // The stamps are taken after the selecting, since that may itself raise the canvas's count;
  // taken earlier they could fail to match at once.
  ILabelFontOn = Shape;
  ILabelHeight = C->TextHeight(QStringLiteral("W"));
  ILabelCanvasStamp = C->IFontChanges;
  ILabelShapeStamp = Shape->IFontChanges;
}

void TChartAxis::DrawThisLabel(int32_t Pos, const String& Text, TCustomTextShape* Format, int32_t ItemIndex,
                               TZuzPicture* Picture)
{
  TCanvas3D* C = FPanel->InternalCanvas();
  // The hovered label takes the hover font at the labels' size for this
  // drawing only.
  TCustomTextShape* Shape = Format ? Format : LabelsFormat();
  std::unique_ptr<TZuzFont> Saved;
  if (IsLabelHovered(ItemIndex)) {
    Saved = std::make_unique<TZuzFont>();
    // A full copy of the font is kept, because Shape may be the format shared by the other labels.
    Saved->Assign(Shape->Font());
    // Read before the Assign below, in case Shape's font is the labels' own font.
    const int32_t Size = FLabels->Font()->Size();
    Shape->Font()->Assign(FAxisItems->SelectedIfAny()->Hover()->Font());
    Shape->Font()->SetSize(Size);
    ILabelFontOn = nullptr;
  }
  // Runs on the early return for the depth axis too, so the hover font doesn't leak into the next
  // label.
  const auto Restore = qScopeGuard([&] {
    if (Saved) {
      Shape->Font()->Assign(Saved.get());
      ILabelFontOn = nullptr;
    }
  });
  PrepareLabelFont(Shape);
  const int32_t Angle = FLabels->Angle();
  if (IDepthAxis) {
    C->SetTextAlign(DepthAxisAlign());
    // On a depth axis the label's position is a depth, handed on as Z; the coordinates in the
    // plane come from FPosLabels and DepthAxisPos.
    int32_t P = Pos;
    const int32_t H = ILabelHeight;
    if (FPanel->View3DOptions()->Orthogonal() || FPanel->View3DOptions()->Rotation() == 360)
      P += H / 2;
    const int32_t X = FOtherSide ? FPosLabels : FPosLabels - C->TextWidth(QStringLiteral("W")) / 2 - 2;
    DrawAxisLabel(X, DepthAxisPos(), Angle, Text, Format, ItemIndex, Picture, P);
    return;
  }
  int32_t Across = FPosLabels;
  if (FLabels->Alternate()) {
    // Every second label one row further out: the first of a pass on the
    // inner row along a horizontal axis, on the outer row along a vertical
    // one.
    const bool Outer = FHorizontal ? (IAlternateRow % 2 == 1) : (IAlternateRow % 2 == 0);
    if (Outer) {
      if (FHorizontal)
        Across = InflateAxisPos(Across, ILabelHeight);
      else {
        Across = InflateAxisPos(Across, MaxLabelsWidth());
        // Measuring every label may have put other fonts on the canvas.
        ILabelFontOn = nullptr;
      }
    }
    ++IAlternateRow;
  }
  if (FHorizontal)
    DrawAxisLabel(Pos, Across, Angle, Text, Format, ItemIndex, Picture);
  else
    DrawAxisLabel(Across, Pos, Angle, Text, Format, ItemIndex, Picture);
}

// Works out the box of one label, records it for its item, lets OnDrawLabel change it, then draws
// text, picture and selection. DrawTitle uses it as well, with an ItemIndex of -1 so that no item
// is touched. Z counts for the depth axis; other axes replace it with IZPos.
void TChartAxis::DrawAxisLabel(int32_t X, int32_t Y, int32_t Angle, const String& Text, TCustomTextShape* Format,
                               int32_t ItemIndex, TZuzPicture* Picture, int32_t Z)
{
  TCustomZuzPanel* Chart = FPanel;
  TCanvas3D* C = Chart->InternalCanvas();
  TCustomTextShape* F = Format ? Format : LabelsFormat();
  // A label of a pass finds its font on the canvas and its height measured.
  const int32_t H = LabelFontHeld(F) ? ILabelHeight : C->TextHeight(QStringLiteral("W"));
  // Brings negative and large angles into 0 to 359, as the comparisons with 180 below need: -90
  // becomes 270.
  Angle = ((Angle % 360) + 360) % 360;
  const bool Left = !FHorizontal && !FOtherSide;
  enum { Centre, RightAligned, LeftAligned } Align = Centre;
  bool BottomAligned = false;
  // The labels' room is measured in their own font.
  const auto LabelsRoom = [this] {
    ILabelFontOn = nullptr;
    return SizeLabels();
  };
  if (FLabels->Align() == alCenter)
    X -= LabelsRoom() / 2;
  else if (FHorizontal || FLabels->Align() == alDefault) {
    if (FHorizontal)
      BottomAligned = FOtherSide;
    else
      Align = Left ? RightAligned : LeftAligned;
  } else {
    // Opposite: the labels start at the far edge of their room.
    X = InflateAxisPos(X, LabelsRoom());
    Align = Left ? LeftAligned : RightAligned;
  }
  // Together with the step on Y further down this centres the text on its tick. With H 12 and a
  // tick at 100, one line gives 94 - 12 + 12 = 94 as top; two lines give 94 - 18 + 12 = 88, a box
  // from 88 to 112.
  if (!FHorizontal && !IDepthAxis)
    Y -= H / 2;
  if (!IDepthAxis)
    Z = IZPos;
  // The font stays on the canvas through the shape's measuring and drawing
  // when the shape would select the same one and its drawing puts no other
  // font there.
  const bool FontKept = LabelFontHeld(F) && (!F->IDraw2D || !Chart->View3D());
  // Frames, transparency, HTML, turned text and children may put another font on the canvas, so
  // the font is taken as kept just for plain text.
  const bool FontStays = F->Transparent() && F->Transparency() == 0 && F->TextFormat() != ttfHtml && Angle == 0 &&
                         F->Children()->Count() == 0;
  const auto WithFontKept = [&](bool Kept, auto Step) {
    if (!Kept) {
      Step();
      return;
    }
    // While this is set the shape takes its font as selected, with that line height; -1 withdraws
    // it. The guard matters because the shape may be used elsewhere with another font on the
    // canvas.
    F->IFontOnCanvasHeight = H;
    const auto Clear = qScopeGuard([F] { F->IFontOnCanvasHeight = -1; });
    Step();
  };
  // F may be shared by many labels, so its text and bounds are set anew before measuring.
  F->SetText(Text);
  F->ShapeBounds = TRect{0, 0, 0, 0};
  WithFontKept(FontKept, [&] { F->CalcBounds(Chart); });
  const int32_t W = F->Width(), Ht = F->Height();
  int32_t Lines = 1;
  if (F->TextFormat() == ttfHtml)
    Lines = std::max(1, Chart->LinesOfText(Text));
  else
    Lines = static_cast<int32_t>(Text.count(ZuzTextLineBreak)) + 1;
  double OffX = 0, OffY = 0;
  // Leaves room above for the raised exponent: a label 16 high moves down 8 on a horizontal axis
  // and 2 on a vertical one.
  if (FLabels->Exponent()) {
    if (FHorizontal) {
      OffX = W * 0.1;
      OffY = Ht * 0.5;
    } else
      OffY = Ht * 0.125;
  }
  Y -= FHorizontal ? H : PixelRound(H * 0.5 * (Lines + 1));
  TRect R;
  R.Left = X - PixelRound(OffX);
  R.Top = PixelRound(OffY) + Y + H;
  // On a top axis the last line, not the first, must rest at Y, so the box rises by the height of
  // its lines.
  if (BottomAligned)
    R.Top -= H * Lines;
  R.Right = R.Left + W;
  R.Bottom = R.Top + Ht;
  if (Align == RightAligned) {
    R.Left -= W;
    R.Right -= W;
  } else if (Align == Centre) {
    if (!FHorizontal && FOtherSide && FLabels->Align() == alCenter)
      R.Left += SizeLabels() - W / 2;
    else
      R.Left = X - W / 2;
    R.Right = R.Left + W;
  }
  // R keeps the size of the unturned text; Draw and RectToFourPoints do the turning, so just the
  // corner moves here.
  if (Angle % 180 != 0) {
    const double A = Angle * DegToRad;
    double Half = R.Width() * 0.5;
    if (FOtherSide)
      Half -= Ht * 0.25;
    if (FHorizontal) {
      // Moves the box away from the axis by half the turned text. For a bottom axis at 90 degrees
      // with W 40 and Ht 12, Half is 20 and one line gives 20 + 12 = 32, counted from a Y already
      // raised by H.
      double D = std::fabs(std::sin(A)) * Half;
      if (FOtherSide)
        D = -D;
      else if (Lines == 1)
        D += Ht;
      R.Top = Y + PixelRound(D);
      int32_t Shift;
      if (FLabels->Align() == alCenter)
        Shift = PixelRound(std::fabs(std::sin(A)) * (Ht + Half));
      else {
        // Slides the box along the axis so that an end of the text, not its middle, lies near the
        // tick. With Half 20 on a bottom axis, 45 degrees moves it 14 to the left and 315 degrees
        // 14 to the right.
        Shift = PixelRound(std::cos(A) * Half);
        if (FOtherSide ? Angle > 180 : Angle < 180)
          Shift = -Shift;
      }
      R.Left += Shift;
    } else
      R.Left = X - PixelRound(W * 0.5) + (FOtherSide ? Ht : -Ht);
    R.Right = R.Left + W;
    R.Bottom = R.Top + Ht;
  }
  // One corner is projected and the size kept, so labels don't shrink with depth.
  if (Chart->View3D()) {
    const TPoint P = C->Calculate3DPosition(R.Left, R.Top, Z);
    R = TRect{P.X, P.Y, P.X + W, P.Y + Ht};
  }
  // Done after the projection, so the item holds screen corners, turned by the angle.
  if (ItemIndex >= 0 && ItemIndex < FAxisItems->Count()) {
    TAxisItem* Item = FAxisItems->Get(ItemIndex);
    if (TAxisLabelsFormat* Own = Item->FormatIfAny())
      Own->ShapeBounds = R;
    TFourPoints Corners;
    RectToFourPoints(R, Angle, Corners);
    Item->SetBounds(Corners);
  }
  String Drawn = Text;
  if (OnDrawLabel) {
    bool DrawLabel = true;
    int32_t LX = R.Left, LY = R.Top, LZ = Z;
    // What the event does to the canvas's font or the label's shows in
    // their counts of changes.
    OnDrawLabel(this, LX, LY, LZ, Drawn, DrawLabel);
    // The handler can refuse the label, move it or change its text; a moved label keeps the size
    // measured above.
    if (!DrawLabel)
      return;
    R = TRect{LX, LY, LX + W, LY + Ht};
    Z = LZ;
    if (Drawn != Text)
      F->SetText(Drawn);
  }
  // On a flat chart with an opaque background, a label wholly outside that background is dropped;
  // one that touches its edge is still drawn.
  if (FShape && FShape->Visible() && !FShape->Transparent() && !Chart->View3D()) {
    const TRect& S = FShape->ShapeBounds;
    if (R.Right < S.Left || R.Left > S.Right || R.Bottom < S.Top || R.Top > S.Bottom)
      return;
  }
  // An exponent needs a mantissa, so an E in first place doesn't count. "1.5E3" splits into "1.5"
  // and "3".
  const qsizetype E = Drawn.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
  if (FLabels->Exponent() && E > 0) {
    // The exponent as a superscript after the mantissa.
    const String Mantissa = Drawn.left(E), Exponent = Drawn.mid(E + 1);
    F->SetText(Mantissa);
    F->Draw(Chart, R, Angle, Z);
    // The smaller font of the exponent goes on the canvas next, so the following label must select
    // its own again.
    ILabelFontOn = nullptr;
    const float Size = F->Font()->SizeFloat();
    C->AssignFontSize(F->Font(), Size * 0.75f);
    const int32_t MW = C->TextWidth(Mantissa);
    const int32_t EX = Align == LeftAligned
                           ? R.Left + MW + 1
                           : (R.Left + R.Right) / 2 + MW / 2 + (Align == Centre ? C->TextWidth(Exponent) / 2 : 0);
    C->SetTextAlign(TA_LEFT);
    C->TextOut(EX, R.Top - (H / 2 - 2), Exponent);
    // The shape was left with the mantissa alone; the whole text goes back.
    F->SetText(Drawn);
  } else if (FontStays && LabelFontHeld(F) && (!F->IDraw2D || !Chart->View3D()))
    WithFontKept(true, [&] { F->Draw(Chart, R, Angle, Z); });
  else {
    F->Draw(Chart, R, Angle, Z);
    ILabelFontOn = nullptr;
  }
  // The picture goes on the side of the text away from the chart: below it on a bottom axis, above
  // on a top one, and left or right on vertical axes.
  if (FLabels->UseImages() && Picture && Picture->Graphic()) {
    TGraphic* G = Picture->Graphic();
    const int32_t PW = G->Width(), PH = G->Height();
    TRect P;
    if (FHorizontal) {
      const int32_t CX = (R.Left + R.Right) / 2;
      P = FOtherSide ? TRect{CX - PW / 2, R.Top - PH, CX - PW / 2 + PW, R.Top}
                     : TRect{CX - PW / 2, R.Bottom, CX - PW / 2 + PW, R.Bottom + PH};
    } else {
      const int32_t CY = (R.Top + R.Bottom) / 2;
      P = FOtherSide ? TRect{R.Right, CY - PH / 2, R.Right + PW, CY - PH / 2 + PH}
                     : TRect{R.Left - PW, CY - PH / 2, R.Left, CY - PH / 2 + PH};
    }
    C->StretchDraw(P, G);
  }
  const TZuzSelected* Sel = FAxisItems->SelectedIfAny();
  if (ItemIndex >= 0 && Sel && Sel->Visible() && Sel->ItemIndex() == ItemIndex) {
    // Computed again from R, so the outline follows a label moved by the event. The clear brush
    // keeps the text visible inside it.
    TFourPoints Corners;
    RectToFourPoints(R, Angle, Corners);
    C->AssignVisiblePen(Sel->Pen());
    C->Brush()->SetStyle(bsClear);
    C->Polygon(Corners);
  }
}

// A true result also guarantees that SelectedIfAny is not null, which DrawThisLabel relies on when
// it takes the hover font.
bool TChartAxis::IsLabelHovered(int32_t ItemIndex) const
{
  const TZuzSelected* Sel = FAxisItems->SelectedIfAny();
  return ItemIndex >= 0 && Sel && Sel->HoverIndex() == ItemIndex && Sel->Hover()->Visible() &&
         FChart->LabelsHoverVisible();
}

// Takes one of three routes: turned text at half the depth for a depth axis, the title's own shape
// when flat or orthogonal, and DrawAxisLabel in other 3D views.
void TChartAxis::DrawTitle(int32_t X, int32_t Y)
{
  TCustomZuzPanel* Chart = FPanel;
  TCanvas3D* C = Chart->InternalCanvas();
  TChartAxisTitle* T = Title();
  const TEntityScope Entity(C, QStringLiteral("Title"), T->Transform.get());
  Chart->PrepareFont3D(T->Font());
  C->SetBackMode(cbmTransparent);
  if (IDepthAxis) {
    C->SetTextAlign(DepthAxisAlign());
    C->RotateLabel3D(X, Y, Chart->Width3D() / 2, T->Caption(), T->Angle());
    return;
  }
  if (!Chart->View3D() || Chart->View3DOptions()->Orthogonal()) {
    T->ShapeBounds = TRect{0, 0, 0, 0};
    T->CalcBounds(Chart);
    const int32_t W = T->Width(), H = T->Height();
    TZuzShadow* Shadow = T->ShadowIfAny();
    const int32_t ShadowV = Shadow && Shadow->Visible() ? Shadow->VertSize() : 0;
    int32_t Left, Top;
    if (FHorizontal) {
      // X is the middle of the title and Y its edge next to the chart; on a top axis the title and
      // its shadow end at Y.
      Left = X - W / 2;
      Top = Y;
      if (T->Angle() == 90)
        Top += FOtherSide ? -H : H;
      if (FOtherSide)
        Top -= H + ShadowV;
    } else {
      const int32_t Half = H / 2;
      const int32_t Off = FOtherSide ? Half : -Half - ShadowV;
      // Makes up for the box being unturned. On a left axis with W 60 and H 12, 90 degrees gives S
      // 1 and Left X - 36, so the centre is X - 6 and the turned text ends at X. At 0 degrees S is
      // 2 and the box ends at X - 6.
      const double SinA = std::fabs(std::sin(T->Angle() * DegToRad));
      const double S = FOtherSide ? SinA : 2 - SinA;
      Left = X + Off - PixelRound(W * S * 0.5);
      Top = Y - Half;
    }
    const TPoint P = C->Calculate3DPosition(Left, Top, IZPos);
    T->ShapeBounds = TRect{P.X, P.Y, P.X + W, P.Y + H};
    T->Draw(Chart, T->ShapeBounds, T->Angle(), IZPos);
    return;
  }
  // Exponent splitting is switched off meanwhile, or an E inside the title would turn the rest
  // into a superscript.
  const bool Exponent = FLabels->Exponent();
  FLabels->SetExponent(false);
  const auto Restore = qScopeGuard([&] { FLabels->SetExponent(Exponent); });
  DrawAxisLabel(X, Y, T->Angle(), T->Caption(), T, -1, nullptr, IZPos);
}

void TChartAxis::DrawLineSegment(int32_t StartPos, int32_t EndPos)
{
  TCustomZuzPanel* Chart = FPanel;
  TCanvas3D* C = Chart->InternalCanvas();
  const int32_t PenWidth = FAxis->Width();
  // Puts the line beyond the wall and moves it by half its width, so a thick pen grows outwards
  // rather than over the wall.
  const int32_t Off = IWallSize + PenWidth / 2;
  const bool In3D = Chart->View3D();
  const TPenLineMode Mode = FAxis->LineMode();
  // A thick line drawn as a solid along the axis.
  const auto Solid = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    // The solid gets its thickness across the line and in depth. A width of 4 turns a line at Y 50
    // into one from 48 to 52; thin pens still get one pixel on either side.
    const int32_t Half = std::max(1, PenWidth / 2);
    if (Mode == lmCylinder)
      C->Cylinder(X0 != X1 ? false : true, std::min(X0, X1) - (X0 == X1 ? Half : 0),
                  std::min(Y0, Y1) - (Y0 == Y1 ? Half : 0), std::max(X0, X1) + (X0 == X1 ? Half : 0),
                  std::max(Y0, Y1) + (Y0 == Y1 ? Half : 0), IZPos - Half, IZPos + Half, true);
    else
      C->Cube(std::min(X0, X1) - (X0 == X1 ? Half : 0), std::max(X0, X1) + (X0 == X1 ? Half : 0),
              std::min(Y0, Y1) - (Y0 == Y1 ? Half : 0), std::max(Y0, Y1) + (Y0 == Y1 ? Half : 0), IZPos - Half,
              IZPos + Half, true);
  };
  const auto Line = [&](int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    if (In3D && Mode != lmLine)
      Solid(X0, Y0, X1, Y1);
    else if (In3D)
      C->LineWithZ(X0, Y0, X1, Y1, IZPos);
    else if (Y0 == Y1)
      C->DoHorizLine(X0, X1, Y0);
    else
      C->DoVertLine(X0, Y0, Y1);
  };
  // A depth axis has no extent on a flat chart, so there is no line to draw.
  if (IDepthAxis) {
    if (!In3D)
      return;
    const int32_t Y = FOtherSide
                          ? FChart->WallSizeBeside(FChart->StandardAxis(saBottom)) + Chart->ChartRect.Bottom - IZPos
                          : Chart->ChartRect.Top - IZPos;
    C->ZLine3D(FPosAxis, Y, StartPos, EndPos);
    return;
  }
  // The bottom line is lengthened by the walls on its left and right, and the vertical ones by the
  // bottom wall, so that they cover the walls' thickness at the corners.
  if (FHorizontal) {
    if (FOtherSide)
      Line(StartPos, FPosAxis, EndPos, FPosAxis);
    else
      Line(StartPos - FChart->WallSizeBeside(FChart->StandardAxis(saLeft)), FPosAxis + Off,
           EndPos + FChart->WallSizeBeside(FChart->StandardAxis(saRight)), FPosAxis + Off);
  } else {
    const int32_t X = FOtherSide ? FPosAxis + Off : FPosAxis - Off;
    Line(X, StartPos, X, EndPos + FChart->WallSizeBeside(FChart->StandardAxis(saBottom)));
  }
}

// Offset is the gap from the axis line and Length the reach outwards; negative values of both, as
// for inner ticks, point into the chart. IWallSize must already be set, which DrawTicksAndGrid
// does.
void TChartAxis::DrawTicks(const std::vector<int32_t>& Ticks, int32_t Offset, int32_t Length)
{
  TCustomZuzPanel* Chart = FPanel;
  TCanvas3D* C = Chart->InternalCanvas();
  if (IDepthAxis) {
    const int32_t X0 = FOtherSide ? FPosAxis + Offset : FPosAxis - Offset;
    const int32_t X1 = FOtherSide ? FPosAxis + Offset + Length : FPosAxis - Offset - Length;
    for (const int32_t P : Ticks)
      C->HorizLine3D(X0, X1, DepthAxisPos(), P);
    return;
  }
  // Where the ticks start and end across the axis: the same for every tick.
  const int32_t PenWidth = FAxis->Width();
  int32_t A, B;
  if (FHorizontal) {
    // Starts past the wall and the pen's width. A bottom axis at 200 with no wall, pen 2, Offset 1
    // and Length 4 gives ticks from 202 to 206.
    A = FOtherSide ? FPosAxis - Offset : FPosAxis + Offset + IWallSize + PenWidth - 1;
    B = FOtherSide ? A - Length : A + Length;
  } else {
    A = FOtherSide ? FPosAxis + Offset + IWallSize : FPosAxis - Offset - IWallSize - PenWidth + 1;
    B = FOtherSide ? A + Length : A - Length;
  }
  if (!Chart->View3D()) {
    DrawAcross(Ticks, A, B, false);
    return;
  }
  for (const int32_t P : Ticks) {
    if (FHorizontal)
      C->VertLine3D(P, A, B, IZPos);
    else
      C->HorizLine3D(A, B, P, IZPos);
  }
}

// Collects two points per line and hands them over in one call with the current pen. InsideOnly
// leaves out lines on or beyond the ends of the axis.
void TChartAxis::DrawAcross(const std::vector<int32_t>& Positions, int32_t A, int32_t B, bool InsideOnly)
{
  ILineEnds.clear();
  for (const int32_t P : Positions) {
    if (InsideOnly && !(IStartPos < P && P < IEndPos))
      continue;
    ILineEnds.push_back(FHorizontal ? TPoint{P, A} : TPoint{A, P});
    ILineEnds.push_back(FHorizontal ? TPoint{P, B} : TPoint{B, P});
  }
  FPanel->InternalCanvas()->AxisLines(ILineEnds);
}

void TChartAxis::GridLineSpan(int32_t& A, int32_t& B)
{
  // With a partner axis the grid covers that axis's own range instead of the whole chart. The swap
  // for an inverted partner keeps A at the top or right, as in the ordinary case below.
  if (FUsePartnerAxis && FPartnerAxis) {
    A = FPartnerAxis->CalcPosValue(FPartnerAxis->Maximum());
    B = FPartnerAxis->CalcPosValue(FPartnerAxis->Minimum());
    if (FPartnerAxis->Inverted())
      std::swap(A, B);
    return;
  }
  const TRect& R = FPanel->ChartRect;
  A = FHorizontal ? R.Top : R.Right;
  B = FHorizontal ? R.Bottom : R.Left;
}

// Places a single grid line; positions exactly at the ends of the axis are left out, the same rule
// DrawAcross follows for InsideOnly.
void TChartAxis::DrawGridLine(int32_t Pos)
{
  if (!(IStartPos < Pos && Pos < IEndPos))
    return;
  TCustomZuzPanel* Chart = FPanel;
  TCanvas3D* C = Chart->InternalCanvas();
  const TRect& R = Chart->ChartRect;
  // A depth axis's grid line runs down the left side and on across the bottom, at its own depth.
  if (IDepthAxis) {
    C->VertLine3D(R.Left, R.Top, R.Bottom, Pos);
    C->HorizLine3D(R.Left, R.Right, R.Bottom, Pos);
    return;
  }
  int32_t A, B;
  GridLineSpan(A, B);
  const auto Line = [&](int32_t Z) {
    if (FHorizontal)
      C->VertLine3D(Pos, A, B, Z);
    else
      C->HorizLine3D(A, B, Pos, Z);
  };
  if (!Chart->View3D()) {
    if (FHorizontal)
      C->DoVertLine(Pos, A, B);
    else
      C->DoHorizLine(A, B, Pos);
    return;
  }
  // With the axes in front the line is drawn at depth 0; otherwise it goes on the back wall, with
  // a further piece running in depth beside the axis.
  if (!FChart->AxesBehind()) {
    Line(0);
    return;
  }
  const int32_t Depth = Chart->Width3D();
  if (!IHideBackGrid)
    Line(Depth);
  if (!IHideSideGrid) {
    // ZPosition is a percentage of the depth: depth 40 and 25 percent draw the side piece from 10
    // to 40. At 100 percent it would have no length and is left out.
    const int32_t Z0 = PixelRound(Depth * FGrid->ZPosition() * 0.01);
    if (Z0 != Depth) {
      if (FHorizontal)
        C->ZLine3D(Pos, FPosAxis, Z0, Depth);
      else
        C->ZLine3D(FPosAxis, Pos, Z0, Depth);
    }
  }
}

void TChartAxis::DrawGridLines(const std::vector<int32_t>& Positions)
{
  TCustomZuzPanel* Chart = FPanel;
  if (Chart->View3D() || IDepthAxis) {
    for (const int32_t P : Positions)
      DrawGridLine(P);
    return;
  }
  // Flat: every line with the one pen, at once, as DrawGridLine places it.
  int32_t A, B;
  GridLineSpan(A, B);
  DrawAcross(Positions, A, B, true);
}

void TChartAxis::DrawGrids(int32_t NumTicks)
{
  // Called before the test for visibility, so the event also occurs for a hidden grid.
  if (OnDrawGrids)
    OnDrawGrids(this);
  if (!FGrid->Visible())
    return;
  TCanvas3D* C = FPanel->InternalCanvas();
  const TEntityScope Entity(C, QStringLiteral("Grid"));
  C->SetBackMode(cbmTransparent);
  C->Brush()->SetStyle(bsClear);
  C->AssignVisiblePenColor(FGrid.get(), FGrid->Color() == clDefault ? TColor(0x808080) : FGrid->Color());
  // Zero or a negative DrawEvery counts as 1, which also keeps the remainder below from dividing
  // by zero.
  const int32_t Every = std::max(1, FGrid->DrawEvery());
  // The caller's count is limited to the ticks that exist, as both loops index Tick with it.
  NumTicks = std::min<int32_t>(NumTicks, static_cast<int32_t>(Tick.size()));
  IMarks.clear();
  if (FGrid->Centered()) {
    // Centred lines lie halfway between neighbouring ticks, hence the start at 1: ticks at 100 and
    // 140 give a line at 120.
    for (int32_t I = 1; I < NumTicks; ++I)
      if (I % Every == 0)
        IMarks.push_back(PixelRound((Tick[I] + Tick[I - 1]) * 0.5));
  } else
    for (int32_t I = 0; I < NumTicks; ++I)
      if (I % Every == 0)
        IMarks.push_back(Tick[I]);
  DrawGridLines(IMarks);
}

// Finds the minor positions and draws them as ticks or grid lines, so both fall on the same
// places. The caller selects the pen. IMarks is shared with DrawGrids, so it is cleared and
// refilled here.
void TChartAxis::DrawMinorMarks(bool Grid)
{
  std::vector<int32_t>& Marks = IMarks;
  Marks.clear();
  const auto Add = [&](int32_t P) {
    if (IStartPos < P && P < IEndPos)
      Marks.push_back(P);
  };
  const int32_t Count = FMinorTickCount;
  const int32_t N = static_cast<int32_t>(Tick.size());
  if (!FLogarithmic) {
    // Count marks split a step into Count + 1 parts: with 3 marks, ticks at 100 and 140 give 130,
    // 120 and 110.
    const double F = 1.0 / (Count + 1);
    for (int32_t I = 1; I < N; ++I)
      for (int32_t K = 1; K <= Count; ++K)
        Add(Tick[I] - PixelRound(K * (Tick[I] - Tick[I - 1]) * F));
    // Continues the first step's spacing before the first tick and after the last, where the axis
    // may go on; Add drops what falls outside.
    if (N >= 2) {
      const int32_t D = Tick[1] - Tick[0];
      for (int32_t K = 1; K <= Count; ++K) {
        Add(Tick[0] - PixelRound(K * D * F));
        Add(Tick[N - 1] + PixelRound(K * D * F));
      }
    }
  } else if (N > 0) {
    std::vector<double> Decades;
    // A starting value already listed is skipped, so its marks aren't drawn twice.
    const auto Decade = [&](double V) {
      if (std::find(Decades.begin(), Decades.end(), V) == Decades.end())
        Decades.push_back(V);
    };
    const double Last = CalcPosPoint(Tick[N - 1]);
    Decade(Last / FLogarithmicBase);
    for (int32_t I = 0; I < N - 2; ++I)
      Decade(CalcPosPoint(Tick[I]));
    Decade(Last);
    for (const double V : Decades)
      for (int32_t K = 1; K <= Count; ++K) {
        // Marks are spaced evenly in value, not in pixels. From 10 with base 10 and 8 marks they
        // fall at 20, 30 and so on up to 90, and CalcPosValue then gives the logarithmic places.
        const double M = V + K * (V * FLogarithmicBase - V) / (Count + 1);
        if (M >= IMinimum && M <= IMaximum)
          Add(CalcPosValue(M));
      }
  }
  if (Grid)
    DrawGridLines(Marks);
  else
    DrawTicks(Marks, 1, FMinorTickLength);
}

void TChartAxis::DrawTicksAndGrid()
{
  TCustomZuzPanel* Chart = FPanel;
  TCanvas3D* C = Chart->InternalCanvas();
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  // Must come before the line and ticks, which both read it to start outside the wall.
  IWallSize = FChart->WallSizeBeside(this);
  if (FAxis->Visible()) {
    C->AssignVisiblePen(FAxis.get());
    // A solid line shows its filled faces, so the pen is cleared and the brush takes the axis
    // colour.
    if (FAxis->LineMode() != lmLine) {
      C->Pen()->SetStyle(psClear);
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(FAxis->Color());
    }
    // A handler replaces the axis line altogether; ticks and grid still follow.
    if (OnDrawAxis)
      OnDrawAxis(this);
    else
      DrawLineSegment(IStartPos, IEndPos);
  }
  if (FTickLength != 0 && FTicks->Visible()) {
    const TEntityScope Entity(C, QStringLiteral("Ticks"));
    C->AssignVisiblePen(FTicks.get());
    DrawTicks(Tick, 1, FTickLength);
  }
  DrawGrids(static_cast<int32_t>(Tick.size()));
  if (FTickInnerLength != 0 && FTicksInner->Visible()) {
    const TEntityScope Entity(C, QStringLiteral("InnerTicks"));
    C->AssignVisiblePen(FTicksInner.get());
    // The negative offset and length turn the same drawing inwards.
    DrawTicks(Tick, -1, -FTickInnerLength);
  }
  // The minor grid depends on this test too: it appears when the minor ticks are visible and have
  // a length.
  if (FMinorTickLength != 0 && FMinorTicks->Visible()) {
    {
      const TEntityScope Entity(C, QStringLiteral("MinorTicks"));
      C->AssignVisiblePen(FMinorTicks.get());
      DrawMinorMarks(false);
    }
    if (FMinorGrid->Visible()) {
      C->AssignVisiblePen(FMinorGrid.get());
      DrawMinorMarks(true);
    }
  }
  C->SetBackMode(cbmOpaque);
}

// ---------------------------------------------------------------------------
// Drawing at given places

void TChartAxis::CustomDrawMinMaxStartEnd(int32_t APosLabels, int32_t APosTitle, int32_t APosAxis, bool GridVisible,
                                          double AMinimum, double AMaximum, double AIncrement, int32_t AStartPos,
                                          int32_t AEndPos)
{
  const double OldMin = FMinimumValue, OldMax = FMaximumValue, OldIncrement = FDesiredIncrement;
  const bool OldAuto = FAutomatic, OldAutoMin = FAutomaticMinimum, OldAutoMax = FAutomaticMaximum;
  // The guard puts the scale back after CustomDrawStartEnd has finished its own restoring, and
  // even if drawing throws.
  const auto Restore = qScopeGuard([&] {
    FMinimumValue = OldMin;
    FMaximumValue = OldMax;
    FDesiredIncrement = OldIncrement;
    FAutomatic = OldAuto;
    FAutomaticMinimum = OldAutoMin;
    FAutomaticMaximum = OldAutoMax;
    IMinimum = OldMin;
    IMaximum = OldMax;
    InternalCalcRange();
  });
  // Automatic scaling is switched off so that the given limits stand when InternalCalcRange runs.
  FAutomatic = FAutomaticMinimum = FAutomaticMaximum = false;
  FMinimumValue = AMinimum;
  FMaximumValue = AMaximum;
  FDesiredIncrement = AIncrement;
  IMinimum = AMinimum;
  IMaximum = AMaximum;
  InternalCalcRange();
  CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AStartPos, AEndPos);
}

void TChartAxis::CustomDrawMinMax(int32_t APosLabels, int32_t APosTitle, int32_t APosAxis, bool GridVisible,
                                  double AMinimum, double AMaximum, double AIncrement)
{
  CustomDrawMinMaxStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AMinimum, AMaximum, AIncrement, IStartPos,
                           IEndPos);
}

void TChartAxis::CustomDraw(int32_t APosLabels, int32_t APosTitle, int32_t APosAxis, bool GridVisible)
{
  // Refreshes the positions first, as IStartPos and IEndPos are read for the call below.
  InternalCalcPositions();
  CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, IStartPos, IEndPos);
}

// The custom drawing methods all end here: it puts the given places into the fields, draws once,
// then restores the grid and recalculates the positions.
void TChartAxis::CustomDrawStartEnd(int32_t APosLabels, int32_t APosTitle, int32_t APosAxis, bool GridVisible,
                                    int32_t AStartPos, int32_t AEndPos)
{
  FPosLabels = APosLabels;
  FPosTitle = APosTitle;
  FPosAxis = APosAxis;
  IStartPos = AStartPos;
  IEndPos = AEndPos;
  RecalcSizeCenter();
  const bool OldVisible = FGrid->Visible();
  TNotifyEvent OldChange = FGrid->OnChange;
  // Silenced so that switching the grid for one drawing isn't reported as a change. The guard
  // restores visibility before the handler, which keeps the way back silent too.
  FGrid->OnChange = nullptr;
  FGrid->SetVisible(GridVisible);
  const auto Restore = qScopeGuard([&] {
    FGrid->SetVisible(OldVisible);
    FGrid->OnChange = OldChange;
    InternalCalcPositions();
  });
  // False keeps the given APosAxis from being replaced by the chart's edge.
  Draw(false);
}

// ---------------------------------------------------------------------------
// Hit test

TRect TChartAxis::AxisRect() const
{
  // Ordered by size, so the rectangle is well formed whichever end is larger.
  const int32_t A0 = std::min(IStartPos, IEndPos), A1 = std::max(IStartPos, IEndPos);
  int32_t B0 = FPosAxis, B1 = FPosAxis;
  // Visible labels belong to the clickable area, with a little tolerance on the far side of the
  // line: labels at 30 and axis at 40 give 30 to 43.
  if (FLabels->Visible()) {
    if (FPosLabels < FPosAxis) {
      B0 = FPosLabels;
      B1 = FPosAxis + AxisClickTolerance;
    } else {
      B0 = FPosAxis - AxisClickTolerance;
      B1 = FPosLabels;
    }
  }
  return FHorizontal ? TRect{A0, B0, A1, B1} : TRect{B0, A0, B1, A1};
}

bool TChartAxis::Clicked(const TPoint& P)
{
  if (!FChart || !FChart->ShowsAxis(this))
    return false;
  TRect R = AxisRect();
  // On a 3D chart the rectangle is projected first: at the back for an FOtherSide axis, at the
  // front for the others.
  if (FPanel->View3D())
    R = FPanel->InternalCanvas()->CalcRect3D(R, FOtherSide ? FPanel->Width3D() : 0);
  // The edges are inclusive, so a rectangle without thickness, as when labels are hidden, can
  // still be hit on the line itself.
  return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}
