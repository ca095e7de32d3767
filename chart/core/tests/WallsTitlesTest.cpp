// Walls and titles: where the back wall is drawn in 2D and how its start
// and end positions cut it, the room titles take from the chart rectangle
// in their order, the frame of adjusted titles, and the text of a title
// as lines.
#include "CoreTestSupport.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "platform/CanvasMath.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartWalls.h"
#include "platform/ClassRegistry.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TWallChart {
  TImageTChart Chart;
  TEntityLogCanvas* Canvas;
  TWallChart()
  {
    auto C = std::make_unique<TEntityLogCanvas>();
    Canvas = C.get();
    Chart.SetInternalCanvas(std::move(C));
    Chart.SetView3D(false);
    Chart.Legend()->SetVisible(false);
    auto* S = new TChartSeries(&Chart);
    Chart.AddSeries(S);
    S->AddXY(0, 0);
    S->AddXY(1, 1);
  }
  QStringList Back()
  {
    Canvas->Log.clear();
    Chart.Draw();
    return Canvas->Inside(QStringLiteral("Back"));
  }
  QString Rect(int L, int T, int R, int B) const
  {
    return QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(L).arg(T).arg(R).arg(B);
  }
};

} // namespace

TEST(Walls, TheBackWallIn2D)
{
  TWallChart W;
  const QStringList Back = W.Back();
  const TRect& R = W.Chart.ChartRect;
  EXPECT_TRUE(Back.contains(W.Rect(R.Left, R.Top, R.Right + 1, R.Bottom + 1))) << Back.join(' ').toStdString();
  // Without walls nothing is drawn there.
  W.Chart.SetView3DWalls(false);
  EXPECT_TRUE(W.Back().isEmpty());
}

TEST(Walls, StartAndEndPositionsCutTheBackWall)
{
  struct Case {
    const char* Name;
    int Start, End;
  };
  const Case Cases[] = {{"from half-way down", 50, 100}, {"to half-way up", 0, 50}, {"a middle band", 25, 75}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TWallChart W;
    W.Chart.BackWall()->SetStart(K.Start);
    W.Chart.BackWall()->SetEnd(K.End);
    const QStringList Back = W.Back();
    const TRect& R = W.Chart.ChartRect;
    const int H = R.Bottom - R.Top;
    const int Top = R.Top + PixelRound(H * K.Start * 0.01);
    const int Bottom = R.Bottom - PixelRound((100 - K.End) * H * 0.01);
    // The bottom pixel row is added only when the wall reaches the floor.
    EXPECT_TRUE(Back.contains(W.Rect(R.Left, Top, R.Right + 1, Bottom + (K.End == 100 ? 1 : 0))))
        << Back.join(' ').toStdString();
  }
}

// In 3D the end position is counted over the height down to the floor's
// underside (the floor's thickness included); the start position over the
// chart rectangle alone.
TEST(Walls, TheEndPositionCountsTheFloorsThickness)
{
  TWallChart W;
  W.Chart.SetView3D(true);
  W.Chart.BottomWall()->SetSize(10);
  W.Chart.BackWall()->SetStart(50);
  W.Chart.BackWall()->SetEnd(50);
  W.Chart.Draw();
  const TRect& R = W.Chart.ChartRect;
  ASSERT_EQ(W.Chart.CalcWallSize(W.Chart.BottomAxis()), 10);
  int32_t Top = 0, Bottom = 0;
  W.Chart.BackWall()->CalcPositions(Top, Bottom);
  EXPECT_EQ(Top, R.Top + PixelRound((R.Bottom - R.Top) * 0.5));
  EXPECT_EQ(Bottom, R.Bottom + 10 - PixelRound((R.Bottom + 10 - R.Top) * 0.5));
}

// A side wall blends only when it is opaque and has a transparency; the
// blending ends with DoEndBlending.
TEST(Walls, ASideWallBlendsWhenOpaqueWithATransparency)
{
  struct Case {
    const char* Name;
    bool Transparent;
    int Transparency;
    bool Blends;
  };
  const Case Cases[] = {
      {"opaque, 40", false, 40, true}, {"opaque, none", false, 0, false}, {"transparent, 40", true, 40, false}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
    C.Draw();
    TChartLeftWall* W = C.LeftWall();
    W->SetTransparent(K.Transparent);
    W->SetTransparency(K.Transparency);
    TZuzBlendScope Blend;
    EXPECT_EQ(W->TryDrawWall(C.ChartRect.Left, C.ChartRect.Bottom, Blend), K.Blends);
    EXPECT_EQ(Blend.Active(), K.Blends);
    TCustomChartWall::DoEndBlending(Blend);
    EXPECT_FALSE(Blend.Active());
  }
}

TEST(Walls, DefaultsOfTheWalls)
{
  TImageTChart C;
  EXPECT_EQ(C.BackWall()->Color(), TColor(0xC0C0C0));
  EXPECT_TRUE(C.BackWall()->Transparent());
  EXPECT_FALSE(C.BackWall()->Shadow()->Visible());
  EXPECT_EQ(C.LeftWall()->Color(), TColor(0x80FFFF));
  EXPECT_EQ(C.BottomWall()->Color(), TColor(0xFFFFFF));
  EXPECT_EQ(C.Walls()->RightIfAny(), nullptr);
  EXPECT_FALSE(C.RightWall()->Visible());
  EXPECT_NE(C.Walls()->RightIfAny(), nullptr);
  EXPECT_FALSE(C.BackWall()->IsColorStored());
  C.Walls()->SetSize(4);
  EXPECT_EQ(C.LeftWall()->Size(), 4);
  EXPECT_EQ(C.RightWall()->Size(), 4);
  // Sizes count in 3D with walls only.
  EXPECT_EQ(C.CalcWallSize(C.LeftAxis()), 4);
  C.SetView3DWalls(false);
  EXPECT_EQ(C.CalcWallSize(C.LeftAxis()), 0);
}

// A translucent back wall whose picture holds filters but no image is
// filtered once blended: inverted here, every channel 255 minus the plain
// wall's, and nothing outside the wall changes. Without a blending layer
// the filters have nothing to work on.
TEST(Walls, FiltersOfAPictureWithoutAnImageWorkOnTheBlendedBackWall)
{
  for (const int Transparency : {40, 0}) {
    SCOPED_TRACE(Transparency);
    QImage Shown[2];
    TRect R;
    for (int Filtered = 0; Filtered < 2; ++Filtered) {
      TImageTChart C(160, 120);
      C.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
      C.SetView3D(false);
      C.SetAxisVisible(false);
      C.Legend()->SetVisible(false);
      C.BackWall()->SetTransparent(false);
      C.BackWall()->SetColor(0x336699);
      C.BackWall()->SetTransparency(Transparency);
      if (Filtered)
        C.BackWall()->Picture()->Filters()->Add(ClassInfoFor<TInvertFilter>());
      C.Draw();
      Shown[Filtered] = C.Image;
      R = C.ChartRect;
    }
    int Inverted = 0, Same = 0, Inside = 0;
    for (int Y = R.Top + 1; Y < R.Bottom; ++Y)
      for (int X = R.Left + 1; X < R.Right; ++X) {
        const QRgb A = Shown[0].pixel(X, Y), B = Shown[1].pixel(X, Y);
        ++Inside;
        Inverted += qRed(B) == 255 - qRed(A) && qGreen(B) == 255 - qGreen(A) && qBlue(B) == 255 - qBlue(A);
        Same += A == B;
      }
    ASSERT_GT(Inside, 1000);
    EXPECT_EQ(Transparency > 0 ? Inverted : Same, Inside);
    for (const QPoint P : {QPoint(1, 1), QPoint(R.Left - 2, R.Top + 5), QPoint(R.Right + 3, R.Bottom + 3)})
      EXPECT_EQ(Shown[0].pixel(P), Shown[1].pixel(P)) << P.x() << "," << P.y();
  }
}

// Each wall and title has a Gradient a file may name; it is kept inside the
// brush, so a chart writes it there and never by itself.
TEST(Walls, AGradientNamedInAFileReachesTheWallOrTitle)
{
  struct Case {
    const char* Name;
    TZuzGradient* (*Of)(TCustomChart&);
  };
  const Case Cases[] = {
      {"BackWall", [](TCustomChart& C) { return C.BackWall()->Gradient(); }},
      {"LeftWall", [](TCustomChart& C) { return C.LeftWall()->Gradient(); }},
      {"BottomWall", [](TCustomChart& C) { return C.BottomWall()->Gradient(); }},
      {"RightWall", [](TCustomChart& C) { return C.RightWall()->Gradient(); }},
      {"Title", [](TCustomChart& C) { return C.Title()->Gradient(); }},
      {"SubFoot", [](TCustomChart& C) { return C.SubFoot()->Gradient(); }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    const QString Part = QString::fromLatin1(K.Name);
    ASSERT_NO_THROW(ReadChartText(C, QStringLiteral("  %1.Gradient.Visible = True\n"
                                                    "  %1.Gradient.StartColor = clRed\n")
                                         .arg(Part)));
    TZuzGradient* G = K.Of(C);
    EXPECT_TRUE(G->Visible());
    EXPECT_EQ(G->StartColor(), clRed);
    const QString Written = ChartText(C);
    EXPECT_FALSE(Written.contains(Part + QStringLiteral(".Gradient."))) << Written.toStdString();
    EXPECT_TRUE(Written.contains(Part + QStringLiteral(".Brush.Gradient.Visible = True"))) << Written.toStdString();
  }
}

// What each wall offers a chart file and the property lists: a wall has
// no font, callout, bevel or children, only the back wall has an emboss
// and a shadow, and the named walls a picture. The titles keep everything
// a text box has.
TEST(Walls, EachWallPublishesTheSettingsOfAWallOnly)
{
  const QStringList Wall{"AutoHide",  "Brush", "Color",         "Dark3D",       "EndPosition", "Gradient", "Pen",
                         "RoundSize", "Size",  "StartPosition", "Transparency", "Transparent", "Visible"};
  const QStringList Title{"AdjustFrame",  "Alignment",    "Bevel",      "BevelWidth",     "Brush",
                          "Children",     "ChildLayout",  "Color",      "CustomPosition", "Emboss",
                          "Font",         "Frame",        "Gradient",   "Left",           "Picture",
                          "Shadow",       "ShapeCallout", "ShapeStyle", "TextFormat",     "Top",
                          "Transparency", "Transparent",  "VertMargin", "Visible",        "Text"};
  const struct {
    const char* Class;
    QStringList Names;
    bool Exactly;
  } Rows[] = {
      {"TChartWall", Wall, true},
      {"TChartBackWall", Wall + QStringList{"Emboss", "Picture", "Shadow"}, true},
      {"TChartLeftWall", Wall + QStringList{"Picture"}, true},
      {"TChartBottomWall", Wall + QStringList{"Picture"}, true},
      {"TChartRightWall", Wall + QStringList{"Picture"}, true},
      {"TChartTitle", Title, false},
      {"TChartFootTitle", Title, false},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(R.Class));
    ASSERT_NE(Info, nullptr);
    QStringList Published;
    for (const TPropInfo* P : Info->AllProps())
      Published << P->Name;
    for (const QString& Name : R.Names)
      EXPECT_TRUE(Published.contains(Name)) << Name.toStdString();
    if (R.Exactly) {
      QStringList Wanted = R.Names;
      Wanted.sort();
      Published.sort();
      EXPECT_EQ(Published, Wanted);
    }
  }
}

TEST(Titles, TitlesTakeTheirRoomInOrder)
{
  TWallChart W;
  W.Chart.Draw();
  const int Plain = W.Chart.ChartRect.Top;
  TChartTitle* T = W.Chart.Title();
  TChartTitle* S = W.Chart.SubTitle();
  T->SetCaption(QStringLiteral("Cast"));
  S->SetCaption(QStringLiteral("Station 14"));
  S->SetVertMargin(7);
  W.Chart.Draw();
  // The main title sits at the top, the sub-title below it, each followed
  // by its margin; the plot starts below both.
  EXPECT_LT(T->ShapeBounds.Top, S->ShapeBounds.Top);
  EXPECT_EQ(S->ShapeBounds.Top, T->ShapeBounds.Bottom + T->VertMargin());
  EXPECT_EQ(W.Chart.ChartRect.Top - Plain, S->ShapeBounds.Bottom + 7 - T->ShapeBounds.Top);
  // Titles draw in their entities, in order.
  EXPECT_EQ(W.Canvas->Log.count(QStringLiteral("Begin Title")), 1);
  EXPECT_LT(W.Canvas->Log.indexOf(QStringLiteral("Begin Title")),
            W.Canvas->Log.indexOf(QStringLiteral("Begin Subtitle")));
  // A foot sits at the bottom.
  TChartTitle* F = W.Chart.Foot();
  F->SetCaption(QStringLiteral("Fathomix"));
  W.Chart.Draw();
  EXPECT_GT(F->ShapeBounds.Top, W.Chart.ChartRect.Bottom);
}

TEST(Titles, AnEmptyOrHiddenTitleTakesNoRoom)
{
  TWallChart W;
  W.Chart.Draw();
  const int Plain = W.Chart.ChartRect.Top;
  TChartTitle* T = W.Chart.Title();
  T->SetCaption(QStringLiteral("Cast"));
  W.Chart.Draw();
  EXPECT_GT(W.Chart.ChartRect.Top, Plain);
  T->SetCaption(String());
  EXPECT_FALSE(T->ShouldDraw());
  W.Chart.Draw();
  EXPECT_EQ(W.Chart.ChartRect.Top, Plain);
  T->SetCaption(QStringLiteral("Cast"));
  T->SetVisible(false);
  W.Canvas->Log.clear();
  W.Chart.Draw();
  EXPECT_EQ(W.Chart.ChartRect.Top, Plain);
  EXPECT_FALSE(W.Canvas->Log.contains(QStringLiteral("Begin Titles")));
}

TEST(Titles, PlacementByAlignment)
{
  TWallChart W;
  TChartTitle* T = W.Chart.Title();
  T->SetCaption(QStringLiteral("Cast"));
  const int X0 = W.Chart.BorderSize() + PixelRound(W.Chart.Width() * 0.02);
  T->SetAlignment(taLeftJustify);
  W.Chart.Draw();
  EXPECT_EQ(T->ShapeBounds.Left, X0);
  T->SetAlignment(taRightJustify);
  W.Chart.Draw();
  EXPECT_EQ(T->ShapeBounds.Right, W.Chart.Width() - X0);
  // Centred, but never left of x0 however wide.
  T->SetAlignment(taCenter);
  T->SetCaption(QString(200, QLatin1Char('W')));
  W.Chart.Draw();
  EXPECT_EQ(T->ShapeBounds.Left, X0);
  // Without AdjustFrame the title spans the chart between the insets.
  T->SetCaption(QStringLiteral("Cast"));
  T->SetAdjustFrame(false);
  W.Chart.Draw();
  EXPECT_EQ(T->ShapeBounds.Left, X0);
  EXPECT_EQ(T->ShapeBounds.Width(), W.Chart.Width() - 2 * X0);
  // A custom position is kept and takes no room.
  const int Plain = W.Chart.ChartRect.Top;
  T->SetLeft(100);
  T->SetTop(150);
  W.Chart.Draw();
  EXPECT_EQ(T->ShapeBounds.Left, 100);
  EXPECT_EQ(T->ShapeBounds.Top, 150);
  EXPECT_LT(W.Chart.ChartRect.Top, Plain);
  EXPECT_TRUE(T->Clicked(101, 151));
  EXPECT_FALSE(T->Clicked(99, 151));
}

TEST(Titles, TheTextAsLines)
{
  TImageTChart C;
  TChartTitle* T = C.Title();
  TStringList L;
  L.Add(QStringLiteral("Sound velocity"));
  T->SetText(&L);
  EXPECT_EQ(T->Text(), QStringLiteral("Sound velocity"));
  EXPECT_EQ(T->Caption(), QStringLiteral("Sound velocity"));
  L.Add(QStringLiteral("Station 14"));
  T->SetText(&L);
  EXPECT_EQ(T->Text(), QStringLiteral("Sound velocity\r\nStation 14"));
  // Text set on the box reaches the lines.
  T->SetText(QStringLiteral("One\rTwo"));
  EXPECT_EQ(T->GetText()->Count(), 2);
  EXPECT_EQ(RemoveLastLineBreak(QStringLiteral("ab\r\n")), QStringLiteral("ab"));
  EXPECT_EQ(RemoveLastLineBreak(QStringLiteral("\r\n")), QStringLiteral("\r\n"));
  // Defaults of the two kinds.
  EXPECT_EQ(T->Font()->Color(), TColor(0xFF0000));
  EXPECT_EQ(C.Foot()->Font()->Color(), TColor(0x0000FF));
  EXPECT_TRUE(C.Foot()->Font()->Style() & FontStyleBit(fsItalic));
  EXPECT_TRUE(T->Transparent());
  EXPECT_EQ(T->Alignment(), taCenter);
}

// A legend at a side is laid out before the titles: it starts beside the
// title (from the chart rectangle's top as it was before the title took its
// room), and the centred title is centred on what the legend left. A legend
// at the top is laid out after the titles and sits below the title.
TEST(Titles, ASideLegendComesBeforeTheTitlesATopLegendAfter)
{
  struct Case {
    const char* Name;
    TLegendAlignment Align;
  };
  for (const Case& K : {Case{"left", laLeft}, Case{"right", laRight}, Case{"top", laTop}}) {
    SCOPED_TRACE(K.Name);
    TImageTChart C(500, 300);
    C.SetInternalCanvas(std::make_unique<TEntityLogCanvas>());
    C.SetView3D(false);
    C.SetAxisVisible(false);
    for (int I = 0; I < 2; ++I) {
      auto* S = new TChartSeries(&C);
      C.AddSeries(S);
      S->SetTitle(QStringLiteral("Sensor %1").arg(I));
      S->AddXY(0, I);
    }
    TChartTitle* T = C.Title();
    T->SetCaption(QStringLiteral("Cast"));
    TChartLegend* L = C.Legend();
    L->SetAlignment(K.Align);
    L->SetTopPos(0);
    C.Draw();
    const TRect Lb = L->GetRectLegend();
    const TRect Tb = T->ShapeBounds;
    ASSERT_GT(Lb.Width(), 0);
    if (K.Align == laTop) {
      EXPECT_GE(Lb.Top, Tb.Bottom + T->VertMargin());
    } else {
      EXPECT_EQ(Lb.Top, Tb.Top);
      EXPECT_EQ(Tb.Left, (C.ChartRect.Left + C.ChartRect.Right) / 2 - Tb.Width() / 2);
      if (K.Align == laLeft)
        EXPECT_GT(Tb.Left + Tb.Width() / 2, C.Width() / 2);
      else
        EXPECT_LT(Tb.Left + Tb.Width() / 2, C.Width() / 2);
    }
  }
}
