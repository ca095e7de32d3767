/*
 * Draws each task as a point-series pointer stretched from its start to its end, with an optional
 * elbow line to the task that follows it. Start times live in the inherited X list, while end
 * times and next-task indices sit in two extra value lists filled through temporary values just
 * before a point is added. Next-task links are point indices, so swapping points has to rewrite
 * them. The arrow head at the end of a connector is made lazily, and drawing checks for it without
 * creating it.
 */
#include "chart/series/GanttSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Published.h"
#include "rtl/DateTime.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <cmath>

namespace {
using Gantt = TGanttSeries;
[[maybe_unused]] const TClassInfo& GanttClass =
    PublishClass<Gantt>("TGanttSeries", "TPointSeries",
                        {
                            PropObj("Callout", &Gantt::Callout, &Gantt::SetCallout).Stored(&Gantt::IsCalloutStored),
                            PropBool("ColorEachPoint", &Gantt::ColorEachPoint, &Gantt::SetColorEachPoint, true),
                            PropObj("ConnectingPen", &Gantt::ConnectingPen, &Gantt::SetConnectingPen),
                            PropObj("EndValues", &Gantt::EndValues, &Gantt::SetEndValues),
                            PropObj("NextTask", &Gantt::NextTask, &Gantt::SetNextTask),
                            PropObj("StartValues", &Gantt::StartValues, &Gantt::SetStartValues),
                        });

// Pointers rather than copies, so the texts are read when a sample task is added.
const String* const GanttSampleNames[10] = {
    &ZuzMsg_GanttSample1, &ZuzMsg_GanttSample2, &ZuzMsg_GanttSample3, &ZuzMsg_GanttSample4, &ZuzMsg_GanttSample5,
    &ZuzMsg_GanttSample6, &ZuzMsg_GanttSample7, &ZuzMsg_GanttSample8, &ZuzMsg_GanttSample9, &ZuzMsg_GanttSample10};
} // namespace

TGanttSeries::TGanttSeries(TComponent* AOwner) : TPointSeries(AOwner)
{
  FEndValues = new TChartValueList(this, ZuzMsg_ValuesGanttEnd);
  FEndValues->InitDateTime(true);
  FNextTask = new TChartValueList(this, ZuzMsg_ValuesGanttNextTask);
  SetHorizontal();
  XValues()->SetName(ZuzMsg_ValuesGanttStart);
  XValues()->InitDateTime(true);
  SetClickableLine(false);
  // A task can start left of the visible range and still reach into it, so its start alone can't
  // decide whether it is visible.
  CalcVisiblePoints = false;
  // Matches the default of True published above; the two have to stay equal.
  SetColorEachPoint(true);
  Pointer()->SetStyle(psRectangle);
}

TGanttSeries::~TGanttSeries() = default;

String TGanttSeries::ClassName() const { return QStringLiteral("TGanttSeries"); }

String TGanttSeries::GetEditorClass() const { return QStringLiteral("TGanttSeriesEditor"); }

bool TGanttSeries::IsValidSourceOf(const TChartSeries* Value) const
{
  return Value != this && dynamic_cast<const TGanttSeries*>(Value) != nullptr;
}

void TGanttSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TGanttSeries*>(Source)) {
    // CalloutIfAny is used because reading Callout() would create one in the source.
    SetConnectingPen(S->ConnectingPen());
    SetCallout(S->CalloutIfAny());
  }
  TPointSeries::AssignFormatting(Source);
}

// ---------------------------------------------------------------------------
// Tasks

int32_t TGanttSeries::AddXY(double AXValue, double AYValue, const String& ALabel, TColor AColor)
{
  // Has to be set before the inherited call, which adds the point with the lists' temporary
  // values. -1 means no link, since 0 is a valid index. While a file is read, the task's own link
  // must not be overwritten.
  if (!IReadingData)
    FNextTask->SetTempValue(-1);
  return TPointSeries::AddXY(AXValue, AYValue, ALabel, AColor);
}

int32_t TGanttSeries::AddGanttColor(double AStart, double AEnd, double AY, const String& AXLabel, TColor AColor)
{
  // The end travels as a temporary value, so it must be set before AddXY adds the point.
  FEndValues->SetTempValue(AEnd);
  return AddXY(AStart, AY, AXLabel, AColor);
}

int32_t TGanttSeries::AddGantt(double AStart, double AEnd, double AY, const String& AXLabel)
{
  return AddGanttColor(AStart, AEnd, AY, AXLabel, clDefault);
}

void TGanttSeries::ReadData(TStream& Stream)
{
  IReadingData = true;
  // The guard clears the flag even when reading throws; otherwise tasks added later would no
  // longer start with -1.
  const auto Done = qScopeGuard([this] { IReadingData = false; });
  TPointSeries::ReadData(Stream);
}

void TGanttSeries::SwapValueIndex(int32_t A, int32_t B)
{
  TPointSeries::SwapValueIndex(A, B);
  if (A == B)
    return;
  // Links are matched by value across the whole list, so each swap costs a full pass. With A = 2
  // and B = 5, a link to 2 becomes 5, a link to 5 becomes 2, and -1 or any other link stays.
  for (int32_t K = 0; K < FNextTask->Count(); ++K) {
    const double Next = FNextTask->GetValue(K);
    if (Next == A)
      FNextTask->Value[K] = B;
    else if (Next == B)
      FNextTask->Value[K] = A;
  }
}

double TGanttSeries::MaxXValue() const
{
  const double Starts = TPointSeries::MaxXValue();
  // The ends count only when there are points; an empty series keeps the inherited result.
  return Count() > 0 ? std::max(Starts, FEndValues->MaxValue()) : Starts;
}

void TGanttSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TPointSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  // A bar extends VertSize above and below its row, so the outermost rows need this extra room.
  TopMargin += Pointer()->VertSize();
  BottomMargin += Pointer()->VertSize();
}

bool TGanttSeries::ClickedPointer(int32_t ValueIndex, int32_t X, int32_t Y, const TPoint& P)
{
  // X is the pixel of the start, handed in by the caller; only the end has to be computed here.
  const int32_t End = CalcXPosValue(FEndValues->GetValue(ValueIndex));
  // A task that ends before it starts is drawn (and hit) from end to start.
  const int32_t From = std::min(X, End), To = std::max(X, End);
  // The vertical test is strict: with a VertSize of 3, a click up to 2 pixels above or below the
  // row hits.
  const bool Hit = P.X >= From && P.X <= To && std::abs(P.Y - Y) < Pointer()->VertSize();
  if (Hit)
    IClickedPart = scpPointer;
  return Hit;
}

void TGanttSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  const int32_t End = CalcXPosValue(FEndValues->GetValue(ValueIndex));
  // Shifts the mark by half the distance from the arrow's start to the task's end: with
  // ArrowFrom.X at 100 and End at 160 it moves 30 pixels right. A task ending before its start
  // gives a negative shift.
  Position.LeftTop.X += (End - Position.ArrowFrom.X) / 2;
  Position.LeftTop.Y += Position.Height / 2;
  TPointSeries::DrawMark(ValueIndex, Text, Position);
}

void TGanttSeries::DrawValue(int32_t ValueIndex)
{
  // A hidden pointer hides the connector too, because the method returns before reaching it.
  TSeriesPointer* P = Pointer();
  if (!P->Visible())
    return;
  TCanvas3D* C = Canvas();
  const TColor Color = GetValueColor(ValueIndex);
  P->PrepareCanvas(C, Color);
  PrepareHoverPen(ValueIndex);
  const int32_t X0 = CalcXPos(ValueIndex), X1 = CalcXPosValue(FEndValues->GetValue(ValueIndex));
  const int32_t Y = CalcYPos(ValueIndex);
  // The pointer is drawn from its centre: X0 = 100 and X1 = 160 give H = 30 and a centre of 130.
  // Swapped ends give H = -30 and the same centre.
  const int32_t H = (X1 - X0) / 2;
  const TSeriesPointerStyle Style = OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : P->Style();
  // A negative half-length (a task ending before its start) centres the
  // same bar between the two ends.
  P->DrawPointer(C, Is3D(), X0 + H, Y, std::abs(H), P->VertSize(), Color, Style);

  if (!ConnectingPen()->Visible())
    return;
  // The list holds doubles, so the link is rounded to an index. -1 and indices beyond the last
  // point draw no connector.
  const int32_t N = static_cast<int32_t>(RoundFloat(FNextTask->GetValue(ValueIndex)));
  if (N < 0 || N >= Count())
    return;
  C->AssignVisiblePen(ConnectingPen());
  C->Brush()->SetStyle(bsClear);
  const int32_t Bx = CalcXPos(N), By = CalcYPos(N);
  // The vertical part of the elbow runs halfway between this task's end and the next one's start:
  // X1 = 160 and Bx = 200 put it at 180. The signed difference also works when the next task
  // starts further left.
  const int32_t M = X1 + (Bx - X1) / 2;
  // Declared outside the if so that the scope lasts until the method returns and covers both the
  // line and the arrow head.
  TZuzBlendScope Blend;
  if (Transparency() > 0) {
    // The added 1 keeps the area at least one pixel wide and high, as when both tasks share a row
    // and Y equals By.
    const TRect Area{std::min(X1, Bx), std::min(Y, By), std::max(X1, Bx) + 1, std::max(Y, By) + 1};
    Blend.Begin(C, C->SupportsAlpha() ? TRect{} : C->CalcRect3D(Area, MiddleZ), Transparency());
  }
  C->MoveTo3D(X1, Y, MiddleZ);
  C->LineTo3D(M, Y, MiddleZ);
  C->LineTo3D(M, By, MiddleZ);
  C->LineTo3D(Bx, By, MiddleZ);
  // Tests the member directly, since Callout() would make a callout merely by drawing.
  if (FCallout && (FCallout->Visible() || FCallout->Arrow()->Visible())) {
    FCallout->PrepareCanvas(C, FCallout->Color());
    // Moves the centre left by HorizSize so that the tip lands on the next task's start: with Bx =
    // 200 and a HorizSize of 4 the centre is 196. The qualified name calls the base pointer's Draw
    // even if the callout has its own.
    FCallout->TSeriesPointer::Draw(Bx - FCallout->HorizSize(), By, FCallout->Color(), FCallout->Style());
  }
}

// ---------------------------------------------------------------------------
// Callout and lists

TMarksCallout* TGanttSeries::Callout()
{
  return FCallout.Get([this] { return MakeCallout(); });
}

std::unique_ptr<TMarksCallout> TGanttSeries::MakeCallout()
{
  // Repainting is suspended while the new callout is set up, then put back to its earlier state,
  // so a caller that had already switched it off keeps it off.
  const bool Repainting = FParent && FParent->AutoRepaint();
  if (FParent)
    FParent->SetAutoRepaint(false);
  auto C = std::make_unique<TMarksCallout>(this);
  C->SetStyle(psRightTriangle);
  C->SetVisible(false);
  // Hidden from the start: an arrow the user shows is the value to store.
  C->Arrow()->DefaultVisible = false;
  C->Arrow()->SetVisible(false);
  if (FParent)
    FParent->SetAutoRepaint(Repainting);
  return C;
}

void TGanttSeries::SetCallout(TMarksCallout* Value)
{
  // Read before Set, which may drop the callout; clearing one that was never made then causes no
  // repaint.
  const bool Had = static_cast<bool>(FCallout);
  FCallout.Set(Value, [this] { return MakeCallout(); });
  if (!Value && Had)
    Repaint();
}

void TGanttSeries::SetEndValues(TChartValueList* Value) { SetChartValueList(FEndValues, Value); }

void TGanttSeries::SetNextTask(TChartValueList* Value)
{
  // Copies the values into the series' own list; Value is not kept.
  FNextTask->Assign(Value);
  Repaint();
}

// ---------------------------------------------------------------------------
// Gallery and samples

int32_t TGanttSeries::AddSampleValues(int32_t NumValues, bool)
{
  const int32_t Tasks = std::min(NumValues, RandomValue(20) + 11);
  const double Today = std::floor(Date());
  int32_t Last = -1;
  for (int32_t I = 0; I < Tasks; ++I) {
    // Starts advance three days per task plus 0 to 4 random ones, so task 2 starts 6 to 10 days
    // from today. Each task lasts 9 to 24 days, and rows repeat after ten tasks.
    const double Start = Today + 3.0 * I + RandomValue(5);
    const double End = Start + 9 + RandomValue(16);
    Last = AddGantt(Start, End, I % 10, *GanttSampleNames[I % 10]);
    // Links the first earlier task that has no successor and ends before this one starts. The
    // break gives the new task at most one predecessor, and the -1 test gives an earlier task at
    // most one successor.
    for (int32_t J = 0; J < Last; ++J)
      if (FNextTask->GetValue(J) == -1 && FEndValues->GetValue(J) < Start) {
        FNextTask->SetValue(J, Last);
        break;
      }
  }
  return Last;
}

void TGanttSeries::PrepareForGallery()
{
  TPointSeries::PrepareForGallery();
  SetColorEachPoint(true);
  Pointer()->SetVertSize(3);
  Pointer()->Gradient()->SetVisible(true);
  // Reading Callout() makes it if needed, so the gallery picture shows arrow heads.
  Callout()->SetVisible(true);
}

void RegisterZuzGanttSeries()
{
  RegisterZuzSeries(ClassInfoFor<TGanttSeries>(), &ZuzMsg_GalleryGantt, &ZuzMsg_GalleryStandard, 1);
}
