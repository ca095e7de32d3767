// The flat look of the date picker: which frame is painted for the
// border colours, focus and the disabled state, and the drop button's fill.
#include "grid/edit/ZogDateTimePicker.h"

#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QRgb Rgb(TColor C) { return qRgb(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

class FlatPicker : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 120);
    P = new TZogDateTimePicker(Form.get());
    P->SetParent(Form.get());
    P->SetBounds(10, 10, 160, 24);
    Other = new TEdit(Form.get());
    Other->SetParent(Form.get());
    Other->SetBounds(10, 60, 100, 21);
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  }
  QImage Shot()
  {
    QApplication::processEvents();
    return P->Handle()->grab().toImage();
  }
  std::unique_ptr<TForm> Form;
  TZogDateTimePicker* P = nullptr;
  TEdit* Other = nullptr;
};

} // namespace

TEST_F(FlatPicker, FrameByColoursFocusAndState)
{
  constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;
  struct TCase {
    const char* What;
    bool Metro;
    TColor Border, FocusBorder;
    bool Focused, Enabled;
    bool Framed; // the left edge's middle pixel is the frame colour
    TColor Frame;
  };
  const TCase Cases[] = {
      {"no flat look: the native frame stays", false, Red, clNone, false, true, false, Red},
      {"a border colour frames", true, Red, clNone, false, true, true, Red},
      {"a focus colour alone frames only while focused", true, clNone, Blue, false, true, false, Blue},
      {"focused, the focus colour", true, clNone, Blue, true, true, true, Blue},
      {"focused with both, the focus colour", true, Red, Blue, true, true, true, Blue},
      {"disabled: the themed grey frame", true, Red, clNone, false, false, true, 0xB99D7F},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    P->SetMetroStyle(C.Metro);
    P->SetBorderColor(C.Border);
    P->SetFocusBorderColor(C.FocusBorder);
    P->SetEnabled(C.Enabled);
    if (C.Focused)
      P->SetFocus();
    else
      Other->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(P->HasFocus(), C.Focused);
    const QImage I = Shot();
    EXPECT_EQ(I.pixel(0, I.height() / 2) == Rgb(C.Frame), C.Framed);
  }
}

TEST_F(FlatPicker, DropButtonFillFollowsHover)
{
  P->SetMetroStyle(true);
  P->SetBorderColor(0);
  P->ButtonColor = 0x00FF00;
  P->ButtonColorHot = 0x00FFFF;
  const int32_t X = P->Width() - P->ButtonWidth() / 2;
  EXPECT_EQ(Shot().pixel(X, 4), Rgb(0x00FF00));
  QTest::mouseMove(P->Handle(), QPoint(X, 10));
  QApplication::processEvents();
  ASSERT_TRUE(P->ButtonHover());
  EXPECT_EQ(Shot().pixel(X, 4), Rgb(0x00FFFF));
  EXPECT_EQ(P->Version(), QStringLiteral("1.0.0.0"));
}

// While a form is designed the date editor's picker leaves the mouse to the
// designer; the combined picker's base follows it all the same.
TEST_F(FlatPicker, TheMouseOverAPickerBeingDesigned)
{
  auto* Custom = new TCustomDateTimePicker(Form.get());
  Custom->SetParent(Form.get());
  Custom->SetBounds(10, 40, 160, 24);
  Custom->Show();
  QApplication::processEvents();
  struct TCase {
    const char* What;
    TFlatDateTimePicker* Picker;
    bool Designing;
    bool Tracked;
  };
  const TCase Cases[] = {
      {"date editor's picker at run time", P, false, true},
      {"date editor's picker being designed", P, true, false},
      {"combined picker's base at run time", Custom, false, true},
      {"combined picker's base being designed", Custom, true, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    if (C.Designing)
      C.Picker->IncludeState(csDesigning);
    QWidget* W = C.Picker->Handle();
    QEnterEvent Enter(QPointF(5, 5), W->mapToGlobal(QPointF(5, 5)), W->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(W, &Enter);
    EXPECT_EQ(C.Picker->MouseInControl(), C.Tracked);
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(W, &Leave);
    EXPECT_FALSE(C.Picker->MouseInControl());
    if (C.Designing)
      C.Picker->ExcludeState(csDesigning);
  }
}

// Away from the mouse and the focus the button's border is a plain face
// ring: it leaves the flat drop button inside it as painted.
TEST_F(FlatPicker, PlainButtonBorderLeavesTheButtonInside)
{
  P->SetMetroStyle(true);
  P->SetBorderColor(0);
  P->ButtonColor = 0x00FF00;
  Other->SetFocus();
  QEvent Leave(QEvent::Leave);
  QApplication::sendEvent(P->Handle(), &Leave);
  QApplication::processEvents();
  ASSERT_FALSE(P->HasFocus());
  ASSERT_FALSE(P->MouseInControl());
  const QImage I = Shot();
  const int32_t BW = P->ButtonWidth(), W = P->Width(), H = P->Height();
  // Inside the area the border leaves alone: the button's fill.
  EXPECT_EQ(I.pixel(W - BW / 2, H / 2), Rgb(0x00FF00));
  // The ring between the button and the frame: the face colour.
  EXPECT_EQ(I.pixel(W - 4, 3), Rgb(ColorToRGB(clBtnFace)));
}

// What each picker holds once made: the platform counts as version 6, so as
// later than 5.1 too; the button is a scroll bar's width and 2 wide.
TEST_F(FlatPicker, WhatEachPickerHoldsOnceMade)
{
  auto* Custom = new TCustomDateTimePicker(Form.get());
  struct TCase {
    const char* What;
    TFlatDateTimePicker* Picker;
    bool Ctl3D;
    TColor Border;
  };
  const TCase Cases[] = {
      {"date editor's picker", P, true, clNone},
      {"combined picker's base", Custom, false, 0},
  };
  const int32_t ScrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(C.Picker->Ctl3D(), C.Ctl3D);
    EXPECT_EQ(C.Picker->BorderColor(), C.Border);
    EXPECT_TRUE(C.Picker->IsWinXP());
    EXPECT_EQ(C.Picker->ButtonWidth(), ScrollBar + 2);
    EXPECT_EQ(C.Picker->BorderStyle(), bsNone);
    EXPECT_FALSE(C.Picker->MetroStyle());
    EXPECT_EQ(C.Picker->FocusBorderColor(), clNone);
    EXPECT_FALSE(C.Picker->DisabledBorder());
    EXPECT_FALSE(C.Picker->FocusBorder());
  }
}

// The picker's look reads the one Ctl3D every control has: it follows its
// form's while ParentCtl3D holds, and setting its own ends that.
TEST_F(FlatPicker, FrameFollowsTheOneCtl3D)
{
  ASSERT_TRUE(P->ParentCtl3D());
  Form->SetCtl3D(false);
  EXPECT_FALSE(P->Ctl3D()) << "taken from the form";
  P->SetCtl3D(true);
  EXPECT_TRUE(P->Ctl3D());
  EXPECT_FALSE(P->ParentCtl3D());
  Form->SetCtl3D(true);
  Form->SetCtl3D(false);
  EXPECT_TRUE(P->Ctl3D()) << "its own setting stays";
  auto* Custom = new TCustomDateTimePicker(Form.get());
  Custom->SetParent(Form.get());
  Form->SetCtl3D(true);
  EXPECT_FALSE(Custom->Ctl3D()) << "the combined picker's base sets its own, flat";
}

// While a form is designed the focus does not change the picker's frame.
TEST_F(FlatPicker, APickerBeingDesignedKeepsNoFocus)
{
  Other->SetFocus();
  QApplication::processEvents();
  P->IncludeState(csDesigning);
  P->SetFocus();
  QApplication::processEvents();
  EXPECT_FALSE(P->HasFocus());
  P->ExcludeState(csDesigning);
  Other->SetFocus();
  P->SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(P->HasFocus());
}
