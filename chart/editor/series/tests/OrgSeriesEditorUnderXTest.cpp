// The organisation page's node size on a real display: a size typed into a
// node that still uses the default format gives the node a format of its
// own, and the whole number typed reaches the node.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/series/OrgSeriesEditor.h"
#include "chart/series/special/OrgSeries.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

namespace {

QPoint Middle(const TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); }

// The first key into a size builds the node's format tabs; the size tab
// must stay in front with the typing in its edit, or the keys after the
// first go elsewhere ("250" would give 2).
TEST(OrgSeriesEditorUnderX, ASizeTypedIntoADefaultFormatNodeArrivesWhole)
{
  FATHOMIX_UNDER_X();
  TImageTChart Chart(300, 200);
  auto* Org = new TOrgSeries(&Chart);
  Chart.AddSeries(Org);
  Org->Add(QStringLiteral("Boss"), -1);
  Org->Add(QStringLiteral("Ann"), 0);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Organisation"));
  Host.Form()->SetBounds(100, 100, 560, 400);
  auto* E = new TOrgSeriesEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Org);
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
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && E->CurrentIndex() == 0; },
                      "the node tree on the screen"))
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

} // namespace
