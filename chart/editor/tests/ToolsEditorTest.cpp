// The tools page and the tools gallery on a real chart, with tool classes
// of the test's own (no tool class is registered by the editor library):
// adding from the gallery by category, naming, deleting with the row that
// is selected after, cloning, ordering (the chart's tool list follows),
// activating, and the tool's editor form embedded beside the list.
#include "EditorTestSupport.h"

#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ToolsEditor.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Resources.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class TEditorTestMarkerTool : public TZuzCustomTool {
public:
  using TZuzCustomTool::TZuzCustomTool;
  String ClassName() const override { return QStringLiteral("TEditorTestMarkerTool"); }
  String Description() const override { return QStringLiteral("Marker"); }
  String LongDescription() const override { return QStringLiteral("Marks a place on the chart."); }
  String GetEditorClass() const override { return QStringLiteral("TEditorTestToolEditor"); }
};

class TEditorTestSeriesTool : public TZuzCustomToolSeries {
public:
  using TZuzCustomToolSeries::TZuzCustomToolSeries;
  String ClassName() const override { return QStringLiteral("TEditorTestSeriesTool"); }
  String Description() const override { return QStringLiteral("Series Marker"); }
  String GetEditorClass() const override { return String(); }
};

class TEditorTestAxisTool : public TZuzCustomToolAxis {
public:
  using TZuzCustomToolAxis::TZuzCustomToolAxis;
  String ClassName() const override { return QStringLiteral("TEditorTestAxisTool"); }
  String Description() const override { return QStringLiteral("Axis Marker"); }
};

// The editor form of the marker tool; it may refuse to close.
class TEditorTestToolEditor : public TForm {
public:
  explicit TEditorTestToolEditor(TComponent* AOwner) : TForm(AOwner)
  {
    OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = !Refuse; };
  }
  String ClassName() const override { return QStringLiteral("TEditorTestToolEditor"); }
  static inline bool Refuse = false;
};

[[maybe_unused]] const TClassInfo& MarkerToolClass =
    PublishClass<TEditorTestMarkerTool>("TEditorTestMarkerTool", "TZuzCustomTool");
[[maybe_unused]] const TClassInfo& SeriesToolClass =
    PublishClass<TEditorTestSeriesTool>("TEditorTestSeriesTool", "TZuzCustomToolSeries");
[[maybe_unused]] const TClassInfo& AxisToolClass =
    PublishClass<TEditorTestAxisTool>("TEditorTestAxisTool", "TZuzCustomToolAxis");
[[maybe_unused]] const TClassInfo& ToolEditorClass =
    PublishClass<TEditorTestToolEditor>("TEditorTestToolEditor", "TForm");

// The test's tool classes in the registry while the object lives.
class TRegisteredTools {
public:
  TRegisteredTools()
  {
    RegisterClasses({&MarkerToolClass, &SeriesToolClass, &AxisToolClass, &ToolEditorClass});
    for (const TClassInfo* C : Classes)
      ZuzToolTypes().Add(C);
  }
  ~TRegisteredTools()
  {
    for (const TClassInfo* C : Classes)
      ZuzToolTypes().Remove(C);
  }
  const TClassInfo* Classes[3] = {&MarkerToolClass, &SeriesToolClass, &AxisToolClass};
};

// The gallery answers by choosing the row of Description (or cancels).
class TToolsGalleryAnswer {
public:
  explicit TToolsGalleryAnswer(const char* WantedRow) : FOld(ZuzShowModalDialog)
  {
    const String Wanted = QString::fromLatin1(WantedRow);
    ZuzShowModalDialog = [this, Wanted](TForm* F) {
      auto* G = dynamic_cast<TZuzToolsGallery*>(F);
      if (!G)
        return mrCancel;
      G->Show();
      for (int32_t Tab = 0; Tab < 3; ++Tab) {
        G->TabControl1->ClickTab(Tab);
        Seen << QStringList();
        for (int32_t I = 0; I < G->LBTool->Count(); ++I)
          Seen.back() << G->LBTool->Items()->Strings(I);
        const int32_t Row = G->LBTool->Items()->IndexOf(Wanted);
        if (Row >= 0) {
          G->LBTool->ClickItem(Row);
          Description = G->MemoDesc->Text();
          return mrOk;
        }
      }
      return mrCancel;
    };
  }
  ~TToolsGalleryAnswer() { ZuzShowModalDialog = FOld; }
  QList<QStringList> Seen;
  String Description;

private:
  std::function<TModalResult(TForm*)> FOld;
};

class TToolsYesAnswers {
public:
  TToolsYesAnswers() : FOld(YesNoDialogExecute)
  {
    YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  }
  ~TToolsYesAnswers() { YesNoDialogExecute = FOld; }

private:
  std::function<bool(const String&, int32_t, int32_t)> FOld;
};

class ToolsEditor : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The galleries keep their size in the editor options ("ToolsGallery",
    // saved by the animations gallery too): each case starts without one
    // and leaves none behind.
    QFile::remove(ZuzEditorOptionsFile());
    Chart = std::make_unique<TEditorChart>();
    Host = std::make_unique<TEditorHost>(480, 320);
    TPanel* Parent = Host->AddClientPage();
    Page = new TFormZuzTools(Parent);
    Page->SetAlign(alClient);
    AddFormTo(Page, Parent, &Chart->Tools());
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
    QFile::remove(ZuzEditorOptionsFile());
  }
  TZuzCustomTool* Add(const char* Description)
  {
    TToolsGalleryAnswer Answer(Description);
    Page->BAddClick();
    return Page->CurrentTool();
  }
  QStringList ToolNames() const
  {
    QStringList Names;
    for (TZuzCustomTool* T : Chart->Tools().Items())
      Names << T->Name();
    return Names;
  }

  TRegisteredTools Registered;
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzTools* Page = nullptr;
};

TEST_F(ToolsEditor, GalleryListsByCategory)
{
  TToolsGalleryAnswer Answer("Marker");
  Page->BAddClick();
  ASSERT_GE(Answer.Seen.size(), 3);
  EXPECT_TRUE(Answer.Seen[0].contains(QStringLiteral("Series Marker")));
  EXPECT_FALSE(Answer.Seen[0].contains(QStringLiteral("Axis Marker")));
  EXPECT_TRUE(Answer.Seen[1].contains(QStringLiteral("Axis Marker")));
  EXPECT_FALSE(Answer.Seen[1].contains(QStringLiteral("Marker")));
  EXPECT_TRUE(Answer.Seen[2].contains(QStringLiteral("Marker")));
  EXPECT_FALSE(Answer.Seen[2].contains(QStringLiteral("Series Marker")));
  EXPECT_EQ(Answer.Description, QStringLiteral("Marks a place on the chart."));
}

// As a user does it: "&Add..." clicked opens the gallery modally; Escape
// closes it adding nothing, a double-click on a row closes it with that
// row's tool added.
TEST_F(ToolsEditor, GalleryRowDoubleClickedAddsItsToolAndEscapeAddsNothingUnderX)
{
  FATHOMIX_UNDER_X();
  Host->Form()->SetBounds(60, 60, 480, 320);
  TShownModalDialog Modal;
  const auto Gallery = [&] { return dynamic_cast<TZuzToolsGallery*>(Modal.Shown()); };
  Host->Form()->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host->Form()->Handle()); }, "the tools page on the screen"))
      return;
    const QPoint Add = User.OnMain([&] { return Page->BAdd->Handle()->mapToGlobal(QPoint(10, 10)); });
    User.Click(Add);
    // On a busy display the window manager may not decorate the gallery in
    // time: its rows are reached all the same.
    if (!User.WaitFor([&] { return Gallery() && XPlaced(Gallery()->Handle()) && Gallery()->LBTool->Count() > 0; },
                      "the gallery shown"))
      return;
    // Not pushed off the screen's left edge: its list where the user can
    // reach it.
    EXPECT_GE(User.OnMain([&] { return Gallery()->Handle()->frameGeometry().left(); }), 0);
    User.Key(QStringLiteral("Escape"));
    if (!User.WaitFor([&] { return Gallery() == nullptr; }, "the gallery closed by Escape"))
      return;
    EXPECT_EQ(User.OnMain([&] { return Chart->Tools().Count(); }), 0);

    User.Click(Add);
    // Opened again at once, the gallery may not be decorated yet on a busy
    // display: its rows are reached all the same.
    if (!User.WaitFor([&] { return Gallery() && XPlaced(Gallery()->Handle()) && Gallery()->LBTool->Count() > 0; },
                      "the gallery shown with its rows"))
      return;
    const QString Text = User.OnMain([&] { return Gallery()->LBTool->Items()->Strings(0); });
    const QPoint Row = User.OnMain([&] {
      const TRect R = Gallery()->LBTool->ItemRect(0);
      return Gallery()->LBTool->Handle()->mapToGlobal(QPoint(R.Left + 20, (R.Top + R.Bottom) / 2));
    });
    User.DoubleClick(Row);
    if (!User.WaitFor([&] { return Gallery() == nullptr; }, "the gallery closed by the double-click"))
      return;
    User.OnMain([&] {
      ASSERT_EQ(Chart->Tools().Count(), 1);
      EXPECT_EQ(Chart->Tools().Items(0)->Description(), Text);
      EXPECT_EQ(Page->CurrentTool(), Chart->Tools().Items(0));
    });
  });
}

TEST_F(ToolsEditor, GalleryWithoutDemoHookIsNarrow)
{
  ASSERT_FALSE(ZuzToolsGalleryHook);
  TZuzToolsGallery G(nullptr);
  G.Show();
  EXPECT_EQ(G.ClientWidth(), 300);
  EXPECT_FALSE(G.CBView3D->Visible());
  EXPECT_FALSE(G.PanelDemos->Parent()->Visible());
}

// Narrowed without demo charts, the gallery still tells what the chosen
// class does: the description lies on show inside the dialog, under the
// list and over the buttons, not hidden with the demo side (where it was).
TEST_F(ToolsEditor, GalleryWithoutDemoHookStillShowsTheDescription)
{
  ASSERT_FALSE(ZuzToolsGalleryHook);
  TZuzToolsGallery G(nullptr);
  G.Show();
  G.TabControl1->ClickTab(2);
  const int32_t Row = G.LBTool->Items()->IndexOf(QStringLiteral("Marker"));
  ASSERT_GE(Row, 0);
  G.LBTool->ClickItem(Row);
  EXPECT_EQ(G.MemoDesc->Text().trimmed(), QStringLiteral("Marks a place on the chart."));
  EXPECT_TRUE(G.MemoDesc->Showing());
  const auto ScreenRect = [](const TControl* C) {
    const TPoint P = C->ClientToScreen(TPoint{0, 0});
    return TRect{P.X, P.Y, P.X + C->Width(), P.Y + C->Height()};
  };
  const TRect Memo = ScreenRect(G.MemoDesc);
  const TRect Dialog = ScreenRect(&G);
  const TRect List = ScreenRect(G.TabControl1);
  const TRect Buttons = ScreenRect(G.BOk->Parent());
  EXPECT_GE(Memo.Height(), 20);
  EXPECT_GE(Memo.Left, Dialog.Left);
  EXPECT_LE(Memo.Right, Dialog.Right);
  EXPECT_GE(Memo.Top, List.Bottom);
  EXPECT_LE(Memo.Bottom, Buttons.Top);
}

// Narrowed when shown, the gallery is centred as it then is, on the form
// it was opened from (it was centred at its first width and so stood off
// to the left, off the screen for an editor near the screen's edge).
TEST_F(ToolsEditor, TheNarrowedGalleryIsCentredOnItsOwner)
{
  TForm* Owner = Host->Form();
  Owner->SetBounds(300, 200, 480, 320);
  TZuzToolsGallery G(Owner);
  PositionToCenter(&G);
  G.Show();
  const TPoint O = Owner->ClientOrigin();
  EXPECT_LE(std::abs((G.Left() + G.Width() / 2) - (O.X + Owner->Width() / 2)), 1);
}

TEST_F(ToolsEditor, AddedToolsAreNamedAndEdited)
{
  TZuzCustomTool* A = Add("Marker");
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->ParentChart(), Chart.get());
  EXPECT_EQ(A->Name(), QStringLiteral("ChartTool1"));
  EXPECT_NE(dynamic_cast<TEditorTestToolEditor*>(Page->IEditor), nullptr);
  EXPECT_EQ(Page->IEditor->Tag(), reinterpret_cast<intptr_t>(static_cast<TObject*>(A)));
  TZuzCustomTool* B = Add("Series Marker");
  EXPECT_EQ(B->Name(), QStringLiteral("ChartTool2"));
  // A tool without an editor leaves the panel empty, yet "Active" follows it.
  EXPECT_EQ(Page->IEditor, nullptr);
  B->SetActive(false);
  Page->LBTools->ClickItem(0);
  Page->LBTools->ClickItem(1);
  EXPECT_FALSE(Page->CBActive->Checked());
  ToggleCheck(Page->CBActive);
  EXPECT_TRUE(B->Active());
  EXPECT_EQ(Page->LBTools->Count(), 2);
}

TEST_F(ToolsEditor, TheAddedToolsRowIsSelectedAndFocused)
{
  Add("Marker");
  Page->BAdd->SetFocus();
  ASSERT_FALSE(Page->LBTools->Focused());
  Add("Axis Marker");
  EXPECT_EQ(Page->LBTools->ItemIndex(), Page->LBTools->Count() - 1);
  EXPECT_EQ(Page->CurrentTool()->Description(), QStringLiteral("Axis Marker"));
  // The gallery was the active window: back on the page, the list has the keys.
  QWidget* Window = Host->Form()->Handle()->window();
  Window->activateWindow();
  QApplication::setActiveWindow(Window);
  QApplication::processEvents();
  EXPECT_TRUE(Page->LBTools->Focused());
}

TEST_F(ToolsEditor, CloneAndMoveButtonsShowGlyphsOnly)
{
  for (TSpeedButton* B : {Page->BClone, Page->BMoveUp, Page->BMoveDown}) {
    EXPECT_FALSE(B->Glyph()->Empty()) << B->Hint().toStdString();
    EXPECT_TRUE(B->Caption().isEmpty()) << B->Hint().toStdString();
  }
  EXPECT_EQ(Page->BClone->Hint(), QStringLiteral("Clone"));
}

// The move arrows sit on the top bar's right-hand side, at whatever width
// the editor is made: narrowed, they are not cut off; widened, they do
// not stay behind in the middle of the bar.
TEST_F(ToolsEditor, MoveArrowsKeepToTheTopBarsRightEdge)
{
  // Left edge of C in the top bar's client coordinates.
  const auto LeftInBar = [this](const TControl* C) {
    int32_t X = 0;
    for (; C && C != Page->PTop; C = C->Parent())
      X += C->Left();
    return X;
  };
  for (int32_t Width : {360, 480, 760}) {
    SCOPED_TRACE(Width);
    Host->Form()->SetBounds(40, 40, Width, 320);
    ASSERT_EQ(Page->PTop->Width(), Page->Width());
    const int32_t Up = LeftInBar(Page->BMoveUp);
    const int32_t DownRight = LeftInBar(Page->BMoveDown) + Page->BMoveDown->Width();
    EXPECT_LT(Up, LeftInBar(Page->BMoveDown));
    EXPECT_LE(DownRight, Page->PTop->ClientWidth());
    EXPECT_GE(DownRight, Page->PTop->ClientWidth() - 12);
  }
}

TEST_F(ToolsEditor, DeletingSelectsTheRowBefore)
{
  struct Case {
    const char* Name;
    int32_t Tools, Deleted, Selected;
  };
  const Case Cases[] = {{"first of three: the last", 3, 0, 1},
                        {"second of three: the last", 3, 1, 1},
                        {"third of four: the second", 4, 2, 1},
                        {"only one: none", 1, 0, -1}};
  TToolsYesAnswers Yes;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    for (int32_t I = 0; I < C.Tools; ++I)
      Add("Marker");
    Page->LBTools->ClickItem(C.Deleted);
    Page->BDeleteClick();
    EXPECT_EQ(Chart->Tools().Count(), C.Tools - 1);
    EXPECT_EQ(Page->LBTools->ItemIndex(), C.Selected);
    EXPECT_EQ(Page->BDelete->Enabled(), C.Selected >= 0);
  }
}

// A tool freed by someone else (the program, another page, or its chart
// going) leaves the page: no row, editor or button may reach it after.
TEST_F(ToolsEditor, AToolFreedElsewhereLeavesThePage)
{
  struct Case {
    const char* Name;
    int32_t Freed; // row of the tool freed; -1: the chart goes
    int32_t Shown; // row whose editor shows when it goes
    int32_t RowsAfter;
    bool EditorKept;
  };
  const Case Cases[] = {{"the edited tool", 1, 1, 2, false},
                        {"another listed tool", 0, 2, 2, true},
                        {"the chart with all its tools", -1, 0, 0, false}};
  TToolsYesAnswers Yes;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    TZuzCustomTool* Tools[3] = {Add("Marker"), Add("Marker"), Add("Marker")};
    Page->LBTools->ClickItem(C.Shown);
    ASSERT_NE(Page->IEditor, nullptr);
    const TZuzCustomTool* Kept = Tools[C.Shown];
    if (C.Freed >= 0)
      delete Tools[C.Freed];
    else
      Chart.reset();
    EXPECT_EQ(Page->LBTools->Count(), C.RowsAfter);
    for (int32_t I = 0; C.Freed >= 0 && I < Page->LBTools->Count(); ++I)
      EXPECT_NE(Page->LBTools->Items()->Objects(I), static_cast<TObject*>(Tools[C.Freed]));
    EXPECT_EQ(Page->IEditor != nullptr, C.EditorKept);
    EXPECT_EQ(Page->IEditorTool, C.EditorKept ? Kept : nullptr);
    EXPECT_EQ(Page->CBActive->Enabled(), C.RowsAfter > 0);
    // Every control of the page used after it.
    ToggleCheck(Page->CBActive);
    Page->BMoveUp->Click();
    Page->BMoveDown->Click();
    Page->BCloneClick();
    Page->Reload();
    if (Page->LBTools->Count() > 0)
      Page->LBTools->ClickItem(0);
    Page->BDeleteClick();
    if (Chart) {
      EXPECT_EQ(Page->LBTools->Count(), Chart->Tools().Count());
    }
  }
}

TEST_F(ToolsEditor, OrderSwapsInTheChartsList)
{
  Add("Marker");
  Add("Marker");
  Add("Marker");
  ASSERT_EQ(ToolNames(), (QStringList{"ChartTool1", "ChartTool2", "ChartTool3"}));
  Page->LBTools->ClickItem(0);
  EXPECT_FALSE(Page->BMoveUp->Enabled());
  Page->SwapTool(false);
  EXPECT_EQ(ToolNames(), (QStringList{"ChartTool2", "ChartTool1", "ChartTool3"}));
  EXPECT_EQ(Page->LBTools->ItemIndex(), 1);
  EXPECT_EQ(Page->CurrentTool()->Name(), QStringLiteral("ChartTool1"));
  Page->LBTools->ClickItem(2);
  EXPECT_FALSE(Page->BMoveDown->Enabled());
  Page->SwapTool(true);
  EXPECT_EQ(ToolNames(), (QStringList{"ChartTool2", "ChartTool3", "ChartTool1"}));
  // The owner's component order follows, so stored charts keep it.
  TComponent* Owner = Chart->Tools().Items(0)->Owner();
  ASSERT_NE(Owner, nullptr);
  EXPECT_LT(Chart->Tools().Items(0)->ComponentIndex(), Chart->Tools().Items(1)->ComponentIndex());
  EXPECT_LT(Chart->Tools().Items(1)->ComponentIndex(), Chart->Tools().Items(2)->ComponentIndex());
}

TEST_F(ToolsEditor, CloneAddsACopy)
{
  TZuzCustomTool* A = Add("Marker");
  A->SetActive(false);
  Page->BCloneClick();
  ASSERT_EQ(Chart->Tools().Count(), 2);
  TZuzCustomTool* Copy = Chart->Tools().Items(1);
  EXPECT_NE(Copy, A);
  EXPECT_EQ(Copy->ClassName(), A->ClassName());
  EXPECT_FALSE(Copy->Active());
  EXPECT_EQ(Page->CurrentTool(), Copy);
}

TEST_F(ToolsEditor, RunTimeListsOnlyToolsShownInTheEditor)
{
  TZuzCustomTool* A = Add("Marker");
  Add("Marker");
  A->SetShowInEditor(false);
  Page->Hide();
  Page->Show();
  EXPECT_EQ(Page->LBTools->Count(), 1);
  EXPECT_FALSE(Page->CBShowInEditor->Visible());
  EXPECT_FALSE(Page->PBottom->Visible());
}

// The chart editor reloads the page each time its Tools tab is shown
// again. At run time a tool hidden from the editor has no row, and that
// alone is no reason to refill the list: the tool the user chose stays
// chosen with its editor (and the editor's own tab) as it was. A tool
// added or freed meanwhile does refill it.
TEST_F(ToolsEditor, ReloadingKeepsTheChosenToolBesideAToolHiddenFromTheEditor)
{
  TZuzCustomTool* Hidden = Add("Marker");
  Add("Marker");
  TZuzCustomTool* Chosen = Add("Marker");
  Hidden->SetShowInEditor(false);
  Page->Hide();
  Page->Show();
  ASSERT_EQ(Page->LBTools->Count(), 2);
  Page->LBTools->ClickItem(1);
  ASSERT_EQ(Page->IEditorTool, Chosen);
  const TWaitWatch Editor(Page->IEditor);
  Page->Reload();
  EXPECT_EQ(Page->LBTools->ItemIndex(), 1);
  EXPECT_EQ(Page->CurrentTool(), Chosen);
  EXPECT_FALSE(Editor.Freed()) << "the chosen tool's editor was made anew";

  auto* Added = new TEditorTestMarkerTool(Chart.get());
  Added->SetParentChart(Chart.get());
  Page->Reload();
  EXPECT_EQ(Page->LBTools->Count(), 3);
  EXPECT_EQ(Page->LBTools->ItemIndex(), 0);
}

// While the chart is being designed every tool is listed, "Show in this
// editor" is offered for the chosen one, and the panel below names it; a
// click on that panel renames the tool.
TEST_F(ToolsEditor, DesignTimeListsEveryToolAndRenamesFromTheBottomPanel)
{
  Add("Marker");
  TZuzCustomTool* Hidden = Add("Marker");
  Hidden->SetShowInEditor(false);
  Chart->IncludeState(csDesigning);
  const auto Undesign = qScopeGuard([this] { Chart->ExcludeState(csDesigning); });
  Page->Hide();
  Page->Show();
  EXPECT_EQ(Page->LBTools->Count(), 2);
  EXPECT_TRUE(Page->PBottom->Visible());
  EXPECT_TRUE(Page->CBShowInEditor->Visible());
  EXPECT_EQ(Page->CBActive->Top(), 3);
  EXPECT_EQ(Page->PBottom->Caption(), QStringLiteral("ChartTool1 (TEditorTestMarkerTool)"));
  Page->LBTools->ClickItem(1);
  EXPECT_FALSE(Page->CBShowInEditor->Checked());
  EXPECT_EQ(Page->PBottom->Caption(), QStringLiteral("ChartTool2 (TEditorTestMarkerTool)"));
  ToggleCheck(Page->CBShowInEditor);
  EXPECT_TRUE(Hidden->ShowInEditor());

  const auto Old = InputQueryExecute;
  const auto Restore = qScopeGuard([&Old] { InputQueryExecute = Old; });
  QStringList Asked;
  InputQueryExecute = [&Asked](const String& Caption, const String& Prompt, String& Value) {
    Asked << Caption << Prompt << Value;
    Value = QStringLiteral("Beacon");
    return true;
  };
  Page->PBottom->OnClick(Page->PBottom);
  EXPECT_EQ(Asked, (QStringList{QStringLiteral("Change tool name"), QStringLiteral("New tool name?"),
                                QStringLiteral("ChartTool2")}));
  EXPECT_EQ(Hidden->Name(), QStringLiteral("Beacon"));
  EXPECT_EQ(Page->PBottom->Caption(), QStringLiteral("Beacon (TEditorTestMarkerTool)"));
}

// Without category tabs (as other galleries use it) every registered class
// is listed, on a list that shows, and its first row is chosen.
TEST_F(ToolsEditor, GalleryWithoutTabsListsEveryClass)
{
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  EXPECT_TRUE(G.LBTool->Showing());
  EXPECT_EQ(G.LBTool->Count(), ZuzToolTypes().Count());
  for (const char* Row : {"Marker", "Series Marker", "Axis Marker"})
    EXPECT_GE(G.LBTool->Items()->IndexOf(QString::fromLatin1(Row)), 0) << Row;
  EXPECT_EQ(G.LBTool->ItemIndex(), 0);
  EXPECT_TRUE(G.BOk->Enabled());
}

// An editor that refuses to close keeps its tool selected: when another
// row is clicked, and when the page is reloaded (as the chart editor does
// each time its Tools tab is shown again), also after a tool was added by
// the program meanwhile, whose refill selects the first row.
TEST_F(ToolsEditor, AnEditorThatRefusesToCloseKeepsItsTool)
{
  struct Case {
    const char* Name;
    std::function<void()> Then;
  };
  const Case Cases[] = {
      {"another row clicked", [this] { Page->LBTools->ClickItem(0); }},
      {"the page reloaded", [this] { Page->Reload(); }},
      {"the page reloaded after a tool was added elsewhere",
       [this] {
         auto* Added = new TEditorTestMarkerTool(Chart.get());
         Added->SetParentChart(Chart.get());
         Page->Reload();
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    Add("Marker");
    TZuzCustomTool* B = Add("Marker");
    Page->LBTools->ClickItem(1);
    ASSERT_EQ(Page->IEditorTool, B);
    TEditorTestToolEditor::Refuse = true;
    const auto Agree = qScopeGuard([] { TEditorTestToolEditor::Refuse = false; });
    C.Then();
    EXPECT_EQ(Page->LBTools->ItemIndex(), 1);
    EXPECT_EQ(Page->IEditorTool, B);
    EXPECT_NE(dynamic_cast<TEditorTestToolEditor*>(Page->IEditor), nullptr);
  }
}

// A tool whose class names no editor form: choosing it frees the editor
// of the tool shown before and leaves the panel empty, yet "A&ctive"
// still shows the chosen tool's state.
TEST_F(ToolsEditor, AToolWithoutAnEditorLeavesThePanelEmptyAndShowsItsActive)
{
  Add("Marker");
  TZuzCustomTool* Plain = Add("Series Marker");
  Plain->SetActive(false);
  Page->LBTools->ClickItem(0);
  ASSERT_EQ(Page->PanelToolEditor->ControlCount(), 1);
  ASSERT_TRUE(Page->CBActive->Checked());
  Page->LBTools->ClickItem(1);
  EXPECT_EQ(Page->PanelToolEditor->ControlCount(), 0);
  EXPECT_EQ(Page->IEditor, nullptr);
  EXPECT_FALSE(Page->CBActive->Checked());
  EXPECT_FALSE(Plain->Active()) << "showing the state wrote it back changed";
}
// The tools' chart freed before "&Add..." is clicked, or while the gallery
// waits for the user: there is no list to add to, and nothing is added.
TEST_F(ToolsEditor, NothingIsAddedOnceTheToolsChartIsFreed)
{
  struct Case {
    const char* Name;
    bool WhileTheGalleryWaits;
    int GalleriesShown;
  };
  const Case Cases[] = {{"freed before the click", false, 0}, {"freed while the gallery waits", true, 1}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    Add("Marker");
    int Added = 0;
    Page->OnAdded = [&Added](TObject*) { ++Added; };
    TToolsGalleryAnswer Answer("Marker");
    const auto Choose = ZuzShowModalDialog;
    int Shown = 0;
    ZuzShowModalDialog = [&](TForm* F) {
      ++Shown;
      if (C.WhileTheGalleryWaits)
        Chart.reset();
      return Choose(F);
    };
    if (!C.WhileTheGalleryWaits)
      Chart.reset();
    Page->BAddClick();
    EXPECT_EQ(Shown, C.GalleriesShown);
    EXPECT_EQ(Added, 0);
    EXPECT_EQ(Page->LBTools->Count(), 0);
    EXPECT_EQ(Page->IEditor, nullptr);
  }
}

// A tool the page asks about ("&Delete"'s question, the bottom panel's
// new name) freed by the program while the question waits: what is gone
// is neither freed again nor renamed; another tool freed meanwhile leaves
// the answer to act on the tool asked about.
TEST_F(ToolsEditor, AToolFreedWhileThePageAsksIsLeftAlone)
{
  struct Case {
    const char* Name;
    bool Delete;   // else rename
    int32_t Freed; // row freed while asking; row 0 is asked about
    QStringList ToolsAfter;
    int DeletedEvents;
  };
  const Case Cases[] = {
      {"delete, the tool asked about freed", true, 0, {"ChartTool2"}, 0},
      {"delete, another tool freed", true, 1, {}, 1},
      {"rename, the tool asked about freed", false, 0, {"ChartTool2"}, 0},
      {"rename, another tool freed", false, 1, {"Beacon"}, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    TZuzCustomTool* Tools[2] = {Add("Marker"), Add("Marker")};
    Chart->IncludeState(csDesigning);
    const auto Undesign = qScopeGuard([this] {
      if (Chart)
        Chart->ExcludeState(csDesigning);
    });
    Page->Hide();
    Page->Show();
    Page->LBTools->ClickItem(0);
    ASSERT_EQ(Page->CurrentTool(), Tools[0]);
    int Deleted = 0;
    Page->OnDeleted = [&Deleted](TObject*) { ++Deleted; };
    const auto OldYesNo = YesNoDialogExecute;
    const auto OldInput = InputQueryExecute;
    const auto Restore = qScopeGuard([&] {
      YesNoDialogExecute = OldYesNo;
      InputQueryExecute = OldInput;
    });
    YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
      delete Tools[C.Freed];
      return true;
    };
    InputQueryExecute = [&](const String&, const String&, String& Value) {
      delete Tools[C.Freed];
      Value = QStringLiteral("Beacon");
      return true;
    };
    if (C.Delete)
      Page->BDeleteClick();
    else
      Page->PBottom->OnClick(Page->PBottom);
    EXPECT_EQ(ToolNames(), C.ToolsAfter);
    EXPECT_EQ(Deleted, C.DeletedEvents);
    EXPECT_EQ(Page->LBTools->Count(), Chart->Tools().Count());
  }
}

// Made without an owner the gallery sits in the middle of the screen; its
// description shows on the info colour behind a flat bevel.
TEST_F(ToolsEditor, GalleryIsCentredAndItsDescriptionFlat)
{
  TZuzToolsGallery G(nullptr);
  EXPECT_EQ(G.Position(), poScreenCenter);
  G.Show();
  EXPECT_EQ(G.MemoDesc->BevelKind(), bkFlat);
  EXPECT_TRUE(G.MemoDesc->ReadOnly());
  EXPECT_EQ(G.MemoDesc->Color(), clInfoBk);
}

// "Edit..." edits the first tool of the first demo chart, and nothing when
// that chart has none, whatever the other demo charts hold.
TEST_F(ToolsEditor, GalleryEditsTheFirstDemoChartsFirstTool)
{
  std::vector<TChart*> Demos;
  const auto OldHook = ZuzToolsGalleryHook;
  const auto OldEdit = ZuzEditToolHook;
  std::vector<TZuzCustomTool*> Edited;
  const auto Restore = qScopeGuard([&] {
    ZuzToolsGalleryHook = OldHook;
    ZuzEditToolHook = OldEdit;
  });
  ZuzToolsGalleryHook = [&Demos](TZuzToolsGallery* G) -> TObject* {
    Demos.clear();
    for (int32_t I = 0; I < 2; ++I) {
      auto* C = new TChart(G);
      C->SetParent(G->PanelDemos);
      Demos.push_back(C);
    }
    return nullptr;
  };
  ZuzEditToolHook = [&Edited](TComponent*, TZuzCustomTool* T) { Edited.push_back(T); };
  TZuzToolsGallery G(nullptr);
  G.Show();
  ASSERT_EQ(Demos.size(), 2u);
  ASSERT_TRUE(G.BEditTool->Visible());
  auto* OnSecond = new TEditorTestMarkerTool(Demos[1]);
  OnSecond->SetParentChart(Demos[1]);
  G.BEditTool->Click();
  EXPECT_TRUE(Edited.empty()) << "the first demo chart has no tool";
  auto* OnFirst = new TEditorTestMarkerTool(Demos[0]);
  OnFirst->SetParentChart(Demos[0]);
  G.BEditTool->Click();
  ASSERT_EQ(Edited.size(), 1u);
  EXPECT_EQ(Edited[0], OnFirst);
}

// "&View 3D" and "&Edit..." act on the demo chart: a class whose demo
// holds no chart offers neither, though the class chosen before had one.
TEST_F(ToolsEditor, GalleryOffersViewAndEditOnlyBesideADemoChart)
{
  const auto OldHook = ZuzToolsGalleryHook;
  const auto Restore = qScopeGuard([&] { ZuzToolsGalleryHook = OldHook; });
  ZuzToolsGalleryHook = [](TZuzToolsGallery* G) -> TObject* {
    if (G->SelectedTool() == &MarkerToolClass) {
      auto* C = new TChart(G);
      C->SetParent(G->PanelDemos);
    }
    return nullptr;
  };
  TZuzToolsGallery G(nullptr);
  G.AddTabs = false;
  G.Show();
  struct Row {
    const char* Text;
    bool Demo;
  };
  for (const Row& R : {Row{"Marker", true}, Row{"Series Marker", false}, Row{"Marker", true}}) {
    SCOPED_TRACE(R.Text);
    G.LBTool->ClickItem(G.LBTool->Items()->IndexOf(QString::fromLatin1(R.Text)));
    EXPECT_EQ(G.CBView3D->Visible(), R.Demo);
    EXPECT_EQ(G.BEditTool->Visible(), R.Demo);
  }
}

// Started, the unit lends EditTool to the gallery and the paging page;
// shut down, it lends nothing, and the hook may not reach it any more.
TEST_F(ToolsEditor, TheEditHookLastsWhileTheEditorLibraryIsStarted)
{
  const TEditorHooksKept Kept;
  InstallToolsEditorHooks();
  ASSERT_TRUE(ZuzEditToolHook);
  EXPECT_EQ(*ZuzEditToolHook.target<void (*)(TComponent*, TZuzCustomTool*)>(), &EditTool);
  FinalizeChartEditor();
  EXPECT_FALSE(ZuzEditToolHook);
}

TEST_F(ToolsEditor, EditToolShowsTheEditorModally)
{
  TZuzCustomTool* A = Add("Marker");
  TForm* Shown = nullptr;
  intptr_t ShownTag = 0;
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [&Shown, &ShownTag](TForm* F) {
    Shown = F;
    ShownTag = F->Tag();
    return mrOk;
  };
  ASSERT_TRUE(ZuzEditToolHook);
  ZuzEditToolHook(nullptr, A);
  ZuzShowModalDialog = Old;
  EXPECT_NE(Shown, nullptr);
  EXPECT_EQ(ShownTag, reinterpret_cast<intptr_t>(static_cast<TObject*>(A)));
}

} // namespace

TEST_F(ToolsEditor, GalleryRowsAreReadableSelectedOrNot)
{
  // Each row's text must stand out from what lies right around it: the
  // selected row in the highlight colours, the others in the window's. A
  // text drawn on a box of its own colour shows as a plain patch whose
  // inside has no edges at all.
  TZuzToolsGallery G(nullptr);
  G.Show();
  for (int32_t Tab = 0; Tab < 3; ++Tab) {
    G.TabControl1->ClickTab(Tab);
    ASSERT_GE(G.LBTool->Count(), 1);
    G.LBTool->ClickItem(0);
    const QImage Shot = G.LBTool->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int32_t Row = 0; Row < G.LBTool->Count(); ++Row) {
      SCOPED_TRACE(QStringLiteral("tab %1 row %2").arg(Tab).arg(Row).toStdString());
      // The row less a pixel all round: the shot holds the list's frame too.
      const TRect Item = G.LBTool->ItemRect(Row);
      const TRect R{Item.Left + 1, Item.Top + 1, Item.Right - 2, Item.Bottom - 1};
      // The row's fill, where no text reaches.
      const QRgb Back = Shot.pixel(R.Right - 3, R.Top + R.Height() / 2);
      const auto Differs = [](QRgb A, QRgb B) { return std::abs(qGray(A) - qGray(B)) > 80; };
      // What the drawing put on the fill, right of the icon's place.
      QRect Drawn;
      for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
        for (int32_t X = R.Left + 22; X < R.Right; ++X)
          if (Differs(Shot.pixel(X, Y), Back))
            Drawn |= QRect(X, Y, 1, 1);
      ASSERT_FALSE(Drawn.isEmpty()) << "no text at all";
      const QRect Inside = Drawn.adjusted(2, 2, -2, -2);
      int32_t Edges = 0;
      for (int32_t Y = Inside.top(); Y <= Inside.bottom(); ++Y)
        for (int32_t X = Inside.left(); X < Inside.right(); ++X)
          if (Differs(Shot.pixel(X, Y), Shot.pixel(X + 1, Y)))
            ++Edges;
      EXPECT_GT(Edges, 10) << "row text blends into its background";
    }
  }
}

TEST_F(ToolsEditor, NewToolsBelongWhereTheChartIsDesigned)
{
  // A chart that hands its parts to another component at design time: the
  // tools added through the page go there too, named within it.
  class TDesignedChart : public TEditorChart {
  public:
    TComponent* GetDesignOwner() const override { return Designer.get(); }
    std::unique_ptr<TComponent> Designer = std::make_unique<TComponent>(nullptr);
  };
  TDesignedChart Designed;
  TZuzCustomTool* Tool = TFormZuzTools::AddNewTool(&Designed.Tools(), &MarkerToolClass, QStringLiteral("ChartTool"));
  ASSERT_NE(Tool, nullptr);
  EXPECT_EQ(Tool->Owner(), Designed.Designer.get());
  EXPECT_EQ(Tool->ParentChart(), &Designed);
  EXPECT_EQ(Tool->Name(), QStringLiteral("ChartTool1"));
}

TEST_F(ToolsEditor, ToolRowsShowTheToolsIconAndTheListsColours)
{
  // A tool class with an editor icon (a plain green square) and a page
  // that does not hold the focus: the selected row takes the series list's
  // unfocused colours, every row its tool's icon.
  QImage Square(16, 16, QImage::Format_RGB32);
  Square.fill(QColor(0, 200, 0));
  QByteArray Bmp;
  QBuffer Out(&Bmp);
  Out.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Square.save(&Out, "BMP"));
  RegisterResource("BITMAP", QStringLiteral("TEditorTestMarkerTool"), Bmp);
  struct Unregister {
    ~Unregister() { UnregisterResource("BITMAP", QStringLiteral("TEditorTestMarkerTool")); }
  } Cleanup;
  Add("Marker");
  Add("Series Marker");
  Page->LBTools->ClickItem(0);
  ASSERT_FALSE(Page->LBTools->Focused());
  const QImage Shot = Page->LBTools->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto Rgb = [](TColor C) {
    const TColor V = ColorToRGB(C);
    return qRgb(V & 0xFF, (V >> 8) & 0xFF, (V >> 16) & 0xFF);
  };
  const TRect Marker = Page->LBTools->ItemRect(0);
  const TRect Series = Page->LBTools->ItemRect(1);
  EXPECT_EQ(Shot.pixel(Marker.Right - 4, Marker.Top + 9), Rgb(clInactiveCaption)) << "selected, list not focused";
  EXPECT_EQ(Shot.pixel(Series.Right - 4, Series.Top + 9), Rgb(Page->LBTools->Color())) << "not selected";
  EXPECT_EQ(Shot.pixel(Marker.Left + 2 + 8, Marker.Top + 1 + 8), qRgb(0, 200, 0)) << "the marker's icon";
  // A class without an icon leaves its row's fill there.
  EXPECT_EQ(Shot.pixel(Series.Left + 2 + 8, Series.Top + 1 + 8), Rgb(Page->LBTools->Color()));
}

// The page freed by program code (the editor closing) while it asks the
// user: for a name by a click on the bottom panel, whether to delete, or
// for a new tool in the gallery. The chart's tools stay as they were (run
// under valgrind: a page that goes on after the question reads its freed
// self).
TEST_F(ToolsEditor, ThePageFreedWhileItAsksTakesNoAnswer)
{
  const struct {
    const char* Name;
    std::function<void(TFormZuzTools&)> Ask;
  } Cases[] = {
      {"rename by a click on the bottom panel", [](TFormZuzTools& P) { P.PBottom->OnClick(P.PBottom); }},
      {"delete", [](TFormZuzTools& P) { P.BDelete->Click(); }},
      {"add", [](TFormZuzTools& P) { P.BAdd->Click(); }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TearDown();
    SetUp();
    Add("Marker");
    Chart->IncludeState(csDesigning);
    const auto Undesign = qScopeGuard([this] { Chart->ExcludeState(csDesigning); });
    Page->Hide();
    Page->Show();
    Page->LBTools->ClickItem(0);
    ASSERT_NE(Page->CurrentTool(), nullptr);
    const QStringList Before = ToolNames();
    EXPECT_EQ(DialogsShownWhile([&] { C.Ask(*Page); },
                                [&] {
                                  delete Page;
                                  Page = nullptr;
                                }),
              1);
    EXPECT_EQ(ToolNames(), Before);
  }
}
