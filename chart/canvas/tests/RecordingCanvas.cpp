/*
 * Turns each recorded call into one line of text appended to the canvas's Log, in the order the
 * calls arrive. Numeric arguments go through Rec; text and point lists are formatted on their own
 * because Rec takes only numbers. A path made by CreatePath writes into the same log, so path and
 * canvas operations stay in sequence. The blending overrides note their steps in a separate list
 * and then let the base class do its work.
 */
#include "RecordingCanvas.h"

#include "chart/canvas/ZuzBlend.h"

TRecordingCanvas::TRecordingCanvas() = default;
TRecordingCanvas::~TRecordingCanvas() = default;

// Ten significant digits write any 32-bit integer in full and without a decimal point, so expected
// entries read "MoveTo(1,2)". With no arguments the entry is the name and empty brackets, as in
// "Donut()".
void TRecordingCanvas::Rec(const char* Name, std::initializer_list<double> Args)
{
  QStringList A;
  for (double V : Args)
    A << QString::number(V, 'g', 10);
  Log << QString::fromLatin1(Name) + QLatin1Char('(') + A.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The match is by leading text, so "Pie" also finds "PieAngles()" and "Pie3D()"; include the
// bracket, "Pie(", to get one call only.
QStringList TRecordingCanvas::Calls(const QString& Prefix) const
{
  QStringList R;
  for (const QString& S : Log)
    if (S.startsWith(Prefix))
      R << S;
  return R;
}

void TRecordingCanvas::Arc(int32_t L, int32_t T, int32_t R, int32_t B, int32_t SX, int32_t SY, int32_t EX, int32_t EY)
{
  Rec("Arc", {double(L), double(T), double(R), double(B), double(SX), double(SY), double(EX), double(EY)});
}

void TRecordingCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
  Rec("Ellipse", {double(X1), double(Y1), double(X2), double(Y2)});
}

void TRecordingCanvas::FillRect(const TRect& R)
{
  Rec("FillRect", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)});
}

void TRecordingCanvas::Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1)
{
  Rec("Rectangle", {double(X0), double(Y0), double(X1), double(Y1)});
}

void TRecordingCanvas::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3)
{
  Rec("RoundRect", {double(X1), double(Y1), double(X2), double(Y2), double(X3), double(Y3)});
}

void TRecordingCanvas::TextOut(int32_t X, int32_t Y, const String& Text)
{
  // Text is substituted last, so a percent sign followed by a digit in it is not taken for a
  // placeholder.
  Log << QStringLiteral("TextOut(%1,%2,%3)").arg(X).arg(Y).arg(Text);
}

void TRecordingCanvas::ClipRectangle(const TRect& R)
{
  Rec("ClipRectangle", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)});
}

void TRecordingCanvas::GradientFill(const TRect& R, TColor S, TColor E, TGradientDirection D, int32_t Balance,
                                    int32_t RX, int32_t RY)
{
  Rec("GradientFill", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom), double(S), double(E),
                       double(D), double(Balance), double(RX), double(RY)});
}

namespace {
// Gives "5 0,10 10" for two points and an empty string for none.
QString PointsText(std::span<const TPoint> P)
{
  QStringList A;
  for (const TPoint& Q : P)
    A << QStringLiteral("%1 %2").arg(Q.X).arg(Q.Y);
  return A.join(QLatin1Char(','));
}
} // namespace

void TRecordingCanvas::Polyline(std::span<const TPoint> P) { Log << QStringLiteral("Polyline(%1)").arg(PointsText(P)); }
void TRecordingCanvas::Polygon(std::span<const TPoint> P) { Log << QStringLiteral("Polygon(%1)").arg(PointsText(P)); }

void TRecordingCanvas::PolylineFloat(std::span<const TPointFloat> P)
{
  // Only the number of points is kept; a test cannot see where they lie.
  Log << QStringLiteral("PolylineFloat(%1)").arg(P.size());
}

void TRecordingCanvas::PolygonFloat(std::span<const TPointFloat> P)
{
  Log << QStringLiteral("PolygonFloat(%1)").arg(P.size());
}

std::unique_ptr<TZuzBasePath> TRecordingCanvas::CreatePath(const TPointFloatArray&, const TPathPointTypes&)
{
  // The given points and types are not recorded. The caller owns the path, which points back to
  // this canvas and must not outlive it.
  return std::make_unique<TRecordingPath>(this);
}

std::unique_ptr<TZuzBlend> TBlendStepsCanvas::BeginBlending(const TRect& R, TZuzTransparency T)
{
  // Written before the base class begins, so the step precedes anything that call sets off.
  Steps << QStringLiteral("begin %1,%2,%3,%4 %5").arg(R.Left).arg(R.Top).arg(R.Right).arg(R.Bottom).arg(T);
  return TRecordingCanvas::BeginBlending(R, T);
}

void TBlendStepsCanvas::EndBlending(std::unique_ptr<TZuzBlend> Blend)
{
  Steps << QStringLiteral("end");
  // Ownership of the blend passes to the base class here.
  TRecordingCanvas::EndBlending(std::move(Blend));
}
