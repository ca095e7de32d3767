/*
 * Keeps the settings and the drag corners for panning and zooming, and publishes the classes for
 * streaming. A drag begins in Activate, Check puts its corners in order and CorrectAspectRatio
 * fits the second corner to a given shape; all three work on the shared X0, Y0, X1 and Y1. The
 * zoom makes its pen, brush and history when they are first asked for, and hands the pen and brush
 * its own FChanged as their change handler.
 */
#include "chart/core/ZuzPanning.h"

#include "chart/canvas/MadePart.h"
#include "platform/ControlTypeInfo.h"
#include "platform/CanvasMath.h"
#include "platform/Published.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// Objects at this level are initialised from top to bottom, so the enum tables stand above the
// classes that refer to them.
const TEnumInfo MouseWheelStyleInfo("TMouseWheelStyle", {"pmwNormal", "pmwInverted", "pmwNone"});
[[maybe_unused]] const TClassInfo& ZoomPanningClass = PublishClass<TZoomPanning>("TZoomPanning", "TPersistent");
[[maybe_unused]] const TClassInfo& PanningClass = PublishClass<TZuzPanning>(
    "TZuzPanning", "TZoomPanning",
    {
        PropBool("InsideBounds", &TZuzPanning::InsideBounds, &TZuzPanning::SetInsideBounds, false),
        PropEnum("MouseWheel", &TZuzPanning::MouseWheel, &TZuzPanning::SetMouseWheel, MouseWheelStyleInfo, pmwNormal),
    });
const TEnumInfo ZoomDirectionInfo("TZuzZoomDirection", {"tzdHorizontal", "tzdVertical", "tzdBoth"});

using Z = TZuzZoom;
[[maybe_unused]] const TClassInfo& ZoomPenClass = PublishClass<TZuzZoomPen>("TZuzZoomPen", "TZuzPen");
[[maybe_unused]] const TClassInfo& ZoomBrushClass = PublishClass<TZuzZoomBrush>("TZuzZoomBrush", "TZuzBrush");
// The declared MouseWheel default is pmwNone here but pmwNormal for panning; each must agree with
// the initial value of its field, or a streamed file would read back differently.
[[maybe_unused]] const TClassInfo& ZoomClass =
    PublishClass<Z>("TZuzZoom", "TZoomPanning",
                    {
                        PropBool("Allow", &Z::Allow, &Z::SetAllow, true),
                        PropBool("Animated", &Z::Animated, &Z::SetAnimated, false),
                        PropInt("AnimatedSteps", &Z::AnimatedSteps, &Z::SetAnimatedSteps, 8),
                        PropObj("Brush", &Z::Brush, &Z::SetBrush).Stored(&Z::HasBrush),
                        PropEnum("Direction", &Z::Direction, &Z::SetDirection, ZoomDirectionInfo, tzdBoth),
                        PropBool("FullRepaint", &Z::FullRepaint, &Z::SetFullRepaint, false),
                        PropBool("History", &Z::History, &Z::SetHistory, false),
                        PropBool("KeepAspectRatio", &Z::KeepAspectRatio, &Z::SetKeepAspectRatio, false),
                        PropSet("KeyShift", &Z::KeyShift, &Z::SetKeyShift, ShiftStateInfo, 0),
                        PropInt("MinimumPixels", &Z::MinimumPixels, &Z::SetMinimumPixels, 16),
                        PropEnum("MouseButton", &Z::MouseButton, &Z::SetMouseButton, MouseButtonInfo, mbLeft),
                        PropEnum("MouseWheel", &Z::MouseWheel, &Z::SetMouseWheel, MouseWheelStyleInfo, pmwNone),
                        PropObj("Pen", &Z::Pen, &Z::SetPen).Stored(&Z::HasPen),
                        PropBool("UpLeftZooms", &Z::UpLeftZooms, &Z::SetUpLeftZooms, false),
                    });
} // namespace

String TZoomPanning::ClassName() const { return QStringLiteral("TZoomPanning"); }

void TZoomPanning::Activate(int32_t X, int32_t Y)
{
  // Both corners start on the same point, so the drag has no extent until X1 or Y1 moves.
  X0 = X1 = X;
  Y0 = Y1 = Y;
  FActive = true;
}

// Sorts each axis on its own: a drag from (50, 40) to (20, 60) becomes (20, 40)-(50, 60). The
// direction of the drag can't be told from the corners afterwards.
void TZoomPanning::Check()
{
  if (X1 < X0)
    std::swap(X0, X1);
  if (Y1 < Y0)
    std::swap(Y0, Y1);
}

String TZuzPanning::ClassName() const { return QStringLiteral("TZuzPanning"); }

void TZuzPanning::Assign(TPersistent* Source)
{
  // Copies settings only; a drag in progress, its corners and FActive, stays as it is in both
  // objects.
  if (auto* P = dynamic_cast<TZuzPanning*>(Source)) {
    FInsideBounds = P->FInsideBounds;
    FMouseWheel = P->FMouseWheel;
    return;
  }
  TZoomPanning::Assign(Source);
}

// ---------------------------------------------------------------------------

TZuzZoomPen::TZuzZoomPen(TNotifyEvent AChanged)
{
  InitColor(clSilver);
  SetWidth(3);
  DefaultWidth = 3;
  InitEndStyle(esFlat);
  // The handler is set last, so the initial values above are not reported to it as changes.
  OnChange = std::move(AChanged);
}

String TZuzZoomPen::ClassName() const { return QStringLiteral("TZuzZoomPen"); }

TZuzZoomBrush::TZuzZoomBrush(TNotifyEvent AChanged)
{
  InitColor(clWhite);
  SetStyle(bsClear);
  // A clear band is what a file leaves out, so that a solid one is written.
  DefaultStyle = bsClear;
  OnChange = std::move(AChanged);
}

String TZuzZoomBrush::ClassName() const { return QStringLiteral("TZuzZoomBrush"); }

TZuzZoom::TZuzZoom(TNotifyEvent AChanged) : FChanged(std::move(AChanged)) {}

TZuzZoom::~TZuzZoom() = default;

String TZuzZoom::ClassName() const { return QStringLiteral("TZuzZoom"); }

void TZuzZoom::Assign(TPersistent* Source)
{
  auto* Z = dynamic_cast<TZuzZoom*>(Source);
  // A source of another kind is ignored here, whereas TZuzPanning passes it on to its base class.
  if (!Z)
    return;
  FAllow = Z->FAllow;
  FAnimated = Z->FAnimated;
  FAnimatedSteps = Z->FAnimatedSteps;
  SetBrush(Z->FBrush.get());
  FDirection = Z->FDirection;
  FFullRepaint = Z->FFullRepaint;
  FHistory = Z->FHistory;
  FKeepAspectRatio = Z->FKeepAspectRatio;
  FKeyShift = Z->FKeyShift;
  FMouseButton = Z->FMouseButton;
  SetPen(Z->FPen.get());
}

// Asking for the brush creates it, so a caller that only wants to know whether there is one should
// not come through here.
TZuzZoomBrush* TZuzZoom::Brush()
{
  if (!FBrush)
    FBrush = std::make_unique<TZuzZoomBrush>(FChanged);
  return FBrush.get();
}

void TZuzZoom::SetBrush(TZuzZoomBrush* Value)
{
  // A brush made here gets this zoom's FChanged, not the handler of the brush it is copied from.
  AssignMadePart(FBrush, Value, [this] { return std::make_unique<TZuzZoomBrush>(FChanged); });
}

TZuzZoomPen* TZuzZoom::Pen()
{
  if (!FPen)
    FPen = std::make_unique<TZuzZoomPen>(FChanged);
  return FPen.get();
}

void TZuzZoom::SetPen(TZuzZoomPen* Value)
{
  AssignMadePart(FPen, Value, [this] { return std::make_unique<TZuzZoomPen>(FChanged); });
}

void TZuzZoom::SetHistory(bool Value)
{
  FHistory = Value;
  // The snapshots are dropped but the vector itself stays, so a reference obtained from
  // AxesHistory remains valid.
  if (!Value && FAxesHistory)
    FAxesHistory->clear();
}

std::vector<TZoomSnapshot>& TZuzZoom::AxesHistory()
{
  if (!FAxesHistory)
    FAxesHistory = std::make_unique<std::vector<TZoomSnapshot>>();
  return *FAxesHistory;
}

void TZuzZoom::CorrectAspectRatio(const TRect& R, int32_t X, int32_t Y)
{
  // Ratio is the width of R over its height; a rectangle without height counts as square, which
  // avoids dividing by 0.
  const float Ratio = R.Height() == 0 ? 1.0f : float(R.Width()) / float(R.Height());
  const float Drag = Y == Y0 ? 1.0f : float(std::abs(X - X0)) / float(std::abs(Y - Y0));
  // The axis that is longer in relation to Ratio leads and the other is stretched to match. With R
  // 200 by 100 and a start at (0, 0), the pointer at (100, 20) gives Drag 5 against Ratio 2 and
  // the corner (100, 50); at (20, 100) it gives 0.2 and the corner (200, 100).
  if (Drag >= Ratio) {
    Y1 = Y0 + PixelRound(double((X - X0) / Ratio));
    // X1 is worked out again from the rounded Y1 to keep the two in proportion, so it can miss the
    // pointer slightly: with Ratio 3 and a width of 100, Y1 is 33 away and X1 is 99.
    X1 = X0 + PixelRound(double((Y1 - Y0) * Ratio));
  } else {
    X1 = X0 + PixelRound(double((Y - Y0) * Ratio));
    Y1 = Y0 + PixelRound(double((X1 - X0) / Ratio));
  }
}
