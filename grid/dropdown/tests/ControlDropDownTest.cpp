// The control drop-down: any control in the window, placed there when the
// component is loaded or at the first drop-down, with its keys routed back.
#include "PickerHost.h"

#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/RurControlDropDown.h"

#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "rtl/StringList.h"

TEST(ControlDropDown, LoadedPlacesTheStreamedControl)
{
  TPickerHost<TRurControlDropDown> H;
  auto* Panel = new TPanel(H.Form.get());
  Panel->SetParent(H.Form.get());
  Panel->SetBounds(0, 100, 120, 60);
  H.Edit->SetControl(Panel);
  H.Edit->Loaded();
  EXPECT_EQ(Panel->Parent(), H.Edit->DropDownForm()->Body()) << "in the window before any drop-down";
  EXPECT_EQ(Panel->Align(), alClient);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  EXPECT_TRUE(Panel->Visible());
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
}

// In a form designer the control stays where the designer put it.
TEST(ControlDropDown, LoadedInTheDesignerLeavesTheControlAlone)
{
  TPickerHost<TRurControlDropDown> H;
  auto* Panel = new TPanel(H.Form.get());
  Panel->SetParent(H.Form.get());
  H.Edit->SetControl(Panel);
  H.Edit->IncludeState(csDesigning);
  H.Edit->Loaded();
  H.Edit->ExcludeState(csDesigning);
  EXPECT_EQ(Panel->Parent(), H.Form.get());
}

TEST(ControlDropDown, RunTimeControlFromTheFirstDropDown)
{
  TPickerHost<TRurControlDropDown> H;
  auto* List = new TListBox(H.Form.get());
  List->SetParent(H.Form.get());
  List->SetBounds(0, 100, 150, 80);
  List->Items()->Add(QStringLiteral("one"));
  H.Edit->SetControl(List);
  EXPECT_EQ(List->Parent(), H.Form.get()) << "not placed before it drops down";
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  EXPECT_EQ(List->Parent(), H.Edit->DropDownForm()->Body());
  EXPECT_TRUE(List->Visible());
  EXPECT_EQ(H.Edit->DropDownForm()->Width(), 150) << "the window takes the control's width";
  // Keys in the hosted control reach the edit: Escape closes the window.
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
  H.Edit->SetReturnIsTab(true);
  EXPECT_TRUE(H.Edit->ReturnIsTab());
}

TEST(ControlDropDown, AFormFileBringsItsControlIntoTheWindow)
{
  TPickerHost<TRurControlDropDown> H;
  H.Form->SetName(QStringLiteral("Setup"));
  H.Edit->SetName(QStringLiteral("Picker"));
  // A control of the library's own, which a form file can hold.
  auto* Panel = new TRurCustomItemSelector(H.Form.get());
  Panel->SetName(QStringLiteral("Choices"));
  Panel->SetParent(H.Form.get());
  Panel->SetBounds(0, 100, 120, 60);
  H.Edit->SetControl(Panel);
  TForm Into(nullptr);
  auto* Read = ReadBack<TRurControlDropDown>(H.Form.get(), Into);
  ASSERT_NE(Read, nullptr);
  auto* ReadPanel = dynamic_cast<TRurCustomItemSelector*>(Into.FindComponent(QStringLiteral("Choices")));
  ASSERT_NE(ReadPanel, nullptr);
  EXPECT_EQ(Read->Control(), ReadPanel);
  EXPECT_EQ(ReadPanel->Parent(), Read->DropDownForm()->Body()) << "placed in the window when the form is loaded";
  Into.SetBounds(100, 100, 400, 200);
  Into.Show();
  Read->ShowDropDown();
  EXPECT_TRUE(Read->DropDownForm()->Visible());
  EXPECT_TRUE(ReadPanel->Visible());
  Read->HideDropDown(false);
}

// The control freed by its owner while the window shows it: the edit lets
// go of it, the window closes as usual, and the next one is the empty
// window, as wide as the edit and of the least height.
TEST(ControlDropDown, AControlFreedWhileShownLeavesAnEmptyWindow)
{
  TPickerHost<TRurControlDropDown> H;
  auto* Panel = new TPanel(H.Form.get());
  Panel->SetParent(H.Form.get());
  Panel->SetBounds(0, 100, 120, 60);
  H.Edit->SetControl(Panel);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  delete Panel;
  PumpDropDown();
  EXPECT_EQ(H.Edit->Control(), nullptr);
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
  H.Edit->ResetDropSize();
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  EXPECT_EQ(H.Edit->DropDownForm()->Width(), 200);
  EXPECT_EQ(H.Edit->DropDownForm()->Height(), 50);
  H.Key(Qt::Key_Return);
  EXPECT_FALSE(H.Open());
}
