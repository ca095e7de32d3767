// The gallery panel: the grid's numbers, the order charts fill it, keys and
// clicks moving the selection (never onto a disabled chart), the
// sub-gallery key, titles that fit, 2D margins, and the series page built
// from the registered kinds.
#include "EditorTestSupport.h"

#include "platform/tests/GoldenImage.h"
#include "platform/tests/ExternalTool.h"
#include "chart/series/functions/OscillatorFunctions.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartTitle.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/core/ZuzFunction.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/series/LineSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/PieSeries.h"
#include "chart/themes/ThemesList.h"
#include "chart/core/ColorPalettes.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "platform/Forms.h"
#include "platform/VirtualKeys.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// A registry record as a unit registers one, described by *Description.
std::unique_ptr<TZuzSeriesType> GalleryKind(const TClassInfo* SeriesClass, const TClassInfo* FunctionClass,
                                            int32_t NumSeries, const String* Description, int32_t SubIndex = 0)
{
  auto Kind = std::make_unique<TZuzSeriesType>();
  std::tie(Kind->SeriesClass, Kind->FunctionClass) = std::tuple(SeriesClass, FunctionClass);
  std::tie(Kind->NumGallerySeries, Kind->Description, Kind->SubIndex) = std::tuple(NumSeries, Description, SubIndex);
  return Kind;
}

class ChartGalleryPanelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 500, 500);
    Gallery = new TChartGalleryPanel(Form.get());
    Gallery->SetParent(Form.get());
    Gallery->SetBorderStyle(bsNone);
    Gallery->SetBounds(0, 0, 300, 400);
    Form->Show();
    SmoothBefore = TChartGalleryPanel::DefaultSmooth();
  }
  // A panel going writes its smoothing to the editor options when it was
  // changed: a test puts it back, so that the galleries of the tests after
  // it open as they would alone.
  void TearDown() override
  {
    Form.reset();
    EXPECT_EQ(TChartGalleryPanel::DefaultSmooth(), SmoothBefore) << "the gallery's smooth setting left changed";
  }
  void AddCharts(int32_t N)
  {
    for (int32_t I = 0; I < N; ++I) {
      auto* C = new TGalleryChart(Gallery);
      Gallery->Charts().push_back(C);
      Gallery->FinishAdd(C, false);
    }
    Gallery->ResizeCharts();
  }
  void Key(uint16_t K, TShiftState Shift = 0) { Gallery->ChartKeyDown(K, Shift); }
  int32_t Selected() const { return Gallery->IndexOfChart(Gallery->SelectedChart()); }
  std::unique_ptr<TForm> Form;
  TChartGalleryPanel* Gallery = nullptr;
  bool SmoothBefore = false;
};

TEST_F(ChartGalleryPanelTest, TenChartsInFourColumnsMakeThreeRowsFilledLeftToRight)
{
  AddCharts(10);
  EXPECT_EQ(Gallery->NumRows(), 3);
  const TPoint Sixth = Gallery->GetChartXY(Gallery->Chart(5));
  EXPECT_EQ(Sixth.X, 1);
  EXPECT_EQ(Sixth.Y, 1);
  EXPECT_EQ(Gallery->Chart(5)->Left(), Gallery->ColWidth());
  EXPECT_EQ(Gallery->Chart(5)->Top(), Gallery->RowHeight());
  // A chart ends one pixel short of its cell's right and bottom edges.
  EXPECT_EQ(Gallery->Chart(5)->Width(), Gallery->ColWidth() - 1);
  EXPECT_EQ(Gallery->Chart(5)->Height(), Gallery->RowHeight() - 1);
}

TEST_F(ChartGalleryPanelTest, TheCellsLeaveOutTheBoxsBorderWidthAndBevels)
{
  // (Width - frame - 1) div 4 columns, the frame being the border width of
  // a single border plus one bevel width per bevel that is not none.
  struct Row {
    TBorderStyle Border;
    int32_t BorderWidth;
    TBevelCut Inner;
    TBevelCut Outer;
    int32_t BevelWidth;
    int32_t ColWidth;
  };
  const Row Rows[] = {
      {bsSingle, 0, bvNone, bvNone, 1, 76},      // (305 - 0 - 1) div 4
      {bsSingle, 3, bvNone, bvNone, 1, 75},      // (305 - 3 - 1) div 4
      {bsNone, 3, bvNone, bvNone, 1, 76},        // no single border: its width does not count
      {bsNone, 0, bvRaised, bvNone, 2, 75},      // (305 - 2 - 1) div 4
      {bsNone, 0, bvNone, bvLowered, 2, 75},     // (305 - 2 - 1) div 4
      {bsSingle, 2, bvRaised, bvLowered, 4, 73}, // (305 - 10 - 1) div 4
      {bsSingle, 0, bvSpace, bvRaised, 1, 75},   // (305 - 2 - 1) div 4
  };
  AddCharts(4);
  for (const Row& R : Rows) {
    Gallery->SetBorderStyle(R.Border);
    Gallery->SetBorderWidth(R.BorderWidth);
    Gallery->SetBevelInner(R.Inner);
    Gallery->SetBevelOuter(R.Outer);
    Gallery->SetBevelWidth(R.BevelWidth);
    Gallery->SetBounds(0, 0, 305, 400);
    Gallery->ResizeCharts();
    EXPECT_EQ(Gallery->ColWidth(), R.ColWidth) << "border width " << R.BorderWidth << ", bevels " << int(R.Inner) << "/"
                                               << int(R.Outer) << " of " << R.BevelWidth;
    EXPECT_EQ(Gallery->RowHeight(), R.ColWidth);
  }
}

TEST_F(ChartGalleryPanelTest, CellsShareTheWidthLessTheScrollBarWhenRowsOverflow)
{
  // A box without border width and without bevels.
  Gallery->SetBevelInner(bvNone);
  Gallery->SetBevelOuter(bvNone);
  AddCharts(8);
  // 300 wide, 4 columns: (300 - 1) div 4.
  EXPECT_EQ(Gallery->ColWidth(), 74);
  EXPECT_EQ(Gallery->RowHeight(), 74);
  Gallery->SetBounds(0, 0, 300, 100);
  Gallery->ResizeCharts();
  EXPECT_EQ(Gallery->ColWidth(), (300 - TScrollBox::ScrollBarWidth() - 1) / 4);
  Gallery->SetAspectRatio(0.5f);
  EXPECT_EQ(Gallery->RowHeight(), static_cast<int32_t>(std::nearbyint(Gallery->ColWidth() * 0.5)));
}

TEST_F(ChartGalleryPanelTest, KeysMoveOverTheGridButNeverOntoADisabledChart)
{
  AddCharts(8);
  Gallery->FinishAdd(Gallery->Chart(2), true);
  Gallery->SelectChart(Gallery->Chart(1));
  Key(VK_RIGHT);
  EXPECT_EQ(Selected(), 1);
  Key(VK_DOWN);
  EXPECT_EQ(Selected(), 5);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(Selected(), 7);
  Key(VK_RIGHT);
  EXPECT_EQ(Selected(), 7);
  Key(VK_DOWN);
  EXPECT_EQ(Selected(), 7);
  Key(VK_UP);
  EXPECT_EQ(Selected(), 3);
  Key(VK_LEFT);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(Gallery->Chart(2)->Cursor(), crNoDrop);
}

TEST_F(ChartGalleryPanelTest, EnterChoosesAndAltDownAsksForTheSubGallery)
{
  AddCharts(4);
  int Chosen = 0;
  int Sub = 0;
  Gallery->OnSelectedChart = [&](TObject*) { ++Chosen; };
  Gallery->OnShowSubGallery = [&](TObject*) { ++Sub; };
  Gallery->SelectChart(Gallery->Chart(0));
  Key(VK_RETURN);
  EXPECT_EQ(Chosen, 1);
  Key(VK_DOWN, ssAlt);
  EXPECT_EQ(Sub, 0);
  Gallery->SetDisplaySub(true);
  Key(VK_DOWN, ssAlt);
  EXPECT_EQ(Sub, 1);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(ChartGalleryPanelTest, ClicksSelectAndDoubleClicksChooseEnabledChartsOnly)
{
  AddCharts(3);
  Gallery->FinishAdd(Gallery->Chart(2), true);
  int Changes = 0;
  int Chosen = 0;
  Gallery->OnChangeChart = [&](TObject*) { ++Changes; };
  Gallery->OnSelectedChart = [&](TObject*) { ++Chosen; };
  Gallery->Chart(1)->OnClick(Gallery->Chart(1));
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Changes, 1);
  Gallery->Chart(0)->OnDblClick(Gallery->Chart(0));
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Chosen, 1);
  EXPECT_FALSE(Gallery->Chart(2)->OnClick);
  EXPECT_FALSE(Gallery->Chart(2)->OnDblClick);
  // Freeing the selection falls back to the first enabled chart.
  Gallery->SelectChart(nullptr);
  EXPECT_EQ(Selected(), 0);
}

TEST_F(ChartGalleryPanelTest, DisabledChartsDrawInGrey)
{
  Gallery->CreateGalleryPage(ZuzMsg_GalleryStandard);
  ASSERT_GE(Gallery->ChartCount(), 2);
  auto Colours = [](TGalleryChart* C) { return CountColouredPixels(C->Handle()->grab().toImage()); };
  const auto Back = qScopeGuard([this, Was = Gallery->Smooth()] { Gallery->SetSmooth(Was); });
  // The chart finished as disabled or enabled in turn, plain or smooth;
  // what the last finish said is what shows.
  struct TCase {
    const char* What;
    bool Smooth;
    std::vector<bool> Disabled;
  };
  const TCase Cases[] = {
      {"disabled", false, {true}},
      {"disabled smooth", true, {true}},
      {"disabled twice", false, {true, true}},
      {"enabled again", false, {true, false}},
      {"enabled again smooth", true, {true, false}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    Gallery->CreateGalleryPage(ZuzMsg_GalleryStandard);
    Gallery->SetSmooth(Case.Smooth);
    TGalleryChart* C = Gallery->Chart(1);
    EXPECT_GT(Colours(C), 0);
    for (const bool Off : Case.Disabled)
      Gallery->FinishAdd(C, Off);
    if (Case.Disabled.back())
      EXPECT_EQ(Colours(C), 0);
    else
      EXPECT_GT(Colours(C), 0);
    EXPECT_EQ(C->Cursor(), Case.Disabled.back() ? crNoDrop : crHandPoint);
  }
}

TEST_F(ChartGalleryPanelTest, ASmoothChartIsDrawnAtTwiceItsSizeAndScaledDown)
{
  AddCharts(1);
  TGalleryChart* C = Gallery->Chart(0);
  // The plain canvas draws without anti-aliasing: only the supersampling
  // can blend a red line into the white background.
  C->SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  C->SetView3D(false);
  C->Title()->SetCaption(QStringLiteral("Line"));
  auto* S = new TLineSeries(C);
  C->AddSeries(S);
  S->SetSeriesColor(clRed);
  S->Pen()->SetWidth(2);
  for (int I = 0; I < 6; ++I)
    S->AddXY(I, (I % 2) * 10);
  // Back as it was when done, else the panel going would keep it.
  const auto Back = qScopeGuard([this, Was = Gallery->Smooth()] { Gallery->SetSmooth(Was); });
  // Pink: red blended with white. Ink: the title's dark text at the top.
  const auto Count = [&](bool Smooth) {
    Gallery->SetSmooth(Smooth);
    C->Invalidate();
    const QImage I = C->Handle()->grab().toImage();
    int Pink = 0, Ink = 0;
    for (int Y = 0; Y < I.height(); ++Y)
      for (int X = 0; X < I.width(); ++X) {
        const QColor P = I.pixelColor(X, Y);
        if (P.red() > 200 && P.green() > 60 && P.green() < 200 && std::abs(P.green() - P.blue()) < 24)
          ++Pink;
        if (Y < I.height() / 4 && qGray(P.rgb()) < 100)
          ++Ink;
      }
    return std::pair{Pink, Ink};
  };
  const auto [PlainPink, PlainInk] = Count(false);
  const auto [SmoothPink, SmoothInk] = Count(true);
  EXPECT_LT(PlainPink, 5);
  EXPECT_GT(SmoothPink, 40) << "the line's edges blend into the background";
  EXPECT_GT(PlainInk, 10);
  EXPECT_GT(SmoothInk, PlainInk / 2) << "the title is drawn at its own size";
  EXPECT_FALSE(C->Title()->CustomPosition());
}

TEST_F(ChartGalleryPanelTest, TwoLineTitlesAndLongTitlesThatShrink)
{
  Gallery->CreateGalleryPage(ZuzMsg_GalleryStandard);
  ASSERT_GT(Gallery->ChartCount(), 0);
  TGalleryChart* C = Gallery->Chart(0);
  C->Title()->SetCaption(QStringLiteral("A very long title that cannot fit"));
  C->SetTitleFontSize(0);
  const int32_t Full = static_cast<int32_t>(std::nearbyint(C->Width() * 0.108));
  EXPECT_LT(C->Title()->Font()->Size(), Full);
  TStringList Two;
  Two.Add(QStringLiteral("Horiz."));
  Two.Add(QStringLiteral("Bar"));
  C->Title()->SetText(&Two);
  EXPECT_EQ(C->Title()->GetText()->Count(), 2);
}

TEST_F(ChartGalleryPanelTest, APanelAsMade)
{
  TChartGalleryPanel P(nullptr);
  EXPECT_EQ(P.NumCols(), 4);
  EXPECT_EQ(P.NumRows(), 0);
  EXPECT_EQ(P.AspectRatio(), 1.0f);
  EXPECT_TRUE(P.View3D());
  EXPECT_FALSE(P.DisplaySub());
  EXPECT_TRUE(P.FocusRotation());
  EXPECT_EQ(P.SelectedChart(), nullptr);
  EXPECT_EQ(P.SelectedSeries, nullptr);
  EXPECT_FALSE(P.CheckSeries);
  EXPECT_FALSE(P.FunctionsVisible);
  EXPECT_TRUE(P.CanSetFocus);
  EXPECT_EQ(P.ChartCount(), 0);
  EXPECT_EQ(P.Color(), TColor(0xFFFFFF));
  EXPECT_TRUE(P.VertScrollBar()->Tracking());
  EXPECT_TRUE(P.VertScrollBar()->Smooth());
  EXPECT_FALSE(P.HorzScrollBar()->Visible());
  EXPECT_EQ(P.Smooth(), TChartGalleryPanel::DefaultSmooth());
}

// A mini chart as made, and as the selection dresses and undresses it:
// the looks the gallery gives every choice it shows.
TEST_F(ChartGalleryPanelTest, AMiniChartsLooksAsMadeFocusedAndUnfocused)
{
  for (const bool Rotation : {true, false}) {
    SCOPED_TRACE(Rotation ? "turning the focused chart" : "not turning");
    Gallery->SetFocusRotation(Rotation);
    auto* C = new TGalleryChart(Gallery);
    Gallery->Charts().push_back(C);
    Gallery->FinishAdd(C, false);
    EXPECT_FALSE(C->Legend()->Visible());
    for (TChartAxis* A : {C->LeftAxis(), C->BottomAxis()}) {
      EXPECT_EQ(A->LabelStyle(), talValue);
      EXPECT_EQ(A->Grid()->Color(), TColor(0xDDDDDD));
      EXPECT_EQ(A->LabelsFont()->Size(), 7);
      EXPECT_EQ(A->LabelsFont()->Color(), TColor(0x808080));
    }
    EXPECT_EQ(C->Title()->Font()->Color(), TColor(0x800000));
    EXPECT_TRUE(C->AnimatedZoom());
    EXPECT_FALSE(C->View3DOptions()->Orthogonal());
    EXPECT_EQ(C->View3DOptions()->Zoom(), 90);
    EXPECT_EQ(C->View3DOptions()->Perspective(), 55);
    if (Rotation) {
      EXPECT_EQ(C->View3DOptions()->Rotation(), 335);
      EXPECT_EQ(C->View3DOptions()->Elevation(), 350);
    }
    EXPECT_EQ(C->Chart3DPercent(), 100);
    EXPECT_FALSE(C->ClipPoints());
    EXPECT_FALSE(C->Frame()->Visible());
    EXPECT_EQ(C->BevelWidth(), 2);
    EXPECT_EQ(C->BevelOuter(), bvNone);
    for (TCustomChartWall* W :
         {static_cast<TCustomChartWall*>(C->LeftWall()), static_cast<TCustomChartWall*>(C->BottomWall())}) {
      EXPECT_EQ(W->Color(), TColor(0xFFFFFF));
      EXPECT_EQ(W->Size(), 4);
      EXPECT_EQ(W->Pen()->Color(), TColor(0x808080));
      EXPECT_TRUE(W->Gradient()->Visible());
      EXPECT_EQ(W->Gradient()->StartColor(), TColor(0x808080));
      EXPECT_EQ(W->Gradient()->EndColor(), TColor(0xC0C0C0));
    }
    EXPECT_EQ(C->AllowPanning(), pmNone);
    EXPECT_EQ(C->Color(), TColor(0xFFFFFF));
    EXPECT_TRUE(C->CanSetFocus);

    C->Focus(true);
    EXPECT_TRUE(C->Gradient()->Visible());
    EXPECT_EQ(C->Gradient()->Direction(), gdFromTopLeft);
    EXPECT_EQ(C->Gradient()->StartColor(), TColor(0xC0C0C0));
    EXPECT_EQ(C->Gradient()->EndColor(), TColor(0xFFFFFF));
    if (Rotation) {
      EXPECT_EQ(C->View3DOptions()->Rotation(), 345);
    }
    TZuzFont* F = C->Title()->Font();
    EXPECT_EQ(F->Style(), FontStyleBit(fsBold));
    EXPECT_EQ(F->Color(), clBlack);
    EXPECT_TRUE(F->Shadow()->Visible());
    EXPECT_EQ(F->Shadow()->Size(), 1);
    EXPECT_EQ(F->Shadow()->Color(), TColor(0x808080));
    EXPECT_EQ(F->Shadow()->SmoothBlur(), 2);
    EXPECT_EQ(C->BevelOuter(), bvRaised);

    C->UnFocus(true);
    EXPECT_FALSE(C->Gradient()->Visible());
    EXPECT_EQ(C->BevelOuter(), bvNone);
    EXPECT_EQ(F->Style(), 0);
    EXPECT_EQ(F->Color(), TColor(0x800000));
    EXPECT_FALSE(F->Shadow()->Visible());
    if (Rotation) {
      EXPECT_EQ(C->View3DOptions()->Rotation(), 335);
    }
    Gallery->FreeAllCharts();
  }
}

// A kind's description is its miniature's title, one line a field between
// the library's line separators (a carriage return unless the program
// chose another): a separator at the end opens no empty line.
TEST_F(ChartGalleryPanelTest, AKindsDescriptionIsSplitIntoTitleLinesAtTheLineSeparator)
{
  struct TCase {
    const char* Separator;
    const char* Description;
    QStringList Lines;
  };
  const TCase Cases[] = {
      {"\r", "Horiz.\rBar", {"Horiz.", "Bar"}},
      {"\r", "Line", {"Line"}},
      {"\r", "Line\r", {"Line"}},
      {"\r", "", {}},
      {"|", "Horiz.|Bar", {"Horiz.", "Bar"}},
      {"|", "Horiz.\rBar", {"Horiz.\rBar"}},
  };
  const String Before = ZuzLineSeparator;
  const auto Restore = qScopeGuard([&] { ZuzLineSeparator = Before; });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Description);
    ZuzLineSeparator = QString::fromLatin1(C.Separator);
    const String Description = QString::fromLatin1(C.Description);
    const auto Kind = GalleryKind(ClassInfoFor<TLineSeries>(), nullptr, 1, &Description);
    auto* Chart = static_cast<TGalleryChart*>(Gallery->CreateChart(Kind.get()));
    QStringList Shown;
    for (int32_t I = 0; I < Chart->Title()->GetText()->Count(); ++I)
      Shown << Chart->Title()->GetText()->Strings(I);
    EXPECT_EQ(Shown, C.Lines);
    Gallery->FreeAllCharts();
  }
}

TEST_F(ChartGalleryPanelTest, TheStandardPageShowsTheStandardKindsAndPreselects)
{
  TLineSeries Line(nullptr);
  Gallery->SelectedSeries = &Line;
  Gallery->CreateGalleryPage(ZuzMsg_GalleryStandard);
  int32_t Expected = 0;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->GalleryPage && *T->GalleryPage == ZuzMsg_GalleryStandard && !T->FunctionClass && T->NumGallerySeries > 0)
      ++Expected;
  }
  EXPECT_EQ(Gallery->ChartCount(), Expected);
  ASSERT_NE(Gallery->SelectedChart(), nullptr);
  EXPECT_EQ(Gallery->SelectedSeriesClass(), ClassInfoFor<TLineSeries>());
  const TClassInfo* Class = nullptr;
  const TClassInfo* Function = nullptr;
  int32_t Sub = -1;
  EXPECT_TRUE(Gallery->GetSeriesClass(Class, Function, Sub));
  EXPECT_EQ(Class, ClassInfoFor<TLineSeries>());
  EXPECT_EQ(Sub, 0);
  EXPECT_EQ(Function, nullptr);
}

// The series the panel checks kinds against is freed by its owner while
// the panel lives: the panel forgets it, so the next page disables no kind
// and preselects none (its first chart is selected).
TEST_F(ChartGalleryPanelTest, ASelectedSeriesFreedElsewhereIsForgotten)
{
  auto* Line = new TLineSeries(nullptr);
  Gallery->SelectedSeries = Line;
  Gallery->CheckSeries = true;
  delete Line;
  EXPECT_EQ(Gallery->SelectedSeries, nullptr);
  Gallery->CreateGalleryPage(ZuzMsg_GalleryStandard);
  ASSERT_GT(Gallery->ChartCount(), 1);
  for (int32_t I = 0; I < Gallery->ChartCount(); ++I)
    EXPECT_FALSE(Gallery->Chart(I)->DisabledSeries) << I;
  EXPECT_EQ(Gallery->SelectedChart(), Gallery->Chart(0));
}

TEST_F(ChartGalleryPanelTest, TheRenderOptionChoosesTheChartsCanvas)
{
  struct Row {
    int32_t Render;
    const char* Canvas;
  };
  for (const Row& R : {Row{1, "TGDIPlusCanvas"}, Row{0, "TZuzCanvas3D"}}) {
    ZuzSaveIntegerOption(QStringLiteral("GalleryRender"), R.Render);
    TChartGalleryPanel G(nullptr);
    EXPECT_EQ(G.CanvasClass, QString::fromLatin1(R.Canvas));
    auto* C = new TGalleryChart(&G);
    G.Charts().push_back(C);
    G.FinishAdd(C, false);
    EXPECT_EQ(C->DefaultCanvas(), QString::fromLatin1(R.Canvas));
  }
  ZuzSaveIntegerOption(QStringLiteral("GalleryRender"), 1);
}

TEST_F(ChartGalleryPanelTest, SwitchingTo2DGivesFivePerCentMargins)
{
  AddCharts(2);
  Gallery->SetView3D(false);
  for (int32_t I = 0; I < 4; ++I)
    EXPECT_EQ(Gallery->Chart(0)->Margin(I), 5) << I;
  EXPECT_FALSE(Gallery->Chart(1)->View3D());
}

// A function kind registered without a series kind previews on the series
// kind its function names as gallery source.
struct TGallerySourceFunction : TZuzFunction {
  using TZuzFunction::TZuzFunction;
  String ClassName() const override { return QStringLiteral("TGallerySourceFunction"); }
  const TClassInfo* GallerySource() const override { return ClassInfoFor<TLineSeries>(); }
};
[[maybe_unused]] const TClassInfo& GallerySourceFunctionClass =
    PublishClass<TGallerySourceFunction>("TGallerySourceFunction", "TZuzFunction");

TEST_F(ChartGalleryPanelTest, KindsShapeTheirOwnMiniatures)
{
  // A pie keeps its own gallery view (no turn, elevation 305) whether it
  // is the selection or not, and in 2D; a variant is given to the series.
  const String Pie = QStringLiteral("Pie");
  const auto PieKind = GalleryKind(ClassInfoFor<TPieSeries>(), nullptr, 1, &Pie);
  const auto SemiPie = GalleryKind(ClassInfoFor<TPieSeries>(), nullptr, 1, &Pie, 5);
  const auto SourceKind = GalleryKind(nullptr, ClassInfoFor<TGallerySourceFunction>(), 1, &Pie);
  auto* First = static_cast<TGalleryChart*>(Gallery->CreateChart(PieKind.get()));
  auto* Second = static_cast<TGalleryChart*>(Gallery->CreateChart(SemiPie.get()));
  auto* Third = static_cast<TGalleryChart*>(Gallery->CreateChart(SourceKind.get()));
  Gallery->ResizeCharts();
  Gallery->SelectChart(First);
  ASSERT_EQ(Gallery->SelectedChart(), First);
  const auto PieView = [](TGalleryChart* C, const char* When) {
    EXPECT_EQ(C->View3DOptions()->Rotation(), 0) << When;
    EXPECT_EQ(C->View3DOptions()->Elevation(), 305) << When;
  };
  PieView(First, "selected");
  Gallery->SelectChart(Second);
  PieView(First, "no longer selected");
  PieView(Second, "selected");
  Gallery->SetView3D(false);
  PieView(First, "in 2D");
  EXPECT_FALSE(First->View3D());
  ASSERT_GT(Second->SeriesCount(), 0);
  EXPECT_EQ(static_cast<TPieSeries*>(Second->GetSeries(0))->AngleSize(), 180) << "the semi-pie variant";
  EXPECT_EQ(static_cast<TPieSeries*>(First->GetSeries(0))->AngleSize(), 360);
  ASSERT_GT(Third->SeriesCount(), 0);
  EXPECT_EQ(Third->GetSeries(0)->ClassName(), QStringLiteral("TLineSeries"));
}

TEST_F(ChartGalleryPanelTest, TheSubGalleryArrowStandsAboveTheChartsShadow)
{
  AddCharts(1);
  TGalleryChart* C = Gallery->Chart(0);
  C->Frame()->SetVisible(false);
  C->SetBounds(0, 0, 120, 100);
  C->Shadow()->SetSize(3);
  // top = Height - (border + Width div 12 + shadow size) - 2
  EXPECT_EQ(C->ArrowRect().Top, 100 - (0 + 10 + 3) - 2);
  EXPECT_EQ(C->ArrowRect().Bottom, 96);
  C->Shadow()->SetSize(0);
  EXPECT_EQ(C->ArrowRect().Top, 100 - 10 - 2);
}

TEST_F(ChartGalleryPanelTest, TheSubGalleryArrowStandsInsideTheChartsBorder)
{
  // left = b + 4, right = Width div 12 + b + 5, b the border pen's width
  // (halved when smooth), 0 when the border is hidden.
  struct TRow {
    const char* Name;
    bool Border;
    int32_t Width;
    bool Smooth;
    int32_t Left;
    int32_t Right;
  };
  const TRow Rows[] = {
      {"no border", false, 6, false, 4, 15},
      {"border of 6", true, 6, false, 10, 21},
      {"border of 6, smooth", true, 6, true, 7, 18},
  };
  AddCharts(1);
  TGalleryChart* C = Gallery->Chart(0);
  C->SetBounds(0, 0, 120, 100);
  C->Shadow()->SetSize(0);
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    C->Border()->SetVisible(Row.Border);
    C->Border()->SetWidth(Row.Width);
    C->SetSmooth(Row.Smooth);
    EXPECT_EQ(C->ArrowRect().Left, Row.Left);
    EXPECT_EQ(C->ArrowRect().Right, Row.Right);
  }
  C->SetSmooth(false);
}

// A theme as a theme unit adds one: it marks the chart it restyles and,
// as a real theme may, drops the points of its series.
int MarkingThemesMade = 0;
struct TMarkingTheme : TChartTheme {
  explicit TMarkingTheme(TCustomChart* AChart) : TChartTheme(AChart) { ++MarkingThemesMade; }
  void Apply() override
  {
    Chart->SetColor(0x123456);
    for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
      Chart->GetSeries(I)->Clear();
  }
};

TEST_F(ChartGalleryPanelTest, AThemeRestylesEveryChartAndTheSeriesAreDressedAgain)
{
  const String Line = QStringLiteral("Line");
  const auto Kind = GalleryKind(ClassInfoFor<TLineSeries>(), nullptr, 2, &Line);
  for (int I = 0; I < 3; ++I)
    Gallery->CreateChart(Kind.get());
  MarkingThemesMade = 0;
  Gallery->UseTheme(ChartThemeClass<TMarkingTheme>());
  EXPECT_EQ(MarkingThemesMade, 1) << "one theme object for all the charts";
  for (TGalleryChart* C : Gallery->Charts()) {
    EXPECT_EQ(C->Color(), 0x123456);
    ASSERT_EQ(C->SeriesCount(), 2);
    // The series' own gallery dressing fills 4 sample values again.
    for (int32_t I = 0; I < 2; ++I)
      EXPECT_EQ(C->GetSeries(I)->Count(), 4);
  }
  Gallery->UseTheme(nullptr);
  EXPECT_EQ(MarkingThemesMade, 1);
}

TEST_F(ChartGalleryPanelTest, AFunctionKindsSeriesAreMadeWithItsFunction)
{
  // Every series of the miniature is made with the kind's function; the
  // function the gallery prepares the chart with then feeds the last
  // series from the one before it, and is freed.
  const String Average = QStringLiteral("Average");
  const auto Kind = GalleryKind(nullptr, ClassInfoFor<TAverageZuzFunction>(), 2, &Average);
  auto* C = static_cast<TGalleryChart*>(Gallery->CreateChart(Kind.get()));
  ASSERT_EQ(C->SeriesCount(), 2);
  ASSERT_NE(C->GetSeries(0)->FunctionType(), nullptr);
  EXPECT_EQ(C->GetSeries(0)->FunctionType()->ClassName(), QStringLiteral("TAverageZuzFunction"));
  EXPECT_EQ(C->GetSeries(1)->DataSource(), C->GetSeries(0));
  EXPECT_EQ(C->GetSeries(0)->ClassName(), QStringLiteral("TFastLineSeries")) << "no gallery source: a fast line";
}

// A function kind's miniature is drawn on sample data of the kind the
// function reads. With two series or more the last one shows the
// function's result on the series before it: it keeps those points after
// the gallery's function object goes. Period 0 gives one value over the
// whole source, drawn as a level line from the first X to the last;
// Pareto's point i is the cumulative share of the absolute values up to
// source point i. A kind of one series has no source to compute from: that
// series shows its sample values. The expected results are Python's.
TEST_F(ChartGalleryPanelTest, AFunctionKindsMiniatureShowsItsResultOnSampleData)
{
  const String Name = QStringLiteral("Function");
  struct TCase {
    const TClassInfo* Function;
    int32_t Series;
    int32_t SourcePoints; // the source kind's own sample count
    const char* Result;   // Python over the source's Y values y; none: no computed series
  };
  const TCase Cases[] = {
      {ClassInfoFor<TAddZuzFunction>(), 2, 25, "[sum(y)] * 2"},
      {ClassInfoFor<TAverageZuzFunction>(), 2, 25, "[sum(y) / len(y)] * 2"},
      {ClassInfoFor<THighZuzFunction>(), 2, 25, "[max(y)] * 2"},
      {ClassInfoFor<TLowZuzFunction>(), 2, 25, "[min(y)] * 2"},
      {ClassInfoFor<TMedianZuzFunction>(), 2, 25, "[statistics.median(y)] * 2"},
      // Filled as the fast line it is made; it becomes a bar keeping them.
      {ClassInfoFor<TParetoZuzFunction>(), 2, 25,
       "[100 * sum(abs(v) for v in y[:i + 1]) / sum(abs(v) for v in y) for i in range(len(y))]"},
      {ClassInfoFor<TRSIFunction>(), 1, 40, nullptr},
  };
  const QString Script = QStringLiteral("import json, statistics, sys\n"
                                        "y = json.loads(sys.argv[1])\n"
                                        "print(json.dumps(%1))\n");
  const auto Check = [&](const TCase& Case) {
    const auto Kind = GalleryKind(nullptr, Case.Function, Case.Series, &Name);
    auto* C = static_cast<TGalleryChart*>(Gallery->CreateChart(Kind.get()));
    ASSERT_EQ(C->SeriesCount(), Case.Series);
    TChartSeries* Last = C->GetSeries(Case.Series - 1);
    if (!Case.Result) {
      EXPECT_EQ(Last->Count(), Case.SourcePoints) << "the sample values of the one series";
      return;
    }
    auto* Source = dynamic_cast<TChartSeries*>(Last->DataSource());
    ASSERT_EQ(Source, C->GetSeries(Case.Series - 2)) << "the last series reads the one before it";
    ASSERT_EQ(Source->Count(), Case.SourcePoints);
    QJsonArray Y;
    for (int32_t I = 0; I < Source->Count(); ++I)
      Y.append(Source->YValues()->GetValue(I));
    const QString Out = RunTool(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"), Script.arg(QString::fromLatin1(Case.Result)),
                                 QString::fromUtf8(QJsonDocument(Y).toJson(QJsonDocument::Compact))});
    const QJsonArray Expected = QJsonDocument::fromJson(Out.toUtf8()).array();
    ASSERT_FALSE(Expected.isEmpty()) << Out.toStdString();
    ASSERT_EQ(Last->Count(), Expected.size()) << "the computed points";
    for (int32_t I = 0; I < Last->Count(); ++I)
      EXPECT_NEAR(Last->YValues()->GetValue(I), Expected[I].toDouble(),
                  1e-9 * std::max(1.0, std::abs(Expected[I].toDouble())))
          << "point " << I;
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Function->ClassName().toStdString());
    Check(Case);
  }
}

// Every function kind registered for the gallery, on every page of
// function kinds: its miniature is drawn with sample data, and a series
// that another one reads holds its samples. (The series made with the
// kind's function may end without one: the gallery's function object,
// which the last series took, is freed once the chart is prepared.)
TEST_F(ChartGalleryPanelTest, EveryFunctionPagesMiniaturesHoldSampleData)
{
  std::vector<String> Pages;
  for (int32_t I = 0; I < ZuzSeriesTypes().Count(); ++I) {
    const TZuzSeriesType* T = ZuzSeriesTypes().Items(I);
    if (T->FunctionClass && T->NumGallerySeries > 0 && T->GalleryPage &&
        std::find(Pages.begin(), Pages.end(), *T->GalleryPage) == Pages.end())
      Pages.push_back(*T->GalleryPage);
  }
  ASSERT_FALSE(Pages.empty());
  Gallery->FunctionsVisible = true;
  for (const String& Page : Pages) {
    Gallery->CreateGalleryPage(Page);
    ASSERT_GT(Gallery->ChartCount(), 0) << Page.toStdString();
    for (int32_t C = 0; C < Gallery->ChartCount(); ++C) {
      TGalleryChart* G = Gallery->Chart(C);
      SCOPED_TRACE((Page + QStringLiteral(": ") + G->SeriesType->Caption()).toStdString());
      bool Drawn = false;
      for (int32_t S = 0; S < G->SeriesCount(); ++S) {
        TChartSeries* Series = G->GetSeries(S);
        Drawn = Drawn || Series->Count() > 0;
        if (auto* Source = dynamic_cast<TChartSeries*>(Series->DataSource())) {
          EXPECT_GT(Source->Count(), 0) << "the series read by series " << S;
        }
      }
      EXPECT_TRUE(Drawn);
    }
  }
}

TEST_F(ChartGalleryPanelTest, TheVariantsOfAKindAreItsSubGallery)
{
  // A pie lists its plain entry and eight variants; the fifth after the
  // plain one is the half pie.
  Gallery->SetDisplaySub(true);
  Gallery->CreateGallery(ClassInfoFor<TPieSeries>());
  EXPECT_FALSE(Gallery->DisplaySub());
  ASSERT_EQ(Gallery->ChartCount(), 9);
  for (int32_t I = 0; I < Gallery->ChartCount(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Gallery->Chart(I)->Tag(), I);
    // The concentric variant, the last, adds a second pie to its chart.
    EXPECT_EQ(Gallery->Chart(I)->SeriesCount(), I == 8 ? 2 : 1);
    EXPECT_EQ(Gallery->Chart(I)->SeriesType, nullptr) << "no record of the build is left";
  }
  EXPECT_EQ(Gallery->Chart(5)->Title()->Caption(), ZuzMsg_SemiPie);
  EXPECT_EQ(static_cast<TPieSeries*>(Gallery->Chart(5)->GetSeries(0))->AngleSize(), 180);
  EXPECT_EQ(static_cast<TPieSeries*>(Gallery->Chart(0)->GetSeries(0))->AngleSize(), 360);
  EXPECT_EQ(Gallery->SelectedChart(), Gallery->Chart(0));
  EXPECT_EQ(Gallery->tmpG, nullptr);
  EXPECT_EQ(Gallery->tmpType, nullptr);
  EXPECT_EQ(Gallery->tmpSeries, nullptr);
}

TEST_F(ChartGalleryPanelTest, TheChartListFreesChartsWhoeverOwnsThem)
{
  EXPECT_EQ(Gallery->Charts().IGallery, Gallery);
  TForm Elsewhere(nullptr);
  auto* Own = new TGalleryChart(&Elsewhere);
  Gallery->Charts().push_back(Own);
  Gallery->FinishAdd(Own, false);
  AddCharts(2);
  ASSERT_EQ(Gallery->ChartCount(), 3);
  Gallery->Charts().FreeAll();
  EXPECT_EQ(Gallery->ChartCount(), 0);
  EXPECT_EQ(Elsewhere.ComponentCount(), 0);
}

TEST_F(ChartGalleryPanelTest, APanelReadFromAFormFileKeepsItsSmoothingAndScrollsPlainly)
{
  TChartGalleryPanel G(nullptr);
  const bool Smooth = G.Smooth();
  EXPECT_TRUE(G.VertScrollBar()->Smooth());
  G.IncludeState(csLoading);
  G.SetSmooth(!Smooth);
  EXPECT_EQ(G.Smooth(), Smooth) << "ignored while read";
  G.Loaded();
  EXPECT_FALSE(G.VertScrollBar()->Smooth());
  G.SetSmooth(!Smooth);
  EXPECT_EQ(G.Smooth(), !Smooth);
  G.SetSmooth(Smooth); // its going must not write the option
}

TEST_F(ChartGalleryPanelTest, TheWheelScrollsAFifthOfItsDelta)
{
  AddCharts(24);
  Gallery->SetBounds(0, 0, 300, 150);
  Gallery->ResizeCharts();
  Gallery->UpdateRange();
  ASSERT_TRUE(Gallery->VertScrollBar()->IsScrollBarVisible());
  QWidget* W = Gallery->Handle();
  const QPointF Local(5, 5);
  QWheelEvent Wheel(Local, W->mapToGlobal(Local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(W, &Wheel);
  EXPECT_EQ(Gallery->VertScrollBar()->Position(), 24);
}

} // namespace
