// The drop-down pickers as the grid's cell editors: which keys open the
// window and which end the edit, validation, a pending calculation on
// Return, Escape in an open list; a detail-list cell under real keys.
// Compiled on its own: the grid's and the pickers' declarations do not
// meet; the editors are reached as controls and through the registration.
#include "grid/dropdown/GridDropDownsUse.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/CellGraphic.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/edit/GridDropDownLink.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/ImgList.h"
#include "platform/Messages.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void PumpDropDowns()
{
  for (int I = 0; I < 3; ++I) {
    ProcessPendingMessages();
    QApplication::processEvents();
  }
}

// A grid of the application's own kind: what a picker chooses reaches its
// overrides before the grid's events.
class TPickingGrid : public TZurEvoderOzod {
public:
  using TZurEvoderOzod::TZurEvoderOzod;
  void DoColorSelect(TColor Color, const String& Value) override
  {
    Picked.push_back("colour " + Value.toStdString());
    TZurEvoderOzod::DoColorSelect(Color, Value);
  }
  void DoImageSelect(int32_t Index) override
  {
    Picked.push_back("image " + std::to_string(Index));
    TZurEvoderOzod::DoImageSelect(Index);
  }
  std::vector<std::string> Picked;
};

// Column 1 edits with a track bar, 2 with a calculator, 3 with a list, 4
// with a memo.
class GridDropDowns : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    UseGridDropDownEditors();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(30, 30, 560, 300);
    G = Picking = new TPickingGrid(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 540, 260);
    G->SetColCount(5);
    G->SetRowCount(5);
    G->SetDefaultColWidth(100);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goEditing));
    for (int32_t R = 1; R < 5; ++R) {
      G->SetCells(1, R, QStringLiteral("6"));
      G->SetCells(2, R, QStringLiteral("7"));
      G->SetCells(3, R, QStringLiteral("beta"));
      G->SetCells(4, R, QStringLiteral("note"));
    }
    G->OnGetEditorType = [this](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) { AEditor = Kinds[ACol]; };
    G->OnCellValidate = [this](TObject*, int32_t ACol, int32_t ARow, String& Value, bool& Valid) {
      Log.push_back("validate " + std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value.toStdString());
      Valid = Value != QStringLiteral("7");
    };
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    G->SetFocus();
    PumpDropDowns();
  }
  void TearDown() override { RegisterGridDropDownEditors(nullptr); }
  static void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier)
  {
    QWidget* W = QApplication::focusWidget();
    ASSERT_NE(W, nullptr);
    QTest::keyClick(W, K, M);
    PumpDropDowns();
  }
  static void TypeIntoFocus(const char* Text)
  {
    for (const char* P = Text; *P; ++P) {
      QTest::keyClick(QApplication::focusWidget(), *P);
      PumpDropDowns();
    }
  }
  void Edit(int32_t C, int32_t R)
  {
    G->FocusCell(C, R);
    PumpDropDowns();
    Log.clear();
    Key(Qt::Key_F2);
  }
  TWinControl* Editor(TEditorType Kind) { return G->DropDownEditor(Kind); }
  static bool Dropped(TWinControl* E) { return GridDropDownEditors()->DroppedDown(E); }
  static String TextOf(TEditorType Kind, TWinControl* E) { return GridDropDownEditors()->EditorText(Kind, E); }

  TEditorType Kinds[5] = {edNormal, edTrackbarDropDown, edCalculatorDropDown, edGridDropDown, edMemoDropDown};
  std::vector<std::string> Log;
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  TPickingGrid* Picking = nullptr;
};

} // namespace

TEST_F(GridDropDowns, AltDownOpensAndDownEndsTheEdit)
{
  Edit(1, 2);
  TWinControl* E = Editor(edTrackbarDropDown);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->ClassName(), QStringLiteral("TGridTrackbarDropDown"));
  ASSERT_TRUE(E->Visible());
  EXPECT_EQ(TextOf(edTrackbarDropDown, E), QStringLiteral("6"));
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(Dropped(E));
  EXPECT_TRUE(E->Visible());
  EXPECT_EQ(G->Row(), 2);
  EXPECT_TRUE(Log.empty());
}

TEST_F(GridDropDowns, DownValidatesEndsTheEditAndMovesDown)
{
  Edit(1, 2);
  auto* E = dynamic_cast<TCustomEdit*>(Editor(edTrackbarDropDown));
  ASSERT_NE(E, nullptr);
  E->SetText(QStringLiteral("5"));
  Key(Qt::Key_Down);
  EXPECT_EQ(Log, (std::vector<std::string>{"validate 1,2 5"}));
  EXPECT_FALSE(E->Visible());
  EXPECT_EQ(G->Row(), 3);
  EXPECT_EQ(G->Cells(1, 2), QStringLiteral("5"));
}

TEST_F(GridDropDowns, ReturnStoresThePendingCalculation)
{
  Edit(2, 2);
  TWinControl* C = Editor(edCalculatorDropDown);
  ASSERT_NE(C, nullptr);
  ASSERT_TRUE(C->Visible());
  Key(Qt::Key_Plus);
  Key(Qt::Key_8);
  Key(Qt::Key_Return);
  // The calculator shows its result with its two decimals.
  EXPECT_EQ(G->Cells(2, 2), QStringLiteral("15.00"));
  EXPECT_FALSE(C->Visible());
}

TEST_F(GridDropDowns, RefusedValueKeepsTheEditorWithTheTextSelected)
{
  Edit(1, 3);
  auto* E = dynamic_cast<TCustomEdit*>(Editor(edTrackbarDropDown));
  ASSERT_NE(E, nullptr);
  E->SetText(QStringLiteral("7"));
  Key(Qt::Key_Return);
  EXPECT_TRUE(E->Visible());
  EXPECT_EQ(E->SelStart(), 0);
  EXPECT_EQ(E->SelLength(), 1);
  G->SetOptions(G->Options() | GridOptionBit(goTabs));
  Key(Qt::Key_Tab);
  EXPECT_TRUE(E->Visible());
  EXPECT_EQ(E->SelStart(), 1);
  EXPECT_EQ(E->SelLength(), 0);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(E->Visible());
  EXPECT_EQ(G->Cells(1, 3), QStringLiteral("6"));
}

TEST_F(GridDropDowns, EscapeClosesTheEditorAndKeepsTheCell)
{
  Edit(4, 2);
  TWinControl* M = Editor(edMemoDropDown);
  ASSERT_NE(M, nullptr);
  TypeIntoFocus("xy");
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(Dropped(M));
  QTest::keyClick(M->Handle(), Qt::Key_Escape);
  PumpDropDowns();
  EXPECT_FALSE(M->Visible());
  EXPECT_EQ(G->Cells(4, 2), QStringLiteral("note"));
}

TEST_F(GridDropDowns, ColourCellsTakeTheChosenColourAsShapeOrCellColour)
{
  // The pickers are made on first asking, hidden children of the grid,
  // and are the editors the cells then use.
  TWinControl* Picker = G->EditColorPicker();
  ASSERT_NE(Picker, nullptr);
  EXPECT_EQ(Picker->Parent(), G);
  EXPECT_FALSE(Picker->Visible());
  EXPECT_EQ(Picker, Editor(edColorPickerDropDown));
  ASSERT_NE(G->EditImagePicker(), nullptr);
  EXPECT_EQ(G->EditImagePicker(), Editor(edImagePickerDropDown));
  Kinds[1] = edColorPickerDropDown;
  G->AddShape(1, 1, csCircle, clRed, clBlack, haLeft, vaTop);
  G->SetColors(1, 2, clLime);
  std::vector<TColor> Chosen;
  G->OnColorSelect = [&Chosen](TObject*, int32_t, int32_t, TColor Color, const String&) { Chosen.push_back(Color); };
  G->OnColorSelected = [this](TObject*, int32_t ACol, int32_t ARow, TColor& Color, String& Value) {
    Log.push_back("selected " + std::to_string(ACol) + "," + std::to_string(ARow));
    if (ARow == 2) {
      Color = clYellow;
      Value = QStringLiteral("sun");
    }
  };
  struct Case {
    int32_t Row;
    TColor Opened; // the picker's colour once the cell is edited
    TColor Shape;  // clNone: the cell is no shape
    TColor CellColor;
    const char* Text;
  };
  const Case Cases[] = {
      {1, clRed, clBlue, clNone, nullptr},
      {2, clLime, clNone, clYellow, "sun"},
  };
  for (const Case& C : Cases) {
    Edit(1, C.Row);
    TWinControl* E = Editor(edColorPickerDropDown);
    ASSERT_NE(E, nullptr);
    ASSERT_TRUE(E->Visible());
    EXPECT_EQ(GridDropDownEditors()->SelectedColor(E), C.Opened) << C.Row;
    Chosen.clear();
    Picking->Picked.clear();
    GridDropDownEditors()->SetSelectedColor(E, clBlue);
    EXPECT_EQ(Chosen, std::vector<TColor>{clBlue});
    ASSERT_EQ(Picking->Picked.size(), 1u);
    EXPECT_EQ(Picking->Picked[0].rfind("colour ", 0), 0u);
    Key(Qt::Key_Return);
    EXPECT_FALSE(E->Visible()) << C.Row;
    EXPECT_EQ(Log.back(), "selected 1," + std::to_string(C.Row));
    EXPECT_EQ(G->GetShapeColor(1, C.Row), C.Shape) << C.Row;
    if (C.CellColor != clNone) {
      EXPECT_EQ(G->Colors(1, C.Row), C.CellColor);
    }
    if (C.Text) {
      EXPECT_EQ(G->Cells(1, C.Row), QString::fromLatin1(C.Text));
    }
  }
}

TEST_F(GridDropDowns, ImageCellsOpenOnTheirImageAndStoreTheChosenOne)
{
  Kinds[1] = edImagePickerDropDown;
  TImageList Images(nullptr);
  TBitmap B;
  B.SetSize(8, 8);
  for (int I = 0; I < 3; ++I)
    Images.Add(&B);
  G->SetGridImages(&Images);
  G->AddImageIdx(1, 1, 2, haLeft, vaTop);
  G->AddDataImage(1, 2, 0, haLeft, vaTop);
  G->SetCells(1, 2, QStringLiteral("1"));
  std::vector<int32_t> Offered, Chosen;
  G->OnImageSelect = [&Chosen](TObject*, int32_t, int32_t, int32_t Index) { Chosen.push_back(Index); };
  G->OnImageSelected = [&Offered](TObject*, int32_t, int32_t, int32_t& Index) {
    Offered.push_back(Index);
    Index = 0;
  };
  Edit(1, 1);
  TWinControl* E = Editor(edImagePickerDropDown);
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->Visible());
  EXPECT_EQ(GridDropDownEditors()->ImageIndex(E), 2);
  Key(Qt::Key_Return);
  int32_t Idx = -1;
  ASSERT_TRUE(G->GetImageIdx(1, 1, Idx));
  EXPECT_EQ(Idx, 0);

  Edit(1, 2);
  ASSERT_TRUE(E->Visible());
  EXPECT_EQ(GridDropDownEditors()->ImageIndex(E), 1);
  Chosen.clear();
  Picking->Picked.clear();
  GridDropDownEditors()->SetImageIndex(E, 2);
  EXPECT_EQ(Chosen, std::vector<int32_t>{2});
  EXPECT_EQ(Picking->Picked, std::vector<std::string>{"image 2"});
  Key(Qt::Key_Return);
  EXPECT_EQ(Offered, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(G->Cells(1, 2), QStringLiteral("0"));

  // The edit shows the chosen item's caption, and nothing when the chosen
  // item has no image (or none is chosen).
  auto* Picker = dynamic_cast<TRurImagePickerDropDown*>(E);
  ASSERT_NE(Picker, nullptr);
  Picker->Items()->GetItem(2)->SetCaption(QStringLiteral("Third"));
  Picker->Items()->Add()->SetCaption(QStringLiteral("Plain"));
  const struct {
    int32_t ImageIndex;
    int32_t ItemIndex;
    const char* Text;
  } Loads[] = {{2, 2, "Third"}, {-1, 3, ""}, {7, -1, ""}};
  for (const auto& L : Loads) {
    GridDropDownEditors()->SetImageIndex(E, L.ImageIndex);
    EXPECT_EQ(Picker->ItemIndex(), L.ItemIndex) << L.ImageIndex;
    EXPECT_EQ(Picker->GetText().toStdString(), L.Text) << L.ImageIndex;
  }
  G->SetGridImages(nullptr);
}

TEST_F(GridDropDowns, MemoCellsKeepAllTheirLines)
{
  G->SetCells(4, 2, QStringLiteral("first\r\nsecond"));
  Edit(4, 2);
  TWinControl* E = Editor(edMemoDropDown);
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->Visible());
  EXPECT_EQ(TextOf(edMemoDropDown, E), QStringLiteral("first\r\nsecond"));
  Key(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(Dropped(E));
  // A change in the memo shows its first line in the edit; Up ends the
  // edit, the memo's lines going into the cell.
  TypeIntoFocus("x");
  Key(Qt::Key_Up, Qt::AltModifier);
  EXPECT_FALSE(E->Visible());
  const String Cell = G->Cells(4, 2);
  EXPECT_EQ(Cell.count(QStringLiteral("\r\n")), 1) << Cell.toStdString();
  EXPECT_EQ(Cell.count(u'x'), 1) << Cell.toStdString();
  EXPECT_TRUE(Cell.contains(QStringLiteral("first")) && Cell.contains(QStringLiteral("second")));
}

TEST_F(GridDropDowns, MemoCellFollowsTypingAndEscapeRestoresIt)
{
  std::vector<std::string> Changes;
  G->OnEditChange = [&Changes](TObject*, int32_t, int32_t, const String& Value) {
    Changes.push_back(Value.toStdString());
  };
  Edit(4, 2);
  TWinControl* M = Editor(edMemoDropDown);
  ASSERT_NE(M, nullptr);
  Key(Qt::Key_End);
  TypeIntoFocus("xy");
  // The cell holds the typing while the editor is still up.
  EXPECT_TRUE(M->Visible());
  EXPECT_EQ(G->Cells(4, 2).toStdString(), "notexy");
  EXPECT_EQ(Changes.back(), "notexy");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(M->Visible());
  EXPECT_EQ(G->Cells(4, 2).toStdString(), "note");
  // Accepted typing stays; an edit started afterwards restores to it.
  Edit(4, 3);
  Key(Qt::Key_End);
  TypeIntoFocus("s");
  Key(Qt::Key_Return);
  EXPECT_EQ(G->Cells(4, 3).toStdString(), "notes");
  Edit(4, 3);
  Key(Qt::Key_End);
  TypeIntoFocus("!");
  Key(Qt::Key_Escape);
  EXPECT_EQ(G->Cells(4, 3).toStdString(), "notes");
}

namespace {

// The registered editors, with the style each opened picker is given noted.
class TStyleNoting : public TGridDropDownEditors {
public:
  explicit TStyleNoting(TGridDropDownEditors* AReal) : Real(AReal) {}
  TWinControl* CreateEditor(int32_t Kind, TWinControl* Grid, TGridDropDownHost* Host) override
  {
    return Real->CreateEditor(Kind, Grid, Host);
  }
  void LoadText(int32_t Kind, TWinControl* E, const String& Text) override { Real->LoadText(Kind, E, Text); }
  String EditorText(int32_t Kind, TWinControl* E) override { return Real->EditorText(Kind, E); }
  void ShowDropDown(TWinControl* E) override { Real->ShowDropDown(E); }
  bool DroppedDown(TWinControl* E) override { return Real->DroppedDown(E); }
  void SetEditorEnabled(TWinControl* E, bool Value) override { Real->SetEditorEnabled(E, Value); }
  TColor SelectedColor(TWinControl* E) override { return Real->SelectedColor(E); }
  void SetSelectedColor(TWinControl* E, TColor Value) override { Real->SetSelectedColor(E, Value); }
  void ApplyLook(TWinControl* E, THeaderAppearance* Header, TFooterAppearance* Footer, TZURStyle Style,
                 const TColorTones& Tones) override
  {
    Styles.push_back(Style);
    Real->ApplyLook(E, Header, Footer, Style, Tones);
  }
  void ApplyStyle(TWinControl* E, TZURStyle Style) override
  {
    Styles.push_back(Style);
    Real->ApplyStyle(E, Style);
  }
  void ApplyTones(TWinControl* E, const TColorTones& Tones) override { Real->ApplyTones(E, Tones); }
  void SelectCellItem(int32_t Kind, TWinControl* E, const String& Text) override
  {
    Real->SelectCellItem(Kind, E, Text);
  }
  void SetImages(TWinControl* E, TCustomImageList* Images) override { Real->SetImages(E, Images); }
  int32_t ImageIndex(TWinControl* E) override { return Real->ImageIndex(E); }
  void SetImageIndex(TWinControl* E, int32_t Value) override { Real->SetImageIndex(E, Value); }
  void Detach(TWinControl* E) override { Real->Detach(E); }

  TGridDropDownEditors* Real;
  std::vector<TZURStyle> Styles;
};

} // namespace

// The plain and XP looks have no style of their own and give the pickers
// the XP style; a style given to the grid afterwards, or a themed look,
// is the pickers' again.
TEST_F(GridDropDowns, PickersTakeTheStyleOfTheGridsLook)
{
  TStyleNoting Noting(GridDropDownEditors());
  RegisterGridDropDownEditors(&Noting);
  struct TCase {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Set;
    TZURStyle Style;
  };
  const std::vector<TCase> Cases = {
      {"a style of the grid's", [](TZurEvoderOzod& Z) { Z.SetComponentStyle(tsOffice2010Blue); }, tsOffice2010Blue},
      {"a classic look", [](TZurEvoderOzod& Z) { Z.SetLook(glClassic); }, tsWindowsXP},
      {"a style after the look", [](TZurEvoderOzod& Z) { Z.SetComponentStyle(tsWindows10); }, tsWindows10},
      {"the list view look", [](TZurEvoderOzod& Z) { Z.SetLook(glListView); }, tsWindowsXP},
      {"the Vista look", [](TZurEvoderOzod& Z) { Z.SetLook(glVista); }, tsWindowsVista},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Set(*G);
    Noting.Styles.clear();
    Edit(1, 2);
    ASSERT_NE(Editor(edTrackbarDropDown), nullptr);
    EXPECT_EQ(Noting.Styles, std::vector<TZURStyle>{C.Style});
    Key(Qt::Key_Escape);
  }
  // The editors made through the noting registration go with the grid
  // while it still stands.
  Form.reset();
}

// The list pickers take the cell's colour before the application's
// property handler runs, so a colour the handler gives them stays; the
// other pickers take it after, over whatever the handler gave.
TEST_F(GridDropDowns, TheListPickersKeepAColourTheHandlerGives)
{
  G->OnGetEditorProp = [this](TObject*, int32_t ACol, int32_t, TEditLink*) { Editor(Kinds[ACol])->SetColor(clRed); };
  G->SetColors(2, 1, clYellow);
  G->SetColors(3, 1, clYellow);
  struct TCase {
    int32_t Col;
    TColor Shown;
  };
  for (const TCase& C : {TCase{3, clRed}, TCase{2, clYellow}}) {
    SCOPED_TRACE(C.Col);
    Edit(C.Col, 1);
    ASSERT_TRUE(Editor(Kinds[C.Col])->Visible());
    EXPECT_EQ(Editor(Kinds[C.Col])->Color(), C.Shown);
    Key(Qt::Key_Escape);
  }
}

// A memo cell opens with the caret at the start of its text and nothing
// selected, also when it drops down at once.
TEST_F(GridDropDowns, TheMemoOpensWithTheCaretAtTheStart)
{
  G->SetCells(4, 2, QStringLiteral("first\r\nsecond"));
  for (const bool Direct : {false, true}) {
    SCOPED_TRACE(Direct ? "dropped at once" : "closed");
    G->MouseActions()->SetDirectComboDrop(Direct);
    Edit(4, 2);
    auto* E = dynamic_cast<TCustomEdit*>(Editor(edMemoDropDown));
    ASSERT_NE(E, nullptr);
    ASSERT_TRUE(E->Visible());
    EXPECT_EQ(Dropped(E), Direct);
    EXPECT_EQ(E->SelStart(), 0);
    EXPECT_EQ(E->SelLength(), 0);
    Key(Qt::Key_Escape);
    if (Dropped(E))
      Key(Qt::Key_Escape);
    G->HideInplaceEdit();
  }
}

// With the window open, the page keys and the arrows end the edit but do
// not move the grid; Down validates first, Page Down does not.
TEST_F(GridDropDowns, KeysWithTheWindowOpenEndTheEditOnTheCell)
{
  struct TCase {
    Qt::Key K;
    std::vector<std::string> Events;
  };
  const TCase Cases[] = {
      {Qt::Key_Down, {"validate 1,2 5"}},
      {Qt::Key_PageDown, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.K);
    Edit(1, 2);
    auto* E = dynamic_cast<TCustomEdit*>(Editor(edTrackbarDropDown));
    ASSERT_NE(E, nullptr);
    E->SetText(QStringLiteral("5"));
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Dropped(E));
    // The key as the editor's edit receives it.
    QTest::keyClick(E->Handle(), C.K);
    PumpDropDowns();
    EXPECT_EQ(Log, C.Events);
    EXPECT_FALSE(E->Visible());
    EXPECT_EQ(G->Row(), 2);
    EXPECT_EQ(G->Col(), 1);
  }
}

// A closed colour cell: Up leaves without validating and moves up; only
// Return validates.
TEST_F(GridDropDowns, ColourCellsValidateOnReturnOnly)
{
  Kinds[1] = edColorPickerDropDown;
  Edit(1, 3);
  TWinControl* E = Editor(edColorPickerDropDown);
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->Visible());
  Key(Qt::Key_Up);
  EXPECT_TRUE(Log.empty());
  EXPECT_FALSE(E->Visible());
  EXPECT_EQ(G->Row(), 2);
  Edit(1, 2);
  ASSERT_TRUE(E->Visible());
  Key(Qt::Key_Return);
  ASSERT_EQ(Log.size(), 1u);
  EXPECT_EQ(Log.front().rfind("validate 1,2", 0), 0u);
  EXPECT_EQ(G->Row(), 2);
}

// A detail-list cell entered with F2 and left with Return keeps its text:
// the text the editor is given is no typing, so it is not completed to an
// item's caption. Keys typed into it still complete.
TEST(GridDropDownsUnderX, DetailCellKeepsItsTextUntilTheUserTypes)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  UseGridDropDownEditors();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Detail cells"));
  Form->SetBounds(120, 120, 420, 200);
  auto* G = new TZurEvoderOzod(Form.get());
  G->SetParent(Form.get());
  G->SetBounds(10, 10, 400, 180);
  G->SetColCount(3);
  G->SetRowCount(4);
  G->SetDefaultColWidth(120);
  G->SetOptions(G->Options() | GridOptionBit(goEditing));
  G->SetCells(1, 1, QStringLiteral("Al"));
  G->SetCells(1, 2, QStringLiteral("Al"));
  G->OnGetEditorType = [](TObject*, int32_t, int32_t, TEditorType& AEditor) { AEditor = edDetailDropDown; };
  G->OnGetEditorProp = [G](TObject*, int32_t, int32_t, TEditLink*) {
    auto* D = dynamic_cast<TRurDetailDropDown*>(G->DropDownEditor(edDetailDropDown));
    if (D && D->Items()->Count() == 0)
      for (const char* C : {"Alpha", "Beta"})
        D->Items()->Add()->SetCaption(QString::fromLatin1(C));
  };
  Form->Show();
  struct TCase {
    const char* Name;
    int32_t Row;
    std::vector<const char*> Keys; // xdotool key names, after F2
    const char* Cell;
  };
  const TCase Cases[] = {
      {"F2 then Return", 1, {"Return"}, "Al"},
      {"a letter typed at the end completes", 2, {"End", "p", "Return"}, "Alpha"},
  };
  std::vector<std::pair<String, String>> Seen; // editor text after F2, cell after the keys
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    for (const TCase& C : Cases) {
      User.OnMain([&] {
        G->SetFocus();
        G->FocusCell(1, C.Row);
      });
      if (!User.WaitFor([&] { return G->Focused(); }, "the grid focused"))
        return;
      User.Key(QStringLiteral("F2"));
      if (!User.WaitFor(
              [&] {
                TWinControl* E = G->DropDownEditor(edDetailDropDown);
                return E && E->Visible() && E->Focused();
              },
              "the detail editor shown"))
        return;
      const String Shown = User.OnMain(
          [&] { return GridDropDownEditors()->EditorText(edDetailDropDown, G->DropDownEditor(edDetailDropDown)); });
      for (const char* K : C.Keys)
        User.Key(QString::fromLatin1(K));
      // A round trip through the server lets what the keys posted run.
      User.Move(User.OnMain([&] { return Form->Handle()->mapToGlobal(QPoint(5, 5)); }));
      Seen.emplace_back(Shown, User.OnMain([&] { return G->Cells(1, C.Row); }));
    }
  });
  RegisterGridDropDownEditors(nullptr);
  ASSERT_EQ(Seen.size(), std::size(Cases));
  for (size_t I = 0; I < Seen.size(); ++I) {
    SCOPED_TRACE(Cases[I].Name);
    EXPECT_EQ(Seen[I].first, QStringLiteral("Al")) << "the editor shows the cell's text";
    EXPECT_EQ(Seen[I].second, QString::fromLatin1(Cases[I].Cell));
  }
}
