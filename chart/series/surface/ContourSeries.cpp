/*
 * Draws a value grid as contour lines, with optional filled bands, marks, pointers and a frame.
 * Before the chart draws, automatic levels are rebuilt from the range of the Y values;
 * DrawAllValues then takes a snapshot of the levels, traces polylines if IDirtySegments is set,
 * and paints them. IModifyingLevels separates the series' own level changes from the user's, which
 * switch to manual levels. ILastYPos and the IMark fields pass the current height and mark from
 * DrawLevelLines to its helpers, so the helpers that place marks depend on being called from
 * there.
 */
#include "chart/series/surface/ContourSeries.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSelected.h"
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "chart/series/surface/SmoothPoints.h"
#include "rtl/Numbers.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {
using ContourPub = TContourSeries;
[[maybe_unused]] const TClassInfo& ContourSeriesClass = PublishClass<ContourPub>(
    "TContourSeries", "TCustom3DGridSeries",
    {
        PropBool("AutomaticLevels", &ContourPub::AutomaticLevels, &ContourPub::SetAutomaticLevels, true),
        PropObj("CellPen", &ContourPub::CellPen, &ContourPub::SetCellPen),
        PropBool("ColorEachPoint", &ContourPub::ColorEachPoint, &ContourPub::SetColorEachPoint, true),
        PropObj("ContourMarks", &ContourPub::ContourMarks, &ContourPub::SetContourMarks),
        PropBool("Filled", &ContourPub::Filled, &ContourPub::SetFilled, false),
        PropObj("Frame", &ContourPub::Frame, &ContourPub::SetFrame),
        PropBool("LegendLines", &ContourPub::LegendLines, &ContourPub::SetLegendLines, false),
        PropObj("Levels", &ContourPub::Levels, &ContourPub::SetLevels).Stored(&ContourPub::IsLevelsStored),
        PropColor("LinesColor", &ContourPub::LinesColor, &ContourPub::SetLinesColor, 0),
        PropInt("NumLevels", &ContourPub::NumLevels, &ContourPub::SetNumLevels, 10),
        PropObj("Pointer", &ContourPub::Pointer, &ContourPub::SetPointer),
        PropObj("Smoothing", &ContourPub::Smoothing, &ContourPub::SetSmoothing),
        PropBool("UseColorRange", &ContourPub::UseColorRange, &ContourPub::SetUseColorRange, false),
        PropFloat("YPosition", &ContourPub::YPosition, &ContourPub::SetYPosition),
        PropBool("YPositionLevel", &ContourPub::YPositionLevel, &ContourPub::SetYPositionLevel, false),
        PropEvent("OnBeforeDrawLevel", &ContourPub::OnBeforeDrawLevel),
        PropEvent("OnGetLevel", &ContourPub::OnGetLevel),
    });
} // namespace

TContourSeries::TContourSeries(TComponent* AOwner) : TCustom3DGridSeries(AOwner)
{
  // Starts dirty so that the first drawing traces the levels.
  IDirtySegments = true;
  IMandatoryPen = true;
  // The brush style is the stored state of Filled: a clear brush means lines only.
  Brush()->SetStyle(bsClear);
  FLevels = std::make_unique<TContourLevels>(this);
  FAutomaticLevels = true;
  SetColorEachPoint(true);
  SetUseColorRange(false);
  FNumLevels = 10;
  FPointer = std::make_unique<TSeriesPointer>(this);
  FPointer->SetHorizSize(2);
  FPointer->SetVertSize(2);
  // Hidden and transparent from the start: a chart file writes these only
  // where the user changed them from that.
  FPointer->Pen()->DefaultVisible = false;
  FPointer->Pen()->SetVisible(false);
  FPointer->DefaultVisible = false;
  FPointer->SetVisible(false);
  FSmoothing = std::make_unique<TSmoothPoints>(this);
  Marks()->InitTransparent(true);
  FContourMarks = std::make_unique<TContourMarks>();
  // With the series set, the mark options store their changes through the series' property
  // setters.
  FContourMarks->IContour = this;
  FFrame = std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); });
  FLinesColor = 0;
}

TContourSeries::~TContourSeries()
{
  FCellPen.reset();
  FFrame.reset();
  FContourMarks.reset();
  FPointer.reset();
  FSmoothing.reset();
  // Raised before the levels are freed, so that their destructors do not call SetAutomaticLevels
  // on a series being destroyed.
  IModifyingLevels = true;
  FLevels.reset();
  IFillSeries.reset();
}

String TContourSeries::ClassName() const { return QStringLiteral("TContourSeries"); }

String TContourSeries::GetEditorClass() const { return QStringLiteral("TContourSeriesEditor"); }

// ---------------------------------------------------------------------------
// Copying and notifications

void TContourSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TContourSeries*>(Source)) {
    FAutomaticLevels = S->FAutomaticLevels;
    {
      // The levels the copy makes are the series' own doing: they must not
      // turn a copy of automatic levels into manual ones.
      IModifyingLevels = true;
      // The guard lowers the flag even if the copy raises; left up, it would stop TryCreateLevels
      // from then on.
      const auto Done = qScopeGuard([this] { IModifyingLevels = false; });
      SetLevels(S->FLevels.get());
    }
    // Written to the field directly: SetNumLevels would clear the automatic levels that were just
    // copied, or add to manual ones.
    FNumLevels = S->FNumLevels;
    FYPosition = S->FYPosition;
    FYPositionLevel = S->FYPositionLevel;
  }
  TCustom3DGridSeries::Assign(Source);
}

void TContourSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TContourSeries*>(Source)) {
    // Passes the source's field and not CellPen(), which would create a pen in the source merely
    // by reading it.
    SetCellPen(S->FCellPen.get());
    FLegendLines = S->FLegendLines;
    FLinesColor = S->FLinesColor;
    SetFrame(S->FFrame.get());
    FPointer->Assign(S->FPointer.get());
    // A clone looks like its original: its marks along the lines and its
    // smoothing come along as well.
    SetContourMarks(S->FContourMarks.get());
    SetSmoothing(S->FSmoothing.get());
  }
  TCustom3DGridSeries::AssignFormatting(Source);
}

void TContourSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustom3DGridSeries::SetParentChart(Value);
  // The pointer may not exist at this moment: it is made in the constructor body and freed early
  // in the destructor.
  if (!(ComponentState() & csDestroying) && FPointer)
    FPointer->SetParent(Value);
}

void TContourSeries::DoBeforeDrawChart()
{
  TCustom3DGridSeries::DoBeforeDrawChart();
  // Runs ahead of the drawing, so DrawAllValues finds levels that match the current data.
  TryCreateLevels();
}

void TContourSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TCustom3DGridSeries::NotifyValue(ValueEvent, ValueIndex);
  // Only the flag is raised here; tracing waits for the next DrawAllValues. Adding 1000 points
  // thus costs one trace and not 1000.
  IDirtySegments = true;
}

void TContourSeries::NotifyColorChange(int32_t ValueIndex)
{
  TCustom3DGridSeries::NotifyColorChange(ValueIndex);
  // Point colours matter to the polylines too, because tracing is told whether the series has a
  // colour list.
  IDirtySegments = true;
}

void TContourSeries::ChangedColors()
{
  TCustom3DGridSeries::ChangedColors();
  IDirtySegments = true;
}

void TContourSeries::SetPalette(std::span<const TGridPalette> Value)
{
  TCustom3DGridSeries::SetPalette(Value);
  // Without ColorEachPoint, automatic levels hold colours taken from the palette and need renewing
  // with it. The call returns at once for manual levels.
  CreateAutoLevels();
}

void TContourSeries::GetPaletteBounds(double& Min, double& Range) const
{
  if (FLevels->Count() == 0) {
    TCustom3DGridSeries::GetPaletteBounds(Min, Range);
    return;
  }
  // The palette spans the first to the last level, which takes them to be in ascending order.
  // Levels at 10, 20 and 40 give Min 10 and Range 30; a single level gives Range 0.
  Min = FLevels->Get(0)->UpToValue();
  Range = FLevels->Last()->UpToValue() - Min;
}

int32_t TContourSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  const int32_t R = TCustom3DGridSeries::AddSampleValues(NumValues, OnlyMandatory);
  // Puts the flat drawing height halfway through the new values: a range of -5 to 15 gives 5. It
  // has to follow the adding of the values.
  FYPosition = (YValues()->MinValue() + YValues()->MaxValue()) / 2;
  TryCreateLevels();
  return R;
}

// ---------------------------------------------------------------------------
// Levels

void TContourSeries::SetLevels(TContourLevels* Value)
{
  if (Value != FLevels.get())
    FLevels->Assign(Value);
}

void TContourSeries::SetAutomaticLevels(bool Value)
{
  SetBooleanProperty(FAutomaticLevels, Value);
  // Tests the field after the setter has run. The emptied collection is filled again by the next
  // TryCreateLevels; switching to manual keeps the present levels as a starting point.
  if (FAutomaticLevels)
    ClearAutoLevels();
}

// In automatic mode this is the number asked for, which can differ from FLevels->Count() until the
// levels are rebuilt.
int32_t TContourSeries::NumLevels() const { return FAutomaticLevels ? FNumLevels : FLevels->Count(); }

void TContourSeries::SetNumLevels(int32_t Value)
{
  SetIntegerProperty(FNumLevels, Value);
  IDirtySegments = true;
  if (FAutomaticLevels) {
    ClearAutoLevels();
    return;
  }
  // Manual levels are only added here. Going from 3 to 5 with the last level at 40 appends two
  // more at 40, and PrepareLevels leaves those out of the drawing until their values are moved
  // apart. Going down to 2 keeps all 3.
  while (FLevels->Count() < FNumLevels)
    FLevels->AddLevel(FLevels->Last() ? FLevels->Last()->UpToValue() : 0, clDefault);
}

void TContourSeries::ClearAutoLevels()
{
  // Clearing destroys the levels, and each destructor calls CheckAuto; without the flag the first
  // one would switch the series to manual.
  IModifyingLevels = true;
  const auto Done = qScopeGuard([this] { IModifyingLevels = false; });
  FLevels->Clear();
}

void TContourSeries::TryCreateLevels()
{
  // The flag test keeps this from starting a rebuild while levels are already being made, cleared
  // or copied.
  if (!IModifyingLevels && FAutomaticLevels && NumLevels() > 0)
    CreateAutoLevels();
}

// Spreads NumLevels() levels evenly from the smallest to the largest Y value, then lets OnGetLevel
// adjust each one. Levels are kept and updated in place when their number already fits, so their
// own pens and texts survive the rebuild at each drawing.
void TContourSeries::CreateAutoLevels()
{
  const int32_t N = NumLevels();
  if (!FAutomaticLevels || N <= 0)
    return;
  IModifyingLevels = true;
  const bool OldAutoRepaint = FParent ? FParent->AutoRepaint() : false;
  // Automatic repainting is held off while the levels change, since this runs as part of preparing
  // a drawing.
  if (FParent)
    FParent->SetAutoRepaint(false);
  // Restores both states on every way out, including an exception from an OnGetLevel handler.
  const auto Done = qScopeGuard([this, OldAutoRepaint] {
    IModifyingLevels = false;
    if (FParent)
      FParent->SetAutoRepaint(OldAutoRepaint);
  });
  if (FLevels->Count() != N)
    FLevels->Clear();
  // Taken after the possible Clear: a wrong number has left the collection empty, and as N is
  // above 0 this is then false and new levels are added.
  const bool Reuse = FLevels->Count() == N;
  const double Min = YValues()->MinValue();
  // Dividing by N - 1 puts the last level on the maximum: values 0 to 90 with 10 levels give steps
  // of 10, from 0 to 90. With one level the divisor is held at 1 and the level sits at the
  // minimum.
  const double Step = (YValues()->MaxValue() - Min) / std::max(1, N - 1);
  for (int32_t I = 0; I < N; ++I) {
    double Value = Min + I * Step;
    // clDefault leaves the choice to the level's InternalColor, which resolves it when drawing.
    TColor Color = ColorEachPoint() ? clDefault : GetValueColorValue(Value);
    TContourLevel* L;
    if (Reuse) {
      L = FLevels->Get(I);
      // An own pen's colour takes precedence over the calculated one, so a colour set on the pen
      // is not lost in the rebuild.
      if (!L->DefaultPen())
        Color = L->Pen()->Color();
      L->FColor = Color;
      // The fields are written directly, past the setters with their CheckAuto and repaint. An
      // unchanged value does not raise the dirty flag here, so existing polylines can be kept.
      if (L->FUpTo != Value) {
        L->FUpTo = Value;
        IDirtySegments = true;
      }
    } else {
      L = FLevels->AddLevel(Value, Color);
    }
    if (OnGetLevel) {
      // The handler may change Value and Color, both of which are read back. A moved value makes
      // the traced lines obsolete.
      OnGetLevel(this, I, Value, Color);
      if (L->FUpTo != Value)
        IDirtySegments = true;
      L->FUpTo = Value;
      L->FColor = Color;
    }
    // Brings an own pen in line with the final colour, which the handler may have changed.
    if (!L->DefaultPen())
      L->Pen()->SetColor(L->FColor);
  }
}

std::vector<TTempLevel> TContourSeries::PrepareLevels() const
{
  std::vector<TTempLevel> R;
  // The number asked for and the number held may differ, so the smaller one bounds the index.
  const int32_t N = std::min(NumLevels(), FLevels->Count());
  for (int32_t I = 0; I < N; ++I) {
    TContourLevel* L = FLevels->Get(I);
    // The list ends at the first value equal to the one before it: 10, 20, 20, 30 yields 10 and
    // 20. If all the data has one value, the automatic step is 0 and a single level remains.
    if (I > 0 && L->UpToValue() == R.back().UpToValue)
      break;
    TTempLevel T;
    T.Level = L;
    T.UpToValue = L->UpToValue();
    T.Color = L->InternalColor();
    T.Pen = L->InternalPen();
    // Over filled bands a line in the level's own colour would hardly show, so LinesColor applies
    // there; clDefault keeps the level's colour.
    T.LineColor = Filled() && FLinesColor != clDefault ? FLinesColor : T.Color;
    // The automatic colour and "none" carry marker bytes where a colour
    // has its alpha: a pen set back to the automatic colour is opaque.
    if (const TColor PenColor = T.Pen ? T.Pen->Color() : clBlack;
        PenColor != clDefault && PenColor != clNone && TZuzCanvas::ColorAlpha(PenColor) != 0)
      T.LineColor = TZuzCanvas::ColorFrom(T.LineColor, TZuzCanvas::ColorAlpha(PenColor));
    R.push_back(T);
  }
  return R;
}

void TContourSeries::CalculateLevels(const std::vector<TTempLevel>& Prepared)
{
  // Clears all levels held, also those PrepareLevels left out; otherwise clicks could still hit
  // their old lines.
  for (int32_t I = 0; I < FLevels->Count(); ++I)
    FLevels->Get(I)->ClearSegments();
  if (Prepared.empty())
    return;
  std::vector<double> Values;
  Values.reserve(Prepared.size());
  for (const TTempLevel& T : Prepared)
    Values.push_back(T.UpToValue);
  // The result is matched to Prepared by position, one set of polylines for each value passed.
  std::vector<TLevelSegments> Traced = TraceGridLevels(*this, Values, HasColorList());
  for (size_t I = 0; I < Prepared.size(); ++I) {
    TheLevel = Prepared[I].Level;
    TheLevel->SetSegments(std::move(Traced[I]));
  }
  TheLevel = nullptr;
}

// ---------------------------------------------------------------------------
// Positions

TChartAxis* TContourSeries::GetZAxis() const
{
  // In 2D the grid's Z direction is laid along the vertical axis; in 3D it runs into the depth.
  return FParent && FParent->View3D() ? FParent->DepthAxis() : GetVertAxis();
}

void TContourSeries::CalcXYPoint(const TLevelPoint& P, TPoint& Result) const
{
  // The Y of a level point is a Z value of the grid, not a height, hence GetZAxis. The height of
  // the lines comes from ILastYPos.
  Result.X = GetHorizAxis()->CalcPosValue(P.X);
  Result.Y = GetZAxis()->CalcPosValue(P.Y);
}

void TContourSeries::CalcXYPointFloat(const TLevelPoint& P, TPointFloat& Result) const
{
  Result.x = static_cast<float>(GetHorizAxis()->CalcPosValue(P.X));
  Result.y = static_cast<float>(GetZAxis()->CalcPosValue(P.Y));
}

double TContourSeries::MaxYValue() const
{
  // The vertical axis shows heights only in 3D. In 2D it carries the grid's Z values, so its range
  // has to come from them; MinYValue does the same.
  if (FParent && FParent->View3D())
    return TCustom3DGridSeries::MaxYValue();
  return ZValues()->MaxValue();
}

double TContourSeries::MinYValue() const
{
  if (FParent && FParent->View3D())
    return TCustom3DGridSeries::MinYValue();
  return ZValues()->MinValue();
}

// ---------------------------------------------------------------------------
// Drawing

void TContourSeries::DrawAllValues()
{
  if (Count() == 0 || NumLevels() == 0)
    return;
  const std::vector<TTempLevel> Prepared = PrepareLevels();
  // Tracing is the costly part and is skipped while data, colours and level values stand. It also
  // runs without a chart, because the polylines are in data values and need no axes.
  if (IDirtySegments) {
    CalculateLevels(Prepared);
    IDirtySegments = false;
  }
  if (!FParent)
    return;
  // The common height for all levels. With YPositionLevel, DrawLevelLines replaces it level by
  // level, and the frame below is then drawn at the height of the last one.
  ILastYPos = GetVertAxis() ? GetVertAxis()->CalcPosValue(FYPosition) : 0;
  if (GetVertAxis())
    DrawLevelLines(Prepared);
  if (FFrame->Visible())
    DrawFrame(ILastYPos);
}

void TContourSeries::MoveToPoint(const TPointFloat& P)
{
  TCanvas3D* C = FParent->InternalCanvas();
  // P.x is the horizontal position and P.y the grid's Z position. In 3D the latter becomes the
  // depth and ILastYPos supplies the height; LineToPoint works the same way.
  if (FParent->View3D())
    C->MoveTo3D(P.x, static_cast<float>(ILastYPos), P.y);
  else
    C->MoveTo(P);
}

void TContourSeries::LineToPoint(const TPointFloat& P)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (FParent->View3D())
    C->LineTo3D(P.x, static_cast<float>(ILastYPos), P.y);
  else
    C->LineTo(P);
}

void TContourSeries::DrawLevelLines(const std::vector<TTempLevel>& Prepared)
{
  TCanvas3D* C = FParent->InternalCanvas();
  TZuzBlendScope Blend;
  // The scope is declared ahead of all painting, so fill, lines and marks share one blend.
  if (Transparency() > 0)
    Blend.Begin(C, TRect{}, Transparency());
  IMarkPosition = std::make_unique<TSeriesMarkPosition>();
  C->SetBackMode(cbmTransparent);
  // The bands go first, so that the lines lie on top of them.
  if (Filled())
    FillLevels(Prepared);
  TSeriesMarks* M = Marks();
  // DrawLevelMark collects this drawing's marks here for the overlap test; entries from the last
  // drawing would block the new ones.
  M->Positions().Clear();
  const auto N = static_cast<int32_t>(Prepared.size());
  std::vector<TPointFloat> P, Smoothed;
  for (int32_t I = 0; I < N; ++I) {
    const TTempLevel& T = Prepared[static_cast<size_t>(I)];
    if (FYPositionLevel)
      ILastYPos = GetVertAxis()->CalcPosValue(T.UpToValue);
    // DrawEvery thins out levels: 3 marks the levels 0, 3 and 6. The lower bound of 1 keeps the
    // remainder from dividing by zero.
    IWithMarks = M->Visible() && FContourMarks->AtSegments() && I % std::max(1, M->DrawEvery()) == 0;
    if (IWithMarks) {
      if (M->Style() == smsSeriesTitle)
        IMarkText = Title().isEmpty() ? Name() : Title();
      else if (M->Style() == smsPointIndex)
        IMarkText = QString::number(I);
      else
        IMarkText = FormatFloat(ValueFormat(), T.UpToValue);
      // The text is the same along a whole level, so its size is measured once and kept for the
      // marks that follow.
      CalculateMarkPosition(M, IMarkText, *IMarkPosition, 0, 0);
      IMarkWidth = IMarkPosition->Width;
      IMarkHeight = IMarkPosition->Height;
    }
    TZuzPen* LevelPen = T.Pen;
    TColor LineColor = T.LineColor;
    if (PrepareHoverPen(I)) {
      // The hover pen itself, not the canvas' pen: a mark drawn along the
      // line puts the marks' pens on the canvas, and the line goes on
      // with this one after each mark.
      LevelPen = Selected()->Hover()->Pen();
      LineColor = LevelPen->Color();
    } else {
      C->AssignVisiblePenColor(T.Pen, T.LineColor);
    }
    C->Brush()->SetStyle(bsClear);
    // Called after the pen and brush are on the canvas, so changes a handler makes there are not
    // overwritten by the setup above.
    if (OnBeforeDrawLevel)
      OnBeforeDrawLevel(this, I);
    // Automatic end levels lie at the data's extremes, where tracing finds
    // no pieces: their points stand for them.
    if ((I == 0 || I == N - 1) && T.Level->SegmentCount() == 0 && (FPointer->Visible() || IWithMarks))
      DrawSingleMark(T.Color, T.UpToValue);
    for (int32_t S = 0; S < T.Level->SegmentCount(); ++S) {
      // P is a working copy in chart positions; smoothing replaces it and leaves the stored
      // polyline alone.
      T.Level->GetSegmentPointsFloat(S, P);
      if (FSmoothing->Active()) {
        FSmoothing->CalculateFloat(P, static_cast<int32_t>(P.size()) - 1, Smoothed);
        P.swap(Smoothed);
      }
      // The branches below read P[0], so an empty line has to be left out first.
      if (P.empty())
        continue;
      // Lines with marks are drawn piece by piece to leave gaps for the text. Plain lines go point
      // by point in 3D and as one polyline in 2D.
      if (IWithMarks)
        DrawSingleLevelWithMarks(P, LevelPen, LineColor);
      else if (FParent->View3D()) {
        MoveToPoint(P[0]);
        for (size_t K = 1; K < P.size(); ++K)
          LineToPoint(P[K]);
      } else
        C->PolylineFloat(P);
      if (FPointer->Visible())
        DrawPointers(P, T.Color, LevelPen, LineColor);
    }
  }
  // DrawLevelMark and the mark measuring use this object, so it lives only for the length of this
  // method.
  IMarkPosition.reset();
}

// Turns a line's direction into a text angle in degrees, turned by 180 where the text would be
// upside down. A level line (10, 0) gives 90 + 90 = 180, then 360, which is upright. On a screen
// with Y downwards (10, 10) gives 135, then 315, and (10, -10) gives 225, then 405, then 45.
// Exactly 90 and 270 are left as they are.
double ContourMarkAngle(double Dx, double Dy)
{
  double Angle = (std::atan2(Dx, Dy) + M_PI / 2) * 180 / M_PI;
  if (Angle < 0)
    Angle += 360;
  if (Angle > 90 && Angle < 270) {
    Angle += 180;
    if (Angle > 360)
      Angle -= 360;
  }
  return Angle;
}

namespace {
float ContourHypot(const TPointFloat& A, const TPointFloat& B) { return std::hypot(A.x - B.x, A.y - B.y); }

// The point at distance D from A towards B.
TPointFloat ContourTowards(const TPointFloat& A, const TPointFloat& B, float D)
{
  const float L = ContourHypot(A, B);
  // Coinciding points have no direction; returning A avoids dividing by zero. From (0, 0) towards
  // (10, 0), a distance of 4 gives (4, 0).
  if (L <= 0)
    return A;
  return TPointFloat{A.x + (B.x - A.x) * D / L, A.y + (B.y - A.y) * D / L};
}
} // namespace

// Walks along the line from Anchor, the last point dealt with, until a point lies farther from it
// than a mark needs. Each such stretch is counted, and every Density-th one carries a mark in
// place of its line: with density 4 these are stretches 4, 8 and so on. P must not be empty.
void TContourSeries::DrawSingleLevelWithMarks(const std::vector<TPointFloat>& P, TZuzPen* APen, TColor LineColor)
{
  // The room for one mark: a width of 30 with a margin of 5 on both sides needs 40.
  const auto Gap = static_cast<float>(IMarkWidth + 2 * FContourMarks->Margin());
  const int32_t Density = std::max(1, FContourMarks->Density());
  const auto N = static_cast<int32_t>(P.size());
  MoveToPoint(P[0]);
  int32_t Anchor = 0, Count = 0;
  for (int32_t I = 1; I < N; ++I) {
    const auto Pi = static_cast<size_t>(I);
    float Dist = ContourHypot(P[Pi], P[static_cast<size_t>(Anchor)]);
    // Too close to hold a mark. The point is not lost: it is drawn, or covered by a mark, once the
    // stretch from Anchor is long enough.
    if (Dist <= Gap)
      continue;
    const float Step = ContourHypot(P[Pi], P[Pi - 1]);
    ++Count;
    if (Count % Density != 0) {
      for (int32_t K = Anchor; K <= I; ++K)
        LineToPoint(P[static_cast<size_t>(K)]);
    } else {
      // The last piece alone has room for the mark, so the line is drawn up to its start and the
      // mark is placed on that piece only.
      if (Step > Gap) {
        for (int32_t K = Anchor + 1; K <= I - 1; ++K)
          LineToPoint(P[static_cast<size_t>(K)]);
        Anchor = I - 1;
        Dist = Step;
      }
      if (I == Anchor + 1)
        LineToPoint(ContourTowards(P[Pi - 1], P[Pi], (Step - Gap) / 2));
      const TPointFloat& A = P[static_cast<size_t>(Anchor)];
      const TPointFloat Mid = ContourTowards(A, P[Pi], Dist / 2);
      const double Angle = ContourMarkAngle(P[Pi].x - A.x, P[Pi].y - A.y);
      DrawLevelMark(SeriesColor(), APen, LineColor, Angle, Mid.y + IMarkHeight / 2.0, Mid.x);
      // If the mark spans several short pieces, the line resumes at the stretch's last point; on
      // one long piece it resumes at the far edge of the gap.
      if (Gap > Step)
        MoveToPoint(P[Pi]);
      else
        MoveToPoint(ContourTowards(P[Pi - 1], P[Pi], (Gap + Step) / 2));
    }
    Anchor = I;
  }
  // Draws the rest that was too short for another stretch. Starting at Anchor also closes the bit
  // between a mark's gap and the end of its piece.
  for (int32_t K = Anchor; K < N; ++K)
    LineToPoint(P[static_cast<size_t>(K)]);
}

bool TContourSeries::MarkOverlaps(const TRect& R) const
{
  TSeriesMarksPositions& L = const_cast<TContourSeries*>(this)->Marks()->Positions();
  // Compares with the marks already placed in this drawing. DrawLevelMark adds to the list only
  // with AntiOverlap, and empty entries are passed over.
  for (int32_t I = 0; I < L.Count(); ++I)
    if (const TSeriesMarkPosition* Q = L.Get(I)) {
      TRect Common;
      if (ZuzRectIntersects(Common, R, Q->Bounds()))
        return true;
    }
  return false;
}

void TContourSeries::DrawLevelMark(TColor Color, TZuzPen* APen, TColor LineColor, double Angle, double Y, double X)
{
  TSeriesMarks* M = Marks();
  TCanvas3D* C = FParent->InternalCanvas();
  // In 3D the incoming Y is a depth position. It moves to the marks' ZPosition, and the level's
  // height takes its place.
  if (FParent->View3D()) {
    M->ZPosition = static_cast<int32_t>(RoundFloat(Y));
    Y = ILastYPos;
  }
  TSeriesMarkPosition& Pos = *IMarkPosition;
  // One position object serves all marks, so the measured size is put back before it is moved.
  Pos.Width = IMarkWidth;
  Pos.Height = IMarkHeight;
  M->Positions().MoveTo(Pos, static_cast<int32_t>(RoundFloat(X)), static_cast<int32_t>(RoundFloat(Y)));
  // Leaves before the angle and font are touched, so there is nothing to restore. The first mark
  // to claim a place keeps it.
  if (FContourMarks->AntiOverlap() && MarkOverlaps(Pos.Bounds()))
    return;
  const int32_t OldAngle = M->Angle();
  const TColor OldFont = M->Font()->Color();
  // The line's angle is added to the one set for the marks: 45 and 10 give 55. The old angle is
  // put back after the drawing, or it would add up from mark to mark.
  M->SetAngle(static_cast<int32_t>(RoundFloat(Angle)) + OldAngle);
  if (FContourMarks->ColorLevel())
    M->Font()->SetColor(Color);
  M->DrawItem(M, Color, IMarkText, Pos);
  // Added after the last entry, so later marks of this and the following levels are tested against
  // it.
  if (FContourMarks->AntiOverlap())
    M->Positions().Put(M->Positions().Count(), Pos);
  M->SetAngle(OldAngle);
  if (FContourMarks->ColorLevel())
    M->Font()->SetColor(OldFont);
  if (APen)
    C->AssignVisiblePenColor(APen, LineColor);
}

// Marks the grid points that lie at the level's value. It is called only for levels without
// segments, so no line of the level follows with the series' pen that this leaves on the canvas.
void TContourSeries::DrawSingleMark(TColor Color, double Value)
{
  TCanvas3D* C = FParent->InternalCanvas();
  const bool Is3D = FParent->View3D();
  for (int32_t I = 0; I < Count(); ++I) {
    // Compared with a tolerance, because an automatic value is calculated as Min + I * Step and
    // may miss the data's extreme by a rounding error.
    if (!SameValue(YValue(I), Value))
      continue;
    const int32_t X = GetHorizAxis()->CalcPosValue(XValue(I));
    const int32_t Z = GetZAxis()->CalcPosValue(GetZValue(I));
    // Without visible pointers a single pixel stands for the point.
    if (FPointer->Visible()) {
      const std::vector<TPointFloat> One{TPointFloat{float(X), float(Z)}};
      DrawPointers(One, Color, Pen(), Color);
    } else if (Is3D)
      C->SetPixel3D(X, ILastYPos, Z, Color);
    else
      C->SetPixel(X, Z, Color);
    if (IWithMarks)
      DrawLevelMark(Color, Pen(), Color, 0, Z, X);
  }
}

void TContourSeries::DrawPointers(const std::vector<TPointFloat>& P, TColor Color, TZuzPen* APen, TColor LineColor)
{
  TCanvas3D* C = FParent->InternalCanvas();
  FPointer->PrepareCanvas(C, Color);
  for (const TPointFloat& Q : P) {
    const auto X = static_cast<int32_t>(RoundFloat(Q.x));
    const auto Z = static_cast<int32_t>(RoundFloat(Q.y));
    if (FParent->View3D()) {
      // Draw takes only X and the height, so the point's depth is passed through the series' Z
      // fields.
      StartZ = EndZ = MiddleZ = Z;
      FPointer->Draw(X, ILastYPos);
    } else
      FPointer->Draw(X, Z);
  }
  // The level's own pen, not the series': the level's next line is drawn
  // with what the canvas holds now.
  C->AssignVisiblePenColor(APen, LineColor);
}

// Created without an owner, because the unique_ptr in IFillSeries is what frees it.
std::unique_ptr<TIsoSurfaceSeries> TContourSeries::CreateIso() { return std::make_unique<TIsoSurfaceSeries>(nullptr); }

// Paints the bands with a helper surface series, which is made on first use and kept. The data,
// axes and palette are copied again at each drawing, so changes to this series need no separate
// forwarding.
void TContourSeries::FillLevels(const std::vector<TTempLevel>& Prepared)
{
  if (!IFillSeries) {
    IFillSeries = CreateIso();
    IFillSeries->SetHideCells(false);
    IFillSeries->SetUseColorRange(false);
    IFillSeries->INoRandom = true;
    IFillSeries->SetFastBrush(true);
  }
  TIsoSurfaceSeries* F = IFillSeries.get();
  // The same axes put the bands exactly under the lines.
  F->SetHorizAxis(HorizAxis());
  F->SetVertAxis(VertAxis());
  F->SetCustomHorizAxis(CustomHorizAxis());
  F->SetCustomVertAxis(CustomVertAxis());
  F->SetIrregularGrid(IrregularGrid());
  F->AddValues(this);
  // The style first: a change of style empties the palette, which would
  // then leave the bands to the style's own colours.
  F->SetPaletteStyle(PaletteStyle());
  F->SetPaletteSteps(NumLevels());
  // Drops the entries of the previous drawing. One entry for each prepared level then makes the
  // bands change at the values and in the colours of the lines.
  F->ClearPalette();
  for (const TTempLevel& T : Prepared)
    F->AddPalette(T.UpToValue, T.Color);
  // The bands lie flat at YPosition unless each level is drawn at its own height.
  F->SetUseY(!FYPositionLevel);
  F->SetYPosition(FYPosition);
  // Tests the field, since CellPen() would create a pen just by drawing. The pen is hidden again
  // otherwise, as the helper may still show one from an earlier drawing.
  if (FCellPen)
    F->Pen()->Assign(FCellPen.get());
  else
    F->Pen()->SetVisible(false);
  F->BandPen()->SetVisible(false);
  F->SetTransparency(Transparency());
  F->CalcColorRange();
  FParent->DoNotBroadcast = true;
  // Lowers the chart's flag again even if painting raises an exception.
  const auto Done = qScopeGuard([this] { FParent->DoNotBroadcast = false; });
  F->PaintInside(FParent);
}

void TContourSeries::DrawFrame(int32_t YPos)
{
  TCanvas3D* C = FParent->InternalCanvas();
  C->Brush()->SetStyle(bsClear);
  C->SetBackMode(cbmTransparent);
  C->AssignVisiblePenColor(FFrame.get(), FFrame->Color());
  // The frame encloses the range of the data, not the whole axes. In 3D it lies as a horizontal
  // rectangle at the height YPos.
  const int32_t X0 = GetHorizAxis()->CalcPosValue(XValues()->MinValue());
  const int32_t X1 = GetHorizAxis()->CalcPosValue(XValues()->MaxValue());
  const int32_t Z0 = GetZAxis()->CalcPosValue(ZValues()->MinValue());
  const int32_t Z1 = GetZAxis()->CalcPosValue(ZValues()->MaxValue());
  if (FParent->View3D())
    C->RectangleY(X0, YPos, X1, Z0, Z1);
  else
    C->Rectangle(X0, Z0, X1, Z1);
}

void TContourSeries::DrawMarks()
{
  // With AtSegments the marks were already drawn along the lines, so the marks at the points are
  // left out.
  if (!FContourMarks->AtSegments())
    TCustom3DGridSeries::DrawMarks();
}

void TContourSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  if (FContourMarks->AtSegments())
    return;
  // The mark is placed by the point's Z value, because the vertical axis carries Z in the flat
  // map.
  Position.LeftTop = TPoint{CalcXPos(ValueIndex), GetVertAxis()->CalcPosValue(GetZValue(ValueIndex))};
  TCustom3DGridSeries::DrawMark(ValueIndex, Text, Position);
}

double TContourSeries::GetMarkValue(int32_t ValueIndex) const
{
  // Per-point marks are asked for every point, and points outnumber levels:
  // a point without a level of its own shows its own value.
  if (ValueIndex >= 0 && ValueIndex < FLevels->Count())
    return FLevels->Get(ValueIndex)->UpToValue();
  return TCustom3DGridSeries::GetMarkValue(ValueIndex);
}

// ---------------------------------------------------------------------------
// Legend and clicks

int32_t TContourSeries::CountLegendItems() const { return FLevels->Count() / std::max(1, LegendEvery()); }

// The legend lists the levels from the last to the first. With 10 levels, LegendEvery 1 turns item
// 0 into level 9; LegendEvery 3 gives 10 / 3 = 3 items, which stand for levels 9, 6 and 3.
int32_t TContourSeries::CalcLegendIndex(int32_t LegendIndex) const
{
  // Counted from the levels held, as the number of legend items is: with
  // automatic levels not yet rebuilt NumLevels may differ from it, and the
  // index would fall outside the levels.
  return FLevels->Count() - LegendIndex * std::max(1, LegendEvery()) - 1;
}

int32_t TContourSeries::LegendToValueIndex(int32_t LegendIndex) const { return CalcLegendIndex(LegendIndex); }

// With LegendEvery 1 the mapping is its own inverse: of 10 levels, 2 gives 7 and 7 gives 2.
int32_t TContourSeries::ValueIndexToLegend(int32_t ValueIndex) const { return CalcLegendIndex(ValueIndex); }

TColor TContourSeries::LegendItemColor(int32_t LegendIndex) const
{
  // The index is used as a level index as it stands, without CalcLegendIndex; DrawLegendShape
  // passes its ValueIndex straight on.
  if (LegendIndex < 0 || LegendIndex >= FLevels->Count())
    return SeriesColor();
  return FLevels->Get(LegendIndex)->InternalColor();
}

String TContourSeries::LegendString(int32_t LegendIndex, TLegendTextStyle Style)
{
  const int32_t I = CalcLegendIndex(LegendIndex);
  // An item past the end maps to a negative index, for example item 10 of 10 levels to -1, and
  // gets an empty text.
  if (I < 0 || I >= FLevels->Count())
    return String();
  const TContourLevel* L = FLevels->Get(I);
  return CalcLegendString(Style, L->Text(), L->UpToValue(), I);
}

void TContourSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  TCanvas3D* C = FParent->InternalCanvas();
  if (!FLegendLines || Filled()) {
    C->Brush()->SetStyle(bsSolid);
    // A ValueIndex of -1 stands for the series as a whole and not for one level.
    C->Brush()->SetColor(ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex));
    TCustom3DGridSeries::DrawLegendShape(ValueIndex, Rect);
    return;
  }
  const int32_t Y = (Rect.Top + Rect.Bottom) / 2;
  if (ValueIndex == -1 || ValueIndex >= FLevels->Count()) {
    C->AssignVisiblePenColor(Pen(), SeriesColor());
  } else {
    const TContourLevel* L = FLevels->Get(ValueIndex);
    // Works on a copy, so the flat line ends used in the legend do not change the pen that draws
    // the level.
    TZuzPen Temp;
    Temp.Assign(L->InternalPen());
    Temp.SetEndStyle(esFlat);
    C->AssignVisiblePenColor(&Temp, L->InternalColor());
  }
  C->DoHorizLine(Rect.Left, Rect.Right, Y);
}

int32_t TContourSeries::Clicked(int32_t X, int32_t Y)
{
  int32_t PointIndex = -1, SegmentIndex = -1;
  // The result is a level's index, not a point's, or -1. The piece and segment that were hit are
  // not passed on.
  return FLevels->Clicked(X, Y, PointIndex, SegmentIndex);
}

// ---------------------------------------------------------------------------
// Gallery and properties

void TContourSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom3DGridSeries::CreateSubGallery(AddSubChart);
  // The order matters: SetSubGallery knows these four entries as 2 to 5, after those of the base
  // class.
  AddSubChart(ZuzMsg_Colors);
  AddSubChart(ZuzMsg_Positions);
  AddSubChart(ZuzMsg_Filled);
  AddSubChart(ZuzMsg_Marks);
}

void TContourSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TContourSeries*>(ASeries);
  if (!S) {
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    return;
  }
  switch (Index) {
  case 2:
    S->SetColorEachPoint(true);
    break;
  case 3:
    S->SetYPositionLevel(true);
    break;
  case 4:
    S->SetFilled(true);
    break;
  case 5:
    S->Marks()->SetVisible(true);
    break;
  default:
    TCustom3DGridSeries::SetSubGallery(ASeries, Index);
    break;
  }
}

TZuzHiddenPen* TContourSeries::CellPen()
{
  // Made on first read. Code that only needs to know whether a cell pen is in use tests FCellPen
  // instead.
  if (!FCellPen)
    FCellPen = MakeCellPen();
  return FCellPen.get();
}

std::unique_ptr<TZuzHiddenPen> TContourSeries::MakeCellPen()
{
  return std::make_unique<TZuzHiddenPen>([this](TObject*) { Repaint(); });
}

void TContourSeries::SetCellPen(TZuzPen* Value)
{
  AssignMadePart(FCellPen, Value, [this] { return MakeCellPen(); });
}

void TContourSeries::SetContourMarks(TContourMarks* Value) { FContourMarks->Assign(Value); }

bool TContourSeries::Filled() const { return Brush()->Style() != bsClear; }

void TContourSeries::SetFilled(bool Value)
{
  if (Value) {
    Brush()->SetStyle(bsSolid);
    return;
  }
  // Filling has no field of its own, so the switch is made on the brush and Filled reads it back
  // from there.
  Brush()->SetStyle(bsClear);
  Brush()->SetImage(nullptr);
}

void TContourSeries::SetFrame(TZuzPen* Value) { FFrame->Assign(Value); }
void TContourSeries::SetLegendLines(bool Value) { SetBooleanProperty(FLegendLines, Value); }
void TContourSeries::SetLinesColor(TColor Value) { SetColorProperty(FLinesColor, Value); }
void TContourSeries::SetPointer(TSeriesPointer* Value) { FPointer->Assign(Value); }
void TContourSeries::SetSmoothing(TSmoothPoints* Value) { FSmoothing->Assign(Value); }
// The polylines hold only X and Z, so a new height needs no new tracing.
void TContourSeries::SetYPosition(double Value) { SetDoubleProperty(FYPosition, Value); }
void TContourSeries::SetYPositionLevel(bool Value) { SetBooleanProperty(FYPositionLevel, Value); }
