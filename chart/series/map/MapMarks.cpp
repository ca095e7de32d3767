// The marks of a map series: which text a mark shows, where it goes (the
// polygon's centroid or bounding-box centre, above a one-point polygon)
// and how big it is (its font scaled to the polygon's width; marks that
// do not fit are left out).
#include "chart/series/map/MapSeries.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzGeometry.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

namespace {
using MarksPub = TMapMarks;
// The function-local static is built on the first call, which the registration below makes while
// the program's static data is being initialised.
const TEnumInfo& MapMarksTextInfo()
{
  static const TEnumInfo Info("TMapMarksText", {"mtLabel", "mtCode", "mtBoth"});
  return Info;
}
[[maybe_unused]] const TClassInfo& MapMarksClass = PublishClass<MarksPub>(
    "TMapMarks", "TPersistent",
    {
        PropBool("AutoSize", &MarksPub::AutoSize, &MarksPub::SetAutoSize, true),
        PropBool("AutoTextColor", &MarksPub::AutoTextColor, &MarksPub::SetAutoTextColor, true),
        PropBool("Centroid", &MarksPub::Centroid, &MarksPub::SetCentroid, true),
        PropEnum("TextStyle", &MarksPub::TextStyle, &MarksPub::SetStyle, MapMarksTextInfo(), mtLabel),
        PropBool("Uppercase", &MarksPub::Uppercase, &MarksPub::SetUppercase, false),
    });
} // namespace

String TMapMarks::ClassName() const { return QStringLiteral("TMapMarks"); }

// Copies the fields directly instead of through the setters, so assigning does not repaint the
// map. A Source of another kind, or a null one, fails the cast and goes to the base class.
void TMapMarks::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TMapMarks*>(Source)) {
    FAutoSize = S->FAutoSize;
    FAutoTextColor = S->FAutoTextColor;
    FCentroid = S->FCentroid;
    FStyle = S->FStyle;
    FUpperCase = S->FUpperCase;
  } else
    TMapPersistent::Assign(Source);
}

// Shared by the setters: an unchanged value costs no repaint, and marks without a map just store
// the value.
template <class T>
void TMapMarks::SetFlag(T& Field, T Value)
{
  if (Field != Value) {
    Field = Value;
    if (IMap)
      IMap->Repaint();
  }
}

void TMapMarks::SetAutoSize(bool Value) { SetFlag(FAutoSize, Value); }
void TMapMarks::SetAutoTextColor(bool Value) { SetFlag(FAutoTextColor, Value); }
void TMapMarks::SetCentroid(bool Value) { SetFlag(FCentroid, Value); }
void TMapMarks::SetUppercase(bool Value) { SetFlag(FUpperCase, Value); }

void TMapMarks::SetStyle(TMapMarksText Value) { SetFlag(FStyle, Value); }

// ---------------------------------------------------------------------------

String TMapSeries::GetMarkLabel(int32_t ValueIndex)
{
  // An index outside the shapes leaves P null and the code empty; the label is still asked for
  // below.
  const TZuzPolygon* P = ValueIndex >= 0 && ValueIndex < FShapes->Count() ? FShapes->Get(ValueIndex) : nullptr;
  const String Code = P ? P->Code() : String();
  String Result;
  if (FMapMarks->TextStyle() == mtCode)
    Result = Code;
  else {
    Result = XLabel(ValueIndex);
    // Label "Spain" with code "ES" gives two lines, "Spain" and "ES", split by character 13. With
    // an empty label the code stands alone, without a blank first line.
    if (FMapMarks->TextStyle() == mtBoth)
      Result = Result.isEmpty() ? Code : Result + QChar(13) + Code;
  }
  return FMapMarks->Uppercase() ? Result.toUpper() : Result;
}

bool TMapSeries::CanDrawMark(int32_t ValueIndex)
{
  if (ValueIndex < 0 || ValueIndex >= FShapes->Count())
    return false;
  TZuzPolygon* P = FShapes->Get(ValueIndex);
  if (!P->Points()->Active() || !P->Visible())
    return false;
  if (FRender == rm3D) {
    // Called for its effect, as the returned points are ignored: ZFar is read only after the
    // points have been asked for.
    P->GetPoints();
    return P->ZFar >= 0;
  }
  return true;
}

// Decides whether the mark is drawn. On the way it may break Text in two, resize Position and
// change the shared marks font, whose earlier size the caller passes as S0. W and H are the
// polygon's screen width and height.
bool TMapSeries::FitMark(int32_t ValueIndex, int32_t W, int32_t H, float S0, String& Text,
                         TSeriesMarkPosition& Position)
{
  TSeriesMarks* M = Marks();
  // Without AutoSize the font stays as it is; a mark is refused only if Hide is on and it is too
  // wide or too high.
  if (!FMapMarks->AutoSize())
    return !(M->Automatic()->Hide() && (Position.Width > W || Position.Height > H));
  // The candidate font size depends on widths only: a polygon 100 wide and a mark 40 wide give 100
  // / 40 * 4 = 10, or 5 in rm3D. Sizes below 5 are refused.
  const float F = FRender == rm3D ? 2.0f : 4.0f;
  const auto Fit = [&] { return Position.Width > 0 ? static_cast<float>(W) / Position.Width * F : 0.0f; };
  float S = Fit();
  if (S < 5 && M->Automatic()->Wrap()) {
    const int32_t Space = Text.indexOf(QLatin1Char(' '));
    if (Space < 0)
      S = 0;
    else {
      // Only the first space becomes a line break. The mark must be measured again before Fit,
      // which reads Position.Width: at W = 60, a width of 80 gives 3, and a wrapped width of 45
      // gives about 5.3, which passes.
      Text = Text.left(Space) + QChar(13) + Text.mid(Space + 1);
      CalculateMarkPosition(M, Text, Position, Position.LeftTop.X, Position.LeftTop.Y);
      S = Fit();
    }
  }
  if (S < 5)
    return false;
  M->Font()->SetSizeFloat(S);
  ParentChart()->TryAssignFont(M->Font());
  // Position was measured at size S0, so it is scaled to the new size: 40 wide at size 8 becomes
  // 50 at size 10.
  if (S0 > 0) {
    Position.Width = static_cast<int32_t>(Round(Position.Width * S / S0));
    Position.Height = static_cast<int32_t>(Round(Position.Height * S / S0));
  } else
    // A font of size 0 gives no ratio to scale by: measure again.
    CalculateMarkPosition(M, Text, Position, Position.LeftTop.X, Position.LeftTop.Y);
  (void)ValueIndex;
  return true;
}

void TMapSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  if (Position.Width < 4 || ValueIndex < 0 || ValueIndex >= FShapes->Count() || !ParentChart())
    return;
  TZuzPolygon* P = FShapes->Get(ValueIndex);
  const TRect R = P->Bounds();
  TRect Common{};
  if (!ZuzRectIntersects(Common, R, ParentChart()->ChartBounds()))
    return;
  String T = Text;
  TSeriesMarks* M = Marks();
  // Taken before FitMark can change the font, and put back after drawing. When FitMark refuses a
  // mark it has not touched the font yet, so that early return needs no restoring.
  const float S0 = M->Font()->SizeFloat();
  const bool Sized = FMapMarks->AutoSize() && P->Points()->Count() > 1;
  int32_t X = 0, Y = 0;
  if (P->Points()->Count() == 1) {
    const std::vector<TPoint>& Pts = P->GetPoints();
    if (Pts.empty())
      return;
    X = Pts[0].X;
    // Y becomes the mark's centre. For a point at 200, a height of 20 and a VertSize of 8 it is
    // 172, so the mark spans 162 to 182.
    Y = Pts[0].Y - Position.Height - Pointer()->VertSize();
  } else {
    if (!FitMark(ValueIndex, R.Width(), R.Height(), S0, T, Position))
      return;
    if (FMapMarks->Centroid())
      CalcSelectionPos(ValueIndex, X, Y);
    else {
      X = (R.Left + R.Right) / 2;
      Y = (R.Top + R.Bottom) / 2;
    }
  }
  // X and Y are the centre, so the corner is worked out only now, after FitMark may have changed
  // the width and height.
  Position.LeftTop = TPoint{X - Position.Width / 2, Y - Position.Height / 2};
  if (M->Transparent() && FMapMarks->AutoTextColor())
    M->Font()->SetColor(AutoColor(GetValueColor(ValueIndex)));
  TCustom3DPaletteSeries::DrawMark(ValueIndex, T, Position);
  if (Sized)
    M->Font()->SetSizeFloat(S0);
}
