// 3D points and bubbles: depth extents, pointers, base and joining lines
// with nulls, axis ranges widened by the bubbles, clicks on pointers and
// the sub-gallery.
#include "chart/series/surface/Point3DSeries.h"
#include "chart/series/surface/tests/SurfaceTestSupport.h"

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

template <class S>
S* AddTo(TSurfaceChart& C)
{
  auto* Series = new S(&C);
  C.AddSeries(Series);
  return Series;
}

} // namespace

TEST(Point3DSeries, DepthExtentOfAPointer)
{
  TSurfaceChart C;
  auto* S = AddTo<TPoint3DSeries>(C);
  S->AddXYZ(5, 5, 5);
  C.Redraw();
  EXPECT_EQ(S->GetDepthSize(0), 0);
  S->CalcZPositions(0);
  EXPECT_EQ(S->MiddleZ, S->CalcZPos(0));
  EXPECT_EQ(S->StartZ, S->MiddleZ - 1);
  EXPECT_EQ(S->EndZ, S->MiddleZ + 1);
  S->SetDepthSize(2);
  EXPECT_EQ(S->GetDepthSize(0), C.DepthAxis()->CalcSizeValue(2) / 2);
  EXPECT_DOUBLE_EQ(S->MaxZValue(), 7);
  EXPECT_DOUBLE_EQ(S->MinZValue(), 5);
}

TEST(Point3DSeries, JoiningLinesAroundNulls)
{
  const struct {
    const char* Name;
    TTreatNullsStyle Nulls;
    int Lines;
  } Cases[] = {
      {"not painted: no line to or from the null", tnDontPaint, 1},
      {"skipped: the neighbours are joined", tnSkip, 2},
      {"ignored: the null point is joined like any other", tnIgnore, 3},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TSurfaceChart C;
    auto* S = AddTo<TPoint3DSeries>(C);
    S->Pointer()->SetVisible(false);
    S->SetTreatNulls(K.Nulls);
    S->AddXYZ(1, 1, 1);
    S->AddXYZ(2, 2, 2);
    S->AddXYZ(3, 3, 3);
    S->AddXYZ(4, 4, 4);
    S->SetNull(2);
    EXPECT_EQ(Starting(C.Redraw(), QStringLiteral("LineTo")).size(), K.Lines);
  }
}

TEST(Point3DSeries, BaseLineOnlyAboveTheAxisEnd)
{
  TSurfaceChart C;
  auto* S = AddTo<TPoint3DSeries>(C);
  S->LinePen()->SetVisible(false);
  S->BaseLine()->SetVisible(true);
  S->AddXYZ(5, 8, 5);
  EXPECT_EQ(Starting(C.Redraw(), QStringLiteral("LineTo")).size(), 1);
  S->Clear();
  S->AddXYZ(5, 0, 5);
  EXPECT_TRUE(Starting(C.Redraw(), QStringLiteral("LineTo")).isEmpty());
}

TEST(Point3DSeries, PointsTakeTheColourOfTheirValue)
{
  TSurfaceChart C;
  auto* S = AddTo<TPoint3DSeries>(C);
  S->AddXYZ(1, 0, 1);
  S->AddXYZ(2, 10, 2);
  C.Redraw();
  EXPECT_EQ(S->GetValueColor(0), S->EndColor());
  EXPECT_EQ(S->GetValueColor(1), S->StartColor());
}

TEST(Point3DSeries, ClicksOnPointers)
{
  TSurfaceChart C;
  auto* S = AddTo<TPoint3DSeries>(C);
  S->AddXYZ(3, 3, 3);
  S->AddXYZ(7, 7, 7);
  C.Redraw();
  int32_t Clicked = -1;
  S->OnClickPointer = [&](TPoint3DSeries*, int32_t I, int32_t, int32_t) { Clicked = I; };
  EXPECT_TRUE(S->RaiseClicked());
  const TPoint P = C.Canvas->Calculate3DPosition(TPoint{S->CalcXPos(1), S->CalcYPos(1)}, S->CalcZPos(1));
  const int32_t H = S->Pointer()->HorizSize();
  EXPECT_EQ(S->Clicked(P.X + H, P.Y), 1);
  EXPECT_EQ(S->Clicked(P.X + H + 40, P.Y), -1);
  S->MouseDown(1, true, mbLeft, 0, P.X, P.Y);
  EXPECT_EQ(Clicked, 1);
}

TEST(Point3DSeries, SubGalleryEntries)
{
  const struct {
    const char* Entry;
    std::function<bool(TPoint3DSeries&)> Check;
  } Cases[] = {
      {"No Point", [](TPoint3DSeries& S) { return !S.Pointer()->Visible(); }},
      {"Lines", [](TPoint3DSeries& S) { return S.BaseLine()->Visible(); }},
      {"No Line", [](TPoint3DSeries& S) { return !S.LinePen()->Visible(); }},
      {"Colors", [](TPoint3DSeries& S) { return S.ColorEachPoint(); }},
      {"Marks", [](TPoint3DSeries& S) { return S.Marks()->Visible(); }},
      {"Hollow", [](TPoint3DSeries& S) { return S.Pointer()->Brush()->Style() == bsClear; }},
      {"No Border", [](TPoint3DSeries& S) { return !S.Pointer()->Pen()->Visible(); }},
      {"Point 2D", [](TPoint3DSeries& S) { return !S.Pointer()->Draw3D(); }},
      {"Triangle", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psTriangle; }},
      {"Star", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psStar; }},
      {"Circle", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psCircle; }},
      {"Down Tri.", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psDownTriangle; }},
      {"Cross", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psCross; }},
      {"Diamond", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psDiamond; }},
      {"Hexagon", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psHexagon; }},
      {"Donut", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psDonut; }},
      {"Arrow", [](TPoint3DSeries& S) { return S.Pointer()->Style() == psArrow; }},
  };
  TPoint3DSeries Names(nullptr);
  QStringList Entries;
  Names.CreateSubGallery([&](const String& N) { Entries << N; });
  EXPECT_EQ(Entries, (QStringList{"Normal", "Color Range", "No Point", "Lines", "No Line", "Colors", "Marks", "Hollow",
                                  "No Border", "Point 2D", "Triangle", "Star", "Circle", "Down Tri.", "Cross",
                                  "Diamond", "Hexagon", "Donut", "Arrow"}));
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Entry);
    const int32_t Index = static_cast<int32_t>(Entries.indexOf(QString::fromLatin1(K.Entry)));
    ASSERT_GE(Index, 0);
    TPoint3DSeries S(nullptr);
    S.SetSubGallery(&S, Index);
    EXPECT_TRUE(K.Check(S));
  }
  TBubble3DSeries B(nullptr);
  Entries.clear();
  B.CreateSubGallery([&](const String& N) { Entries << N; });
  EXPECT_EQ(Entries.size(), 9);
}

TEST(Bubble3DSeries, RadiiWidenTheRanges)
{
  TBubble3DSeries S(nullptr);
  EXPECT_EQ(S.ValuesList().Count(), 4);
  EXPECT_TRUE(S.ColorEachPoint());
  EXPECT_FALSE(S.LinePen()->Visible());
  EXPECT_EQ(S.Pointer()->Style(), psCircle);
  S.AddBubble(1, 10, 20, 5);
  S.AddBubble(2, 12, 21, 1);
  EXPECT_DOUBLE_EQ(S.MaxYValue(), 15);
  EXPECT_DOUBLE_EQ(S.MinYValue(), 5);
  EXPECT_DOUBLE_EQ(S.MaxZValue(), 25);
  EXPECT_DOUBLE_EQ(S.MinZValue(), 15);
  EXPECT_DOUBLE_EQ(S.RadiusValues()->GetValue(1), 1);
  TPoint3DSeries Plain(nullptr);
  EXPECT_TRUE(S.IsValidSourceOf(new TBubble3DSeries(&S)));
  EXPECT_FALSE(S.IsValidSourceOf(&Plain));
}

TEST(Bubble3DSeries, BubbleExtendsBehindItsDepthAndSizesItsPointer)
{
  TSurfaceChart C;
  auto* S = AddTo<TBubble3DSeries>(C);
  S->AddBubble(5, 5, 5, 2);
  C.Redraw();
  S->CalcZPositions(0);
  const int32_t A = C.DepthAxis()->CalcSizeValue(2);
  EXPECT_EQ(S->StartZ, S->CalcZPos(0));
  EXPECT_EQ(S->MiddleZ, S->StartZ + A);
  EXPECT_EQ(S->EndZ, S->StartZ + 2 * A);
  EXPECT_EQ(S->Pointer()->VertSize(), C.LeftAxis()->CalcSizeValue(2));
}

TEST(Point3DSeries, SettingsComeBackFromTheChartFile)
{
  const auto ReadBack = [](TSurfaceChart& C) {
    TBytesStream Out;
    WriteComponentToStream(Out, &C);
    auto R = std::make_unique<TSurfaceChart>();
    R->FreeAllSeries();
    TBytesStream In(Out.Bytes());
    ReadComponentFromStream(In, R.get());
    return R;
  };
  {
    TSurfaceChart C;
    auto* S = AddTo<TPoint3DSeries>(C);
    S->AddXYZ(1, 2, 3);
    S->BaseLine()->SetVisible(true);
    S->SetColorEachPoint(true);
    S->SetDepthSize(2.5);
    S->LinePen()->SetVisible(false);
    S->SetLineTransparency(40);
    S->Pointer()->SetStyle(psDiamond);
    S->SetTimesZOrder(5);
    const auto R = ReadBack(C);
    ASSERT_EQ(R->SeriesCount(), 1);
    auto* M = dynamic_cast<TPoint3DSeries*>(R->GetSeries(0));
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->Count(), 1);
    EXPECT_TRUE(M->BaseLine()->Visible());
    EXPECT_TRUE(M->ColorEachPoint());
    EXPECT_DOUBLE_EQ(M->DepthSize(), 2.5);
    EXPECT_FALSE(M->LinePen()->Visible());
    EXPECT_EQ(M->LineTransparency(), 40);
    EXPECT_EQ(M->Pointer()->Style(), psDiamond);
    EXPECT_EQ(M->TimesZOrder(), 5);
  }
  // A bubble's constructor hides the line and colours each point: a user
  // who shows the line and takes one colour keeps both.
  {
    TSurfaceChart C;
    auto* S = AddTo<TBubble3DSeries>(C);
    S->AddBubble(1, 2, 3, 4);
    S->LinePen()->SetVisible(true);
    S->SetColorEachPoint(false);
    S->Pointer()->SetStyle(psRectangle);
    const auto R = ReadBack(C);
    ASSERT_EQ(R->SeriesCount(), 1);
    auto* M = dynamic_cast<TBubble3DSeries*>(R->GetSeries(0));
    ASSERT_NE(M, nullptr);
    ASSERT_EQ(M->Count(), 1);
    EXPECT_DOUBLE_EQ(M->RadiusValues()->GetValue(0), 4);
    EXPECT_TRUE(M->LinePen()->Visible());
    EXPECT_FALSE(M->ColorEachPoint());
    EXPECT_EQ(M->Pointer()->Style(), psRectangle);
  }
}

TEST(Point3DSeries, FormattingCopiesAndGallerySamples)
{
  TPoint3DSeries Source(nullptr);
  Source.Pointer()->SetStyle(psStar);
  Source.SetDepthSize(3);
  Source.BaseLine()->SetVisible(true);
  TPoint3DSeries Copy(nullptr);
  Copy.AssignFormatting(&Source);
  EXPECT_EQ(Copy.Pointer()->Style(), psStar);
  EXPECT_DOUBLE_EQ(Copy.DepthSize(), 3);
  EXPECT_TRUE(Copy.BaseLine()->Visible());
  EXPECT_EQ(Copy.GetEditorClass(), QStringLiteral("TPoint3DSeriesEditor"));

  TSurfaceChart C;
  auto* P = AddTo<TPoint3DSeries>(C);
  P->PrepareForGallery();
  EXPECT_EQ(P->LinePen()->Color(), static_cast<TColor>(0x800000));
  EXPECT_EQ(C.View3DOptions()->Zoom(), 60);
  P->Clear();
  P->AddSampleValues(50);
  ASSERT_EQ(P->Count(), 50);
  for (int32_t I = 0; I < P->Count(); ++I)
    for (const double V : {P->XValue(I), P->YValue(I), P->GetZValue(I)}) {
      EXPECT_EQ(V, std::floor(V));
      EXPECT_GE(V, 0);
      EXPECT_LE(V, 99);
    }
  auto* B = AddTo<TBubble3DSeries>(C);
  B->PrepareForGallery();
  EXPECT_TRUE(B->Pointer()->Gradient()->Visible());
}

// A null first point is skipped: the next point starts the line afresh
// instead of joining a place left over from before (the origin on the first
// drawing, the last point of the previous one after that).
TEST(Point3DSeries, ASkippedFirstPointDrawsNoLineFromBefore)
{
  TSurfaceChart C;
  auto* S = AddTo<TPoint3DSeries>(C);
  S->Pointer()->SetVisible(false);
  S->SetTreatNulls(tnSkip);
  S->AddXYZ(1, 1, 1);
  S->AddXYZ(2, 2, 2);
  S->AddXYZ(3, 3, 3);
  S->SetNull(0);
  for (const char* Drawing : {"first drawing", "second drawing"}) {
    SCOPED_TRACE(Drawing);
    EXPECT_EQ(Starting(C.Redraw(), QStringLiteral("LineTo")).size(), 1);
  }
}

namespace {

QString Line3D(int32_t X0, int32_t Y0, int32_t Z0, int32_t X1, int32_t Y1, int32_t Z1)
{
  return QStringLiteral("MoveTo3D(%1,%2,%3) LineTo3D(%4,%5,%6)").arg(X0).arg(Y0).arg(Z0).arg(X1).arg(Y1).arg(Z1);
}

} // namespace

// Where the lines of a 3D point series run: the base line from below the
// pointer down to the vertical axis' end at the point's depth, the joining
// line from the previous point at its middle depth to this one at its
// middle depth; a bubble's middle lies its radius behind its Z position
// (its pointer not drawn in 3D by the canvas), so its lines run there.
TEST(Point3DSeries, LinesRunAtThePointsDepths)
{
  for (const bool Bubble : {false, true}) {
    SCOPED_TRACE(Bubble ? "bubble" : "point");
    TSurfaceChart C;
    TLine3DCanvas* Canvas = UseCanvas<TLine3DCanvas>(C);
    TPoint3DSeries* S = Bubble ? AddTo<TBubble3DSeries>(C) : AddTo<TPoint3DSeries>(C);
    S->BaseLine()->SetVisible(true);
    S->LinePen()->SetVisible(true);
    S->Pointer()->SetVisible(false);
    if (auto* B = dynamic_cast<TBubble3DSeries*>(S)) {
      B->AddBubble(2, 6, 3, 1);
      B->AddBubble(7, 4, 8, 2);
    } else {
      S->SetDepthSize(2);
      S->AddXYZ(2, 6, 3);
      S->AddXYZ(7, 4, 8);
    }
    C.Redraw();
    const auto PX = [&](double V) { return C.BottomAxis()->CalcXPosValue(V); };
    const auto PY = [&](double V) { return C.LeftAxis()->CalcYPosValue(V); };
    const auto PZ = [&](double V) { return C.DepthAxis()->CalcYPosValue(V); };
    const int32_t Bottom = C.LeftAxis()->IEndPos;
    // Vertical sizes of the pointers (a bubble's follows its radius) and
    // middle depths.
    int32_t V0 = S->Pointer()->VertSize(), V1 = V0;
    int32_t M0 = PZ(3), M1 = PZ(8);
    if (Bubble) {
      V0 = C.LeftAxis()->CalcSizeValue(1);
      V1 = C.LeftAxis()->CalcSizeValue(2);
      M0 = PZ(3) + C.DepthAxis()->CalcSizeValue(1);
      M1 = PZ(8) + C.DepthAxis()->CalcSizeValue(2);
    }
    QStringList Lines;
    const QStringList Log = Canvas->Log;
    for (int I = 0; I + 1 < Log.size(); ++I)
      if (Log[I].startsWith(QLatin1String("MoveTo3D")) && Log[I + 1].startsWith(QLatin1String("LineTo3D")))
        Lines << Log[I] + QLatin1Char(' ') + Log[I + 1];
    EXPECT_EQ(Lines, (QStringList{Line3D(PX(2), PY(6) + V0, PZ(3), PX(2), Bottom, PZ(3)),
                                  Line3D(PX(7), PY(4) + V1, PZ(8), PX(7), Bottom, PZ(8)),
                                  Line3D(PX(2), PY(6), M0, PX(7), PY(4), M1)}));
  }
}

namespace {

// Logs the fill colour of every rectangle and ellipse.
class TFillCanvas : public TSurfaceCanvas {
public:
  void Rectangle(int32_t, int32_t, int32_t, int32_t) override
  {
    Log << QStringLiteral("Rectangle #%1").arg(Brush()->Color(), 6, 16, QLatin1Char('0'));
  }
  void Ellipse(int32_t, int32_t, int32_t, int32_t) override
  {
    Log << QStringLiteral("Ellipse #%1").arg(Brush()->Color(), 6, 16, QLatin1Char('0'));
  }
};

} // namespace

// The legend symbol of a 3D point: the pointer in its style, filled with
// the series colour for the series as a whole, with the point's colour for
// one point, and with the pointer's own colour in the style the event
// gives; marks stand at the middle of a shown pointer's depth and at its
// start when the pointer is hidden.
TEST(Point3DSeries, LegendSymbolsAndMarkDepths)
{
  TSurfaceChart C;
  TFillCanvas* Canvas = UseCanvas<TFillCanvas>(C);
  auto* S = AddTo<TPoint3DSeries>(C);
  S->SetSeriesColor(clGreen);
  S->AddXYZ(1, 0, 1);
  S->AddXYZ(2, 10, 2);
  S->SetDepthSize(4);
  C.Redraw();
  const TRect R{10, 10, 30, 24};
  const auto Symbol = [&](int32_t Index) {
    Canvas->Log.clear();
    S->DrawLegendShape(Index, R);
    return Canvas->Log.join(QLatin1Char(' '));
  };
  const auto Hex = [](TColor Color) { return QStringLiteral("#%1").arg(Color, 6, 16, QLatin1Char('0')); };
  EXPECT_EQ(Symbol(-1), QStringLiteral("Rectangle ") + Hex(clGreen));
  EXPECT_EQ(Symbol(1), QStringLiteral("Rectangle ") + Hex(S->GetValueColor(1)));
  EXPECT_NE(S->GetValueColor(1), clGreen);
  // The pointer keeps no colour of its own here: the event's symbol does
  // not take the point's.
  ASSERT_NE(S->Pointer()->Color(), S->GetValueColor(1));
  S->OnGetPointerStyle = [](TChartSeries*, int32_t) { return psCircle; };
  EXPECT_EQ(Symbol(1), QStringLiteral("Ellipse ") + Hex(S->Pointer()->Color()));
  EXPECT_EQ(Symbol(-1), QStringLiteral("Rectangle ") + Hex(clGreen));

  TSeriesMarkPosition Position;
  S->DrawMark(1, QStringLiteral("m"), Position);
  const int32_t Middle = S->CalcZPos(1), Half = C.DepthAxis()->CalcSizeValue(4) / 2;
  ASSERT_GT(Half, 1);
  EXPECT_EQ(S->Marks()->ZPosition, Middle);
  S->Pointer()->SetVisible(false);
  S->DrawMark(1, QStringLiteral("m"), Position);
  EXPECT_EQ(S->Marks()->ZPosition, Middle - Half);
}

// A transparent 3D point series draws inside one blending pass of the whole
// drawing (opened with an empty rectangle); a transparent joining line in
// its own pass around both projected ends, widened by the line's width, on
// a canvas that does not blend by itself.
TEST(Point3DSeries, TransparentPointsAndLinesBlend)
{
  TSurfaceChart C;
  auto Own = std::make_unique<TBlendStepsCanvas>();
  TBlendStepsCanvas* Canvas = Own.get();
  C.SetInternalCanvas(std::move(Own));
  C.Canvas = nullptr;
  ASSERT_FALSE(Canvas->SupportsAlpha());
  auto* S = AddTo<TPoint3DSeries>(C);
  S->Pointer()->SetVisible(false);
  S->LinePen()->SetWidth(3);
  S->AddXYZ(2, 6, 3);
  S->AddXYZ(7, 4, 8);
  S->SetTransparency(30);
  S->SetLineTransparency(50);
  C.Draw();
  const TPoint A = Canvas->Calculate3DPosition(S->CalcXPos(0), S->CalcYPos(0), S->CalcZPos(0));
  const TPoint B = Canvas->Calculate3DPosition(S->CalcXPos(1), S->CalcYPos(1), S->CalcZPos(1));
  const QString Line = QStringLiteral("begin %1,%2,%3,%4 50")
                           .arg(std::min(A.X, B.X) - 3)
                           .arg(std::min(A.Y, B.Y) - 3)
                           .arg(std::max(A.X, B.X) + 3)
                           .arg(std::max(A.Y, B.Y) + 3);
  EXPECT_EQ(Canvas->Steps,
            (QStringList{QStringLiteral("begin 0,0,0,0 30"), Line, QStringLiteral("end"), QStringLiteral("end")}));
}

// Bubble samples walk X from the sample bounds' first X by their step, with
// Y a whole number below Round(DifY), Z a whole number below 200 and a
// radius of Round(DifY / (10 + r)) + DifY / 15 for a whole r from 0 to 14.
TEST(Bubble3DSeries, SampleBubbles)
{
  TSurfaceChart C;
  auto* S = AddTo<TBubble3DSeries>(C);
  const auto Bounds = S->RandomBounds(30);
  ASSERT_GT(Bounds.DifY, 30);
  S->AddSampleValues(30);
  ASSERT_EQ(S->Count(), 30);
  for (int32_t I = 0; I < S->Count(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_DOUBLE_EQ(S->XValue(I), Bounds.tmpX + I * Bounds.StepX);
    const double Y = S->YValue(I), Z = S->GetZValue(I);
    EXPECT_EQ(Y, std::floor(Y));
    EXPECT_GE(Y, 0);
    EXPECT_LT(Y, std::nearbyint(Bounds.DifY));
    EXPECT_EQ(Z, std::floor(Z));
    EXPECT_GE(Z, 0);
    EXPECT_LT(Z, 200);
    const double Whole = S->RadiusValues()->GetValue(I) - Bounds.DifY / 15;
    bool Found = false;
    for (int R = 0; R < 15; ++R)
      Found = Found || std::abs(Whole - std::nearbyint(Bounds.DifY / (10 + R))) < 1e-9;
    EXPECT_TRUE(Found) << Whole;
  }
}
