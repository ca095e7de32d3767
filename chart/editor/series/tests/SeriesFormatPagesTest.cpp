// The kinds' own pages on the series page: the pointer page, the line and
// fast-line pages, the bar page with its stacking tab and the area page,
// each control written as a user writes it, with the series and the next
// paint of the chart checked; the enabling rules between the controls; and
// golden pictures of the bar style gallery and the pointer Style page.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/CustomChart.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/editor/series/BarSeriesEditor.h"
#include "chart/editor/series/CustomSeriesEditor.h"
#include "chart/editor/series/SeriesEditorPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/editor/VisualsEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/SmallEditors.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/VisualsList.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitle.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <functional>

namespace {

// The form on the page's tab captioned Caption (the "Point" or "Stack" tab).
template <class E>
E* InsertedEditor(TFormZuzSeries* Page, const char* Caption)
{
  for (int32_t I = 0; I < Page->PageSeries->PageCount(); ++I) {
    TTabSheet* Tab = Page->PageSeries->Pages(I);
    if (Tab->Caption() == QLatin1String(Caption) && Tab->ControlCount() > 0)
      return dynamic_cast<E*>(Tab->Controls(0));
  }
  return nullptr;
}

// The stacking page's gallery is built by its one-shot timer.
void RunStackTimer(TStackBarSeriesEditor* S)
{
  if (S->Timer1->Enabled())
    S->Timer1->OnTimer(S->Timer1);
}

bool GalleryIsHorizontal(TChartGalleryPanel* G)
{
  auto* Demo = dynamic_cast<TCustomBarSeries*>(G->Chart(0)->GetSeries(0));
  return Demo && Demo->YValues() != Demo->MandatoryValueList;
}

template <class E>
struct TFormatRow {
  const char* Name;
  std::function<void(E&)> Input;
  std::function<bool(TChartSeries&)> Holds;
  bool Paints;
};

// Runs each row on a fresh fixture: the page opened on the series of
// SeriesClass, the editor found by Find, then the input, the series' state
// and whether the chart's next picture changed.
template <class E>
void RunFormatRows(SeriesPageTest* Test, const char* SeriesClass, const std::function<E*()>& Find,
                   std::initializer_list<TFormatRow<E>> Rows, const std::function<void()>& Fresh,
                   const std::function<TChartSeries*()>& Series, const std::function<QImage()>& Render)
{
  for (const TFormatRow<E>& Row : Rows) {
    SCOPED_TRACE(std::string(SeriesClass) + ": " + Row.Name);
    Fresh();
    E* Editor = Find();
    ASSERT_NE(Editor, nullptr);
    const QImage Before = Render();
    Row.Input(*Editor);
    EXPECT_TRUE(Row.Holds(*Series()));
    if (Row.Paints) {
      EXPECT_NE(Render(), Before);
    }
  }
  (void)Test;
}

} // namespace

namespace {

// A page of one part of a series (pen, brush, shadow): Edits answers what
// its editor edits, nullptr before the editor is made.
struct TPartPage {
  const char* Name;
  TTabSheet* Tab;
  std::function<const void*()> Edits;
  const void* Part;
};

// The tab shown as a user clicks it, the tab holding its page control
// first when that one is itself on a tab.
void ClickPartTab(TTabSheet* Tab)
{
  TPageControl* Pages = Tab->PageControl();
  if (auto* Outer = dynamic_cast<TTabSheet*>(Pages->Parent()))
    ClickPartTab(Outer);
  Pages->ClickTab(Tab->TabIndex());
}

// Each part page gets its editor of its own part on its first showing, and
// no second one when shown again.
void ExpectPartPagesMadeOnce(const std::vector<TPartPage>& Pages)
{
  for (const TPartPage& P : Pages) {
    SCOPED_TRACE(P.Name);
    EXPECT_EQ(P.Edits(), nullptr) << "made before its page was shown";
    ClickPartTab(P.Tab);
    ASSERT_EQ(P.Tab->PageControl()->ActivePage(), P.Tab);
    EXPECT_EQ(P.Edits(), P.Part);
  }
  QList<int32_t> Counts;
  for (const TPartPage& P : Pages)
    Counts << P.Tab->ControlCount();
  for (const TPartPage& P : Pages)
    ClickPartTab(P.Tab);
  for (int32_t I = 0; I < static_cast<int32_t>(Pages.size()); ++I) {
    EXPECT_EQ(Pages[I].Tab->ControlCount(), Counts[I]) << Pages[I].Name;
    EXPECT_EQ(Pages[I].Edits(), Pages[I].Part) << Pages[I].Name;
  }
}

} // namespace

class FormatPagesTest : public SeriesPageTest {
protected:
  void Fresh(const char* SeriesClass)
  {
    TearDown();
    SetUp();
    Open(Kind(SeriesClass));
  }
  TSeriesPointerEditor* PointerPage(const char* SeriesClass)
  {
    if (QLatin1String(SeriesClass) == QLatin1String("TPointSeries"))
      return FormatEditor<TSeriesPointerEditor>();
    return InsertedEditor<TSeriesPointerEditor>(Page, "Point");
  }
};

// ---------------------------------------------------------------------------
// Pointer

TEST_F(FormatPagesTest, PointerControlsWriteThePointer)
{
  const auto P = [](TChartSeries& S) { return static_cast<TCustomSeries&>(S).Pointer(); };
  for (const char* Kind : {"TPointSeries", "TLineSeries", "TAreaSeries"}) {
    RunFormatRows<TSeriesPointerEditor>(
        this, Kind, [this, Kind] { return PointerPage(Kind); },
        {
            {"hidden", [](TSeriesPointerEditor& E) { ToggleCheck(E.CBDrawPoint); },
             [P](TChartSeries& S) { return !P(S)->Visible(); }, true},
            {"style Star",
             [](TSeriesPointerEditor& E) {
               ChooseItem(E.CBStyle, E.CBStyle->Items()->IndexOf(QStringLiteral("Star")));
             },
             [P](TChartSeries& S) { return P(S)->Style() == psStar; }, true},
            {"transparency 35", [](TSeriesPointerEditor& E) { E.TBTransp->SetPosition(35); },
             [P](TChartSeries& S) { return P(S)->Transparency() == 35; }, false},
            {"size 7", [](TSeriesPointerEditor& E) { E.ESize->SetText(QStringLiteral("7")); },
             [P](TChartSeries& S) { return P(S)->HorizSize() == 7 && P(S)->VertSize() == 7; }, true},
            {"axis units", [](TSeriesPointerEditor& E) { ChooseItem(E.CBPointUnits, 1); },
             [P](TChartSeries& S) { return P(S)->SizeUnits() == suAxis; }, false},
            {"inflate off", [](TSeriesPointerEditor& E) { ToggleCheck(E.CBInflate); },
             [P](TChartSeries& S) { return !P(S)->InflateMargins(); }, false},
            {"colour each", [](TSeriesPointerEditor& E) { ToggleCheck(E.CBColorEach); },
             [](TChartSeries& S) { return S.ColorEachPoint(); }, true},
            {"dark pen", [](TSeriesPointerEditor& E) { E.TBDarkPen->SetPosition(64); },
             [P](TChartSeries& S) { return P(S)->DarkPen() == 64; }, false},
        },
        [this, Kind] {
          // Line and area pointers start hidden: shown, every row shows.
          Fresh(Kind);
          static_cast<TCustomSeries*>(this->Kind(Kind))->Pointer()->SetVisible(true);
          // The size controls write only while their page shows: the user
          // opens the tab the page lies on.
          if (auto* Sheet = dynamic_cast<TTabSheet*>(PointerPage(Kind)->Parent()))
            OpenTab(Sheet);
          PointerPage(Kind)->FormShow();
        },
        [this, Kind] { return this->Kind(Kind); }, [this] { return Render(); });
  }
}

TEST_F(FormatPagesTest, PointerSizeWidthAndHeight)
{
  Fresh("TPointSeries");
  TSeriesPointerEditor* E = PointerPage("TPointSeries");
  TSeriesPointer* P = static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer();
  TypeText(E->ESize, QStringLiteral("7"));
  EXPECT_EQ(E->SEPointHorizSize->Text(), QStringLiteral("7"));
  EXPECT_EQ(E->SEPointVertSize->Text(), QStringLiteral("7"));
  TypeText(E->SEPointHorizSize, QStringLiteral("9"));
  EXPECT_EQ(P->HorizSize(), 9);
  EXPECT_EQ(P->VertSize(), 7);
  EXPECT_EQ(E->ESize->Text(), QStringLiteral("7"));
  TypeText(E->SEPointVertSize, QStringLiteral("9"));
  EXPECT_EQ(E->ESize->Text(), QStringLiteral("9"));
  EXPECT_EQ(P->Size(), 9);
}

TEST_F(FormatPagesTest, PointerStyleItemsAreSortedAndStoredByValue)
{
  Fresh("TPointSeries");
  TSeriesPointerEditor* E = PointerPage("TPointSeries");
  TStringList* Items = E->CBStyle->Items();
  ASSERT_EQ(Items->Count(), 16);
  for (int32_t I = 1; I < Items->Count(); ++I)
    EXPECT_LT(Items->Strings(I - 1), Items->Strings(I));
  struct TStyleRow {
    const char* Text;
    TSeriesPointerStyle Style;
  };
  const TStyleRow Rows[] = {{"Square", psRectangle},   {"Circle", psCircle},   {"Diagonal Cross", psDiagCross},
                            {"Small Dot", psSmallDot}, {"Hexagon", psHexagon}, {"Arrow", psArrow}};
  TSeriesPointer* P = static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer();
  for (const TStyleRow& Row : Rows) {
    SCOPED_TRACE(Row.Text);
    ChooseItem(E->CBStyle, Items->IndexOf(QString::fromLatin1(Row.Text)));
    EXPECT_EQ(P->Style(), Row.Style);
  }
  // The page selects the item of the pointer's style, wherever it sorts.
  P->SetStyle(psDownTriangle);
  E->FormShow();
  EXPECT_EQ(E->CBStyle->CurrentItem(), QStringLiteral("Down Triangle"));
}

TEST_F(FormatPagesTest, PointerThreeDByStyleAndView)
{
  struct TRow {
    TSeriesPointerStyle Style;
    bool View3D;
    bool Enabled;
    // A hidden pointer's page still offers 3D by style and view once shown.
    bool Hidden = false;
  };
  const TRow Rows[] = {{psRectangle, true, true},    {psTriangle, true, true},
                       {psDownTriangle, true, true}, {psStar, true, false},
                       {psDiamond, true, false},     {psRectangle, false, false},
                       {psTriangle, false, false},   {psRectangle, true, true, true},
                       {psStar, true, false, true},  {psRectangle, false, false, true}};
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(static_cast<int>(Row.Style) * 100 + Row.View3D * 10 + Row.Hidden);
    Fresh("TPointSeries");
    Chart->SetView3D(Row.View3D);
    TSeriesPointerEditor* E = PointerPage("TPointSeries");
    static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer()->SetStyle(Row.Style);
    static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer()->SetVisible(!Row.Hidden);
    E->FormShow();
    EXPECT_EQ(E->CB3dPoint->Enabled(), Row.Enabled);
    if (Row.Enabled) {
      E->CB3dPoint->SetChecked(true);
      EXPECT_TRUE(E->CBPoDark->Enabled());
      E->CB3dPoint->SetChecked(false);
      EXPECT_FALSE(E->CBPoDark->Enabled());
    }
  }
}

// Each item of the style list shows its shape in the pointer's colour,
// 4 pixels each way around (6, 8) of the item whatever the pointer's
// units, the line-drawn shapes in that colour also when the pointer's pen
// is hidden; its text starts 14 pixels in.
TEST_F(FormatPagesTest, StyleItemsDrawTheirShapeLeftOfTheirText)
{
  struct TCase {
    const char* Name;
    TSeriesPointerStyle Style;
    bool PenVisible;
    TPointerSizeUnits Units;
    TColor Centre; // the colour at (6, 8)
  };
  const TColor Ink = 0x0000FF; // red
  const TCase Cases[] = {
      {"square", psRectangle, true, suPixels, Ink},
      {"square, axis units", psRectangle, true, suAxis, Ink},
      {"cross, pen shown", psCross, true, suPixels, clBlack},
      {"cross, pen hidden", psCross, false, suPixels, Ink},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Fresh("TPointSeries");
    TSeriesPointerEditor* E = PointerPage("TPointSeries");
    TSeriesPointer* P = static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer();
    P->SetColor(Ink);
    P->Pen()->SetColor(clBlack);
    P->Pen()->SetVisible(C.PenVisible);
    P->SetSizeUnits(C.Units);
    QImage Item(150, 16, QImage::Format_RGB32);
    E->CBStyle->PaintItem(E->ItemOfStyle(C.Style), Item, 0);
    EXPECT_EQ(P->SizeUnits(), C.Units) << "the pointer's units come back";
    const auto Is = [&](int X, int Y, TColor Colour) {
      return Item.pixel(X, Y) == qRgb(GetRValue(Colour), GetGValue(Colour), GetBValue(Colour));
    };
    EXPECT_TRUE(Is(6, 8, C.Centre));
    if (C.Style == psRectangle) {
      // Filled from 2 to 10 across and 4 to 12 down, bordered by the pen.
      EXPECT_TRUE(Is(4, 6, Ink));
      EXPECT_TRUE(Is(8, 10, Ink));
      for (const QPoint Outside : {QPoint(0, 8), QPoint(12, 8), QPoint(6, 2), QPoint(6, 14)})
        EXPECT_FALSE(Is(Outside.x(), Outside.y(), Ink) || Is(Outside.x(), Outside.y(), clBlack))
            << Outside.x() << "," << Outside.y();
    }
    // Nothing drawn between the shape and the text; the text from 14 on.
    const QRgb Back = Item.pixel(12, 0);
    int FirstText = -1;
    for (int X = 11; X < Item.width() && FirstText < 0; ++X)
      for (int Y = 0; Y < Item.height(); ++Y)
        if (Item.pixel(X, Y) != Back) {
          FirstText = X;
          break;
        }
    EXPECT_GE(FirstText, 14);
    EXPECT_LE(FirstText, 16);
  }
}

TEST_F(FormatPagesTest, PointerVisibleDefaultColourAndTransparencyLabel)
{
  Fresh("TPointSeries");
  TSeriesPointerEditor* E = PointerPage("TPointSeries");
  TSeriesPointer* P = static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer();
  ToggleCheck(E->CBDrawPoint);
  for (TControl* C : std::initializer_list<TControl*>{E->CB3dPoint, E->CBPoDark, E->CBInflate, E->SEPointHorizSize,
                                                      E->SEPointVertSize, E->CBStyle, E->CBDefBrushColor})
    EXPECT_FALSE(C->Enabled());
  // The size box is not among the controls the visible box switches.
  EXPECT_TRUE(E->ESize->Enabled());
  E->TBTransp->SetPosition(35);
  EXPECT_EQ(E->LColorTransp->Caption(), QStringLiteral("35 %"));
  // Default colour: checked only while pointer and pen take the series'.
  P->SetColor(clDefault);
  P->Pen()->SetColor(clDefault);
  E->FormShow();
  EXPECT_TRUE(E->CBDefBrushColor->Checked());
  ToggleCheck(E->CBDrawPoint);
  ToggleCheck(E->CBDefBrushColor);
  EXPECT_EQ(P->Pen()->Color(), clBlack);
  P->SetColor(clRed);
  E->FormShow();
  EXPECT_FALSE(E->CBDefBrushColor->Checked());
}

namespace {
// The least a visual block needs to stand as a series' template.
class TStillBlock : public TVisualBlock {
public:
  using TVisualBlock::TVisualBlock;
  void DrawBlock(TPen*, TBrush*, TZuzTransparency, TColor) override {}
  void Repaint() override {}
  QWidget* Editor(QWidget*, bool) override { return nullptr; }
};
} // namespace

TEST_F(FormatPagesTest, PointerFollowsTheSeriesVisualTemplate)
{
  Fresh("TPointSeries");
  TSeriesPointerEditor* E = PointerPage("TPointSeries");
  TChartSeries* S = Kind("TPointSeries");
  TSeriesPointer* P = static_cast<TCustomSeries*>(S)->Pointer();
  // The page's visuals editor works on the series' list and reports here.
  E->PageControl1->SetActivePage(E->TabVisual);
  E->PageControl1Change();
  ASSERT_NE(E->IVisuals, nullptr);
  EXPECT_EQ(E->IVisuals->Parent(), E->TabVisual);
  TStillBlock Block(nullptr);
  S->Visuals()->SetTemplate(&Block);
  E->IVisuals->Show();
  EXPECT_EQ(E->IVisuals->Visuals, S->Visuals());
  E->ChangedVisual();
  EXPECT_EQ(P->Style(), psVisual);
  EXPECT_EQ(E->CBStyle->CurrentItem(), QStringLiteral("Visual"));
  // Clearing the template through the editor goes back to a circle.
  E->IVisuals->ClearClick();
  EXPECT_EQ(S->Visuals()->Template(), nullptr);
  EXPECT_EQ(P->Style(), psCircle);
  EXPECT_EQ(E->CBStyle->CurrentItem(), QStringLiteral("Circle"));
}

namespace {
// A chart that answers a 3D form class of its own, or none.
class TChartWith3DForm : public TImageTChart {
public:
  explicit TChartWith3DForm(bool AHas) : FHas(AHas) {}
  const TClassInfo* Form3DClass() const override { return FHas ? ClassInfoFor<TForm>() : nullptr; }

private:
  bool FHas;
};
} // namespace

// The pointer and bar pages show their "Visual" tab only while a visual-
// block chooser is installed and the series' chart answers a 3D form.
TEST_F(FormatPagesTest, TheVisualTabNeedsAChooserAndAChartWithA3DForm)
{
  struct Case {
    const char* Name;
    bool Chooser, Form3D, Shown;
  };
  const Case Cases[] = {
      {"neither", false, false, false},
      {"chooser only", true, false, false},
      {"3D form only", false, true, false},
      {"both", true, true, true},
  };
  const auto Saved = ZuzVisualBlockChooser;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ZuzVisualBlockChooser = nullptr;
    if (C.Chooser)
      ZuzVisualBlockChooser = [](TComponent*, TComponent*, TVisualBlock* Current) { return Current; };
    TChartWith3DForm Owner(C.Form3D);
    auto* Points = new TPointSeries(&Owner);
    Points->SetParentChart(&Owner);
    auto* Bars = new TBarSeries(&Owner);
    Bars->SetParentChart(&Owner);
    TSeriesPointerEditor* P = TSeriesPointerEditor::InsertForm(Points->Pointer(), Host->AddPage(340, 260));
    EXPECT_EQ(P->TabVisual->TabVisible(), C.Shown) << "pointer page";
    auto* B = new TBarSeriesEditor(Host->Form());
    AddFormTo(B, Host->AddPage(360, 260), Bars);
    EXPECT_EQ(B->TabVisual->TabVisible(), C.Shown) << "bar page";
    delete B;
    delete P;
  }
  ZuzVisualBlockChooser = Saved;
}

TEST_F(FormatPagesTest, ABarePointerHasNoSeriesBoxes)
{
  TSeriesPointer* Callout = Kind("TBarSeries")->Marks()->Callout();
  TPanel* Panel = Host->AddPage(340, 260);
  TSeriesPointerEditor* E = TSeriesPointerEditor::InsertForm(Callout, Panel);
  EXPECT_EQ(E->ThePointer, Callout);
  EXPECT_FALSE(E->CBColorEach->Visible());
  EXPECT_FALSE(E->CBIgnoreNulls->Visible());
  EXPECT_FALSE(E->TabVisual->TabVisible());
  E->TBTransp->SetPosition(20);
  EXPECT_EQ(Callout->Transparency(), 20);
}

// A pointer whose size is set elsewhere shows no width and height; the
// size, depth and units stay. The bottom panel with its "Close" button is
// hidden.
TEST_F(FormatPagesTest, APointerThatKeepsItsSizeShowsNoWidthOrHeight)
{
  for (const bool Allowed : {true, false}) {
    SCOPED_TRACE(Allowed ? "size changes allowed" : "size kept");
    TSeriesPointer* Callout = Kind("TBarSeries")->Marks()->Callout();
    Callout->AllowChangeSize = Allowed;
    TPanel* Panel = Host->AddPage(340, 260);
    TSeriesPointerEditor* E = TSeriesPointerEditor::InsertForm(Callout, Panel);
    E->PageControl1->ClickTab(E->TabSize->TabIndex());
    for (TControl* C : std::initializer_list<TControl*>{E->LWidth, E->SEPointHorizSize, E->UDPointHorizSize, E->LHeight,
                                                        E->SEPointVertSize, E->UDPointVertSize})
      EXPECT_EQ(C->Visible(), Allowed) << C->Name().toStdString();
    for (TControl* C : std::initializer_list<TControl*>{E->ESize, E->SEPointDepth, E->CBPointUnits})
      EXPECT_TRUE(C->Showing()) << C->Name().toStdString();
    EXPECT_FALSE(E->PanelBottom->Visible());
    EXPECT_EQ(E->CBStyle->DropDownCount(), 12);
    delete E;
    delete Panel;
  }
}

TEST_F(FormatPagesTest, PointerSubEditorsComeOnTheirPagesOnce)
{
  Fresh("TPointSeries");
  TSeriesPointerEditor* E = PointerPage("TPointSeries");
  for (TTabSheet* Tab : {E->TabPattern, E->TabBorder, E->TabShadow, E->TabEmboss, E->TabPicture, E->TabStyle}) {
    E->PageControl1->ClickTab(Tab->TabIndex());
    EXPECT_GT(Tab->ControlCount(), 0) << Tab->Caption().toStdString();
  }
  EXPECT_EQ(E->StyleGallery->ChartCount(), 16);
  const int32_t Before = E->TabPattern->ControlCount();
  E->PageControl1->ClickTab(E->TabPattern->TabIndex());
  EXPECT_EQ(E->TabPattern->ControlCount(), Before);
  // Choosing a gallery chart applies its style.
  E->StyleGallery->SelectChart(E->StyleGallery->Chart(E->CBStyle->Items()->IndexOf(QStringLiteral("Diamond"))));
  EXPECT_EQ(static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer()->Style(), psDiamond);
}

// Shown again for another series (as the pages built on it and the gauge
// pages do), every sub-editor made so far edits the new pointer: none is
// left on the old pointer, which may be freed with its series.
TEST(PointerEditor, ShownForAnotherSeriesEverySubEditorEditsTheNewPointer)
{
  TEditorChart Chart;
  TEditorHost Host(400, 320);
  Host.Form()->Show();
  auto* First = new TLineSeries(&Chart);
  First->SetParentChart(&Chart);
  auto* Second = new TLineSeries(&Chart);
  Second->SetParentChart(&Chart);
  auto* E = new TSeriesPointerEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), First);
  for (TTabSheet* Tab : {E->TabPattern, E->TabBorder, E->TabShadow, E->TabEmboss, E->TabPicture})
    E->PageControl1->ClickTab(Tab->TabIndex());
  E->PageControl1->SetActivePage(E->TabVisual);
  E->PageControl1Change();
  ASSERT_NE(E->IVisuals, nullptr);
  E->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Second)));
  E->FormShow();
  delete First;
  TSeriesPointer* P = Second->Pointer();
  EXPECT_EQ(E->ThePointer, P);
  EXPECT_EQ(E->IPattern->TheBrush, P->Brush());
  EXPECT_EQ(E->IBorder->ThePen, P->Pen());
  EXPECT_EQ(E->IShadow->Shadow, P->Shadow());
  EXPECT_EQ(E->IEmboss->Shadow, P->Emboss());
  EXPECT_EQ(E->IPicture->Image, P->Picture());
  EXPECT_EQ(E->IVisuals->Visuals, Second->Visuals());
  // The shadow page's controls now write the second pointer's shadow.
  E->IShadow->Edit1->SetText(QStringLiteral("9"));
  EXPECT_EQ(P->Shadow()->HorizSize(), 9);
}

// Shown again for another series, whether on its Style page or before the
// user comes back to it, the style gallery shows the other pointer: its
// shape chosen, its colour, and 3D as that pointer is drawn.
TEST(PointerEditor, ShownForAnotherSeriesTheStyleGalleryShowsTheNewPointer)
{
  struct TCase {
    const char* Name;
    bool OnStylePage;
  };
  for (const TCase& C : {TCase{"shown again on the Style page", true}, TCase{"the Style page opened after", false}}) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    Chart.SetView3D(true);
    TEditorHost Host(400, 320);
    Host.Form()->Show();
    auto* First = new TLineSeries(&Chart);
    First->SetParentChart(&Chart);
    First->Pointer()->SetStyle(psRectangle);
    First->Pointer()->SetColor(clRed);
    First->Pointer()->SetDraw3D(false);
    auto* Second = new TLineSeries(&Chart);
    Second->SetParentChart(&Chart);
    Second->Pointer()->SetStyle(psCircle);
    Second->Pointer()->SetColor(clBlue);
    Second->Pointer()->SetDraw3D(true);
    auto* E = new TSeriesPointerEditor(Host.Form());
    AddFormTo(E, Host.AddClientPage(), First);
    E->PageControl1->ClickTab(E->TabStyle->TabIndex());
    ASSERT_EQ(E->StyleGallery->ChartCount(), E->CBStyle->Items()->Count());
    ASSERT_FALSE(E->StyleGallery->View3D());
    if (!C.OnStylePage)
      E->PageControl1->ClickTab(E->TabFormat->TabIndex());
    ShowPageAgainFor(E, Second);
    if (!C.OnStylePage)
      E->PageControl1->ClickTab(E->TabStyle->TabIndex());
    ASSERT_EQ(E->StyleGallery->ChartCount(), E->CBStyle->Items()->Count());
    EXPECT_EQ(E->CBStyle->CurrentItem(), QStringLiteral("Circle"));
    TGalleryChart* Chosen = E->StyleGallery->SelectedChart();
    ASSERT_NE(Chosen, nullptr);
    EXPECT_EQ(Chosen->Title()->Caption(), QStringLiteral("Circle"));
    EXPECT_EQ(Chosen->GetSeries(0)->SeriesColor(), clBlue);
    EXPECT_TRUE(E->StyleGallery->View3D());
    EXPECT_EQ(Second->Pointer()->Style(), psCircle);
    EXPECT_EQ(First->Pointer()->Style(), psRectangle);
    delete E;
  }
}

TEST_F(FormatPagesTest, StyleGalleryPointersFollowTheGalleryWidth)
{
  Fresh("TPointSeries");
  TSeriesPointerEditor* E = PointerPage("TPointSeries");
  E->PageControl1->ClickTab(E->TabStyle->TabIndex());
  ASSERT_EQ(E->StyleGallery->ChartCount(), 16);
  const auto PointerOf = [E](int32_t I) {
    return static_cast<TCustomSeries*>(E->StyleGallery->Chart(I)->GetSeries(0))->Pointer();
  };
  EXPECT_EQ(PointerOf(0)->Size(), 14);
  E->StyleGallery->SetAlign(alNone);
  // A quarter of a column of four, rounded with halves to the even size.
  struct Case {
    int32_t Width, Size;
  };
  for (const Case C : {Case{400, 25}, Case{424, 26}, Case{440, 28}, Case{408, 26}}) {
    SCOPED_TRACE(C.Width);
    E->StyleGallery->SetWidth(C.Width);
    ASSERT_EQ(E->StyleGallery->CalcNumCols(), 4);
    for (int32_t I = 0; I < E->StyleGallery->ChartCount(); ++I)
      EXPECT_EQ(PointerOf(I)->Size(), C.Size) << I;
  }
}

// One gallery chart per style, in the list's order: one point drawn with
// that style and titled with its name, seen straight on.
TEST_F(FormatPagesTest, TheStyleGalleryHasOneOrthogonalChartPerListItem)
{
  Fresh("TPointSeries");
  Chart->SetView3D(true);
  TSeriesPointerEditor* E = PointerPage("TPointSeries");
  static_cast<TCustomSeries*>(Kind("TPointSeries"))->Pointer()->SetDraw3D(true);
  E->PageControl1->ClickTab(E->TabStyle->TabIndex());
  ASSERT_EQ(E->StyleGallery->ChartCount(), E->CBStyle->Items()->Count());
  EXPECT_TRUE(E->StyleGallery->View3D());
  for (int32_t I = 0; I < E->StyleGallery->ChartCount(); ++I) {
    TGalleryChart* C = E->StyleGallery->Chart(I);
    SCOPED_TRACE(E->CBStyle->Items()->Strings(I).toStdString());
    ASSERT_EQ(C->SeriesCount(), 1);
    auto* S = static_cast<TCustomSeries*>(C->GetSeries(0));
    EXPECT_EQ(S->Count(), 1);
    EXPECT_EQ(S->Pointer()->Style(), E->StyleOfItem(I));
    EXPECT_EQ(C->Title()->Caption(), E->CBStyle->Items()->Strings(I));
    EXPECT_TRUE(C->View3DOptions()->Orthogonal());
  }
}

// The style gallery draws its shapes in the pointer's colour, or the
// series' while the pointer takes the series colour; a colour the same as
// the gallery's white background is not taken.
TEST_F(FormatPagesTest, TheStyleGalleryTakesThePointersColourUnlessItIsTheBackground)
{
  struct TCase {
    const char* Name;
    TColor PointerColour, SeriesColour;
    bool Taken;
    TColor Shown;
  };
  const TCase Cases[] = {
      {"the pointer's own colour", 0x0000FF, 0x00FF00, true, 0x0000FF},
      {"the series colour for the default", clDefault, 0x00FF00, true, 0x00FF00},
      {"white, the background", clWhite, 0x00FF00, false, clWhite},
      {"white series colour for the default", clDefault, clWhite, false, clWhite},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Fresh("TPointSeries");
    TChartSeries* Series = Kind("TPointSeries");
    Series->SetSeriesColor(C.SeriesColour);
    static_cast<TCustomSeries*>(Series)->Pointer()->SetColor(C.PointerColour);
    TSeriesPointerEditor* E = PointerPage("TPointSeries");
    E->PageControl1->ClickTab(E->TabStyle->TabIndex());
    ASSERT_EQ(E->StyleGallery->ChartCount(), 16);
    for (int32_t I = 0; I < E->StyleGallery->ChartCount(); ++I) {
      const TColor Colour = E->StyleGallery->Chart(I)->GetSeries(0)->SeriesColor();
      EXPECT_EQ(Colour == C.Shown, C.Taken) << I;
    }
  }
}

// ---------------------------------------------------------------------------
// Line and fast line

TEST_F(FormatPagesTest, LineControlsWriteTheSeries)
{
  const auto L = [](TChartSeries& S) -> TCustomSeries& { return static_cast<TCustomSeries&>(S); };
  RunFormatRows<TCustomSeriesEditor>(
      this, "TLineSeries", [this] { return FormatEditor<TCustomSeriesEditor>(); },
      {
          {"stairs", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBStairs); },
           [L](TChartSeries& S) { return L(S).Stairs(); }, true},
          {"smoothed", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBSmoothed); },
           [L](TChartSeries& S) { return L(S).Smoothed(); }, true},
          {"stack", [](TCustomSeriesEditor& E) { ChooseItem(E.CBStack, 2); },
           [L](TChartSeries& S) { return L(S).Stacked() == cssStack; }, false},
          {"treat nulls skip", [](TCustomSeriesEditor& E) { ChooseItem(E.CBNulls, 1); },
           [L](TChartSeries& S) { return L(S).TreatNulls() == tnSkip; }, false},
          {"draw style curve", [](TCustomSeriesEditor& E) { ChooseItem(E.CBDrawStyle, 2); },
           [L](TChartSeries& S) { return L(S).DrawStyle() == dsCurve; }, true},
          {"transparency", [](TCustomSeriesEditor& E) { E.TBTransp->SetPosition(60); },
           [L](TChartSeries& S) { return L(S).Transparency() == 60; }, true},
          {"colour each", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBColorEach); },
           [L](TChartSeries& S) { return L(S).ColorEachPoint(); }, true},
          {"pointer behind", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBPointerBehind); },
           [L](TChartSeries& S) { return L(S).PointerBehind(); }, false},
          {"not clickable", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBClick); },
           [L](TChartSeries& S) { return !L(S).ClickableLine(); }, false},
          {"click tolerance", [](TCustomSeriesEditor& E) { E.ETolerance->SetText(QStringLiteral("6")); },
           [L](TChartSeries& S) { return L(S).ClickTolerance() == 6; }, false},
          {"height 3D", [](TCustomSeriesEditor& E) { E.EHeight->SetText(QStringLiteral("12")); },
           [L](TChartSeries& S) { return L(S).LineHeight() == 12; }, false},
      },
      [this] { Fresh("TLineSeries"); }, [this] { return Kind("TLineSeries"); }, [this] { return Render(); });
}

// The line page's remaining boxes and choices, and the fast line's Options
// page, each on a fresh series with the kind's defaults (colour each line,
// dark 3D, inflate margins and draw all on; fast pen off).
TEST_F(FormatPagesTest, LineAndFastLineOptionsWriteTheirProperty)
{
  const auto L = [](TChartSeries& S) -> TCustomSeries& { return static_cast<TCustomSeries&>(S); };
  RunFormatRows<TCustomSeriesEditor>(
      this, "TLineSeries", [this] { return FormatEditor<TCustomSeriesEditor>(); },
      {
          {"each line off", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBEachLine); },
           [L](TChartSeries& S) { return !L(S).ColorEachLine(); }, false},
          {"dark 3D off", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBDark3D); },
           [L](TChartSeries& S) { return !L(S).Dark3D(); }, false},
          {"inverted stairs",
           [](TCustomSeriesEditor& E) {
             ToggleCheck(E.CBStairs);
             ToggleCheck(E.CBInvStairs);
           },
           [L](TChartSeries& S) { return L(S).Stairs() && L(S).InvertedStairs(); }, true},
          {"inflate margins off", [](TCustomSeriesEditor& E) { ToggleCheck(E.CBInflate); },
           [L](TChartSeries& S) { return !L(S).InflateMargins(); }, false},
          {"stack 100%", [](TCustomSeriesEditor& E) { ChooseItem(E.CBStack, 3); },
           [L](TChartSeries& S) { return L(S).Stacked() == cssStack100; }, false},
          {"overlap", [](TCustomSeriesEditor& E) { ChooseItem(E.CBStack, 1); },
           [L](TChartSeries& S) { return L(S).Stacked() == cssOverlap; }, false},
          {"treat nulls ignore", [](TCustomSeriesEditor& E) { ChooseItem(E.CBNulls, 2); },
           [L](TChartSeries& S) { return L(S).TreatNulls() == tnIgnore; }, false},
          {"draw style all", [](TCustomSeriesEditor& E) { ChooseItem(E.CBDrawStyle, 1); },
           [L](TChartSeries& S) { return L(S).DrawStyle() == dsAll; }, false},
      },
      [this] { Fresh("TLineSeries"); }, [this] { return Kind("TLineSeries"); }, [this] { return Render(); });
  const auto F = [](TChartSeries& S) -> TFastLineSeries& { return static_cast<TFastLineSeries&>(S); };
  RunFormatRows<TFastLineSeriesEditor>(
      this, "TFastLineSeries", [this] { return FormatEditor<TFastLineSeriesEditor>(); },
      {
          {"fast pen", [](TFastLineSeriesEditor& E) { ToggleCheck(E.CBFastPen); },
           [F](TChartSeries& S) { return F(S).FastPen(); }, false},
          {"draw style all", [](TFastLineSeriesEditor& E) { ChooseItem(E.CBDrawStyle, 1); },
           [F](TChartSeries& S) { return F(S).DrawStyle() == flAll; }, false},
          {"draw all off, min and max",
           [](TFastLineSeriesEditor& E) {
             ToggleCheck(E.CBDrawAll);
             EXPECT_TRUE(E.CBDrawAllStyle->Enabled());
             ChooseItem(E.CBDrawAllStyle, 1);
           },
           [F](TChartSeries& S) { return !F(S).DrawAllPoints() && F(S).DrawAllPointsStyle() == daMinMax; }, false},
          {"inverted stairs",
           [](TFastLineSeriesEditor& E) {
             EXPECT_FALSE(E.CBInvStairs->Enabled());
             ToggleCheck(E.CBStairs);
             ToggleCheck(E.CBInvStairs);
           },
           [F](TChartSeries& S) { return F(S).Stairs() && F(S).InvertedStairs(); }, true},
          {"dont paint nulls", [](TFastLineSeriesEditor& E) { ChooseItem(E.CBNulls, 0); },
           [F](TChartSeries& S) { return F(S).TreatNulls() == tnDontPaint && !F(S).IgnoreNulls(); }, false},
      },
      [this] { Fresh("TFastLineSeries"); }, [this] { return Kind("TFastLineSeries"); }, [this] { return Render(); });
}

TEST_F(FormatPagesTest, LinePageEnablingAndDefaultColour)
{
  Fresh("TLineSeries");
  auto* E = FormatEditor<TCustomSeriesEditor>();
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBInvStairs->Enabled());
  ToggleCheck(E->CBStairs);
  EXPECT_TRUE(E->CBInvStairs->Enabled());
  // The chart gave the line a colour of its own: not default.
  EXPECT_FALSE(E->CBDefColor->Checked());
  ToggleCheck(E->CBDefColor);
  EXPECT_FALSE(E->CBDefColor->Enabled());
  // A line outside any chart has none.
  TLineSeries Alone(nullptr);
  TPanel* Panel = Host->AddPage(360, 240);
  auto* AloneEditor = new TCustomSeriesEditor(Panel);
  AddFormTo(AloneEditor, Panel, &Alone);
  EXPECT_TRUE(AloneEditor->CBDefColor->Checked());
  EXPECT_FALSE(AloneEditor->CBDefColor->Enabled());
  {
    TColorDialogAnswer Answer(0x3366CC);
    AloneEditor->BLineColor->Click();
  }
  EXPECT_EQ(Alone.SeriesColor(), static_cast<TColor>(0x3366CC));
  EXPECT_FALSE(AloneEditor->CBDefColor->Checked());
  EXPECT_TRUE(AloneEditor->CBDefColor->Enabled());
  delete AloneEditor;
}

// "Def&ault Color" gives the line back to the chart, which colours it from
// its palette again: the colour it had before one was picked.
TEST_F(FormatPagesTest, LineDefaultColourGivesThePaletteColourBack)
{
  Fresh("TLineSeries");
  auto* Line = static_cast<TCustomSeries*>(Kind("TLineSeries"));
  auto* E = FormatEditor<TCustomSeriesEditor>();
  ASSERT_NE(E, nullptr);
  const TColor FromPalette = Line->SeriesColor();
  ASSERT_NE(FromPalette, clDefault);
  ASSERT_NE(FromPalette, static_cast<TColor>(0x112233));
  {
    TColorDialogAnswer Answer(0x112233);
    E->BLineColor->Click();
  }
  ASSERT_EQ(Line->SeriesColor(), static_cast<TColor>(0x112233));
  ASSERT_TRUE(E->CBDefColor->Enabled());
  const QImage Picked = Render();
  ToggleCheck(E->CBDefColor);
  EXPECT_EQ(Line->SeriesColor(), FromPalette);
  EXPECT_TRUE(E->CBDefColor->Checked());
  EXPECT_FALSE(E->CBDefColor->Enabled());
  EXPECT_NE(Render(), Picked);
}

TEST_F(FormatPagesTest, PickingALineColourIn3DKeepsTheColour)
{
  Fresh("TLineSeries");
  Chart->SetView3D(true);
  auto* Line = static_cast<TCustomSeries*>(Kind("TLineSeries"));
  Line->Brush()->SetColor(clYellow);
  auto* E = FormatEditor<TCustomSeriesEditor>();
  {
    TColorDialogAnswer Answer(0x2080F0);
    E->BLineColor->Click();
  }
  EXPECT_EQ(Line->SeriesColor(), static_cast<TColor>(0x2080F0));
  EXPECT_EQ(Line->Brush()->Color(), clDefault);
}

// Each of the line's part pages gets its editor the first time it is
// shown, on that part of the series: the border's pen on the line pen,
// the pattern on the brush, the shadow and emboss editors on their own
// shadows, the outline pen on the outline; shown again, the page keeps it.
TEST_F(FormatPagesTest, LinePartPagesEditTheirOwnPartsOnce)
{
  Fresh("TLineSeries");
  auto* Line = static_cast<TCustomSeries*>(Kind("TLineSeries"));
  auto* E = FormatEditor<TCustomSeriesEditor>();
  ASSERT_NE(E, nullptr);
  ExpectPartPagesMadeOnce({
      {"Border", E->TabBorder, [E]() -> const void* { return E->IBorderEditor ? E->IBorderEditor->ThePen : nullptr; },
       Line->LinePen()},
      {"Pattern", E->TabPattern,
       [E]() -> const void* { return E->IPatternEditor ? E->IPatternEditor->TheBrush : nullptr; }, Line->Brush()},
      {"Shadow", E->TabShadow, [E]() -> const void* { return E->IShadowEditor ? E->IShadowEditor->Shadow : nullptr; },
       Line->Shadow()},
      {"Emboss", E->TabEmboss, [E]() -> const void* { return E->IEmbossEditor ? E->IEmbossEditor->Shadow : nullptr; },
       Line->Emboss()},
      {"Outline", E->TabOutline,
       [E]() -> const void* { return E->IOutlineEditor ? E->IOutlineEditor->ThePen : nullptr; }, Line->OutLine()},
  });
  // The border page keeps "Inflate Margins" above the pen editor.
  EXPECT_TRUE(E->CBInflate->Visible());
  EXPECT_EQ(E->CBInflate->Parent()->Parent(), E->TabBorder);
}

TEST_F(FormatPagesTest, APointKindOnTheLinePageHasNoLineModeOrFillPages)
{
  auto* Point = static_cast<TCustomSeries*>(Kind("TPointSeries"));
  TPanel* Panel = Host->AddPage(360, 240);
  auto* E = new TCustomSeriesEditor(Panel);
  AddFormTo(E, Panel, Point);
  EXPECT_FALSE(E->GBLineMode->Visible());
  EXPECT_FALSE(E->CBDark3D->Visible());
  EXPECT_FALSE(E->TabPattern->TabVisible());
  EXPECT_FALSE(E->TabOutline->TabVisible());
  // Outside a series page no pointer tab can be added: the page keeps the
  // pointer editor it made, unshown.
  ASSERT_NE(E->PointerForm, nullptr);
  EXPECT_FALSE(E->PointerForm->Visible());
  EXPECT_EQ(E->PointerForm->Owner(), Panel);
  // The panel frees both, in its own order: the page forgets a pointer
  // editor freed before it.
  delete Panel;
}

TEST_F(FormatPagesTest, FastLineOptions)
{
  Fresh("TFastLineSeries");
  auto* E = FormatEditor<TFastLineSeriesEditor>();
  ASSERT_NE(E, nullptr);
  auto* F = static_cast<TFastLineSeries*>(Kind("TFastLineSeries"));
  EXPECT_EQ(E->ThePen, F->LinePen());
  EXPECT_EQ(E->PageControl1->ActivePage(), E->TabFormat);
  ToggleCheck(E->CBDrawAll);
  EXPECT_EQ(F->DrawAllPoints(), E->CBDrawAll->Checked());
  EXPECT_EQ(E->CBDrawAllStyle->Enabled(), !F->DrawAllPoints());
  ChooseItem(E->CBNulls, 2);
  EXPECT_EQ(F->TreatNulls(), tnIgnore);
  EXPECT_TRUE(F->IgnoreNulls());
  ChooseItem(E->CBNulls, 1);
  EXPECT_EQ(F->TreatNulls(), tnSkip);
  EXPECT_FALSE(F->IgnoreNulls());
  const QImage Before = Render();
  ToggleCheck(E->CBStairs);
  EXPECT_TRUE(F->Stairs());
  EXPECT_TRUE(E->CBInvStairs->Enabled());
  EXPECT_NE(Render(), Before);
  {
    TColorDialogAnswer Answer(0x00AA00);
    E->BColor->Click();
  }
  EXPECT_EQ(F->SeriesColor(), static_cast<TColor>(0x00AA00));
}

// Showing the line page again, or opening the series page again on the
// same line, adds no second "Point" tab.
TEST_F(FormatPagesTest, ALinePageShownAgainKeepsOnePointTab)
{
  Fresh("TLineSeries");
  auto* E = FormatEditor<TCustomSeriesEditor>();
  ASSERT_NE(E, nullptr);
  const auto PointTabs = [this] {
    int N = 0;
    for (int32_t I = 0; I < Page->PageSeries->PageCount(); ++I)
      N += Page->PageSeries->Pages(I)->Caption() == QStringLiteral("Point");
    return N;
  };
  ASSERT_EQ(PointTabs(), 1);
  TCustomForm* Pointer = E->PointerForm;
  E->Hide();
  E->Show();
  EXPECT_EQ(PointTabs(), 1);
  EXPECT_EQ(E->PointerForm, Pointer);
  Open(Kind("TLineSeries"));
  EXPECT_EQ(PointTabs(), 1);
}

// Shown again for another line series (a program putting it in the page's
// Tag), the page's "Point" tab edits that series' pointer, not the first
// one's.
TEST_F(FormatPagesTest, ALinePageShownAgainPointsItsPointTabAtTheOtherSeries)
{
  auto* First = static_cast<TCustomSeries*>(Kind("TLineSeries"));
  auto* Other = AddKind<TLineSeries>("OtherLine");
  Open(First);
  auto* E = FormatEditor<TCustomSeriesEditor>();
  ASSERT_NE(E, nullptr);
  ShowPageAgainFor(E, Other);
  auto* Pointer = InsertedEditor<TSeriesPointerEditor>(Page, "Point");
  ASSERT_NE(Pointer, nullptr);
  EXPECT_EQ(Pointer, E->PointerForm);
  EXPECT_EQ(Pointer->ThePointer, Other->Pointer());
  const int32_t FirstSize = First->Pointer()->Size();
  auto* PointTab = dynamic_cast<TTabSheet*>(Pointer->Parent());
  ASSERT_NE(PointTab, nullptr);
  OpenTab(PointTab);
  Pointer->PageControl1->ClickTab(Pointer->TabSize->TabIndex());
  TypeText(Pointer->ESize, QString::number(FirstSize + 5));
  EXPECT_EQ(Other->Pointer()->Size(), FirstSize + 5);
  EXPECT_EQ(First->Pointer()->Size(), FirstSize);
}

// Shown first for a point kind and again for a line, the page shows the
// line's own controls and pages again.
TEST_F(FormatPagesTest, ALinePageShownAgainAfterAPointKindShowsTheLineControls)
{
  auto* Point = static_cast<TCustomSeries*>(Kind("TPointSeries"));
  auto* Line = static_cast<TCustomSeries*>(Kind("TLineSeries"));
  TPanel* Panel = Host->AddPage(360, 240);
  auto* E = new TCustomSeriesEditor(Panel);
  AddFormTo(E, Panel, Point);
  ASSERT_FALSE(E->GBLineMode->Visible());
  ShowPageAgainFor(E, Line);
  for (TControl* C : std::initializer_list<TControl*>{E->GBLineMode, E->CBDark3D, E->EHeight, E->CBDrawStyle})
    EXPECT_TRUE(C->Visible()) << qPrintable(C->Name());
  EXPECT_TRUE(E->TabPattern->TabVisible());
  EXPECT_TRUE(E->TabOutline->TabVisible());
  delete Panel;
}

// A fast line opened with Draw All on shows the draw-all style disabled;
// its Options page follows the pen dialog's four, without OK and Cancel.
TEST_F(FormatPagesTest, FastLineOpenedWithDrawAll)
{
  auto* F = static_cast<TFastLineSeries*>(Kind("TFastLineSeries"));
  F->SetDrawAllPoints(true);
  Open(F);
  auto* E = FormatEditor<TFastLineSeriesEditor>();
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->CBDrawAll->Checked());
  EXPECT_FALSE(E->CBDrawAllStyle->Enabled());
  EXPECT_EQ(E->TabOptions->PageIndex(), 4);
  EXPECT_FALSE(E->PanelButtons->Visible());
}

// ---------------------------------------------------------------------------
// Bar, stacking and area

// The bar's part pages (the border's Format page inside the Border page)
// and the area's each edit their own part of the series.
TEST_F(FormatPagesTest, BarAndAreaPartPagesEditTheirOwnPartsOnce)
{
  {
    SCOPED_TRACE("bar");
    Fresh("TBarSeries");
    auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
    auto* E = FormatEditor<TBarSeriesEditor>();
    ASSERT_NE(E, nullptr);
    ExpectPartPagesMadeOnce({
        {"Border Format", E->TabBorderFormat,
         [E]() -> const void* { return E->IBorderEditor ? E->IBorderEditor->ThePen : nullptr; }, Bar->BarPen()},
        {"Pattern", E->TabPattern,
         [E]() -> const void* { return E->IPatternEditor ? E->IPatternEditor->TheBrush : nullptr; }, Bar->BarBrush()},
        {"Tick Lines", E->TabTickLines,
         [E]() -> const void* { return E->ITickEditor ? E->ITickEditor->ThePen : nullptr; }, Bar->TickLines()},
        {"Shadow", E->TabShadow, [E]() -> const void* { return E->IShadowEditor ? E->IShadowEditor->Shadow : nullptr; },
         Bar->Shadow()},
        {"Emboss", E->TabEmboss, [E]() -> const void* { return E->IEmbossEditor ? E->IEmbossEditor->Shadow : nullptr; },
         Bar->Emboss()},
    });
  }
  {
    SCOPED_TRACE("area");
    Fresh("TAreaSeries");
    auto* Area = static_cast<TAreaSeries*>(Kind("TAreaSeries"));
    auto* E = FormatEditor<TAreaSeriesEditor>();
    ASSERT_NE(E, nullptr);
    ExpectPartPagesMadeOnce({
        {"Border", E->TabBorder, [E]() -> const void* { return E->IBorderEditor ? E->IBorderEditor->ThePen : nullptr; },
         Area->LinePen()},
        {"Pattern", E->TabPattern,
         [E]() -> const void* { return E->IPatternEditor ? E->IPatternEditor->TheBrush : nullptr; },
         Area->AreaChartBrush()},
        {"Area Lines", E->TabAreaLines,
         [E]() -> const void* { return E->IAreaLinesEditor ? E->IAreaLinesEditor->ThePen : nullptr; },
         Area->AreaLinesPen()},
        {"Area Top", E->TabAreaTop, [E]() -> const void* { return E->ITopEditor ? E->ITopEditor->TheBrush : nullptr; },
         Area->Brush()},
    });
  }
}

TEST_F(FormatPagesTest, BarControlsWriteTheSeries)
{
  const auto B = [](TChartSeries& S) -> TCustomBarSeries& { return static_cast<TCustomBarSeries&>(S); };
  RunFormatRows<TBarSeriesEditor>(
      this, "TBarSeries", [this] { return FormatEditor<TBarSeriesEditor>(); },
      {
          {"style Pyramid", [](TBarSeriesEditor& E) { ChooseItem(E.CBBarStyle, bsPyramid); },
           [B](TChartSeries& S) { return B(S).BarStyle() == bsPyramid; }, true},
          {"width 40", [](TBarSeriesEditor& E) { E.SEBarwidth->SetText(QStringLiteral("40")); },
           [B](TChartSeries& S) { return B(S).BarWidthPercent() == 40; }, true},
          {"offset 20", [](TBarSeriesEditor& E) { E.SEBarOffset->SetText(QStringLiteral("20")); },
           [B](TChartSeries& S) { return B(S).OffsetPercent() == 20; }, true},
          {"transparency", [](TBarSeriesEditor& E) { E.TBTransp->SetPosition(50); },
           [B](TChartSeries& S) { return B(S).Transparency() == 50; }, true},
          {"colour each", [](TBarSeriesEditor& E) { ToggleCheck(E.CBColorEach); },
           [B](TChartSeries& S) { return B(S).ColorEachPoint(); }, true},
          {"marks on bar", [](TBarSeriesEditor& E) { ToggleCheck(E.cbMarksOnBar); },
           [B](TChartSeries& S) { return B(S).MarksOnBar(); }, false},
          {"dark border", [](TBarSeriesEditor& E) { E.Edit2->SetText(QStringLiteral("40")); },
           [B](TChartSeries& S) { return B(S).DarkPen() == 40; }, false},
          {"sides", [](TBarSeriesEditor& E) { E.TBSides->SetPosition(12); },
           [B](TChartSeries& S) { return B(S).Sides() == 12; }, false},
      },
      [this] { Fresh("TBarSeries"); }, [this] { return Kind("TBarSeries"); }, [this] { return Render(); });
}

TEST_F(FormatPagesTest, BarConeRoundAndBevelChoices)
{
  Fresh("TBarSeries");
  auto* E = FormatEditor<TBarSeriesEditor>();
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  struct TCone {
    int32_t Position;
    TBarStyle Style;
  };
  for (const TCone& Row : {TCone{0, bsRectangle}, TCone{100, bsRectangle}, TCone{40, bsCone}}) {
    E->TBCone->SetPosition(Row.Position);
    EXPECT_EQ(Bar->ConePercent(), Row.Position);
    EXPECT_EQ(Bar->BarStyle(), Row.Style) << Row.Position;
  }
  ToggleCheck(E->CBRound);
  EXPECT_EQ(Bar->BarStyle(), bsRoundRectangle);
  EXPECT_TRUE(E->ERoundSize->Enabled());
  EXPECT_TRUE(E->cbBarRound->Enabled());
  ToggleCheck(E->CBRound);
  EXPECT_EQ(Bar->BarStyle(), bsRectangle);
  EXPECT_FALSE(E->ERoundSize->Enabled());
  ChooseItem(E->CBBarStyle, bsBevel);
  EXPECT_TRUE(E->EBevel->Enabled());
  ChooseItem(E->CBBarStyle, bsCilinder);
  EXPECT_FALSE(E->EBevel->Enabled());
  ChooseItem(E->CBBarStyle, bsRoundRectangle);
  EXPECT_TRUE(E->CBRound->Checked());
  // A colour per bar leaves no single colour to pick.
  ToggleCheck(E->CBColorEach);
  EXPECT_FALSE(E->BBarColor->Enabled());
}

// "&Location:" belongs to marks on the bar: the page opens with it
// enabled exactly when the bar's marks are on it.
TEST_F(FormatPagesTest, BarLocationOpensEnabledWithMarksOnBar)
{
  for (const bool OnBar : {false, true}) {
    SCOPED_TRACE(OnBar ? "marks on bar" : "marks off the bar");
    Fresh("TLineSeries");
    auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
    Bar->SetMarksOnBar(OnBar);
    auto* E = OpenPage<TBarSeriesEditor>(Bar);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->cbMarksOnBar->Checked(), OnBar);
    EXPECT_EQ(E->cbLocation->Enabled(), OnBar);
    EXPECT_EQ(E->LLocation->Enabled(), OnBar);
  }
}

// The cone track bar turns the style into "Cone" as choosing it does: the
// "&Round" box and the style gallery follow.
TEST_F(FormatPagesTest, ConeFromTheTrackBarIsChosenLikeTheStyle)
{
  Fresh("TBarSeries");
  auto* E = FormatEditor<TBarSeriesEditor>();
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  OpenTab(E->TabStyle);
  ChooseItem(E->CBBarStyle, bsRoundRectangle);
  ASSERT_TRUE(E->CBRound->Checked());
  E->TBCone->SetPosition(40);
  EXPECT_EQ(Bar->BarStyle(), bsCone);
  EXPECT_EQ(E->CBBarStyle->CurrentItem(), QStringLiteral("Cone"));
  EXPECT_FALSE(E->CBRound->Checked());
  EXPECT_FALSE(E->ERoundSize->Enabled());
  EXPECT_FALSE(E->cbBarRound->Enabled());
  ASSERT_GT(E->BarGallery->ChartCount(), static_cast<int32_t>(bsCone));
  EXPECT_EQ(E->BarGallery->SelectedChart(), E->BarGallery->Chart(bsCone));
}

// The style gallery: one chart per style in the list's order, each with
// one bar of the edited series' own kind (value 100, no marks) in that
// style, titled and hinted with the style's name, in the chart's 3D
// setting; shown again it is not made again, and only takes the chart's
// 3D setting as it is then.
TEST_F(FormatPagesTest, TheBarStyleGalleryShowsTheSeriesOwnKindInEachStyle)
{
  for (const char* SeriesKind : {"TBarSeries", "THorizBarSeries"}) {
    for (const bool View3D : {true, false}) {
      SCOPED_TRACE(std::string(SeriesKind) + (View3D ? " 3D" : " 2D"));
      Fresh(SeriesKind);
      Chart->SetView3D(View3D);
      auto* E = FormatEditor<TBarSeriesEditor>();
      ASSERT_NE(E, nullptr);
      ChooseItem(E->CBBarStyle, bsDiamond);
      OpenTab(E->TabStyle);
      ASSERT_EQ(E->BarGallery->ChartCount(), E->CBBarStyle->Items()->Count());
      EXPECT_EQ(E->BarGallery->View3D(), View3D);
      EXPECT_EQ(E->BarGallery->SelectedChart(), E->BarGallery->Chart(bsDiamond));
      for (int32_t I = 0; I < E->BarGallery->ChartCount(); ++I) {
        TGalleryChart* C = E->BarGallery->Chart(I);
        const String Text = E->CBBarStyle->Items()->Strings(I);
        SCOPED_TRACE(Text.toStdString());
        ASSERT_EQ(C->SeriesCount(), 1);
        auto* S = dynamic_cast<TCustomBarSeries*>(C->GetSeries(0));
        ASSERT_NE(S, nullptr);
        EXPECT_EQ(S->ClassName(), QLatin1String(SeriesKind));
        ASSERT_EQ(S->Count(), 1);
        EXPECT_EQ(S->MandatoryValueList->GetValue(0), 100);
        EXPECT_FALSE(S->Marks()->Visible());
        EXPECT_EQ(S->BarStyle(), I);
        EXPECT_EQ(C->Title()->Caption(), Text);
        EXPECT_EQ(C->Hint(), Text);
        EXPECT_TRUE(C->ShowHint());
        EXPECT_EQ(C->View3D(), View3D);
      }
      TGalleryChart* First = E->BarGallery->Chart(0);
      Chart->SetView3D(!View3D);
      OpenTab(E->TabOptions);
      OpenTab(E->TabStyle);
      EXPECT_EQ(E->BarGallery->Chart(0), First);
      EXPECT_EQ(E->BarGallery->ChartCount(), E->CBBarStyle->Items()->Count());
      EXPECT_EQ(E->BarGallery->View3D(), !View3D);
      EXPECT_EQ(First->View3D(), !View3D);
    }
  }
}

TEST_F(FormatPagesTest, BarStyleFollowsTheSeriesVisualTemplate)
{
  Fresh("TBarSeries");
  auto* E = FormatEditor<TBarSeriesEditor>();
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  E->PageControl1->SetActivePage(E->TabVisual);
  E->PageControl1Change();
  ASSERT_NE(E->IVisualEditor, nullptr);
  EXPECT_EQ(E->IVisualEditor->Parent(), E->TabVisual);
  TStillBlock Block(nullptr);
  Bar->Visuals()->SetTemplate(&Block);
  E->IVisualEditor->Show();
  E->ChangedVisual();
  EXPECT_EQ(Bar->BarStyle(), bsCustom);
  EXPECT_EQ(E->CBBarStyle->CurrentItem(), QStringLiteral("Custom"));
  E->IVisualEditor->ClearClick();
  EXPECT_EQ(Bar->BarStyle(), bsRectangle);
  EXPECT_EQ(E->CBBarStyle->CurrentItem(), QStringLiteral("Rectangle"));
}

TEST_F(FormatPagesTest, StackGroupAndSelfStackPositionFollowTheMode)
{
  Fresh("TBarSeries");
  auto* S = InsertedEditor<TStackBarSeriesEditor>(Page, "Stack");
  ASSERT_NE(S, nullptr);
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  struct TMode {
    TMultiBar Mode;
    bool Group;
    bool UsePosition;
  };
  const TMode Rows[] = {{mbNone, false, false},      {mbSide, false, false},    {mbStacked, true, false},
                        {mbStacked100, true, false}, {mbSideAll, false, false}, {mbSelfStack, false, true}};
  for (const TMode& Row : Rows) {
    SCOPED_TRACE(static_cast<int>(Row.Mode));
    ChooseItem(S->CBMultiBar, Row.Mode);
    EXPECT_EQ(Bar->MultiBar(), Row.Mode);
    EXPECT_EQ(S->EGroup->Enabled(), Row.Group);
    EXPECT_EQ(S->CBSelfStackPos->Enabled(), Row.UsePosition);
  }
  ToggleCheck(S->CBSelfStackPos);
  EXPECT_TRUE(Bar->SelfStack()->UsePosition());
  EXPECT_TRUE(S->ESelfStackPos->Enabled());
  S->ESelfStackPos->SetText(QStringLiteral("2.5"));
  EXPECT_EQ(Bar->SelfStack()->Position(), 2.5);
  ChooseItem(S->CBMultiBar, mbStacked);
  S->EGroup->SetText(QStringLiteral("3"));
  EXPECT_EQ(Bar->StackGroup(), 3);
  // The origin: a number is taken, letters keep the previous one.
  ToggleCheck(S->CBYOrigin);
  EXPECT_EQ(Bar->UseYOrigin(), S->CBYOrigin->Checked());
  EXPECT_EQ(S->EYOrigin->Enabled(), S->CBYOrigin->Checked());
  S->EYOrigin->SetText(QStringLiteral("4.5"));
  EXPECT_EQ(Bar->YOrigin(), 4.5);
  S->EYOrigin->SetText(QStringLiteral("deep"));
  EXPECT_EQ(Bar->YOrigin(), 4.5);
}

TEST_F(FormatPagesTest, StackingGalleryShowsTheBarsDirection)
{
  for (const char* Kind : {"TBarSeries", "THorizBarSeries"}) {
    SCOPED_TRACE(Kind);
    Fresh(Kind);
    auto* S = InsertedEditor<TStackBarSeriesEditor>(Page, "Stack");
    ASSERT_NE(S, nullptr);
    ASSERT_TRUE(S->Timer1->Enabled());
    S->Timer1->OnTimer(S->Timer1);
    EXPECT_FALSE(S->Timer1->Enabled());
    ASSERT_EQ(S->MultiBarGallery->ChartCount(), 6);
    TChartSeries* Demo = S->MultiBarGallery->Chart(0)->GetSeries(0);
    EXPECT_EQ(dynamic_cast<THorizBarSeries*>(Demo) != nullptr, QLatin1String(Kind) == QLatin1String("THorizBarSeries"));
    // Choosing a demo chart applies its mode.
    S->MultiBarGallery->SelectChart(S->MultiBarGallery->Chart(mbStacked100));
    EXPECT_EQ(static_cast<TCustomBarSeries*>(this->Kind(Kind))->MultiBar(), mbStacked100);
    EXPECT_EQ(S->CBMultiBar->ItemIndex(), mbStacked100);
  }
}

TEST_F(FormatPagesTest, AreaControlsWriteTheSeries)
{
  const auto A = [](TChartSeries& S) -> TAreaSeries& { return static_cast<TAreaSeries&>(S); };
  RunFormatRows<TAreaSeriesEditor>(
      this, "TAreaSeries", [this] { return FormatEditor<TAreaSeriesEditor>(); },
      {
          {"stacked", [](TAreaSeriesEditor& E) { ChooseItem(E.RGMultiArea, 1); },
           [A](TChartSeries& S) { return A(S).MultiArea() == maStacked; }, false},
          {"stairs", [](TAreaSeriesEditor& E) { ToggleCheck(E.CBStairs); },
           [A](TChartSeries& S) { return A(S).Stairs(); }, true},
          {"transparency", [](TAreaSeriesEditor& E) { E.TBTransp->SetPosition(45); },
           [A](TChartSeries& S) { return A(S).Transparency() == 45; }, true},
          {"use origin", [](TAreaSeriesEditor& E) { ToggleCheck(E.CBUseOrigin); },
           [A](TChartSeries& S) { return A(S).UseYOrigin(); }, true},
          {"colour each", [](TAreaSeriesEditor& E) { ToggleCheck(E.CBColorEach); },
           [A](TChartSeries& S) { return A(S).ColorEachPoint(); }, true},
          {"nulls skip", [](TAreaSeriesEditor& E) { ChooseItem(E.CBNulls, 1); },
           [A](TChartSeries& S) { return A(S).TreatNulls() == tnSkip; }, false},
      },
      [this] { Fresh("TAreaSeries"); }, [this] { return Kind("TAreaSeries"); }, [this] { return Render(); });
}

TEST_F(FormatPagesTest, AreaEnablingAndDefaultColours)
{
  Fresh("TAreaSeries");
  auto* E = FormatEditor<TAreaSeriesEditor>();
  auto* Area = static_cast<TAreaSeries*>(Kind("TAreaSeries"));
  EXPECT_FALSE(E->EGroup->Enabled());
  ChooseItem(E->RGMultiArea, 2);
  EXPECT_TRUE(E->EGroup->Enabled());
  EXPECT_FALSE(E->EOrigin->Enabled());
  ToggleCheck(E->CBUseOrigin);
  EXPECT_TRUE(E->EOrigin->Enabled());
  E->TBTransp->SetPosition(30);
  EXPECT_EQ(E->LTransp->Caption(), QStringLiteral("30"));
  ToggleCheck(E->CBColorEach);
  EXPECT_FALSE(E->BAreaColor->Enabled());
  // Default colours: the area brush back to solid and the series colour.
  Area->SetSeriesColor(0x4080C0);
  Area->AreaChartBrush()->SetStyle(bsCross);
  E->CheckDefColor();
  ASSERT_TRUE(E->CBDefColor->Enabled());
  ToggleCheck(E->CBDefColor);
  EXPECT_FALSE(Area->IsColorStored());
  EXPECT_FALSE(E->CBDefColor->Enabled());
}

// The origin edit holds whole numbers: an area's origin is shown rounded,
// halves going to the even neighbour.
TEST_F(FormatPagesTest, AreaOriginShowsRoundedToEven)
{
  struct Case {
    double Origin;
    const char* Shown;
  };
  for (const Case C : {Case{2.5, "2"}, Case{3.5, "4"}, Case{-2.5, "-2"}, Case{7.25, "7"}, Case{-0.5, "0"}}) {
    SCOPED_TRACE(C.Origin);
    Fresh("TAreaSeries");
    auto* Area = static_cast<TAreaSeries*>(Kind("TAreaSeries"));
    Area->SetYOrigin(C.Origin);
    auto* E = FormatEditor<TAreaSeriesEditor>();
    E->FormShow();
    EXPECT_EQ(E->EOrigin->Text(), QString::fromLatin1(C.Shown));
    EXPECT_EQ(Area->YOrigin(), C.Origin) << "showing writes nothing";
  }
}

// ---------------------------------------------------------------------------
// Pictures

// A number typed beyond its up-down's range reaches the series as the
// nearest end of that range, as the up-down itself would hold it.
TEST_F(FormatPagesTest, TypedNumbersStayInTheirRanges)
{
  struct TTyped {
    const char* SeriesClass;
    const char* Name;
    std::function<TEdit*()> Edit;
    const char* Text;
    std::function<double(TChartSeries&)> Value;
    double Expected;
  };
  const auto Pointer = [](TChartSeries& S) { return static_cast<TCustomSeries&>(S).Pointer(); };
  const auto B = [](TChartSeries& S) -> TCustomBarSeries& { return static_cast<TCustomBarSeries&>(S); };
  const auto A = [](TChartSeries& S) -> TAreaSeries& { return static_cast<TAreaSeries&>(S); };
  const TTyped Rows[] = {
      {"TPointSeries", "pointer size above 1000", [this] { return PointerPage("TPointSeries")->ESize; }, "2000",
       [Pointer](TChartSeries& S) { return Pointer(S)->Size(); }, 1000},
      {"TPointSeries", "pointer height above 1000", [this] { return PointerPage("TPointSeries")->SEPointVertSize; },
       "5000", [Pointer](TChartSeries& S) { return Pointer(S)->VertSize(); }, 1000},
      {"TPointSeries", "pointer depth above 1000", [this] { return PointerPage("TPointSeries")->SEPointDepth; }, "1200",
       [Pointer](TChartSeries& S) { return Pointer(S)->Depth(); }, 1000},
      {"TLineSeries", "height 3D above 100", [this] { return FormatEditor<TCustomSeriesEditor>()->EHeight; }, "500",
       [](TChartSeries& S) { return static_cast<TCustomSeries&>(S).LineHeight(); }, 100},
      {"TLineSeries", "click tolerance below 0", [this] { return FormatEditor<TCustomSeriesEditor>()->ETolerance; },
       "-3", [](TChartSeries& S) { return static_cast<TCustomSeries&>(S).ClickTolerance(); }, 0},
      {"TBarSeries", "bar width 0", [this] { return FormatEditor<TBarSeriesEditor>()->SEBarwidth; }, "0",
       [B](TChartSeries& S) { return B(S).BarWidthPercent(); }, 1},
      {"TBarSeries", "bar offset below -100", [this] { return FormatEditor<TBarSeriesEditor>()->SEBarOffset; }, "-250",
       [B](TChartSeries& S) { return B(S).OffsetPercent(); }, -100},
      {"TBarSeries", "bar depth above 100", [this] { return FormatEditor<TBarSeriesEditor>()->Edit1; }, "300",
       [B](TChartSeries& S) { return B(S).DepthPercent(); }, 100},
      {"TBarSeries", "bevel size above 100", [this] { return FormatEditor<TBarSeriesEditor>()->EBevel; }, "150",
       [B](TChartSeries& S) { return B(S).BevelSize(); }, 100},
      {"TBarSeries", "dark border above 255", [this] { return FormatEditor<TBarSeriesEditor>()->Edit2; }, "300",
       [B](TChartSeries& S) { return B(S).DarkPen(); }, 255},
      {"TBarSeries", "round size above 500", [this] { return FormatEditor<TBarSeriesEditor>()->ERoundSize; }, "900",
       [B](TChartSeries& S) { return B(S).RoundSize(); }, 500},
      {"TBarSeries", "stack group above 100",
       [this] { return InsertedEditor<TStackBarSeriesEditor>(Page, "Stack")->EGroup; }, "250",
       [B](TChartSeries& S) { return B(S).StackGroup(); }, 100},
      {"TAreaSeries", "origin above 30000", [this] { return FormatEditor<TAreaSeriesEditor>()->EOrigin; }, "40000",
       [A](TChartSeries& S) { return A(S).YOrigin(); }, 30000},
      {"TAreaSeries", "stack group above 100", [this] { return FormatEditor<TAreaSeriesEditor>()->EGroup; }, "777",
       [A](TChartSeries& S) { return A(S).StackGroup(); }, 100},
  };
  for (const TTyped& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    Fresh(Row.SeriesClass);
    TEdit* Edit = Row.Edit();
    ASSERT_NE(Edit, nullptr);
    Edit->SetText(QString::fromLatin1(Row.Text));
    EXPECT_EQ(Row.Value(*Kind(Row.SeriesClass)), Row.Expected);
  }
}

// The bar page opens showing every value of the bar, writing none back,
// with the ranges and steps of its up-downs and track bars.
TEST_F(FormatPagesTest, BarPageShowsEveryValueOfTheBar)
{
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  Bar->SetBarStyle(bsBevel);
  Bar->SetBarWidthPercent(55);
  Bar->SetOffsetPercent(-20);
  Bar->SetDepthPercent(60);
  Bar->SetColorEachPoint(true);
  Bar->SetAutoMarkPosition(false);
  Bar->SetDark3D(false);
  Bar->SetSideMargins(false);
  Bar->SetBevelSize(7);
  Bar->SetDarkPen(40);
  Bar->SetGradientRelative(false);
  Bar->SetTransparency(30);
  Bar->SetSides(12);
  Bar->SetConePercent(0);
  Bar->SetMarksOnBar(true);
  Bar->SetMarksLocation(mlEnd);
  Bar->SetRoundSize(33);
  Bar->SetBarRound(brBothEnds);
  auto* E = OpenPage<TBarSeriesEditor>(Bar);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->PageControl1->ActivePage(), E->TabOptions);
  EXPECT_EQ(E->CBBarStyle->CurrentItem(), QStringLiteral("Bevel"));
  EXPECT_EQ(E->SEBarwidth->Text(), QStringLiteral("55"));
  EXPECT_EQ(E->SEBarOffset->Text(), QStringLiteral("-20"));
  EXPECT_EQ(E->Edit1->Text(), QStringLiteral("60"));
  EXPECT_TRUE(E->CBColorEach->Checked());
  EXPECT_FALSE(E->BBarColor->Enabled());
  EXPECT_FALSE(E->CBMarksAutoPosition->Checked());
  EXPECT_FALSE(E->CBDarkBar->Checked());
  EXPECT_FALSE(E->CBBarSideMargins->Checked());
  EXPECT_EQ(E->EBevel->Text(), QStringLiteral("7"));
  EXPECT_TRUE(E->EBevel->Enabled());
  EXPECT_TRUE(E->LBevel->Enabled());
  EXPECT_EQ(E->Edit2->Text(), QStringLiteral("40"));
  EXPECT_FALSE(E->CBRelative->Checked());
  EXPECT_EQ(E->TBTransp->Position(), 30);
  EXPECT_EQ(E->TBSides->Position(), 12);
  EXPECT_EQ(E->TBCone->Position(), 0);
  EXPECT_TRUE(E->cbMarksOnBar->Checked());
  EXPECT_EQ(E->cbLocation->CurrentItem(), QStringLiteral("End"));
  EXPECT_FALSE(E->CBRound->Checked());
  EXPECT_FALSE(E->ERoundSize->Enabled());
  EXPECT_EQ(E->ERoundSize->Text(), QStringLiteral("33"));
  EXPECT_EQ(E->cbBarRound->CurrentItem(), QStringLiteral("Both Ends"));
  EXPECT_EQ(Bar->BarStyle(), bsBevel);
  EXPECT_EQ(Bar->OffsetPercent(), -20);
  EXPECT_EQ(Bar->BarRound(), brBothEnds);
  EXPECT_EQ(Bar->MarksLocation(), mlEnd);
  EXPECT_EQ(Bar->SeriesColor(), Kind("TBarSeries")->SeriesColor());

  struct TRange {
    const char* Name;
    TUpDown* UpDown;
    int32_t Min, Max, Step;
  };
  for (const TRange& R :
       {TRange{"width", E->UDBarWidth, 1, 100, 5}, TRange{"offset", E->UDBarOffset, -100, 100, 5},
        TRange{"depth", E->UDDepth, 1, 100, 5}, TRange{"bevel", E->UDBevel, 0, 100, 1},
        TRange{"dark border", E->UDDarkPen, 0, 255, 5}, TRange{"round size", E->UDRoundSize, 0, 500, 1}}) {
    EXPECT_EQ(R.UpDown->Min(), R.Min) << R.Name;
    EXPECT_EQ(R.UpDown->Max(), R.Max) << R.Name;
    EXPECT_EQ(R.UpDown->Increment(), R.Step) << R.Name;
  }
  struct TTrack {
    const char* Name;
    TTrackBar* Bar;
    int32_t Min, Max, Ticks;
  };
  for (const TTrack& T : {TTrack{"transparency", E->TBTransp, 0, 100, 5}, TTrack{"sides", E->TBSides, 3, 128, 10},
                          TTrack{"cone", E->TBCone, 0, 100, 10}}) {
    EXPECT_EQ(T.Bar->Min(), T.Min) << T.Name;
    EXPECT_EQ(T.Bar->Max(), T.Max) << T.Name;
    EXPECT_EQ(T.Bar->Frequency(), T.Ticks) << T.Name;
  }
  EXPECT_EQ(E->CBBarStyle->DropDownCount(), 9);

  // A round rectangle opens with "&Round" checked and its size and style on.
  TearDown();
  SetUp();
  Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  Bar->SetBarStyle(bsRoundRectangle);
  E = OpenPage<TBarSeriesEditor>(Bar);
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->CBRound->Checked());
  EXPECT_TRUE(E->ERoundSize->Enabled());
  EXPECT_TRUE(E->LRoundSize->Enabled());
  EXPECT_TRUE(E->cbBarRound->Enabled());
  EXPECT_FALSE(E->EBevel->Enabled());
  EXPECT_EQ(Bar->BarStyle(), bsRoundRectangle);
}

// "&Default" checked gives the series its default colour; a colour picked
// afterwards unchecks and enables it again. The area's colour button shows
// the area colour, or the series colour while that is the default.
TEST_F(FormatPagesTest, DefaultColourBoxesFollowAPickedColour)
{
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  Bar->SetSeriesColor(0x4080C0);
  auto* E = OpenPage<TBarSeriesEditor>(Bar);
  ASSERT_NE(E, nullptr);
  EXPECT_FALSE(E->CBDefColor->Checked());
  ASSERT_TRUE(E->CBDefColor->Enabled());
  ToggleCheck(E->CBDefColor);
  EXPECT_TRUE(E->CBDefColor->Checked());
  EXPECT_FALSE(E->CBDefColor->Enabled());
  EXPECT_FALSE(Bar->IsColorStored());
  {
    TColorDialogAnswer Answer(0x0000FF);
    E->BBarColor->Click();
    EXPECT_EQ(Answer.Calls, 1);
  }
  EXPECT_EQ(Bar->SeriesColor(), TColor(0x0000FF));
  EXPECT_FALSE(E->CBDefColor->Checked());
  EXPECT_TRUE(E->CBDefColor->Enabled());

  auto* Area = static_cast<TAreaSeries*>(Kind("TAreaSeries"));
  Area->SetSeriesColor(0x00FF00);
  Area->SetAreaColor(0x123456);
  auto* A = OpenPage<TAreaSeriesEditor>(Area);
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->BAreaColor->SymbolColor(), TColor(0x123456));
  Area->SetAreaColor(clDefault);
  EXPECT_EQ(A->BAreaColor->SymbolColor(), TColor(0x00FF00));
}

// The series page's own colour square, beside the bar or area page,
// gives the series a colour of its own: the page's colour button shows it
// and its Default box is offered again, unticked, as when the colour comes
// from the page's own button.
TEST_F(FormatPagesTest, DefaultColourBoxesFollowTheSeriesPagesColourSquare)
{
  struct {
    const char* Kind;
    std::function<std::pair<TButtonColor*, TCheckBox*>()> Controls;
  } Cases[] = {
      {"TBarSeries",
       [this] {
         auto* E = FormatEditor<TBarSeriesEditor>();
         return std::make_pair(E->BBarColor, E->CBDefColor);
       }},
      {"TAreaSeries",
       [this] {
         auto* E = FormatEditor<TAreaSeriesEditor>();
         return std::make_pair(E->BAreaColor, E->CBDefColor);
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Kind);
    Fresh(C.Kind);
    TChartSeries* S = Kind(C.Kind);
    S->SetSeriesColor(clDefault);
    Open(S);
    const auto [Button, Default] = C.Controls();
    ASSERT_NE(Button, nullptr);
    ASSERT_FALSE(S->IsColorStored());
    ASSERT_TRUE(Default->Checked());
    ASSERT_FALSE(Default->Enabled());
    {
      TColorDialogAnswer Answer(0x0000FF);
      Page->PaintBox1->OnClick(Page->PaintBox1);
      EXPECT_EQ(Answer.Calls, 1);
    }
    EXPECT_EQ(S->SeriesColor(), TColor(0x0000FF));
    EXPECT_EQ(Button->SymbolColor(), TColor(0x0000FF));
    EXPECT_FALSE(Default->Checked());
    EXPECT_TRUE(Default->Enabled());
  }
}

// The stacking page opens showing the bar's origin, mode, group and
// self-stack position; its gallery is made once, two columns by three
// rows of the six modes' demo bars; ticking a box focuses the edit it
// enables.
TEST_F(FormatPagesTest, StackingPageShowsTheBarAndFocusesWhatItEnables)
{
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  Chart->SetColorPaletteIndex(3);
  Bar->SetUseYOrigin(true);
  Bar->SetYOrigin(2.5);
  Bar->SetMultiBar(mbSelfStack);
  Bar->SetStackGroup(7);
  Bar->SelfStack()->SetUsePosition(true);
  Bar->SelfStack()->SetPosition(1.5);
  Open(Bar);
  auto* S = InsertedEditor<TStackBarSeriesEditor>(Page, "Stack");
  ASSERT_NE(S, nullptr);
  OpenTab(dynamic_cast<TTabSheet*>(S->Parent()));
  EXPECT_TRUE(S->CBYOrigin->Checked());
  EXPECT_TRUE(S->EYOrigin->Enabled());
  EXPECT_EQ(S->EYOrigin->Text(), QStringLiteral("2.5"));
  EXPECT_EQ(S->CBMultiBar->CurrentItem(), QStringLiteral("Self Stack"));
  EXPECT_EQ(S->EGroup->Text(), QStringLiteral("7"));
  EXPECT_FALSE(S->EGroup->Enabled());
  EXPECT_TRUE(S->CBSelfStackPos->Checked());
  EXPECT_TRUE(S->CBSelfStackPos->Enabled());
  EXPECT_TRUE(S->ESelfStackPos->Enabled());
  EXPECT_EQ(S->ESelfStackPos->Text(), QStringLiteral("1.5"));
  EXPECT_EQ(S->UDGroup->Min(), 0);
  EXPECT_EQ(S->UDGroup->Max(), 100);

  ASSERT_TRUE(S->Timer1->Enabled());
  EXPECT_EQ(S->Timer1->Interval(), 1u);
  S->Timer1->OnTimer(S->Timer1);
  S->FormShow();
  if (S->Timer1->Enabled())
    S->Timer1->OnTimer(S->Timer1);
  ASSERT_EQ(S->MultiBarGallery->ChartCount(), 6);
  EXPECT_EQ(S->MultiBarGallery->NumCols(), 2);
  EXPECT_EQ(S->MultiBarGallery->NumRows(), 3);
  EXPECT_EQ(S->MultiBarGallery->SelectedChart(), S->MultiBarGallery->Chart(mbSelfStack));
  TCustomAxisPanel* Demo = S->MultiBarGallery->Chart(mbStacked);
  ASSERT_EQ(Demo->SeriesCount(), 2);
  const double Values[2][2] = {{50, 80}, {20, 60}};
  for (int32_t K = 0; K < 2; ++K) {
    auto* D = static_cast<TCustomBarSeries*>(Demo->GetSeries(K));
    ASSERT_EQ(D->Count(), 2);
    EXPECT_EQ(D->YValue(0), Values[K][0]);
    EXPECT_EQ(D->YValue(1), Values[K][1]);
    EXPECT_EQ(D->MultiBar(), mbStacked);
    EXPECT_FALSE(D->Marks()->Visible());
  }
  EXPECT_EQ(Demo->Hint(), QStringLiteral("Stacked"));
  EXPECT_TRUE(Demo->ShowHint());
  auto* DemoChart = dynamic_cast<TCustomChart*>(Demo);
  ASSERT_NE(DemoChart, nullptr);
  EXPECT_EQ(DemoChart->ColorPaletteIndex(), 3) << "the bar's chart's palette";
  EXPECT_FALSE(DemoChart->LeftAxis()->Labels());
  EXPECT_TRUE(DemoChart->View3DOptions()->Orthogonal());

  Host->Form()->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Host->Form()->Handle()));
  ToggleCheck(S->CBYOrigin);
  EXPECT_FALSE(S->EYOrigin->Enabled());
  ToggleCheck(S->CBYOrigin);
  QApplication::processEvents();
  EXPECT_TRUE(S->EYOrigin->Focused());
  ToggleCheck(S->CBSelfStackPos);
  EXPECT_FALSE(S->ESelfStackPos->Enabled());
  ToggleCheck(S->CBSelfStackPos);
  QApplication::processEvents();
  EXPECT_TRUE(S->ESelfStackPos->Focused());
  S->ESelfStackPos->SetText(QStringLiteral("x"));
  EXPECT_EQ(Bar->SelfStack()->Position(), 1.5);
}

// The area page opens showing every value of the area; letters or nothing
// typed as the origin keep it. Showing the page again inserts no second
// "Point" tab, nor the bar page a second "Stack" tab.
TEST_F(FormatPagesTest, AreaPageShowsEveryValueOfTheArea)
{
  auto* Area = static_cast<TAreaSeries*>(Kind("TAreaSeries"));
  Area->SetMultiArea(maStacked100);
  Area->SetStairs(true);
  Area->SetInvertedStairs(true);
  Area->SetSmoothed(true);
  Area->SetUseYOrigin(true);
  Area->SetYOrigin(12);
  Area->SetTransparency(35);
  Area->SetTreatNulls(tnIgnore);
  Area->SetDark3D(false);
  Area->SetStackGroup(4);
  Area->SetDrawStyle(dsCurve);
  auto* A = OpenPage<TAreaSeriesEditor>(Area);
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->PageControl1->ActivePage(), A->TabOptions);
  EXPECT_EQ(A->RGMultiArea->CurrentItem(), QStringLiteral("Stacked 100%"));
  EXPECT_TRUE(A->CBStairs->Checked());
  EXPECT_TRUE(A->CBInvStairs->Checked());
  EXPECT_TRUE(A->CBInvStairs->Enabled());
  EXPECT_TRUE(A->CBSmoothed->Checked());
  EXPECT_TRUE(A->CBUseOrigin->Checked());
  EXPECT_TRUE(A->EOrigin->Enabled());
  EXPECT_EQ(A->EOrigin->Text(), QStringLiteral("12"));
  EXPECT_EQ(A->TBTransp->Position(), 35);
  EXPECT_EQ(A->LTransp->Caption(), QStringLiteral("35"));
  EXPECT_EQ(A->CBNulls->CurrentItem(), QStringLiteral("Ignore"));
  EXPECT_FALSE(A->CBDark3D->Checked());
  EXPECT_EQ(A->EGroup->Text(), QStringLiteral("4"));
  EXPECT_TRUE(A->EGroup->Enabled());
  EXPECT_EQ(A->CBDrawStyle->CurrentItem(), QStringLiteral("Curve"));
  EXPECT_EQ(A->UDOrigin->Min(), -30000);
  EXPECT_EQ(A->UDOrigin->Max(), 30000);
  EXPECT_EQ(A->UDGroup->Max(), 100);
  for (const char* Text : {"abc", ""}) {
    A->EOrigin->SetText(QString::fromLatin1(Text));
    EXPECT_EQ(Area->YOrigin(), 12) << Text;
  }
  ChooseItem(A->CBNulls, 0);
  EXPECT_EQ(Area->TreatNulls(), tnDontPaint);
  ChooseItem(A->CBDrawStyle, 1);
  EXPECT_EQ(Area->DrawStyle(), dsAll);

  A->FormShow();
  EXPECT_EQ(TabsNamed(QStringLiteral("Point")), 1);
  auto* B = OpenPage<TBarSeriesEditor>(Kind("TBarSeries"));
  ASSERT_NE(B, nullptr);
  B->FormShow();
  EXPECT_EQ(TabsNamed(QStringLiteral("Stack")), 1);
}

// The style gallery draws one bar of the edited series' own kind per
// style: a single point of 100, marks hidden, titled with the style; a
// later showing takes the chart's 3D setting.
TEST_F(FormatPagesTest, BarStyleGalleryDrawsTheBarsOwnKind)
{
  auto* Bar = static_cast<TCustomBarSeries*>(Kind("THorizBarSeries"));
  auto* E = OpenPage<TBarSeriesEditor>(Bar);
  ASSERT_NE(E, nullptr);
  Chart->SetView3D(true);
  OpenTab(E->TabStyle);
  ASSERT_EQ(E->BarGallery->ChartCount(), 15);
  TCustomAxisPanel* C = E->BarGallery->Chart(bsCilinder);
  ASSERT_EQ(C->SeriesCount(), 1);
  auto* Demo = static_cast<TCustomBarSeries*>(C->GetSeries(0));
  EXPECT_EQ(Demo->ClassName(), QStringLiteral("THorizBarSeries"));
  ASSERT_EQ(Demo->Count(), 1);
  EXPECT_EQ(Demo->MandatoryValueList->GetValue(0), 100);
  EXPECT_FALSE(Demo->Marks()->Visible());
  EXPECT_EQ(Demo->BarStyle(), bsCilinder);
  EXPECT_TRUE(C->View3D());
  EXPECT_EQ(C->Hint(), QStringLiteral("Cylinder"));
  EXPECT_TRUE(C->ShowHint());
  OpenTab(E->TabOptions);
  Chart->SetView3D(false);
  OpenTab(E->TabStyle);
  EXPECT_FALSE(E->BarGallery->View3D());
  EXPECT_EQ(E->BarGallery->ChartCount(), 15);
  E->BarGallery->SelectChart(E->BarGallery->Chart(bsDiamond));
  EXPECT_EQ(Bar->BarStyle(), bsDiamond);
  EXPECT_EQ(E->CBBarStyle->CurrentItem(), QStringLiteral("Diamond"));
}

// Choosing another bar on the series page: its "Stack" tab edits that bar.
TEST_F(FormatPagesTest, TheStackTabEditsTheBarChosen)
{
  Open(Kind("TBarSeries"));
  auto* Horizontal = static_cast<TCustomBarSeries*>(Kind("THorizBarSeries"));
  Open(Horizontal);
  auto* S = InsertedEditor<TStackBarSeriesEditor>(Page, "Stack");
  ASSERT_NE(S, nullptr);
  OpenTab(dynamic_cast<TTabSheet*>(S->Parent()));
  EXPECT_EQ(S->Bar, Horizontal);
  EXPECT_EQ(FormatEditor<TBarSeriesEditor>()->Bar, Horizontal);
  EXPECT_EQ(TabsNamed(QStringLiteral("Stack")), 1);
}

// ---------------------------------------------------------------------------
// Shown again for another series

// The area page's "Point" tab edits the pointer of the series shown now,
// as the line page's does.
TEST_F(FormatPagesTest, TheAreasPointTabEditsTheOtherArea)
{
  auto* First = static_cast<TAreaSeries*>(Kind("TAreaSeries"));
  auto* Other = AddKind<TAreaSeries>("OtherArea");
  Open(First);
  auto* E = FormatEditor<TAreaSeriesEditor>();
  ASSERT_NE(E, nullptr);
  ShowPageAgainFor(E, Other);
  auto* Pointer = InsertedEditor<TSeriesPointerEditor>(Page, "Point");
  ASSERT_NE(Pointer, nullptr);
  EXPECT_EQ(Pointer, E->PointerForm);
  auto* PointTab = dynamic_cast<TTabSheet*>(Pointer->Parent());
  ASSERT_NE(PointTab, nullptr);
  OpenTab(PointTab);
  EXPECT_EQ(Pointer->ThePointer, Other->Pointer());
  const int32_t FirstSize = First->Pointer()->Size();
  Pointer->PageControl1->ClickTab(Pointer->TabSize->TabIndex());
  TypeText(Pointer->ESize, QString::number(FirstSize + 5));
  EXPECT_EQ(Other->Pointer()->Size(), FirstSize + 5);
  EXPECT_EQ(First->Pointer()->Size(), FirstSize);
}

// The bar page's "Stack" tab edits the bar shown now: its mode, and a
// gallery drawn in that bar's direction with its mode chosen.
TEST_F(FormatPagesTest, TheBarsStackTabEditsTheOtherBar)
{
  auto* First = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
  auto* Other = static_cast<TCustomBarSeries*>(Kind("THorizBarSeries"));
  First->SetMultiBar(mbSide);
  Other->SetMultiBar(mbStacked);
  Open(First);
  auto* E = FormatEditor<TBarSeriesEditor>();
  ASSERT_NE(E, nullptr);
  auto* S = InsertedEditor<TStackBarSeriesEditor>(Page, "Stack");
  ASSERT_NE(S, nullptr);
  auto* StackTab = dynamic_cast<TTabSheet*>(S->Parent());
  ASSERT_NE(StackTab, nullptr);
  OpenTab(StackTab);
  RunStackTimer(S);
  ASSERT_EQ(S->MultiBarGallery->ChartCount(), 6);
  ASSERT_FALSE(GalleryIsHorizontal(S->MultiBarGallery));
  // Shown again on its own tab; the "Stack" tab opened after.
  OpenTab(dynamic_cast<TTabSheet*>(E->Parent()));
  ShowPageAgainFor(E, Other);
  EXPECT_EQ(InsertedEditor<TStackBarSeriesEditor>(Page, "Stack"), S);
  EXPECT_EQ(TabsNamed(QStringLiteral("Stack")), 1);
  OpenTab(StackTab);
  RunStackTimer(S);
  EXPECT_EQ(S->Bar, Other);
  EXPECT_EQ(S->CBMultiBar->ItemIndex(), mbStacked);
  ASSERT_EQ(S->MultiBarGallery->ChartCount(), 6);
  EXPECT_TRUE(GalleryIsHorizontal(S->MultiBarGallery));
  EXPECT_EQ(S->MultiBarGallery->SelectedChart(), S->MultiBarGallery->Chart(mbStacked));
  S->CBMultiBar->SetItemIndex(mbSelfStack);
  S->CBMultiBar->OnChange(S->CBMultiBar);
  EXPECT_EQ(Other->MultiBar(), mbSelfStack);
  EXPECT_EQ(First->MultiBar(), mbSide);
}

// The bar page's style gallery shows the kind and the style of the bar
// shown now, whether on its page or before the user comes back to it.
TEST_F(FormatPagesTest, TheBarStyleGalleryShowsTheOtherBar)
{
  for (const bool OnStylePage : {true, false}) {
    SCOPED_TRACE(OnStylePage ? "shown again on the Style page" : "the Style page opened after");
    TearDown();
    SetUp();
    auto* First = static_cast<TCustomBarSeries*>(Kind("TBarSeries"));
    auto* Other = static_cast<TCustomBarSeries*>(Kind("THorizBarSeries"));
    First->SetBarStyle(bsPyramid);
    Other->SetBarStyle(bsCilinder);
    Open(First);
    auto* E = FormatEditor<TBarSeriesEditor>();
    ASSERT_NE(E, nullptr);
    E->PageControl1->ClickTab(E->TabStyle->TabIndex());
    ASSERT_EQ(E->BarGallery->ChartCount(), 15);
    ASSERT_EQ(E->BarGallery->SelectedChart(), E->BarGallery->Chart(bsPyramid));
    if (!OnStylePage)
      E->PageControl1->ClickTab(E->TabOptions->TabIndex());
    ShowPageAgainFor(E, Other);
    if (!OnStylePage)
      E->PageControl1->ClickTab(E->TabStyle->TabIndex());
    ASSERT_EQ(E->BarGallery->ChartCount(), 15);
    EXPECT_EQ(E->BarGallery->Chart(0)->GetSeries(0)->ClassName(), QStringLiteral("THorizBarSeries"));
    EXPECT_EQ(E->BarGallery->SelectedChart(), E->BarGallery->Chart(bsCilinder));
    EXPECT_EQ(Other->BarStyle(), bsCilinder);
    EXPECT_EQ(First->BarStyle(), bsPyramid);
  }
}

// A pointer page that showed a pointer whose size is set elsewhere, shown
// again for one whose size may change, offers its width and height again.
TEST_F(FormatPagesTest, APointerPageOffersTheSizesTheOtherPointerAllows)
{
  auto* First = static_cast<TCustomSeries*>(Kind("TLineSeries"));
  auto* Other = AddKind<TLineSeries>("OtherLine");
  First->Pointer()->AllowChangeSize = false;
  TPanel* Panel = Host->AddPage(360, 260);
  TSeriesPointerEditor* E = TSeriesPointerEditor::InsertForm(First->Pointer(), Panel);
  E->PageControl1->ClickTab(E->TabSize->TabIndex());
  ASSERT_FALSE(E->SEPointHorizSize->Visible());
  ShowPageAgainFor(E, Other->Pointer());
  for (TControl* C : std::initializer_list<TControl*>{E->LWidth, E->SEPointHorizSize, E->UDPointHorizSize, E->LHeight,
                                                      E->SEPointVertSize, E->UDPointVertSize})
    EXPECT_TRUE(C->Visible()) << qPrintable(C->Name());
  // A page told to hide them (a Gantt's) keeps them hidden when shown again.
  E->HideSizeOptions();
  ShowPageAgainFor(E, Other->Pointer());
  EXPECT_FALSE(E->SEPointHorizSize->Visible());
  EXPECT_FALSE(E->SEPointVertSize->Visible());
  delete E;
  delete Panel;
}

class FormatPagesGolden : public FormatPagesTest {
protected:
  void SetUp() override
  {
    Look = std::make_unique<TGoldenLook>();
    FormatPagesTest::SetUp();
  }
  void TearDown() override
  {
    FormatPagesTest::TearDown();
    Look.reset();
  }
  QImage Shot(TControl* C)
  {
    QApplication::processEvents();
    return C->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  std::unique_ptr<TGoldenLook> Look;
};

TEST_F(FormatPagesGolden, BarStyleGallery)
{
  Open(Kind("TBarSeries"));
  auto* E = FormatEditor<TBarSeriesEditor>();
  E->PageControl1->ClickTab(E->TabStyle->TabIndex());
  ASSERT_EQ(E->BarGallery->ChartCount(), 15);
  EXPECT_EQ(E->BarGallery->SelectedChart(), E->BarGallery->Chart(bsRectangle));
  EXPECT_GOLDEN(Shot(E->TabStyle), QStringLiteral("series_bar_style_gallery"), 24, 400);
}

TEST_F(FormatPagesGolden, PointerStylePage)
{
  Open(Kind("TPointSeries"));
  auto* E = FormatEditor<TSeriesPointerEditor>();
  E->PageControl1->ClickTab(E->TabStyle->TabIndex());
  ASSERT_EQ(E->StyleGallery->ChartCount(), 16);
  EXPECT_GOLDEN(Shot(E->TabStyle), QStringLiteral("series_pointer_style_page"), 24, 400);
}
