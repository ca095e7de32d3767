// The map page's shape list on a real display: the arrow keys move the
// selection and the shape's controls follow it, the list's Delete key
// removes no shape (shapes go only through "-"), and a name typed into
// "Text:" while the list is sorted reaches the shape key by key.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/MapSeriesEditor.h"
#include "chart/series/map/MapSeries.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

QPoint At(const TControl* C, int32_t X, int32_t Y) { return ToQPoint(C->ClientToScreen(TPoint{X, Y})); }

// The map page over a map, on a form of its own.
struct TMapPageOnScreen {
  explicit TMapPageOnScreen(TMapSeries* Map)
  {
    Host.Form()->SetBounds(100, 100, 600, 420);
    E = new TMapSeriesEditor(Host.Form());
    AddFormTo(E, Host.AddClientPage(), Map);
  }
  TEditorHost Host;
  TMapSeriesEditor* E = nullptr;
};

// Waits for the page on the screen and brings its shape list up; false
// (and a failure) when either does not come.
bool ShowShapeList(TXUser& User, const TMapPageOnScreen& Page)
{
  if (!User.WaitFor([&] { return XFramed(Page.Host.Form()->WidgetOrNull()); }, "the page on the screen"))
    return false;
  User.OnMain([&] { Page.E->PageControl1->ClickTab(Page.E->TabShapes->TabIndex()); });
  return User.WaitFor([&] { return Page.E->ChartListBox1->Showing(); }, "the shape list");
}

// One small triangle shape per text, in order.
void AddTriangles(TMapSeries* Map, std::initializer_list<const char*> Texts)
{
  for (const char* Text : Texts) {
    TZuzPolygon* P = Map->Shapes()->Add();
    P->AddXY(0, 0);
    P->AddXY(1, 0);
    P->AddXY(1, 1);
    P->SetText(QString::fromLatin1(Text));
  }
}

TEST(MapPageUnderX, ListKeysSelectShapesAndSortedTypingReachesTheShape)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Map = new TMapSeries(&Chart);
  Chart.AddSeries(Map);
  AddTriangles(Map, {"Mull", "Coll", "Arran"});
  const TMapPageOnScreen Page(Map);
  TMapSeriesEditor* E = Page.E;
  RunUserSteps([&](TXUser& User) {
    if (!ShowShapeList(User, Page))
      return;
    User.Click(User.OnMain([&] { return At(E->ChartListBox1, 40, 10); }));
    if (!User.WaitFor([&] { return E->EText->Text() == QStringLiteral("Mull"); }, "the first shape's text"))
      return;
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return E->EText->Text() == QStringLiteral("Coll"); }, "the next shape's text"))
      return;
    User.OnMain([&] { EXPECT_EQ(E->ShapeIndex->Caption(), QStringLiteral("1")); });
    // Delete is followed by a key the page surely hears: once "Up" has
    // moved the selection, Delete has been handled.
    User.Key(QStringLiteral("Delete"));
    User.Key(QStringLiteral("Up"));
    if (!User.WaitFor([&] { return E->EText->Text() == QStringLiteral("Mull"); }, "the shape above"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Map->Shapes()->Count(), 3);
      EXPECT_EQ(E->ChartListBox1->Items()->Count(), 3);
      E->CBSort->SetChecked(true);
    });
    User.Click(User.OnMain([&] { return At(E->EText, 10, E->EText->Height() / 2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("Zed"));
    User.WaitFor([&] { return Map->Shapes()->Get(0)->Text() == QStringLiteral("Zed"); }, "the typed name");
    User.OnMain([&] {
      EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(0));
      EXPECT_EQ(E->ChartListBox1->Items()->Strings(E->ChartListBox1->ItemIndex()), QStringLiteral("Zed"));
    });
  });
}

// Alt and a caption's letter take the keyboard user into the control the
// caption names, on the map's own options and on the selected shape's.
TEST(MapPageUnderX, CaptionAcceleratorsLeadIntoTheirControls)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Map = new TMapSeries(&Chart);
  Chart.AddSeries(Map);
  TZuzPolygon* P = Map->Shapes()->Add();
  P->AddXY(0, 0);
  P->AddXY(1, 1);
  const TMapPageOnScreen Page(Map);
  TMapSeriesEditor* E = Page.E;
  struct TRow {
    const char* Name;
    TWinControl* Target;
    const char* Keys;
  } const Rows[] = {
      {"point size", E->EPointSize, "alt+p"},      {"render mode", E->CBRenderMode, "alt+r"},
      {"legend style", E->CBLegendStyle, "alt+s"}, {"shape Z", E->EditZ, "alt+z"},
      {"shape code", E->ECode, "alt+c"},           {"shape transparency", E->TBShapeTransp, "alt+t"},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Page.Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    for (const TRow& Row : Rows)
      EXPECT_TRUE(User.KeysIntoControlOnPage(E, Row.Target, QString::fromLatin1(Row.Keys))) << Row.Name;
  });
}

// The parent-shape label is a plain label: a click on it, not only its
// handler, takes the user to the parent shape.
TEST(MapPageUnderX, AClickOnTheParentShapeLabelSelectsTheParent)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Map = new TMapSeries(&Chart);
  Chart.AddSeries(Map);
  AddTriangles(Map, {"Mull", "Iona"});
  Map->Shapes()->Get(1)->ParentShape = Map->Shapes()->Get(0);
  const TMapPageOnScreen Page(Map);
  TMapSeriesEditor* E = Page.E;
  RunUserSteps([&](TXUser& User) {
    if (!ShowShapeList(User, Page))
      return;
    User.Click(User.OnMain([&] {
      const TRect R = E->ChartListBox1->ItemRect(1);
      return At(E->ChartListBox1, R.Left + 40, (R.Top + R.Bottom) / 2);
    }));
    if (!User.WaitFor([&] { return E->EText->Text() == QStringLiteral("Iona"); }, "the child shape's text"))
      return;
    User.OnMain([&] { EXPECT_EQ(E->LParentShape->Caption(), QStringLiteral("0")); });
    User.Click(User.OnMain([&] { return At(E->LParentShape, 3, E->LParentShape->Height() / 2); }));
    User.WaitFor([&] { return E->EText->Text() == QStringLiteral("Mull"); }, "the parent shape's text");
    User.OnMain([&] {
      EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(0));
      EXPECT_EQ(E->ShapeIndex->Caption(), QStringLiteral("0"));
    });
  });
}

// Each list item's active box and colour box act on the shape the item
// shows: its visibility (which "Visible" then shows for the selected one)
// and its colour (which "Default" then follows). A shape added with "+" is selected and the list keeps
// the keyboard.
TEST(MapPageUnderX, AnItemsBoxesActOnItsShapeAndAnAddedShapeTakesTheFocus)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Map = new TMapSeries(&Chart);
  Chart.AddSeries(Map);
  AddTriangles(Map, {"Mull", "Coll"});
  const TMapPageOnScreen Page(Map);
  TMapSeriesEditor* E = Page.E;
  TZuzPolygon* Coll = Map->Shapes()->Get(1);
  // Inside the list's active box, its colour box and its text, row Row.
  const auto InRow = [E](int32_t Row, int32_t X) {
    const TRect R = E->ChartListBox1->ItemRect(Row);
    return At(E->ChartListBox1, R.Left + X, (R.Top + R.Bottom) / 2);
  };
  const TColorDialogAnswer Teal(clTeal);
  RunUserSteps([&](TXUser& User) {
    if (!ShowShapeList(User, Page))
      return;
    User.Click(User.OnMain([&] { return InRow(1, 80); }));
    if (!User.WaitFor([&] { return E->EText->Text() == QStringLiteral("Coll"); }, "the second shape's text"))
      return;
    // On its default colour: "Default" is checked, out of reach.
    User.OnMain([&] {
      EXPECT_TRUE(E->CBDefaultColor->Checked());
      EXPECT_FALSE(E->CBDefaultColor->Enabled());
    });
    User.Click(User.OnMain([&] { return InRow(1, 8); }));
    if (!User.WaitFor([&] { return !Coll->Points()->Active(); }, "the shape hidden by its active box"))
      return;
    User.OnMain([&] {
      EXPECT_FALSE(E->CBVisible->Checked());
      EXPECT_TRUE(Map->Shapes()->Get(0)->Points()->Active());
    });
    User.Click(User.OnMain([&] { return InRow(1, 8); }));
    if (!User.WaitFor([&] { return Coll->Points()->Active(); }, "the shape shown again"))
      return;
    User.OnMain([&] { EXPECT_TRUE(E->CBVisible->Checked()); });
    User.DoubleClick(User.OnMain([&] { return InRow(1, 29); }));
    if (!User.WaitFor([&] { return Coll->Color() == clTeal; }, "the colour picked in the item's colour box"))
      return;
    User.OnMain([&] {
      EXPECT_NE(Map->Shapes()->Get(0)->Color(), clTeal);
      EXPECT_EQ(E->SelectedShape(), Coll);
      // A colour of its own now, which "Default" can give up.
      EXPECT_FALSE(E->CBDefaultColor->Checked());
      EXPECT_TRUE(E->CBDefaultColor->Enabled());
    });
    User.Click(User.OnMain([&] { return At(E->SBAdd, 5, 5); }));
    if (!User.WaitFor([&] { return E->EText->Text() == QStringLiteral("3"); }, "the added shape's text"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(E->SelectedShape(), Map->Shapes()->Get(2));
      EXPECT_EQ(Screen->ActiveControl(), E->ChartListBox1);
    });
  });
}

} // namespace
