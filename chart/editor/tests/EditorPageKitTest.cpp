// The editor pages' kit: the edited object read from a Tag, the pen and
// brush pages a sheet gets the first time it opens, the filling flag's
// guard when the filling throws, and the designed values a page embedded
// on an object shows again once it lets go of it.
#include "chart/editor/EditorPageKit.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/tests/EditorTestSupport.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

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

// A page with one control of each kind that keeps a value, filled from its
// object when shown with one. Its handlers have no guard, as those of a
// page that does not hear its object freed: each call is recorded.
class TValuesPage : public TForm {
public:
  explicit TValuesPage(TComponent* AOwner) : TForm(AOwner)
  {
    Edit = Add<TEdit>();
    Edit->SetText(QStringLiteral("designed"));
    Edit->OnChange = Record("edit");
    Check = Add<TCheckBox>();
    Check->OnClick = Record("check");
    Left = Add<TRadioButton>();
    Left->SetChecked(true);
    Left->OnClick = Record("left");
    Right = Add<TRadioButton>();
    Right->OnClick = Record("right");
    Combo = Add<TComboBox>();
    Combo->Items()->Add(QStringLiteral("Pixels"));
    Combo->Items()->Add(QStringLiteral("Axis"));
    Combo->OnChange = Record("combo");
    Group = Add<TRadioGroup>();
    Group->Items()->Add(QStringLiteral("Labels"));
    Group->Items()->Add(QStringLiteral("Codes"));
    Group->OnClick = Record("group");
    Bar = Add<TTrackBar>();
    Bar->SetRange(0, 100);
    Bar->SetPosition(20);
    Bar->OnChange = Record("bar");
    // Shows the bar's position, as its change handler would set it.
    Shown = Add<TLabel>();
    Shown->SetCaption(QStringLiteral("20 %"));
    Counted = Add<TEdit>();
    Counted->OnChange = Record("counted");
    UpDown = Add<TUpDown>();
    UpDown->SetMin(0);
    UpDown->SetMax(50);
    UpDown->SetAssociate(Counted);
    UpDown->SetPosition(5);
    UpDown->OnClick = [this](TObject*, TUDBtnType) { Calls << QStringLiteral("updown"); };
  }
  void DoShow() override
  {
    TForm::DoShow();
    if (!ObjectInTag(this))
      return;
    Edit->SetText(QStringLiteral("from the object"));
    Check->SetChecked(true);
    Right->SetChecked(true);
    Combo->SetItemIndex(1);
    Group->SetItemIndex(1);
    Bar->SetPosition(70);
    Shown->SetCaption(QStringLiteral("70 %"));
    UpDown->SetPosition(40);
  }
  // Every value shown, one text.
  QString Values() const
  {
    return QStringLiteral("%1|%2|%3%4|%5|%6|%7 %8|%9|%10")
        .arg(Edit->Text())
        .arg(static_cast<int>(Check->Checked()))
        .arg(static_cast<int>(Left->Checked()))
        .arg(static_cast<int>(Right->Checked()))
        .arg(Combo->ItemIndex())
        .arg(Group->ItemIndex())
        .arg(Bar->Position())
        .arg(Shown->Caption())
        .arg(UpDown->Position())
        .arg(Counted->Text());
  }

  QStringList Calls;

private:
  template <class T>
  T* Add()
  {
    auto* C = new T(this);
    C->SetParent(this);
    return C;
  }
  TNotifyEvent Record(const char* Name)
  {
    const QString Call = QLatin1String(Name);
    return [this, Call](TObject*) { Calls << Call; };
  }

  TEdit* Edit;
  TCheckBox* Check;
  TRadioButton* Left;
  TRadioButton* Right;
  TComboBox* Combo;
  TRadioGroup* Group;
  TTrackBar* Bar;
  TLabel* Shown;
  TEdit* Counted;
  TUpDown* UpDown;
};

TEST(EditorPageKit, APageLettingGoOfItsObjectShowsItsDesignedValuesAndRunsNoHandler)
{
  EnsureQtApplication();
  const QString Designed = QStringLiteral("designed|0|10|-1|-1|20 20 %|5|5");
  const QString Filled = QStringLiteral("from the object|1|01|1|1|70 70 %|40|40");
  for (const bool Freed : {false, true}) {
    SCOPED_TRACE(Freed ? "object freed" : "shown again with none");
    TEditorHost Host(360, 280);
    auto Edited = std::make_unique<TComponent>(nullptr);
    auto* Page = new TValuesPage(Host.Form());
    EXPECT_EQ(Designed, Page->Values());
    AddFormTo(Page, Host.AddClientPage(), Edited.get());
    ASSERT_EQ(Filled, Page->Values());
    Page->Calls.clear();
    if (Freed) {
      Edited.reset();
    } else {
      Page->SetVisible(false);
      Page->SetTag(0);
      Page->SetVisible(true);
    }
    EXPECT_EQ(Designed, Page->Values());
    EXPECT_EQ(QStringList(), Page->Calls);
  }
}

} // namespace
