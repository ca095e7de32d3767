// The editor pages' kit: the edited object read from a Tag, the pen and
// brush pages a sheet gets the first time it opens, and the filling flag's
// guard when the filling throws.
#include "chart/editor/EditorPageKit.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Graphics.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorPageKit, EditedObjectIsTheTagsObjectOfTheClassAsked)
{
  EnsureQtApplication();
  TPen Pen;
  TZuzBrush Brush;
  TComponent Page(nullptr);
  EXPECT_EQ(nullptr, EditedObject(&Page));
  EXPECT_EQ(nullptr, EditedObject<TPen>(&Page));
  Page.SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(&Pen)));
  EXPECT_EQ(&Pen, EditedObject<TPen>(&Page));
  EXPECT_EQ(&Pen, EditedObject<TGraphicsObject>(&Page));
  EXPECT_EQ(static_cast<TObject*>(&Pen), EditedObject(&Page));
  // Another class than the page expects is no object to edit.
  EXPECT_EQ(nullptr, EditedObject<TZuzBrush>(&Page));
  Page.SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(&Brush)));
  EXPECT_EQ(&Brush, EditedObject<TZuzBrush>(&Page));
  EXPECT_EQ(nullptr, EditedObject<TPen>(&Page));
}

class EditorPageKitSheets : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Host = std::make_unique<TEditorHost>(360, 280);
    Pages = new TPageControl(Host->Form());
    Pages->SetParent(Host->AddClientPage());
    Sheet = AddTabSheet(Pages, QStringLiteral("Border"));
  }
  std::unique_ptr<TEditorHost> Host;
  TPageControl* Pages = nullptr;
  TTabSheet* Sheet = nullptr;
};

TEST_F(EditorPageKitSheets, APenPageIsMadeOnceAndKept)
{
  TPen Pen;
  TPenDialog* First = InsertPenPageOnce(Sheet, &Pen);
  ASSERT_NE(nullptr, First);
  EXPECT_EQ(1, Sheet->ControlCount());
  EXPECT_EQ(&Pen, First->ThePen);
  // Opened again, even for another pen, the sheet keeps its page.
  TPen Other;
  EXPECT_EQ(First, InsertPenPageOnce(Sheet, &Other));
  EXPECT_EQ(First, InsertPenPageOnce(Sheet, nullptr));
  EXPECT_EQ(1, Sheet->ControlCount());
}

TEST_F(EditorPageKitSheets, NoPenLeavesTheSheetEmptyUntilThereIsOne)
{
  EXPECT_EQ(nullptr, InsertPenPageOnce(Sheet, nullptr));
  EXPECT_EQ(0, Sheet->ControlCount());
  TPen Pen;
  EXPECT_NE(nullptr, InsertPenPageOnce(Sheet, &Pen));
  EXPECT_EQ(1, Sheet->ControlCount());
}

TEST_F(EditorPageKitSheets, ASheetWithOtherControlsStillGetsItsBrushPageOnce)
{
  auto* Note = new TLabel(Host->Form());
  Note->SetParent(Sheet);
  TZuzBrush Brush;
  EXPECT_EQ(nullptr, InsertBrushPageOnce(Sheet, nullptr));
  TBrushDialog* First = InsertBrushPageOnce(Sheet, &Brush);
  ASSERT_NE(nullptr, First);
  EXPECT_EQ(First, InsertBrushPageOnce(Sheet, &Brush));
  EXPECT_EQ(2, Sheet->ControlCount());
}

// Pages built on the parts of a freed object go; how far the freeing
// reaches decides whether the sheet's own controls stay. A page that owns
// another control of its sheet takes that one along.
TEST_F(EditorPageKitSheets, FreeingSheetPagesReachesAsAsked)
{
  struct Case {
    const char* Name;
    TSheetReach Reach;
    int32_t Left; // controls left on each sheet
  };
  const Case Cases[] = {{"forms only", TSheetReach::EmbeddedForms, 1}, {"every control", TSheetReach::EveryControl, 0}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TTabSheet* Pattern = AddTabSheet(Pages, QStringLiteral("Pattern"));
    auto* Note = new TLabel(Host->Form());
    Note->SetParent(Sheet);
    TPen Pen;
    ASSERT_NE(nullptr, InsertPenPageOnce(Sheet, &Pen));
    auto* Caption = new TLabel(Host->Form());
    Caption->SetParent(Pattern);
    // The owning page after the control it owns.
    auto* Owner = new TForm(Host->Form());
    Owner->SetParent(Pattern);
    auto* Owned = new TLabel(Owner);
    Owned->SetParent(Pattern);
    Owner->SetParent(nullptr);
    Owner->SetParent(Pattern);
    ASSERT_EQ(Owned, Pattern->Controls(1));
    ASSERT_EQ(2, Sheet->ControlCount());
    ASSERT_EQ(3, Pattern->ControlCount());
    FreeSheetPages({Sheet, Pattern}, C.Reach);
    EXPECT_EQ(C.Left, Sheet->ControlCount());
    EXPECT_EQ(C.Left, Pattern->ControlCount());
    if (C.Left == 1) {
      EXPECT_EQ(Note, Sheet->Controls(0));
      EXPECT_EQ(Caption, Pattern->Controls(0));
    }
    while (Sheet->ControlCount() > 0)
      delete Sheet->Controls(0);
    delete Pattern;
  }
}

TEST(EditorPageKit, TheFillingFlagIsClearedOnEveryWayOut)
{
  struct Case {
    const char* Name;
    bool Before;
    TPageFilling::TEnd End;
    bool After;
  };
  const Case Cases[] = {
      {"clear, page live", false, TPageFilling::ClearAtEnd, false},
      {"clear, page still being made", true, TPageFilling::ClearAtEnd, false},
      {"restore, alone", false, TPageFilling::RestoreAtEnd, false},
      {"restore, inside another filling", true, TPageFilling::RestoreAtEnd, true},
  };
  for (const Case& C : Cases) {
    for (const bool Throws : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (Throws ? ", throwing" : ""));
      bool Flag = C.Before;
      bool During = false;
      const auto Fill = [&] {
        const TPageFilling Filling(Flag, C.End);
        During = Flag;
        if (Throws)
          throw Exception(QStringLiteral("refused"));
      };
      if (Throws)
        EXPECT_THROW(Fill(), Exception);
      else
        Fill();
      EXPECT_TRUE(During);
      EXPECT_EQ(C.After, Flag);
    }
  }
}

} // namespace
