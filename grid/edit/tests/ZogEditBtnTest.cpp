// The edit with a button and the unit edit on their own: the button and F4,
// a disabled editor, the text layout beside button and unit, the least
// height, unit splitting and the unit menu.
#include "grid/edit/ZogEditBtn.h"

#include "platform/Clipbrd.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class EditBtn : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Form->Show();
    Edit = new TZogEditBtn(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(10, 10, 120, 24);
    Edit->OnClickBtn = [this](TObject* Sender) {
      Clicks.push_back(Sender == Edit ? "edit" : Sender == Edit->Button() ? "button" : "other");
    };
    Unit = new TZogUnitEditBtn(Form.get());
    Unit->SetParent(Form.get());
    Unit->SetBounds(10, 50, 120, 24);
    Unit->OnUnitChanged = [this](TObject*, const String& NewUnit) { Changes.push_back(NewUnit.toStdString()); };
  }
  static void Key(TWinControl* C, int K, const QString& Text = QString(), Qt::KeyboardModifiers Mods = {})
  {
    QKeyEvent Press(QEvent::KeyPress, K, Mods, Text);
    QApplication::sendEvent(C->Handle(), &Press);
    QKeyEvent Release(QEvent::KeyRelease, K, Mods, Text);
    QApplication::sendEvent(C->Handle(), &Release);
  }
  void SetUnits(std::initializer_list<const char*> Units)
  {
    TStringList L;
    for (const char* U : Units)
      L.Add(QString::fromLatin1(U));
    Unit->SetUnits(&L);
  }
  std::unique_ptr<TForm> Form;
  TZogEditBtn* Edit = nullptr;
  TZogUnitEditBtn* Unit = nullptr;
  std::vector<std::string> Clicks;
  std::vector<std::string> Changes;
};

} // namespace

TEST_F(EditBtn, ButtonAndF4FireOnClickBtn)
{
  EXPECT_EQ(Edit->Text(), QStringLiteral("0"));
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  Unit->SetFocus();
  QTest::mouseClick(Edit->Button()->Button()->Handle(), Qt::LeftButton, {}, QPoint(4, 4));
  Key(Edit, Qt::Key_F4);
  Key(Edit, Qt::Key_F4, QString(), Qt::ControlModifier);
  Key(Edit, Qt::Key_F4, QString(), Qt::AltModifier);
  QTest::mouseClick(Edit->Button()->Button()->Handle(), Qt::RightButton, {}, QPoint(4, 4));
  EXPECT_EQ(Clicks, (std::vector<std::string>{"button", "edit"}));
  // The click hands the focus to the edit.
  EXPECT_TRUE(Edit->Focused());
}

TEST_F(EditBtn, DisabledEditorTakesNoTextButKeepsItsButton)
{
  Edit->SetText(QStringLiteral("abc"));
  Edit->SetEditorEnabled(false);
  Edit->SetFocus();
  Edit->SelectAll();
  SetClipboardAsText(QStringLiteral("pasted"));
  Key(Edit, Qt::Key_X, QStringLiteral("x"));
  Key(Edit, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
  Key(Edit, Qt::Key_X, QString(QChar(24)), Qt::ControlModifier);
  Key(Edit, Qt::Key_Insert, QString(), Qt::ShiftModifier);
  EXPECT_EQ(Edit->Text(), QStringLiteral("abc"));
  Key(Edit, Qt::Key_F4);
  QTest::mouseClick(Edit->Button()->Button()->Handle(), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(Clicks, (std::vector<std::string>{"edit", "button"}));

  Edit->SetEditorEnabled(true);
  Edit->SelectAll();
  Key(Edit, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
  EXPECT_EQ(Edit->Text(), QStringLiteral("pasted"));
}

TEST_F(EditBtn, TextEndsBeforeButtonAndUnit)
{
  struct TCase {
    const char* What;
    TZogEditBtn* Control;
    TButtonAlign Align;
    int32_t Left, RightGap;
  };
  Unit->SetUnitSpace(20);
  const TCase Cases[] = {
      {"edit, button right", Edit, btnRight, 1, 18 + 5},
      {"edit, button left", Edit, btnLeft, 18 + 1, 3},
      {"unit, button right", Unit, btnRight, 1, 18 + 5 + 20 + 3},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    C.Control->SetButtonWidth(18);
    C.Control->SetButtonAlign(C.Align);
    const TRect R = C.Control->FormattingRect();
    const int32_t ClientWidth = C.Control->Width() - 2 * C.Control->FrameWidth();
    EXPECT_EQ(R.Left, C.Left);
    EXPECT_EQ(ClientWidth - R.Right, C.RightGap);
  }
  // Without a border the text keeps 3 pixels from the edges.
  Edit->SetBorderStyle(bsNone);
  Edit->SetButtonAlign(btnRight);
  EXPECT_EQ(Edit->FormattingRect().Left, 3);
  EXPECT_EQ(Edit->FormattingRect().Top, 3);
  EXPECT_EQ(Edit->ButtonWidth(), 18);
}

TEST_F(EditBtn, TallFontForcesTheLeastHeight)
{
  Edit->Font()->SetSize(28);
  Edit->SetHeight(10);
  EXPECT_GT(Edit->GetMinHeight(), 28);
  EXPECT_EQ(Edit->Height(), Edit->GetMinHeight());
  // The button stands inside the border, as high as the edit less it.
  EXPECT_EQ(Edit->Button()->Height(), Edit->Height() - 5);
  EXPECT_EQ(Edit->Button()->Left(), Edit->Width() - Edit->Button()->Width() - 5);
}

TEST_F(EditBtn, UnitSplitting)
{
  struct TCase {
    std::initializer_list<const char*> Units;
    const char* Value;
    const char* Text; // expected
    const char* UnitId;
  };
  const TCase Cases[] = {
      {{"m", "mm"}, "12mm", "12", "mm"},
      {{"mm", "m"}, "12mm", "12", "mm"},
      {{"m", "mm"}, "12m", "12", "m"},
      {{"mm", "m"}, "12m", "12", "m"},
      {{"m", "mm"}, "mm", "", "mm"},
      // No unit at the end: text and unit stay as they were.
      {{"m", "mm"}, "12kg", "old", "s"},
      {{"m", "mm"}, "m12", "old", "s"},
      {{}, "12m", "old", "s"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Value);
    SetUnits(C.Units);
    Unit->SetText(QStringLiteral("old"));
    Unit->SetUnitID(QStringLiteral("s"));
    Unit->SetTextAndUnit(QString::fromLatin1(C.Value));
    EXPECT_EQ(Unit->Text(), QString::fromLatin1(C.Text));
    EXPECT_EQ(Unit->UnitID(), QString::fromLatin1(C.UnitId));
    EXPECT_EQ(Unit->GetTextAndUnit(), QString::fromLatin1(C.Text) + QString::fromLatin1(C.UnitId));
  }
}

TEST_F(EditBtn, UnitMenuOffersUnitsAndReportsChanges)
{
  SetUnits({"m", "mm", "ft"});
  Unit->SetUnitID(QStringLiteral("m"));
  Unit->OnClickBtn = [this](TObject* Sender) { Clicks.push_back(Sender == Unit ? "unit" : "other"); };
  Unit->BtnClick(Unit->Button());
  ASSERT_NE(Unit->UnitMenu(), nullptr);
  TMenuItem* Items = Unit->UnitMenu()->Items();
  ASSERT_EQ(Items->Count(), 3);
  EXPECT_EQ(Items->Items(1)->Caption(), QStringLiteral("mm"));
  EXPECT_EQ(Items->Items(1)->Tag(), 2);
  if (QMenu* M = Unit->UnitMenu()->Handle())
    M->close();
  Items->Items(1)->Click();
  Unit->UnitChosen(2); // the same unit again
  Unit->UnitChosen(1);
  Unit->UnitChosen(0); // no such item
  Unit->UnitChosen(4);
  EXPECT_EQ(Unit->UnitID(), QStringLiteral("m"));
  EXPECT_EQ(Changes, (std::vector<std::string>{"mm", "m"}));
  EXPECT_EQ(Clicks, (std::vector<std::string>{"unit"}));
}

TEST_F(EditBtn, ColouredButtonFaceIsAPlainFill)
{
  Edit->Button()->SetButtonColor(0x00C000);
  Edit->SetButtonWidth(18);
  Edit->SetButtonCaption(QStringLiteral("..."));
  QApplication::processEvents();
  const QImage I = Edit->Button()->Button()->Handle()->grab().toImage();
  ASSERT_FALSE(I.isNull());
  // Corners and edges are the colour: no frame is drawn.
  for (const QPoint P : {QPoint(0, 0), QPoint(I.width() - 1, 0), QPoint(0, I.height() - 1)})
    EXPECT_EQ(I.pixel(P), qRgb(0, 0xC0, 0));
  EXPECT_TRUE(Edit->Button()->Button()->Flat());
  // The number sits right, beside the unit.
  auto* L = qobject_cast<QLineEdit*>(Unit->Handle());
  ASSERT_NE(L, nullptr);
  EXPECT_TRUE(L->alignment() & Qt::AlignRight);
}

TEST_F(EditBtn, EditMaskLaysTypingIntoItsPlaces)
{
  struct Case {
    const char* Mask;
    const char* Typed;
    const char* Text;
  };
  const Case Cases[] = {
      {"", "12ab", "12ab"},
      {"00:00;1;_", "1234", "12:34"},
      {"00:00;0;_", "1234", "1234"},
      // Characters a place does not take are refused, not shifted in.
      {"00:00;1;_", "1a2b34", "12:34"},
      {">LL-000;1;_", "ab123", "AB-123"},
      {"LL-000;0;_", "xy042", "xy042"},
      // An optional place left empty gives nothing; a literal written with
      // the escape stays a letter.
      {"99/99;1;_", "1", "1/"},
      {"\\A00;1;*", "12", "A12"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Mask);
    Edit->SetEditMask(QString::fromLatin1(C.Mask));
    Edit->SetText(String());
    Edit->SetSelStart(0);
    for (const char* P = C.Typed; *P; ++P)
      Key(Edit, QChar::fromLatin1(*P).toUpper().unicode(), QString(QChar::fromLatin1(*P)));
    EXPECT_EQ(Edit->Text().toStdString(), C.Text);
  }
  // A text set through the mask keeps what fits.
  Edit->SetEditMask(QStringLiteral("00:00;1;_"));
  Edit->SetText(QStringLiteral("0915"));
  EXPECT_EQ(Edit->Text(), QStringLiteral("09:15"));
}

// AutoSize, on from the start: the edit takes its font's height and the
// eight pixels of its border and the space around the text.
TEST_F(EditBtn, AutoSizeFitsTheHeightToTheFont)
{
  const struct {
    const char* Name;
    int32_t Points;
    bool AutoSize;
    TBorderStyle Border;
    bool Fits; // else it keeps the 40 pixels it was given
  } Cases[] = {
      {"8 points", 8, true, bsSingle, true},   {"14 points", 14, true, bsSingle, true},
      {"24 points", 24, true, bsSingle, true}, {"AutoSize off", 14, false, bsSingle, false},
      {"no border", 14, true, bsNone, false},
  };
  for (const auto& C : Cases) {
    auto* E = new TZogEditBtn(Form.get());
    EXPECT_TRUE(E->AutoSize()) << C.Name;
    E->Font()->SetSize(C.Points + 1);
    E->SetParent(Form.get());
    E->SetAutoSize(C.AutoSize);
    E->SetBorderStyle(C.Border);
    E->SetBounds(10, 100, 150, 40);
    E->Font()->SetSize(C.Points);
    const int32_t Expected = C.Fits ? QFontMetrics(E->Handle()->font()).height() + 8 : 40;
    EXPECT_EQ(E->Height(), Expected) << C.Name;
    // Turned on later, it fits at once.
    if (!C.AutoSize) {
      E->SetAutoSize(true);
      EXPECT_EQ(E->Height(), QFontMetrics(E->Handle()->font()).height() + 8) << C.Name;
    }
    delete E;
  }
}

// The settings of the edits are written with their form and read back from
// it; the unit edit's unit list and unit go with them.
TEST_F(EditBtn, SettingsTravelWithTheForm)
{
  SetUnits({"m", "mm"});
  Unit->SetUnitID(QStringLiteral("mm"));
  Unit->SetUnitSpace(30);
  Unit->SetRightAlign(false);
  Unit->SetEditorEnabled(false);
  Unit->SetButtonAlign(btnLeft);
  Unit->SetButtonCaption(QStringLiteral("..."));
  Unit->SetIsWinXP(true);
  TMemoryStream Stream;
  WriteComponentToStream(Stream, Unit);
  Stream.SetPosition(0);
  auto* In = new TZogUnitEditBtn(Form.get());
  ReadComponentFromStream(Stream, In);
  ASSERT_EQ(In->Units()->Count(), 2);
  EXPECT_EQ((*In->Units())[1], QStringLiteral("mm"));
  EXPECT_EQ(In->UnitID(), QStringLiteral("mm"));
  EXPECT_EQ(In->UnitSpace(), 30);
  // A unit edit starts right-aligned: left alignment has to be written.
  EXPECT_FALSE(In->RightAlign());
  EXPECT_FALSE(In->EditorEnabled());
  EXPECT_EQ(In->ButtonAlign(), btnLeft);
  EXPECT_EQ(In->ButtonCaption(), QStringLiteral("..."));
  EXPECT_TRUE(In->IsWinXP());
}

// A fresh edit holds the published defaults of the settings it takes from
// the plain edit: a form that leaves them writes none of them.
TEST_F(EditBtn, AFreshEditWritesNoneOfItsInheritedSettings)
{
  auto* E = new TZogEditBtn(Form.get());
  for (const char* Name : {"AutoSelect", "AutoSize", "BorderStyle", "Color", "MaxLength", "ReadOnly", "TabStop",
                           "EditorEnabled", "ButtonAlign"}) {
    const TPropInfo* P = GetPropInfo(E, QString::fromLatin1(Name));
    ASSERT_NE(P, nullptr) << Name;
    EXPECT_TRUE(IsDefaultPropValue(E, P)) << Name;
  }
  E->SetTabStop(false);
  EXPECT_FALSE(IsDefaultPropValue(E, GetPropInfo(E, QStringLiteral("TabStop"))));
}
