/*
 * Turns mouse drags into changes of the chart's 3D angles. Each move converts the pointer's travel
 * into a step in degrees, IDifX and IDifY, which DoRotation adds to the view. After the release
 * the last step lives on: with Inertia set, DoTimer keeps applying it while ChartEvent shrinks it
 * until the spin stops. A visible Pen changes the drag, as the chart then stays unpainted while a
 * wire cube is drawn and erased over it by XOR, so every erase must use the same view as its draw.
 */
#include "chart/tools/RotateTool.h"

#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Forms.h"
#include "platform/Published.h"
#include "platform/Timer.h"

#include <cmath>

namespace {

const TEnumInfo RotateButtonInfo("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
const TEnumInfo RotateStyleInfo("TRotateToolStyles", {"rsAll", "rsRotation", "rsElevation"});

using TRT = TRotateTool;

[[maybe_unused]] const TClassInfo& RotateToolClass =
    PublishClass<TRT>("TRotateTool", "TZuzCustomTool",
                      {
                          PropEnum("Button", &TRT::Button, &TRT::SetButton, RotateButtonInfo, mbLeft),
                          PropInt("Cursor", &TRT::Cursor, &TRT::SetCursor, crHandPoint),
                          PropInt("Inertia", &TRT::Inertia, &TRT::SetInertia, 0),
                          PropBool("Inverted", &TRT::Inverted, &TRT::SetInverted, false),
                          PropObj("Pen", &TRT::Pen, &TRT::SetPen),
                          PropInt("Speed", &TRT::Speed, &TRT::SetSpeed, 50),
                          PropEnum("Style", &TRT::Style, &TRT::SetStyle, RotateStyleInfo, rsAll),
                          PropEvent("OnRotate", &TRT::OnRotate),
                      });

// A step this small counts as no step: the spin has stopped.
constexpr double RotateStillStep = 0.01;

} // namespace

TRotateTool::TRotateTool(TComponent* AOwner) : TZuzCustomTool(AOwner)
{
  // The pen's visibility is also the switch for the cube: while it is hidden, a drag turns the
  // chart itself.
  Pen()->SetVisible(false);
  Pen()->DefaultVisible = false;
  // Drawing the same lines twice in XOR mode restores the pixels, which is how a move erases the
  // previous cube.
  Pen()->SetMode(pmXor);
  Pen()->SetColor(clWhite);
  // A chart file leaves out what equals the default: a black cube would
  // otherwise come back white.
  Pen()->DefaultColor = clWhite;
}

// Defined here because the header only declares TTimer, and unique_ptr needs the full type to
// delete it.
TRotateTool::~TRotateTool() = default;

String TRotateTool::ClassName() const { return QStringLiteral("TRotateTool"); }
String TRotateTool::Description() const { return ZuzMsg_RotateTool; }
String TRotateTool::LongDescription() const { return ZuzMsg_RotateDesc; }
String TRotateTool::GetEditorClass() const { return QStringLiteral("TRotateToolEditor"); }

void TRotateTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TRotateTool*>(Source)) {
    FButton = T->FButton;
    FInertia = T->FInertia;
    FInverted = T->FInverted;
    FSpeed = T->FSpeed;
    FStyle = T->FStyle;
  }
  TZuzCustomTool::Assign(Source);
}

// Elevation comes first here but rotation comes first in DoRotation; swapped arguments would still
// compile. Style is not consulted either.
void TRotateTool::Rotate(double ElevationDegrees, double RotationDegrees)
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  TView3DOptions* V = Chart->View3DOptions();
  V->SetRotationFloat(V->RotationFloat() + RotationDegrees);
  V->SetElevationFloat(V->ElevationFloat() + ElevationDegrees);
}

namespace {

// Corrects by one turn at most, which is enough for steps below 360 degrees: 370 becomes 10 and -5
// becomes 355, but 730 would become 370. Exactly 360 stays.
double RotateWrapFull(double Angle)
{
  if (Angle > 360)
    return Angle - 360;
  if (Angle < 0)
    return Angle + 360;
  return Angle;
}

} // namespace

// Shared by the drag and the inertia timer. Style drops one of the two angles here, so callers can
// pass both steps.
void TRotateTool::DoRotation(double RotationDelta, double ElevationDelta)
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  TView3DOptions* V = Chart->View3DOptions();
  V->SetOrthogonal(false);
  const bool Full = Chart->InternalCanvas()->SupportsFullRotation();
  if (FStyle != rsElevation) {
    double R = V->RotationFloat() + RotationDelta;
    if (Full)
      R = RotateWrapFull(R);
    else if (RotationDelta > 0 && R > 360)
      R -= 360;
    else if (RotationDelta < 0 && R < 0)
      R += 360;
    V->SetRotationFloat(R);
  }
  if (FStyle != rsRotation) {
    // Without full rotation only the limit in the step's direction is tested: 350 + 20 stops at
    // 360 and 280 - 20 at 270. A zero step leaves the angle as it is.
    double E = V->ElevationFloat() + ElevationDelta;
    if (Full)
      E = RotateWrapFull(E);
    else if (ElevationDelta > 0)
      E = std::min(E, 360.0);
    else if (ElevationDelta < 0)
      E = std::max(E, 270.0);
    V->SetElevationFloat(E);
  }
}

// Draws the front and back rectangles of the chart box and the four lines joining their corners.
// It uses the chart unchecked, so callers must have one.
void TRotateTool::DrawCubeOutline()
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  // A clear brush keeps the rectangles unfilled, so only their edges are drawn.
  C->Brush()->SetStyle(bsClear);
  C->AssignVisiblePen(Pen());
  const TRect& R = Chart->ChartRect;
  const int32_t D = Chart->Width3D();
  C->RectangleWithZ(R, 0);
  C->RectangleWithZ(R, D);
  const TPoint Corners[4] = {{R.Left, R.Top}, {R.Right, R.Top}, {R.Left, R.Bottom}, {R.Right, R.Bottom}};
  for (const TPoint& P : Corners) {
    C->MoveTo3D(P.X, P.Y, 0);
    C->LineTo3D(P.X, P.Y, D);
  }
  // Drawn within a paint, the XOR mode would reach what draws after it.
  C->Pen()->SetMode(pmCopy);
}

void TRotateTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TZuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  switch (AEvent) {
  case cmeDown:
    if (Button != FButton)
      return;
    // A new press stops a spin still running from the last drag.
    if (ITimer)
      ITimer->SetEnabled(false);
    IDragging = true;
    IOldX = X;
    IOldY = Y;
    // Stays true until the first move that shows a cube, and so tells the other steps that there
    // is no cube to erase and no AutoRepaint to restore.
    IFirstTime = true;
    if (FCursor != crDefault) {
      IOldCursor = Screen->Cursor();
      Screen->SetCursor(FCursor);
    }
    Chart->SetCancelMouse(true);
    break;
  case cmeMove: {
    if (!IDragging)
      return;
    // Speed 50 gives a factor of 1, 0 gives 0.5 and 100 gives 1.5.
    const double F = 1 + (FSpeed - 50) * 0.01;
    // At normal speed 40 pixels across a chart 400 wide make 9 degrees. The step counts from the
    // previous move, not from the press, so what remains at the release is the latest speed. Y is
    // subtracted the other way round, so that moving up raises the elevation.
    IDifX = (X - IOldX) * 90.0 / std::max(1, Chart->Width()) * F;
    IDifY = (IOldY - Y) * 90.0 / std::max(1, Chart->Height()) * F;
    if (FInverted) {
      IDifX = -IDifX;
      IDifY = -IDifY;
    }
    const bool Cube = Pen()->Visible();
    if (Cube) {
      // The first move has no cube to erase. It turns AutoRepaint off, so that changing the angles
      // does not repaint the chart under the cube. Later moves erase the old cube here, before
      // DoRotation changes the view it was drawn with.
      if (IFirstTime) {
        IOldRepaint = Chart->AutoRepaint();
        Chart->SetAutoRepaint(false);
        IFirstTime = false;
      } else {
        DrawCubeOutline();
      }
    }
    Chart->SetView3D(true);
    DoRotation(IDifX, IDifY);
    IOldX = X;
    IOldY = Y;
    Chart->SetCancelMouse(true);
    if (Cube) {
      // With AutoRepaint off, no paint is due to bring the projection up to date, so it is
      // recomputed here for the cube to show the new angles.
      if (auto* C = dynamic_cast<TZuzCanvas3D*>(Chart->InternalCanvas()))
        C->RecalcProjection(Chart->Width3D(), Chart->ChartRect);
      DrawCubeOutline();
    }
    if (OnRotate)
      OnRotate(this);
    break;
  }
  case cmeUp:
    if (!IDragging)
      return;
    IDragging = false;
    // Without a move nothing was saved, and nothing is to be put back.
    if (Pen()->Visible() && !IFirstTime) {
      // The repaint shows the chart at its final angles and removes the cube. IDragging is already
      // false, so ChartEvent does not draw the cube again on top.
      Chart->SetAutoRepaint(IOldRepaint);
      Chart->Invalidate();
    }
    if (FInertia > 0) {
      if (!ITimer) {
        ITimer = std::make_unique<TTimer>(nullptr);
        ITimer->OnTimer = [this](TObject*) { DoTimer(); };
      }
      // The shortest whole interval; the pace really comes from DoTimer, which starts the timer
      // again only after its step is done.
      ITimer->SetInterval(1);
      ITimer->SetEnabled(true);
    }
    if (FCursor != crDefault)
      Screen->SetCursor(IOldCursor);
    break;
  }
}

// The timer is off during the step, so a slow one cannot be overtaken by the next tick. During a
// new drag it stays off. The step is not shrunk here but in ChartEvent.
void TRotateTool::DoTimer()
{
  ITimer->SetEnabled(false);
  if (!IDragging) {
    DoRotation(IDifX, IDifY);
    ITimer->SetEnabled(true);
  }
}

void TRotateTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  // A paint of the chart during the drag (the window uncovered, say) wipes
  // the cube; drawn again on top, the next move's XOR still erases it.
  if (AEvent == cteAfterDraw && IDragging && !IFirstTime && Pen()->Visible() && ParentChart())
    DrawCubeOutline();
  if (FInertia <= 0)
    return;
  // Both axes must have come to rest before the timer is stopped.
  if (std::abs(IDifX) <= RotateStillStep && std::abs(IDifY) <= RotateStillStep) {
    if (ITimer)
      ITimer->SetEnabled(false);
    return;
  }
  // A higher Inertia slows the spin less: at 50 each pass takes off 5 percent, so a step of 2
  // becomes 1.9, while at 100 nothing is taken off.
  const double F = (100 - FInertia) * 0.001;
  // An axis at or below the still step is set to exactly 0, so it stops by itself while the other
  // one goes on.
  for (double* Step : {&IDifX, &IDifY})
    *Step = std::abs(*Step) <= RotateStillStep ? 0 : *Step - *Step * F;
}
