// The drop-down editors as the grid's registration makes them, against a
// recording stand-in for the grid: the grid's header, footer and look
// reach the picker, the window's buttons reach the grid with their index,
// and the list pickers open on the cell's item.
#include "grid/base/DropDownAppearance.h"
#include "grid/dropdown/GridDropDowns.h"
#include "grid/edit/GridDropDownLink.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the grid with fixed answers: the cell is always 1,1, every value passes validation
// and Tab is never taken. The cell's text is a plain string that SetCurrentCell writes and both
// readers return. Only header clicks, footer clicks and memo changes go into Log, so a test can
// compare the whole Log with the calls it expects.
class TRecordingDropDownHost : public TGridDropDownHost {
public:
  explicit TRecordingDropDownHost(TWinControl* AControl) : FControl(AControl) {}
  TWinControl* GridControl() override { return FControl; }
  int32_t Col() override { return 1; }
  int32_t Row() override { return 1; }
  String GetCurrentCell() override { return FCell; }
  void SetCurrentCell(const String& Value) override { FCell = Value; }
  bool ValidateCell(const String&) override { return true; }
  String NewCellText() override { return FCell; }
  void HideInplaceEdit() override {}
  void ShowInplaceEdit() override {}
  void FocusGrid() override {}
  bool TabEdit(bool) override { return false; }
  bool ShouldHandleTab() override { return false; }
  bool TabsMove() override { return false; }
  void DoneInplaceEdit(uint16_t, TShiftState) override {}
  bool ReopenAfterEnter() override { return false; }
  void DoGridKeyPress(TObject*, char16_t&) override {}
  void DoEditChange(const String&) override {}
  bool MouseStarted() override { return false; }
  void TakeMouseStart() override {}
  void DoHeaderButtonClick(int32_t ButtonIndex) override { Log.push_back("header " + std::to_string(ButtonIndex)); }
  void DoFooterButtonClick(int32_t ButtonIndex) override { Log.push_back("footer " + std::to_string(ButtonIndex)); }
  void DoColorSelect(TColor, const String&) override {}
  void DoImageSelect(int32_t) override {}
  void DoMemoChanged(TWinControl*) override { Log.push_back("memo changed"); }

  std::vector<std::string> Log;

private:
  TWinControl* FControl;
  String FCell;
};

class GridDropDownWrapper : public ::testing::Test {
protected:
  // The registration has to be in place before a test calls Make, which gets its editors from
  // GridDropDownEditors().
  void SetUp() override
  {
    EnsureQtApplication();
    UseGridDropDownEditors();
    Form = std::make_unique<TForm>(nullptr);
    Host = std::make_unique<TRecordingDropDownHost>(Form.get());
  }
  // Runs before the fixture's members are destroyed, so the form goes down with no drop-down
  // editors registered, and the next test registers them afresh.
  void TearDown() override { RegisterGridDropDownEditors(nullptr); }
  template <class T>
  T* Make(TGridDropDownKind Kind)
  {
    // The cast yields null when the registration makes another class for Kind. A fatal ASSERT
    // cannot be used in a function that returns a value, so the failure is only recorded here and
    // each caller asserts on the pointer again before using it.
    auto* E = dynamic_cast<T*>(GridDropDownEditors()->CreateEditor(Kind, Form.get(), Host.get()));
    EXPECT_NE(E, nullptr);
    return E;
  }

  // Declared before Host so that it is destroyed after it: Host keeps a bare pointer to this form.
  std::unique_ptr<TForm> Form;
  std::unique_ptr<TRecordingDropDownHost> Host;
};

} // namespace

TEST_F(GridDropDownWrapper, TakesTheGridsHeaderFooterAndStyleAndReportsTheirButtons)
{
  auto* E = Make<TGridMemoDropDown>(gdkMemo);
  ASSERT_NE(E, nullptr);
  THeaderAppearance Header(nullptr);
  TFooterAppearance Footer(nullptr);
  Header.SetCaption(QStringLiteral("values"));
  Footer.SetCaption(QStringLiteral("pick one"));
  Footer.SetVisible(true);
  // Both appearances are locals without an owner, set up here as the grid would hold them. The
  // empty tones leave the style as the only source of colour in this test.
  GridDropDownEditors()->ApplyLook(E, &Header, &Footer, tsOffice2010Blue, TColorTones{});
  EXPECT_EQ(E->DropDownHeader()->Caption(), QStringLiteral("values"));
  EXPECT_EQ(E->DropDownFooter()->Caption(), QStringLiteral("pick one"));
  EXPECT_TRUE(E->DropDownFooter()->Visible());
  EXPECT_EQ(E->GetComponentStyle(), tsOffice2010Blue);
  // The grid's own appearance stays its own.
  Header.SetCaption(QStringLiteral("changed"));
  EXPECT_EQ(E->DropDownHeader()->Caption(), QStringLiteral("values"));

  // Checked first because the handlers are then called directly. No window is opened and no button
  // pressed, so this covers only the path from the editor's handler to the host.
  ASSERT_TRUE(E->OnDropDownHeaderButtonClick);
  ASSERT_TRUE(E->OnDropDownFooterButtonClick);
  // The two indexes differ, so a handler that passed a fixed number or reached the wrong host
  // method would show up in the log.
  E->OnDropDownHeaderButtonClick(E, 2);
  E->OnDropDownFooterButtonClick(E, 0);
  EXPECT_EQ(Host->Log, (std::vector<std::string>{"header 2", "footer 0"}));
  // A detached editor no longer reaches the grid.
  GridDropDownEditors()->Detach(E);
  // The handler must still be callable after Detach. The log keeps the two entries from before,
  // and "header 1" must not join them.
  E->OnDropDownHeaderButtonClick(E, 1);
  EXPECT_EQ(Host->Log.size(), 2u);
}

TEST_F(GridDropDownWrapper, DetailPickerSelectsTheItemCaptionedAsItsText)
{
  auto* E = Make<TGridDetailPickerDropDown>(gdkDetail);
  ASSERT_NE(E, nullptr);
  for (const char* C : {"alpha", "beta", "gamma"})
    E->Items()->Add()->SetCaption(QString::fromLatin1(C));
  struct Case {
    const char* Text;
    int32_t Index;
  };
  // A text without an item leaves the picker's choice alone.
  const Case Cases[] = {{"gamma", 2}, {"beta", 1}, {"delta", 1}};
  // The cases share one editor and depend on their order: "delta" matches no caption and expects 1
  // only because "beta" has just chosen item 1.
  for (const Case& C : Cases) {
    GridDropDownEditors()->LoadText(gdkDetail, E, QString::fromLatin1(C.Text));
    GridDropDownEditors()->SelectCellItem(gdkDetail, E, QString::fromLatin1(C.Text));
    EXPECT_EQ(E->ItemIndex(), C.Index) << C.Text;
  }
}

TEST_F(GridDropDownWrapper, GridPickerOpensOnTheItemOfTheCellsText)
{
  auto* E = Make<TGridGridDropDown>(gdkGrid);
  ASSERT_NE(E, nullptr);
  for (const char* C : {"north", "east", "south"}) {
    TStringList Lines;
    Lines.Add(QString::fromLatin1(C));
    E->Items()->Add()->SetText(&Lines);
  }
  struct Case {
    const char* Text;
    int32_t Index;
  };
  // Empty: the first item; the text stays the cell's.
  const Case Cases[] = {{"south", 2}, {"", 0}, {"east", 1}};
  // "south" comes first so that the choice stands at 2 when the empty text arrives. The expected 0
  // then proves a move back to the first item, where the detail picker would have kept its choice.
  for (const Case& C : Cases) {
    GridDropDownEditors()->LoadText(gdkGrid, E, QString::fromLatin1(C.Text));
    GridDropDownEditors()->SelectCellItem(gdkGrid, E, QString::fromLatin1(C.Text));
    EXPECT_EQ(E->ItemIndex(), C.Index) << C.Text;
    // Selecting an item must not write that item's text into the editor. For the empty cell item
    // 0, "north", is chosen, yet the text has to stay empty, or opening the picker would change
    // the cell.
    EXPECT_EQ(E->GetText(), QString::fromLatin1(C.Text)) << C.Text;
  }
}

TEST_F(GridDropDownWrapper, GridTonesColourTheButtonUnderAnyStyle)
{
  auto* E = Make<TGridCalculatorDropDown>(gdkCalculator);
  ASSERT_NE(E, nullptr);
  THeaderAppearance Header(nullptr);
  TFooterAppearance Footer(nullptr);
  TColorTones Tones;
  // The checks below tie the first background colour to the button and the second to the border.
  // Hover's brush colour is expected as the button's hot colour.
  Tones.Background = {0x112233, 0x445566, 0};
  Tones.Hover.BrushColor = 0x778899;
  Tones.Selected.BrushColor = 0xAABBCC;
  // The same editor takes both styles in turn with the same tones. The style must follow each call
  // while the three colours stay put, so neither a built-in style nor the custom one may override
  // the grid's tones.
  for (TZURStyle Style : {tsOffice2010Blue, tsCustom}) {
    GridDropDownEditors()->ApplyLook(E, &Header, &Footer, Style, Tones);
    EXPECT_EQ(E->GetComponentStyle(), Style);
    EXPECT_EQ(E->Button()->FButtonColor, TColor(0x112233));
    EXPECT_EQ(E->Button()->FButtonColorHot, TColor(0x778899));
    EXPECT_EQ(E->BorderColor(), TColor(0x445566));
  }
}

// The time picker gives the grid back the cell's text, and an empty cell
// stays empty, though the edit's mask shows its separators.
TEST_F(GridDropDownWrapper, TimePickerGivesBackTheCellsText)
{
  auto* E = Make<TGridTimepickerDropDown>(gdkTimePicker);
  ASSERT_NE(E, nullptr);
  Form->Show();
  // The empty text stands between two times: it has to clear the time loaded before it, and the
  // last time has to replace the empty state.
  for (const char* Text : {"08:15:00", "", "23:59:59"}) {
    GridDropDownEditors()->LoadText(gdkTimePicker, E, QString::fromLatin1(Text));
    EXPECT_EQ(GridDropDownEditors()->EditorText(gdkTimePicker, E).toStdString(), Text);
  }
}

// The colour picker gives the grid a colour's name only for the colour it
// names.
TEST_F(GridDropDownWrapper, ColorPickerNamesOnlyTheColourItNames)
{
  auto* E = Make<TGridColorDropDown>(gdkColorPicker);
  ASSERT_NE(E, nullptr);
  // TColor keeps red in its lowest byte, so 0x0000FF is pure red and not blue.
  GridDropDownEditors()->SetSelectedColor(E, 0x0000FF);
  EXPECT_EQ(GridDropDownEditors()->EditorText(gdkColorPicker, E).toStdString(), "Red");
  // Set after red on purpose: the name must vanish instead of lingering from the previous colour,
  // while the colour itself can still be read through SelectedColor.
  GridDropDownEditors()->SetSelectedColor(E, 0x123456);
  EXPECT_EQ(GridDropDownEditors()->SelectedColor(E), TColor(0x123456));
  EXPECT_EQ(GridDropDownEditors()->EditorText(gdkColorPicker, E).toStdString(), "");
}
