// The organisation page on a real display: a node clicked in the tree is
// the node edited, and a size typed into a node that still uses the default
// format gives the node a format of its own, the whole number typed
// reaching the node. A caption's accelerator leads into its control.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/series/OrgSeriesEditor.h"
#include "chart/series/special/OrgSeries.h"
#include "platform/Buttons.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

namespace {

QPoint Middle(const TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); }

// An organisation series of the given nodes (text, superior) and its page
// on a form on the display.
struct TOrgOnScreen {
  explicit TOrgOnScreen(std::initializer_list<std::pair<const char*, int32_t>> Nodes) : Chart(300, 200)
  {
    Org = new TOrgSeries(&Chart);
    Chart.AddSeries(Org);
    for (const auto& [Text, Superior] : Nodes)
      Org->Add(QString::fromLatin1(Text), Superior);
    Host.Form()->SetCaption(QStringLiteral("Organisation"));
    Host.Form()->SetBounds(100, 100, 560, 400);
    E = new TOrgSeriesEditor(Host.Form());
    AddFormTo(E, Host.AddClientPage(), Org);
  }
  // The page with its node tree on the screen, the first node chosen.
  bool Shown(TXUser& User)
  {
    return User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && E->CurrentIndex() == 0; },
                        "the node tree on the screen");
  }
  TImageTChart Chart;
  TOrgSeries* Org;
  TEditorHost Host;
  TOrgSeriesEditor* E;
};

// The first key into a size builds the node's format tabs; the size tab
// must stay in front with the typing in its edit, or the keys after the
// first go elsewhere ("250" would give 2).
TEST(OrgSeriesEditorUnderX, ASizeTypedIntoADefaultFormatNodeArrivesWhole)
{
  FATHOMIX_UNDER_X();
  TOrgOnScreen Screen{{"Boss", -1}, {"Ann", 0}};
  TOrgSeries* Org = Screen.Org;
  TOrgSeriesEditor* E = Screen.E;
  ASSERT_FALSE(Org->Item(0)->HasFormat());

  struct Case {
    TEdit* TOrgSeriesEditor::*Edit;
    const char* Typed;
    int32_t (TOrgItem::*Size)() const;
    int32_t Expected;
  };
  // Width first: the format tabs are built on its first key; the height
  // then goes to a node that has its format already.
  const Case Cases[] = {{&TOrgSeriesEditor::ECustWidth, "250", &TOrgItem::Width, 250},
                        {&TOrgSeriesEditor::ECustHeight, "120", &TOrgItem::Height, 120}};
  RunUserSteps([&](TXUser& User) {
    if (!Screen.Shown(User))
      return;
    User.OnMain([&] { E->PageNode->ClickTab(E->TabSize->TabIndex()); });
    for (const Case& C : Cases) {
      TEdit* Edit = E->*C.Edit;
      if (!User.WaitFor([&] { return Edit->Showing(); }, "the size edit"))
        return;
      User.Click(User.OnMain([&] { return Middle(Edit); }));
      User.Key(QStringLiteral("ctrl+a"));
      User.Type(QString::fromLatin1(C.Typed));
      // The keys arrive on the program's own time: wait for the last one.
      User.WaitFor([&] { return (Org->Item(0)->*C.Size)() == C.Expected; }, "the typed size");
      User.OnMain([&] {
        SCOPED_TRACE(C.Typed);
        EXPECT_EQ((Org->Item(0)->*C.Size)(), C.Expected);
        EXPECT_EQ(E->PageNode->ActivePage(), E->TabSize);
        EXPECT_TRUE(Org->Item(0)->HasFormat());
        EXPECT_FALSE(E->CBDefaultFormat->Checked());
      });
    }
    // The next node still uses the default format; its tabs exist by now.
    User.Click(User.OnMain([&] { return Middle(E->TreeNodes); }));
    User.Key(QStringLiteral("Home"));
    User.Key(QStringLiteral("Down"));
    if (!User.WaitFor([&] { return E->CurrentIndex() == 1 && E->ECustWidth->Showing(); }, "the second node's size"))
      return;
    User.Click(User.OnMain([&] { return Middle(E->ECustWidth); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("75"));
    User.WaitFor([&] { return Org->Item(1)->Width() == 75; }, "the typed width");
    User.OnMain([&] {
      EXPECT_EQ(Org->Item(1)->Width(), 75);
      EXPECT_TRUE(Org->Item(1)->HasFormat());
      EXPECT_EQ(Org->Item(0)->Width(), 250);
    });
  });
}

// The row of the tree's top node Index, in screen coordinates.
QPoint TopRow(const TTreeView* Tree, int Index)
{
  auto* W = qobject_cast<QTreeWidget*>(Tree->WidgetOrNull());
  const QRect R = W->visualItemRect(W->topLevelItem(Index));
  return W->viewport()->mapToGlobal(QPoint(R.left() + 20, R.center().y()));
}

// A click on a node row fills the node controls from that node; the tree is
// read-only, so a double click or F2 edits no node caption; text typed into
// the memo renames the node and its row; "+" then adds the new node under
// the node clicked.
TEST(OrgSeriesEditorUnderX, AClickedNodeIsTheNodeEdited)
{
  FATHOMIX_UNDER_X();
  TOrgOnScreen Screen{{"Solo", -1}, {"Boss\rChief officer", -1}, {"Ann", 1}};
  TOrgSeries* Org = Screen.Org;
  TOrgSeriesEditor* E = Screen.E;
  RunUserSteps([&](TXUser& User) {
    if (!Screen.Shown(User))
      return;
    const QPoint Boss = User.OnMain([&] { return TopRow(E->TreeNodes, 1); });
    User.Click(Boss);
    if (!User.WaitFor([&] { return E->CurrentIndex() == 1; }, "the second root chosen"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(E->Memo1->Lines()->Count(), 2);
      EXPECT_EQ((*E->Memo1->Lines())[0], QStringLiteral("Boss"));
    });
    User.DoubleClick(Boss);
    User.Key(QStringLiteral("F2"));
    User.Type(QStringLiteral("Typed"));
    User.Key(QStringLiteral("Return"));
    User.OnMain([&] {
      EXPECT_FALSE(E->TreeNodes->IsEditing());
      EXPECT_EQ(E->TreeNodes->TopItem(1)->Text(), QStringLiteral("Boss"));
      EXPECT_EQ(Org->XLabel(1), QStringLiteral("Boss\rChief officer"));
    });
    // Typed into the text, word by word: the node and its row follow each
    // key, and the typing stays in the memo while the tree is refilled.
    User.Click(User.OnMain([&] { return Middle(E->Memo1); }));
    User.Key(QStringLiteral("ctrl+Home"));
    User.Type(QStringLiteral("Big "));
    if (!User.WaitFor([&] { return Org->XLabel(1) == QStringLiteral("Big Boss\rChief officer"); }, "the typed text"))
      return;
    User.OnMain([&] { EXPECT_EQ(E->TreeNodes->TopItem(1)->Text(), QStringLiteral("Big Boss")); });
    User.Click(User.OnMain([&] { return Middle(E->SBAdd); }));
    if (!User.WaitFor([&] { return Org->Count() == 4; }, "the node added"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Org->SuperiorOf(3), 1);
      EXPECT_EQ(Org->XLabel(3), QStringLiteral("#3"));
      EXPECT_EQ(E->CurrentIndex(), 3);
    });
  });
}

// Alt and a caption's underlined letter, pressed on the page, put the
// keyboard into the control the caption names: a node's text on its tab,
// the spacing in its group.
TEST(OrgSeriesEditorUnderX, ACaptionsAcceleratorLeadsIntoItsControl)
{
  FATHOMIX_UNDER_X();
  struct TRow {
    const char* Name;
    std::function<TWinControl*(TOrgSeriesEditor* Page)> Control;
    const char* Keys;
  };
  const TRow Rows[] = {
      {"node text", [](TOrgSeriesEditor* P) -> TWinControl* { return P->Memo1; }, "alt+t"},
      {"node cursor", [](TOrgSeriesEditor* P) -> TWinControl* { return P->CBCursor; }, "alt+c"},
      {"vertical spacing", [](TOrgSeriesEditor* P) -> TWinControl* { return P->ScrollBar2; }, "alt+v"},
  };
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TOrgOnScreen S({{"Head", -1}, {"Deputy", 0}});
    TWinControl* Target = Row.Control(S.E);
    RunUserSteps([&](TXUser& User) {
      if (S.Shown(User))
        User.KeysIntoControlOnPage(S.E, Target, QString::fromLatin1(Row.Keys));
    });
  }
}

} // namespace
