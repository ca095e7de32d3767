// The map series page on the series page over a real chart: the shape
// list, the selected shape's settings, its points in the grid and in the
// preview chart, and the map's own settings.
#include "chart/editor/series/tests/SeriesPageFixture.h"

#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/series/MapSeriesEditor.h"
#include "chart/series/map/MapSeries.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <typeinfo>

namespace {

class MapSeriesEditorTest : public SeriesPageTest {
protected:
  void SetUp() override
  {
    SeriesPageTest::SetUp();
    Map = new TMapSeries(Chart.get());
    Map->SetName(QStringLiteral("Isles"));
    Chart->AddSeries(Map);
  }
  // A square shape named Text at (Left, Bottom), Z value Z.
  TZuzPolygon* AddSquare(const char* Text, double Left, double Bottom, double Z)
  {
    TZuzPolygon* P = Map->Shapes()->Add();
    for (const auto& [X, Y] :
         {std::pair{Left, Bottom}, {Left + 10, Bottom}, {Left + 10, Bottom + 10}, {Left, Bottom + 10}})
      P->AddXY(X, Y);
    P->SetText(QString::fromLatin1(Text));
    P->SetZ(Z);
    return P;
  }
  void OpenMap()
  {
    Offer(Map);
    E = OpenPage<TMapSeriesEditor>(Map);
    ASSERT_NE(E, nullptr);
  }
  void OpenWithThreeShapes()
  {
    AddSquare("Mull", 0, 0, 3);
    AddSquare("Coll", 20, 0, 5);
    AddSquare("Arran", 40, 0, 7);
    OpenMap();
  }
  QStringList ListTexts() const
  {
    QStringList Texts;
    for (int32_t I = 0; I < E->ChartListBox1->Items()->Count(); ++I)
      Texts << E->ChartListBox1->Items()->Strings(I);
    return Texts;
  }
  void Select(int32_t Item)
  {
    E->ChartListBox1->SetItemIndex(Item);
    E->ChartListBox1Click();
  }
  TMapSeries* Map = nullptr;
  TMapSeriesEditor* E = nullptr;
};

TEST_F(MapSeriesEditorTest, AMapWithoutShapesDisablesTheShapeTabs)
{
  OpenMap();
  // Showing the settings made nothing the map would then store.
  EXPECT_EQ(Map->PointerIfAny(), nullptr);
  for (TTabSheet* Tab : {E->TabValues, E->TabShapeFormat, E->TabPoints}) {
    ASSERT_GT(Tab->ControlCount(), 0);
    for (int32_t I = 0; I < Tab->ControlCount(); ++I) {
      EXPECT_FALSE(Tab->Controls(I)->Enabled()) << Tab->Caption().toStdString() << " " << I;
    }
  }
  EXPECT_FALSE(E->SBDelete->Enabled());
  EXPECT_EQ(E->SelectedShape(), nullptr);
  // Shape edits have nothing to write to.
  TypeText(E->EText, QStringLiteral("nowhere"));
  EXPECT_EQ(Map->Count(), 0);
  // The first shape added enables them.
  E->SBAdd->Click();
  EXPECT_TRUE(E->EText->Enabled());
  EXPECT_EQ(ListTexts(), QStringList({"1"}));
}

TEST_F(MapSeriesEditorTest, ShapesAreListedAddedAndDeleted)
{
  OpenWithThreeShapes();
  EXPECT_EQ(ListTexts(), QStringList({"Mull", "Coll", "Arran"}));
  EXPECT_EQ(E->LShapeCount->Caption(), QStringLiteral("3"));
  ASSERT_EQ(E->SelectedShape(), Map->Shapes()->Get(0));
  EXPECT_EQ(E->EText->Text(), QStringLiteral("Mull"));
  EXPECT_EQ(E->EditZ->Text(), QStringLiteral("3"));
  EXPECT_TRUE(E->SBDelete->Enabled());

  // The map keeps one point per shape: the new shape is named after them.
  E->SBAdd->Click();
  ASSERT_EQ(Map->Shapes()->Count(), 4);
  EXPECT_EQ(Map->Count(), 4);
  EXPECT_EQ(ListTexts().last(), QStringLiteral("4"));
  EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(3));
  EXPECT_EQ(E->ShapeIndex->Caption(), QStringLiteral("3"));
  EXPECT_EQ(E->LShapeCount->Caption(), QStringLiteral("4"));

  struct Case {
    int32_t Select;
    QStringList After;
    int32_t Selected;
  };
  // The last item deleted selects the new last; another keeps its place;
  // the only one leaves no selection.
  const Case Cases[] = {{3, {"Mull", "Coll", "Arran"}, 2}, {0, {"Coll", "Arran"}, 0}, {1, {"Coll"}, 0}, {0, {}, -1}};
  for (const Case& C : Cases) {
    Select(C.Select);
    E->SBDelete->Click();
    EXPECT_EQ(ListTexts(), C.After) << C.Select;
    EXPECT_EQ(E->ChartListBox1->ItemIndex(), C.Selected) << C.Select;
    EXPECT_EQ(Map->Shapes()->Count(), C.After.size());
  }
  EXPECT_FALSE(E->SBDelete->Enabled());
  EXPECT_FALSE(E->EText->Enabled());
  EXPECT_EQ(E->EText->Text(), String());
}

// A shape without a name is listed by its number.
TEST_F(MapSeriesEditorTest, AnUnnamedShapeIsListedByItsNumber)
{
  AddSquare("Mull", 0, 0, 3);
  AddSquare("", 20, 0, 5);
  AddSquare("Arran", 40, 0, 7);
  OpenMap();
  EXPECT_EQ(ListTexts(), QStringList({"Mull", "1", "Arran"}));
}

TEST_F(MapSeriesEditorTest, SortShowsTheShapesByTextAndUnsortingRestoresTheirOrder)
{
  OpenWithThreeShapes();
  Select(1);
  ToggleCheck(E->CBSort);
  EXPECT_EQ(ListTexts(), QStringList({"Arran", "Coll", "Mull"}));
  // The selected shape stays selected in its new place.
  EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(1));
  EXPECT_EQ(E->ChartListBox1->ItemIndex(), 1);
  Select(0);
  EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(2));
  EXPECT_EQ(E->EText->Text(), QStringLiteral("Arran"));
  ToggleCheck(E->CBSort);
  EXPECT_EQ(ListTexts(), QStringList({"Mull", "Coll", "Arran"}));
  EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(2));
}

// With "Sort" on, a shape renamed in "&Text:" keeps its item, which shows
// the new text; no keystroke is refused.
TEST_F(MapSeriesEditorTest, ATextTypedWhileSortedFollowsInTheList)
{
  OpenWithThreeShapes();
  ToggleCheck(E->CBSort);
  Select(1);
  TZuzPolygon* P = Map->Shapes()->Get(1);
  ASSERT_EQ(E->SelectedShape(), P);
  {
    THandledExceptions Handled;
    TypeText(E->EText, QStringLiteral("Barra"));
    EXPECT_TRUE(Handled.TookNone());
  }
  EXPECT_EQ(P->Text(), QStringLiteral("Barra"));
  EXPECT_EQ(E->SelectedShape(), P);
  ASSERT_GE(E->ChartListBox1->ItemIndex(), 0);
  EXPECT_EQ(ListTexts().at(E->ChartListBox1->ItemIndex()), QStringLiteral("Barra"));
  EXPECT_EQ(ListTexts().size(), 3);
  EXPECT_EQ(E->EText->Text(), QStringLiteral("Barra"));
}

TEST_F(MapSeriesEditorTest, ValuesAreWrittenToTheSelectedShape)
{
  OpenWithThreeShapes();
  Select(1);
  TZuzPolygon* P = Map->Shapes()->Get(1);
  TypeText(E->EText, QStringLiteral("Colonsay"));
  EXPECT_EQ(P->Text(), QStringLiteral("Colonsay"));
  EXPECT_EQ(ListTexts().at(1), QStringLiteral("Colonsay"));
  TypeText(E->ECode, QStringLiteral("CN"));
  EXPECT_EQ(P->Code(), QStringLiteral("CN"));

  // Z follows the text as it changes; text that is no number is reported
  // through the application's handler and the shape keeps its Z.
  E->EditZ->SetText(QStringLiteral("12.5"));
  EXPECT_DOUBLE_EQ(P->Z(), 12.5);
  E->EditZ->SetText(QStringLiteral("-4"));
  EXPECT_DOUBLE_EQ(P->Z(), -4);
  {
    THandledExceptions Handled;
    for (const char* Foreign : {"-", "1e", "abc", ""}) {
      E->EditZ->SetText(QString::fromLatin1(Foreign));
      EXPECT_TRUE(
          Handled.TookOne(typeid(EConvertError),
                          QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(Foreign))))
          << Foreign;
      EXPECT_DOUBLE_EQ(P->Z(), -4) << Foreign;
    }
  }
  E->EditZ->SetText(QStringLiteral("9"));
  EXPECT_DOUBLE_EQ(P->Z(), 9);

  // Other shapes are left alone; selecting one re-reads it.
  Select(2);
  EXPECT_EQ(E->EText->Text(), QStringLiteral("Arran"));
  EXPECT_EQ(E->EditZ->Text(), QStringLiteral("7"));
  EXPECT_EQ(Map->Shapes()->Get(2)->Code(), String());
}

TEST_F(MapSeriesEditorTest, FormatControlsWriteTheSelectedShape)
{
  OpenWithThreeShapes();
  Select(2);
  TZuzPolygon* P = Map->Shapes()->Get(2);
  const TEditorRow<TMapSeriesEditor, TZuzPolygon> Rows[] = {
      {"global border", [](TMapSeriesEditor& M) { M.CBGlobalPen->SetChecked(false); },
       [](TZuzPolygon& S) { return !S.ParentPen(); }},
      {"global pattern", [](TMapSeriesEditor& M) { M.CBGlobalBrush->SetChecked(false); },
       [](TZuzPolygon& S) { return !S.ParentBrush(); }},
      {"closed", [](TMapSeriesEditor& M) { M.CBClosed->SetChecked(false); },
       [](TZuzPolygon& S) { return !S.Closed(); }},
      {"visible", [](TMapSeriesEditor& M) { M.CBVisible->SetChecked(false); },
       [](TZuzPolygon& S) { return !S.Points()->Active(); }},
      {"transparency", [](TMapSeriesEditor& M) { M.TBShapeTransp->SetPosition(40); },
       [](TZuzPolygon& S) { return S.Transparency() == 40; }},
      {"horizontal offset", [](TMapSeriesEditor& M) { M.TBHorizOffset->SetPosition(-120); },
       [](TZuzPolygon& S) { return S.Offset()->X() == -120; }},
      {"vertical offset", [](TMapSeriesEditor& M) { M.TBVertOffset->SetPosition(90); },
       [](TZuzPolygon& S) { return S.Offset()->Y() == 90; }},
  };
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*P)) << Row.Name;
  }
  // Each shape reads back as set.
  Select(0);
  EXPECT_TRUE(E->CBVisible->Checked());
  Select(2);
  EXPECT_FALSE(E->CBVisible->Checked());
  EXPECT_EQ(E->TBHorizOffset->Position(), -120);
  EXPECT_TRUE(Map->Shapes()->Get(0)->Closed());

  // The shape's own border editor, refreshed for the next shape.
  E->PageShape->ClickTab(E->TabShapeBorder->TabIndex());
  ASSERT_NE(E->IShapeBorder, nullptr);
  EXPECT_EQ(E->IShapeBorder->ThePen, P->Pen());
  Select(0);
  EXPECT_EQ(E->IShapeBorder->ThePen, Map->Shapes()->Get(0)->Pen());
}

// The shape border and pattern pages never keep the pen and brush of a
// shape that is gone: with no shape left they edit nothing, and the next
// shape added is the one they edit.
TEST_F(MapSeriesEditorTest, TheShapePenAndBrushPagesLetGoOfADeletedShape)
{
  AddSquare("Mull", 0, 0, 3);
  OpenMap();
  TZuzPolygon* P = Map->Shapes()->Get(0);
  const void* OldPen = P->Pen();
  const void* OldBrush = P->Brush();
  E->PageShape->ClickTab(E->TabShapePattern->TabIndex());
  E->PageShape->ClickTab(E->TabShapeBorder->TabIndex());
  ASSERT_NE(E->IShapeBorder, nullptr);
  ASSERT_NE(E->IShapePattern, nullptr);
  E->SBDelete->Click();
  ASSERT_EQ(Map->Shapes()->Count(), 0);
  const auto EditedPen = [this]() -> const void* { return E->IShapeBorder ? E->IShapeBorder->ThePen : nullptr; };
  const auto EditedBrush = [this]() -> const void* { return E->IShapePattern ? E->IShapePattern->TheBrush : nullptr; };
  EXPECT_NE(EditedPen(), OldPen);
  EXPECT_NE(EditedBrush(), OldBrush);
  QApplication::processEvents();

  E->SBAdd->Click();
  TZuzPolygon* Next = Map->Shapes()->Get(0);
  // The border tab is still in front: it edits the new shape at once.
  EXPECT_EQ(EditedPen(), static_cast<const void*>(Next->Pen()));
  E->PageShape->ClickTab(E->TabShapePattern->TabIndex());
  EXPECT_EQ(EditedBrush(), static_cast<const void*>(Next->Brush()));
}

// A page kept by a host and shown again for another map edits that map:
// its shapes listed (none for a map without shapes, which leaves the shape
// tabs and "-" disabled), its pen, brush and pointer on the global tabs,
// its shadow and emboss, and its shapes' pens and brushes.
TEST_F(MapSeriesEditorTest, APageShownAgainForAnotherMapEditsThatMap)
{
  OpenWithThreeShapes();
  auto* Other = new TMapSeries(Chart.get());
  Chart->AddSeries(Other);
  for (const char* Text : {"Skye", "Eigg"}) {
    TZuzPolygon* P = Other->Shapes()->Add();
    P->AddXY(0, 0);
    P->AddXY(5, 5);
    P->AddXY(0, 5);
    P->SetText(QString::fromLatin1(Text));
  }
  // The part pages built for the first map.
  for (TTabSheet* Tab : {E->TabBorder, E->TabPattern, E->TabPointer})
    E->PageGlobal->ClickTab(Tab->TabIndex());
  E->PageControl1->ClickTab(E->TabShapes->TabIndex());
  for (TTabSheet* Tab : {E->TabShapeBorder, E->TabShapePattern})
    E->PageShape->ClickTab(Tab->TabIndex());
  ASSERT_NE(E->IShapeBorder, nullptr);

  ShowPageAgainFor(E, Other);
  EXPECT_EQ(ListTexts(), QStringList({"Skye", "Eigg"}));
  EXPECT_EQ(E->SelectedShape(), Other->Shapes()->Get(0));
  EXPECT_EQ(E->LShapeCount->Caption(), QStringLiteral("2"));
  // The form on Sheet of class T (nullptr without one), shown.
  const auto Shown = [](TTabSheet* Sheet, auto* Kind) -> decltype(Kind) {
    for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
      if (auto* F = dynamic_cast<decltype(Kind)>(Sheet->Controls(I)); F && F->Visible())
        return F;
    return nullptr;
  };
  for (TTabSheet* Tab : {E->TabBorder, E->TabPattern, E->TabPointer})
    E->PageGlobal->ClickTab(Tab->TabIndex());
  TPenDialog* Pen = Shown(E->TabBorder, static_cast<TPenDialog*>(nullptr));
  ASSERT_NE(Pen, nullptr);
  EXPECT_EQ(Pen->ThePen, Other->Pen());
  TBrushDialog* Brush = Shown(E->TabPattern, static_cast<TBrushDialog*>(nullptr));
  ASSERT_NE(Brush, nullptr);
  EXPECT_EQ(Brush->TheBrush, Other->Brush());
  TSeriesPointerEditor* Pointer = Shown(E->TabPointer, static_cast<TSeriesPointerEditor*>(nullptr));
  ASSERT_NE(Pointer, nullptr);
  EXPECT_EQ(Pointer->ThePointer, Other->Pointer());
  using TShadowTab = std::pair<TTabSheet*, const TZuzShadow*>;
  for (const auto& [Sheet, Part] :
       {TShadowTab{E->TabShadow, Other->Shadow()}, TShadowTab{E->TabEmboss, Other->Emboss()}}) {
    TZuzShadowEditor* S = Shown(Sheet, static_cast<TZuzShadowEditor*>(nullptr));
    ASSERT_NE(S, nullptr) << Sheet->Caption().toStdString();
    EXPECT_EQ(S->Shadow, Part) << Sheet->Caption().toStdString();
  }
  E->PageControl1->ClickTab(E->TabShapes->TabIndex());
  E->PageShape->ClickTab(E->TabShapeBorder->TabIndex());
  TPenDialog* ShapePen = Shown(E->TabShapeBorder, static_cast<TPenDialog*>(nullptr));
  ASSERT_NE(ShapePen, nullptr);
  EXPECT_EQ(ShapePen->ThePen, Other->Shapes()->Get(0)->Pen());

  auto* Empty = new TMapSeries(Chart.get());
  Chart->AddSeries(Empty);
  ShowPageAgainFor(E, Empty);
  EXPECT_TRUE(ListTexts().isEmpty());
  EXPECT_EQ(E->SelectedShape(), nullptr);
  EXPECT_FALSE(E->SBDelete->Enabled());
  EXPECT_FALSE(E->EText->Enabled());
  EXPECT_EQ(E->LShapeCount->Caption(), QStringLiteral("0"));
}

// The series page's own "Clear" (or a random "Apply") frees every shape
// while the map page is open: the list must not go on offering them, and
// the selected shape's controls must not go on editing one.
TEST_F(MapSeriesEditorTest, ShapesFreedByTheSeriesPageLeaveTheList)
{
  OpenWithThreeShapes();
  OpenTab(E->TabShapes);
  Select(1);
  E->PageShape->ClickTab(E->TabShapeBorder->TabIndex());
  ASSERT_NE(E->IShapeBorder, nullptr);
  Page->Button3->Click();
  ASSERT_EQ(Map->Shapes()->Count(), 0);
  EXPECT_EQ(E->ChartListBox1->Items()->Count(), 0);
  EXPECT_EQ(E->SelectedShape(), nullptr);
  EXPECT_EQ(E->IShapeBorder, nullptr);
  EXPECT_EQ(E->EText->Text(), String());
  // The user goes on with the page: nothing is written anywhere.
  ToggleCheck(E->CBClosed);
  TypeText(E->EText, QStringLiteral("Gigha"));
  QApplication::processEvents();
  EXPECT_EQ(Map->Count(), 0);
  // Shapes made again are listed when the "Shapes" tab is opened again.
  Map->FillSampleValues(4);
  OpenTab(E->TabGlobal);
  OpenTab(E->TabShapes);
  EXPECT_EQ(E->ChartListBox1->Items()->Count(), Map->Shapes()->Count());
}

// The shape count and the parent-shape label speak of the shapes the page
// lists: a page that let go of its map, or whose map lost its shapes, counts
// none and names no parent of a shape no longer selected.
TEST_F(MapSeriesEditorTest, TheCountAndParentLabelsNameNoShapeThatWent)
{
  struct Case {
    const char* Name;
    std::function<void(TMapSeriesEditor*, TMapSeries*&)> LetGo;
  };
  const Case Cases[] = {
      {"shown again with no map", [](TMapSeriesEditor* P, TMapSeries*&) { ShowPageAgainFor(P, nullptr); }},
      {"the map freed",
       [](TMapSeriesEditor*, TMapSeries*& M) {
         delete M;
         M = nullptr;
       }},
      {"the shapes cleared", [](TMapSeriesEditor*, TMapSeries*& M) { M->Clear(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* M = new TMapSeries(Chart.get());
    Chart->AddSeries(M);
    Map = M;
    AddSquare("Mull", 0, 0, 3);
    AddSquare("Coll", 20, 0, 5);
    AddSquare("Iona", 40, 0, 7)->ParentShape = M->Shapes()->Get(0);
    TEditorHost Host(520, 400);
    auto* P = new TMapSeriesEditor(Host.Form());
    AddFormTo(P, Host.AddClientPage(), M);
    P->ChartListBox1->SetItemIndex(2);
    P->ChartListBox1Click();
    ASSERT_EQ(P->LParentShape->Caption(), QStringLiteral("0"));
    ASSERT_EQ(P->LShapeCount->Caption(), QStringLiteral("3"));
    C.LetGo(P, M);
    EXPECT_EQ(P->ChartListBox1->Items()->Count(), 0);
    EXPECT_EQ(P->LShapeCount->Caption(), QStringLiteral("0"));
    EXPECT_EQ(P->LParentShape->Caption(), String());
    delete M;
    Map = nullptr;
  }
}

TEST_F(MapSeriesEditorTest, DefaultColourIsLeftOnlyByPickingAColour)
{
  OpenWithThreeShapes();
  Select(0);
  ASSERT_EQ(Map->InternalColor(0), clDefault);
  EXPECT_TRUE(E->CBDefaultColor->Checked());
  EXPECT_FALSE(E->CBDefaultColor->Enabled());
  {
    TColorDialogAnswer Answer(clTeal);
    E->ButtonColor1->Click();
  }
  EXPECT_EQ(Map->Shapes()->Get(0)->Color(), clTeal);
  EXPECT_FALSE(E->CBDefaultColor->Checked());
  EXPECT_TRUE(E->CBDefaultColor->Enabled());
  ToggleCheck(E->CBDefaultColor);
  EXPECT_EQ(Map->InternalColor(0), clDefault);
  EXPECT_FALSE(E->CBDefaultColor->Enabled());
}

// Each way of coming to a shape on its default colour leaves "Default"
// checked and out of the user's reach: "+" and "-" enable the shape
// controls after choosing the shape, and must not give "Default" back.
TEST_F(MapSeriesEditorTest, AShapeReachedByAddOrDeleteOnItsDefaultColourKeepsDefaultDisabled)
{
  struct TCase {
    const char* Name;
    std::function<void()> Act;
  };
  const TCase Cases[] = {
      {"added", [this] { E->SBAdd->Click(); }},
      {"left after a delete",
       [this] {
         Select(0);
         E->SBDelete->Click();
       }},
      {"chosen in the list", [this] { Select(1); }},
  };
  OpenWithThreeShapes();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The shape the page was on has a colour of its own.
    Select(0);
    {
      TColorDialogAnswer Answer(clTeal);
      E->ButtonColor1->Click();
    }
    ASSERT_TRUE(E->CBDefaultColor->Enabled());
    C.Act();
    TZuzPolygon* P = E->SelectedShape();
    ASSERT_NE(P, nullptr);
    ASSERT_EQ(Map->InternalColor(P->Index()), clDefault);
    EXPECT_TRUE(E->CBDefaultColor->Checked());
    EXPECT_FALSE(E->CBDefaultColor->Enabled());
    // The other shape controls are there to use.
    EXPECT_TRUE(E->CBClosed->Enabled());
  }
}

TEST_F(MapSeriesEditorTest, PointsAreInTheGridAndADraggedPreviewPointReachesIt)
{
  OpenWithThreeShapes();
  Select(1);
  TZuzPolygon* P = Map->Shapes()->Get(1);
  EXPECT_EQ(E->ChartGrid1->Series(), P->Points());
  ASSERT_EQ(E->Series1->Count(), 4);
  EXPECT_DOUBLE_EQ(E->Series1->XValue(1), 30);
  EXPECT_FALSE(E->ChartGrid1->ShowFields());
  EXPECT_TRUE(E->ChartGridNavigator1->Buttons[nbInsert]->Visible());

  const auto RowTexts = [&](int32_t Point) {
    QStringList Texts;
    for (int32_t Col = 0; Col < E->ChartGrid1->ColCount(); ++Col)
      Texts << E->ChartGrid1->CellText(Col, E->ChartGrid1->FirstRowNum() + Point);
    return Texts;
  };
  const QStringList Before = RowTexts(1);
  const QStringList Other = RowTexts(0);

  // The user drags point 1 of the preview up and to the left.
  OpenTab(E->TabShapes);
  E->PageShape->ClickTab(E->TabPoints->TabIndex());
  E->PagePoints->ClickTab(E->TabPolygon->TabIndex());
  QApplication::processEvents();
  E->Chart1->Draw();
  const QPoint From(E->Series1->CalcXPos(1), E->Series1->CalcYPos(1));
  const QPoint To = From + QPoint(-20, -25);
  QWidget* W = E->Chart1->Handle();
  QTest::mousePress(W, Qt::LeftButton, {}, From);
  QTest::mouseMove(W, From + QPoint(-10, -12));
  QTest::mouseMove(W, To);
  QTest::mouseRelease(W, Qt::LeftButton, {}, To);
  ASSERT_NE(E->Series1->XValue(1), 30) << "the preview point did not move";
  EXPECT_DOUBLE_EQ(P->Points()->XValue(1), E->Series1->XValue(1));
  EXPECT_DOUBLE_EQ(P->Points()->YValue(1), E->Series1->YValue(1));
  EXPECT_NE(RowTexts(1), Before);
  EXPECT_EQ(RowTexts(0), Other);
}

TEST_F(MapSeriesEditorTest, GlobalOptionsAreWrittenToTheMap)
{
  Map->SetPointSize(1.25F);
  OpenWithThreeShapes();
  EXPECT_EQ(E->EPointSize->Text(), QStringLiteral("1.25"));
  const TEditorRow<TMapSeriesEditor, TMapSeries> Rows[] = {
      {"transparency", [](TMapSeriesEditor& M) { M.TBTransp->SetPosition(30); },
       [](TMapSeries& S) { return S.Transparency() == 30; }},
      {"transparent", [](TMapSeriesEditor& M) { ToggleCheck(M.CBTransp); },
       [](TMapSeries& S) { return S.Transparent(); }},
      {"point size", [](TMapSeriesEditor& M) { TypeText(M.EPointSize, QStringLiteral("2.5")); },
       [](TMapSeries& S) { return S.PointSize() == 2.5F; }},
      {"point size half typed", [](TMapSeriesEditor& M) { TypeText(M.EPointSize, QStringLiteral("-")); },
       [](TMapSeries& S) { return S.PointSize() == 2.5F; }},
      {"point units", [](TMapSeriesEditor& M) { ChooseItem(M.CBPointUnits, 1); },
       [](TMapSeries& S) { return S.Pointer()->SizeUnits() == suAxis; }},
      {"render", [](TMapSeriesEditor& M) { ChooseItem(M.CBRenderMode, 2); },
       [](TMapSeries& S) { return S.RenderMode() == rm3D; }},
      {"marks style", [](TMapSeriesEditor& M) { ChooseItem(M.CBMarksStyle, 2); },
       [](TMapSeries& S) { return S.MapMarks()->TextStyle() == mtBoth; }},
      {"marks upper", [](TMapSeriesEditor& M) { M.CBMarksUpper->SetChecked(true); },
       [](TMapSeries& S) { return S.MapMarks()->Uppercase(); }},
      {"marks centroid", [](TMapSeriesEditor& M) { M.CBMarksCentroid->SetChecked(false); },
       [](TMapSeries& S) { return !S.MapMarks()->Centroid(); }},
      {"marks auto size", [](TMapSeriesEditor& M) { M.CBMarksAutoSize->SetChecked(false); },
       [](TMapSeries& S) { return !S.MapMarks()->AutoSize(); }},
      {"marks text colour", [](TMapSeriesEditor& M) { M.CBAutoTextColor->SetChecked(false); },
       [](TMapSeries& S) { return !S.MapMarks()->AutoTextColor(); }},
      {"marks visible", [](TMapSeriesEditor& M) { ToggleCheck(M.CBMarksVisible); },
       [](TMapSeries& S) { return S.Marks()->Visible(); }},
      {"legend zero", [](TMapSeriesEditor& M) { M.CBIncludeZero->SetChecked(true); },
       [](TMapSeries& S) { return S.MapLegend()->IncludeZero(); }},
      {"legend unnamed", [](TMapSeriesEditor& M) { M.CBIncludeUnnamed->SetChecked(true); },
       [](TMapSeries& S) { return S.MapLegend()->IncludeUnNamed(); }},
      {"legend inverted", [](TMapSeriesEditor& M) { M.CBLegendSort->SetChecked(true); },
       [](TMapSeries& S) { return S.MapLegend()->Sort()->Inverted(); }},
  };
  ASSERT_FALSE(Map->Marks()->Visible()) << "the marks row expects the default";
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*Map)) << Row.Name;
  }
  // The sort group takes part only for a legend of texts or groups.
  EXPECT_FALSE(E->GBLegendSort->Enabled());
  ChooseItem(E->CBLegendStyle, 1);
  EXPECT_EQ(Map->MapLegend()->Style(), lsTexts);
  EXPECT_TRUE(E->GBLegendSort->Enabled());
  E->RGLegendSort->SetItemIndex(1);
  E->RGLegendSort->OnClick(E->RGLegendSort);
  EXPECT_EQ(Map->MapLegend()->Sort()->By(), mlsValue);
  ChooseItem(E->CBLegendStyle, 0);
  EXPECT_FALSE(E->GBLegendSort->Enabled());

  // Shown again: one colour tab, one editor on each effect tab.
  E->Hide();
  E->Show();
  EXPECT_EQ(TabsNamed(ZuzMsg_Grid3D), 1) << VisibleTabs().join(u',').toStdString();
  EXPECT_EQ(E->TabShadow->ControlCount(), 1);
  EXPECT_EQ(E->TabEmboss->ControlCount(), 1);
  EXPECT_EQ(E->CBRenderMode->ItemIndex(), 2);
}

// The track bars write within their ranges: transparencies 0..100,
// offsets -300..300, an arrow key moving an offset by 10.
TEST_F(MapSeriesEditorTest, TrackBarsWriteWithinTheirRanges)
{
  OpenWithThreeShapes();
  Select(1);
  TZuzPolygon* P = Map->Shapes()->Get(1);
  const auto Key = [](TTrackBar* Bar, Qt::Key K) {
    QTest::keyClick(Bar->Handle(), K);
    QApplication::processEvents();
  };
  const TEditorRow<TMapSeriesEditor, TMapSeries> Rows[] = {
      {"map transparency", [](TMapSeriesEditor& M) { M.TBTransp->SetPosition(150); },
       [](TMapSeries& S) { return S.Transparency() == 100; }},
      {"shape transparency", [](TMapSeriesEditor& M) { M.TBShapeTransp->SetPosition(130); },
       [P](TMapSeries&) { return P->Transparency() == 100; }},
      {"offset far left", [](TMapSeriesEditor& M) { M.TBHorizOffset->SetPosition(-500); },
       [P](TMapSeries&) { return P->Offset()->X() == -300; }},
      {"offset far up", [](TMapSeriesEditor& M) { M.TBVertOffset->SetPosition(420); },
       [P](TMapSeries&) { return P->Offset()->Y() == 300; }},
      {"offset arrow right",
       [Key](TMapSeriesEditor& M) {
         M.TBHorizOffset->SetPosition(0);
         Key(M.TBHorizOffset, Qt::Key_Right);
       },
       [P](TMapSeries&) { return P->Offset()->X() == 10; }},
  };
  for (const auto& Row : Rows) {
    Row.Input(*E);
    EXPECT_TRUE(Row.Holds(*Map)) << Row.Name;
  }
}

// With the page hidden, only the map's transparency flag, the marks' text
// style, auto size, upper case and centroids are still written; every
// other map setting waits for the page to show.
TEST_F(MapSeriesEditorTest, HiddenThePageWritesOnlyWhatItAlwaysWrites)
{
  OpenWithThreeShapes();
  E->Hide();
  struct Row {
    const char* Name;
    std::function<void(TMapSeriesEditor&)> Input;
    std::function<bool(TMapSeries&)> Changed;
    bool Written;
  };
  const Row Rows[] = {
      {"transparent", [](TMapSeriesEditor& M) { ToggleCheck(M.CBTransp); },
       [](TMapSeries& S) { return S.Transparent(); }, true},
      {"marks style", [](TMapSeriesEditor& M) { ChooseItem(M.CBMarksStyle, 1); },
       [](TMapSeries& S) { return S.MapMarks()->TextStyle() == mtCode; }, true},
      {"marks auto size", [](TMapSeriesEditor& M) { ToggleCheck(M.CBMarksAutoSize); },
       [](TMapSeries& S) { return !S.MapMarks()->AutoSize(); }, true},
      {"marks upper", [](TMapSeriesEditor& M) { ToggleCheck(M.CBMarksUpper); },
       [](TMapSeries& S) { return S.MapMarks()->Uppercase(); }, true},
      {"marks centroid", [](TMapSeriesEditor& M) { ToggleCheck(M.CBMarksCentroid); },
       [](TMapSeries& S) { return !S.MapMarks()->Centroid(); }, true},
      {"transparency", [](TMapSeriesEditor& M) { M.TBTransp->SetPosition(30); },
       [](TMapSeries& S) { return S.Transparency() == 30; }, false},
      {"point size", [](TMapSeriesEditor& M) { M.EPointSize->SetText(QStringLiteral("4")); },
       [](TMapSeries& S) { return S.PointSize() == 4.0F; }, false},
      {"point units", [](TMapSeriesEditor& M) { ChooseItem(M.CBPointUnits, 1); },
       [](TMapSeries& S) { return S.PointerIfAny() && S.PointerIfAny()->SizeUnits() == suAxis; }, false},
      {"render", [](TMapSeriesEditor& M) { ChooseItem(M.CBRenderMode, 2); },
       [](TMapSeries& S) { return S.RenderMode() == rm3D; }, false},
      {"marks text colour", [](TMapSeriesEditor& M) { ToggleCheck(M.CBAutoTextColor); },
       [](TMapSeries& S) { return !S.MapMarks()->AutoTextColor(); }, false},
      {"marks visible", [](TMapSeriesEditor& M) { ToggleCheck(M.CBMarksVisible); },
       [](TMapSeries& S) { return S.Marks()->Visible(); }, false},
      {"legend style", [](TMapSeriesEditor& M) { ChooseItem(M.CBLegendStyle, 2); },
       [](TMapSeries& S) { return S.MapLegend()->Style() == lsGroups; }, false},
      {"legend zero", [](TMapSeriesEditor& M) { ToggleCheck(M.CBIncludeZero); },
       [](TMapSeries& S) { return S.MapLegend()->IncludeZero(); }, false},
      {"legend unnamed", [](TMapSeriesEditor& M) { ToggleCheck(M.CBIncludeUnnamed); },
       [](TMapSeries& S) { return S.MapLegend()->IncludeUnNamed(); }, false},
      {"legend inverted", [](TMapSeriesEditor& M) { ToggleCheck(M.CBLegendSort); },
       [](TMapSeries& S) { return S.MapLegend()->Sort()->Inverted(); }, false},
  };
  for (const Row& R : Rows) {
    ASSERT_FALSE(R.Changed(*Map)) << R.Name << ": the row expects the default";
    R.Input(*E);
    EXPECT_EQ(R.Changed(*Map), R.Written) << R.Name;
  }
}

TEST_F(MapSeriesEditorTest, ParentShapeLabelSelectsTheParent)
{
  AddSquare("Mull", 0, 0, 3);
  TZuzPolygon* Child = AddSquare("Iona", 20, 0, 1);
  Child->ParentShape = Map->Shapes()->Get(0);
  OpenMap();
  Select(1);
  EXPECT_EQ(E->LParentShape->Caption(), QStringLiteral("0"));
  E->LParentShape->OnClick(E->LParentShape);
  EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(0));
  EXPECT_EQ(E->LParentShape->Caption(), String());
}

// A sorted list's item numbers are not the shapes' numbers: "-", "+" and
// the parent-shape label act on the shape the user sees selected, the one
// added or the parent named, wherever the sorting put its item.
TEST_F(MapSeriesEditorTest, InASortedListTheShapeActedOnIsTheOneShown)
{
  struct Case {
    const char* Name;
    const char* SelectedText; // the item selected first, by its text
    std::function<void(TMapSeriesEditor&)> Act;
    QStringList ShapesAfter; // the map's shapes' texts, in shape order
    const char* SelectedAfter;
  };
  const Case Cases[] = {
      {"delete", "Arran", [](TMapSeriesEditor& M) { M.SBDelete->Click(); }, {"Mull", "Coll", "Iona"}, "Coll"},
      {"add", "Coll", [](TMapSeriesEditor& M) { M.SBAdd->Click(); }, {"Mull", "Coll", "Arran", "Iona", "5"}, "5"},
      {"parent",
       "Iona",
       [](TMapSeriesEditor& M) { M.LParentShape->OnClick(M.LParentShape); },
       {"Mull", "Coll", "Arran", "Iona"},
       "Mull"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Map = new TMapSeries(Chart.get());
    Map->SetName(QStringLiteral("Isles_") + QString::fromLatin1(C.Name));
    Chart->AddSeries(Map);
    AddSquare("Mull", 0, 0, 3);
    AddSquare("Coll", 20, 0, 5);
    AddSquare("Arran", 40, 0, 7);
    AddSquare("Iona", 60, 0, 1)->ParentShape = Map->Shapes()->Get(0);
    OpenMap();
    OpenTab(E->TabShapes);
    if (!E->CBSort->Checked())
      ToggleCheck(E->CBSort);
    ASSERT_EQ(ListTexts(), QStringList({"Arran", "Coll", "Iona", "Mull"}));
    Select(ListTexts().indexOf(QString::fromLatin1(C.SelectedText)));
    ASSERT_EQ(E->EText->Text(), QString::fromLatin1(C.SelectedText));
    C.Act(*E);
    QStringList Shapes;
    for (int32_t I = 0; I < Map->Shapes()->Count(); ++I)
      Shapes << Map->Shapes()->Get(I)->Text();
    EXPECT_EQ(Shapes, C.ShapesAfter);
    ASSERT_NE(E->SelectedShape(), nullptr);
    EXPECT_EQ(E->SelectedShape()->Text(), QString::fromLatin1(C.SelectedAfter));
    EXPECT_EQ(E->EText->Text(), QString::fromLatin1(C.SelectedAfter));
  }
}

TEST_F(MapSeriesEditorTest, OpensOnTheShapeTheCallerNames)
{
  AddSquare("Mull", 0, 0, 3);
  AddSquare("Coll", 20, 0, 5);
  AddSquare("Arran", 40, 0, 7);
  TEditorHost Other(520, 400);
  auto* Page = new TMapSeriesEditor(Other.Form());
  Page->InitialShape = Map->Shapes()->Get(2)->Points();
  AddFormTo(Page, Other.AddClientPage(), Map);
  EXPECT_EQ(Page->SelectedShape(), Map->Shapes()->Get(2));
  EXPECT_EQ(Page->EText->Text(), QStringLiteral("Arran"));
}

TEST_F(MapSeriesEditorTest, TheMapPageLooksAsDesigned)
{
  TGoldenLook Look;
  OpenWithThreeShapes();
  E->Hide();
  E->Show();
  OpenTab(E->TabShapes);
  Select(1);
  QApplication::processEvents();
  const QImage Shot = E->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GOLDEN(Shot, QStringLiteral("series_map_page"), 24, 400);
}

} // namespace

namespace {

// The shape list sorted by "Sort" on the page of one map, the page then
// shown again for another map (or with none between): the list shows the
// other map's shapes in their own order, "Sort" unchecked, as on a page
// opened for that map alone, not sorted under an unchecked box.
TEST_F(MapSeriesEditorTest, ASortedListIsNotKeptForAnotherMap)
{
  for (const bool ViaNone : {false, true}) {
    SCOPED_TRACE(ViaNone ? "with no map between" : "straight");
    auto* First = new TMapSeries(Chart.get());
    Chart->AddSeries(First);
    Map = First;
    AddSquare("Mull", 0, 0, 3);
    AddSquare("Coll", 20, 0, 5);
    auto* Other = new TMapSeries(Chart.get());
    Chart->AddSeries(Other);
    Map = Other;
    AddSquare("Skye", 0, 0, 3);
    AddSquare("Eigg", 20, 0, 5);
    AddSquare("Arran", 40, 0, 7);
    TEditorHost Host(520, 400);
    auto* P = new TMapSeriesEditor(Host.Form());
    AddFormTo(P, Host.AddClientPage(), First);
    E = P;
    ToggleCheck(P->CBSort);
    ASSERT_EQ(ListTexts(), QStringList({"Coll", "Mull"}));
    if (ViaNone)
      ShowPageAgainFor(P, nullptr);
    ShowPageAgainFor(P, Other);
    EXPECT_FALSE(P->CBSort->Checked());
    EXPECT_EQ(ListTexts(), QStringList({"Skye", "Eigg", "Arran"}));
    EXPECT_EQ(P->SelectedShape(), Other->Shapes()->Get(0));
    delete P;
    E = nullptr;
  }
}

// Program code deleting a shape listed before the selected one: the
// selected shape's index and parent labels follow, once the map has
// renumbered its shapes, and name no shape that went.
TEST_F(MapSeriesEditorTest, TheIndexAndParentLabelsFollowAShapeDeletedByTheProgram)
{
  AddSquare("Mull", 0, 0, 3);
  AddSquare("Coll", 20, 0, 5);
  AddSquare("Iona", 40, 0, 7)->ParentShape = Map->Shapes()->Get(0);
  OpenMap();
  Select(2);
  ASSERT_EQ(E->ShapeIndex->Caption(), QStringLiteral("2"));
  ASSERT_EQ(E->LParentShape->Caption(), QStringLiteral("0"));
  Map->Delete(0);
  QApplication::processEvents();
  ASSERT_EQ(E->SelectedShape(), Map->Shapes()->Get(1));
  EXPECT_EQ(E->ShapeIndex->Caption(), QStringLiteral("1"));
  EXPECT_EQ(E->LParentShape->Caption(), String());
  EXPECT_EQ(E->LShapeCount->Caption(), QStringLiteral("2"));
}

} // namespace
