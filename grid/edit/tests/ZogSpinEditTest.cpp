// The spin edit on screen: steps of each kind by buttons and keys, limits,
// typed characters, the read-only and pure-spin cases, the buttons' layout
// and their auto-repeat.
#include "grid/edit/ZogSpinEdit.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/Graphics.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "platform/QtConvert.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

class SpinEdit : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    Form->Show();
    Spin = new TZogSpinEdit(Form.get());
    Spin->SetParent(Form.get());
    Spin->SetBounds(10, 10, 120, 24);
  }
  QWidget* W() { return Spin->Handle(); }
  void Key(int K, const QString& Text = QString(), Qt::KeyboardModifiers Mods = {})
  {
    QKeyEvent Press(QEvent::KeyPress, K, Mods, Text);
    QApplication::sendEvent(W(), &Press);
    QKeyEvent Release(QEvent::KeyRelease, K, Mods, Text);
    QApplication::sendEvent(W(), &Release);
  }
  void Type(const QString& S)
  {
    for (QChar C : S)
      Key(C == u'-' ? Qt::Key_Minus : (C == u'.' ? Qt::Key_Period : Qt::Key_0 + C.digitValue()), QString(C));
  }
  // Each button is a control with a widget of its own.
  static void ClickOn(TControl* Button) { QTest::mouseClick(Button->Handle(), Qt::LeftButton, {}, QPoint(4, 3)); }
  std::unique_ptr<TForm> Form;
  TZogSpinEdit* Spin = nullptr;
};

} // namespace

TEST_F(SpinEdit, StepsOfEachKindByButtonsAndKeys)
{
  struct TCase {
    const char* What;
    TZogSpinType Type;
    const char* Start;
    int32_t Caret;
    int Key; // Qt key, or 0 for a click on the up button, -1 on the down one
    const char* Expected;
  };
  const TCase Cases[] = {
      {"integer up", sptNormal, "5", 0, Qt::Key_Up, "6"},
      {"integer down button", sptNormal, "5", 0, -1, "4"},
      {"integer page", sptNormal, "5", 0, Qt::Key_PageUp, "6"},
      {"float up", sptFloat, "1.5", 0, Qt::Key_Up, "1.6"},
      {"float page down", sptFloat, "1.5", 0, Qt::Key_PageDown, "0.5"},
      {"date, day field", sptDate, "15/03/2024", 1, Qt::Key_Up, "16/03/2024"},
      {"date, month field", sptDate, "15/03/2024", 4, Qt::Key_Up, "15/04/2024"},
      {"date, year field", sptDate, "15/03/2024", 8, Qt::Key_Up, "15/03/2025"},
      {"date, month down over the year", sptDate, "15/01/2024", 4, Qt::Key_Down, "15/12/2023"},
      {"date, 31 January up a month", sptDate, "31/01/2024", 4, 0, "29/02/2024"},
      // 29 February 2025 cannot be built: the step fails and the value stays.
      {"date, 29 February up a year", sptDate, "29/02/2024", 8, Qt::Key_Up, "29/02/2024"},
      {"time, hours past midnight", sptTime, "23:30:00", 0, Qt::Key_Up, "00:30:00"},
      {"time, hours below midnight", sptTime, "00:30:00", 0, Qt::Key_Down, "23:30:00"},
      {"time, minutes", sptTime, "10:59:00", 4, Qt::Key_Up, "11:00:00"},
      {"time, seconds", sptTime, "10:00:00", 7, Qt::Key_Down, "09:59:59"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Spin->SetMinValue(0);
    Spin->SetMaxValue(0);
    Spin->SetMinFloatValue(0);
    Spin->SetMaxFloatValue(0);
    Spin->SetSpinType(sptNormal);
    Spin->SetText(QString::fromLatin1(C.Start));
    Spin->SetSpinType(C.Type);
    Spin->SetSelStart(C.Caret);
    Spin->SetSelLength(0);
    if (C.Key > 0)
      Key(C.Key);
    else
      ClickOn(C.Key == 0 ? Spin->Button()->UpButton() : Spin->Button()->DownButton());
    EXPECT_EQ(Spin->Text().toStdString(), C.Expected);
  }
  // Neither can a step of a whole day or more be built as a time.
  Spin->SetIncrementHours(25);
  Spin->SetText(QStringLiteral("10:00:00"));
  Spin->SetSelStart(0);
  Key(Qt::Key_Up);
  EXPECT_EQ(Spin->Text(), QStringLiteral("10:00:00"));
}

TEST_F(SpinEdit, ValuesStayWithinTheirLimits)
{
  Spin->SetMinValue(1);
  Spin->SetMaxValue(98);
  Spin->SetValue(98);
  Key(Qt::Key_Up);
  EXPECT_EQ(Spin->Value(), 98);
  Spin->SetValue(-5);
  EXPECT_EQ(Spin->Value(), 1);
  Spin->SetMinValue(0);
  Spin->SetMaxValue(0); // no limits
  Spin->SetValue(1000);
  Key(Qt::Key_Up);
  EXPECT_EQ(Spin->Value(), 1001);

  // What is typed stays until the focus leaves.
  Spin->SetMinValue(0);
  Spin->SetMaxValue(50);
  Spin->SetText(QStringLiteral("70"));
  EXPECT_EQ(Spin->Value(), 70);
  Spin->SetFocus();
  auto* Other = new TZogSpinEdit(Form.get());
  Other->SetParent(Form.get());
  Other->SetTop(60);
  Other->SetFocus();
  EXPECT_EQ(Spin->Text(), QStringLiteral("50"));

  Spin->SetSpinType(sptFloat);
  Spin->SetMinFloatValue(0);
  Spin->SetMaxFloatValue(2.5);
  Spin->SetFloatValue(7);
  EXPECT_EQ(Spin->FloatValue(), 2.5);

  Spin->SetSpinType(sptDate);
  Spin->SetMinDateValue(EncodeDate(2024, 1, 1));
  Spin->SetMaxDateValue(EncodeDate(2024, 12, 31));
  Spin->SetDateValue(EncodeDate(2030, 5, 5));
  EXPECT_EQ(Spin->Text(), QStringLiteral("31/12/2024"));
}

TEST_F(SpinEdit, ReadingTextsThatAreNoValue)
{
  Spin->SetMinValue(3);
  Spin->SetMaxValue(9);
  Spin->SetText(QStringLiteral("abc"));
  EXPECT_EQ(Spin->Value(), 3);
  EXPECT_EQ(Spin->FloatValue(), 3.0); // the integer limit, as the control always read it
  Spin->SetText(QString());
  EXPECT_EQ(Spin->Value(), 0);
  EXPECT_EQ(Spin->TimeValue(), 0.0);
  SetNowFunction([] { return EncodeDate(2024, 6, 1); });
  EXPECT_EQ(Spin->DateValue(), EncodeDate(2024, 6, 1));
  SetNowFunction(nullptr);
  Spin->SetMinDateValue(EncodeDate(2000, 1, 1));
  Spin->SetText(QStringLiteral("32/13/2024"));
  EXPECT_EQ(Spin->DateValue(), EncodeDate(2000, 1, 1));
}

TEST_F(SpinEdit, TypedCharactersAreFilteredByKind)
{
  struct TCase {
    const char* What;
    TZogSpinType Type;
    int32_t Precision;
    const char* Start;
    int32_t SelStart, SelLength;
    const char* Typed;
    const char* Expected;
    bool Beeps;
  };
  const TCase Cases[] = {
      {"integer digits", sptNormal, 0, "", 0, 0, "12", "12", false},
      {"no point in an integer", sptNormal, 0, "1", 1, 0, ".", "1", true},
      {"minus at the start", sptNormal, 0, "5", 0, 0, "-", "-5", false},
      {"minus elsewhere", sptNormal, 0, "5", 1, 0, "-", "5", true},
      {"a second minus", sptNormal, 0, "-5", 0, 0, "-", "-5", true},
      {"minus over the selected one", sptNormal, 0, "-5", 0, 1, "-", "-5", false},
      {"float point", sptFloat, 0, "1", 1, 0, ".5", "1.5", false},
      {"a second point", sptFloat, 0, "1.5", 3, 0, ".", "1.5", true},
      {"a point over the selected one", sptFloat, 0, "1.5", 1, 1, ".", "1.5", false},
      {"a third decimal with two asked", sptFloat, 2, "1.25", 4, 0, "7", "1.25", true},
      {"a digit before the point", sptFloat, 2, "1.25", 0, 0, "3", "31.25", false},
      {"no thousand separator", sptFloat, 0, "1", 1, 0, ",", "1", true},
      {"a third time separator", sptTime, 0, "10:00:00", 8, 0, ":", "10:00:00", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Spin->SetSpinType(sptNormal);
    Spin->SetPrecision(C.Precision);
    Spin->SetText(QString::fromLatin1(C.Start));
    if (C.Type != sptNormal)
      Spin->SetSpinType(C.Type);
    Spin->SetText(QString::fromLatin1(C.Start));
    Spin->SetSelStart(C.SelStart);
    Spin->SetSelLength(C.SelLength);
    const uint32_t Before = MessageBeepCount();
    const QString Typed = QString::fromLatin1(C.Typed);
    if (Typed == u",")
      Key(Qt::Key_Comma, Typed);
    else if (Typed == u":")
      Key(Qt::Key_Colon, Typed);
    else
      Type(Typed);
    EXPECT_EQ(Spin->Text().toStdString(), C.Expected);
    EXPECT_EQ(MessageBeepCount() != Before, C.Beeps);
  }
}

TEST_F(SpinEdit, APureSpinControlStepsButTakesNoTyping)
{
  Spin->SetEditorEnabled(false);
  Spin->SetValue(5);
  Spin->SetSelStart(1);
  Type(QStringLiteral("7"));
  Key(Qt::Key_Backspace, QStringLiteral("\b"));
  Key(Qt::Key_Delete);
  Spin->SetSelStart(0);
  Spin->SetSelLength(1);
  Key(Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
  EXPECT_EQ(Spin->Text(), QStringLiteral("5"));
  Key(Qt::Key_Up);
  EXPECT_EQ(Spin->Text(), QStringLiteral("6"));
  EXPECT_EQ(Spin->SelLength(), 1); // the whole text selected after a step

  // Read-only: stepping only beeps.
  Spin->SetReadOnly(true);
  const uint32_t Before = MessageBeepCount();
  Key(Qt::Key_Up);
  EXPECT_EQ(Spin->Text(), QStringLiteral("6"));
  EXPECT_EQ(MessageBeepCount(), Before + 1);
}

TEST_F(SpinEdit, TheButtonsSitAtTheRightEdgeInEitherDirection)
{
  TZogSpinButton* B = Spin->Button();
  EXPECT_EQ(B->Left(), Spin->Width() - B->Width() - 5);
  EXPECT_EQ(B->Width(), 15);
  EXPECT_EQ(B->UpButton()->BoundsRect(), (TRect{0, 0, 15, B->Height() / 2}));
  EXPECT_EQ(B->DownButton()->Top(), B->UpButton()->Height() - 1);
  EXPECT_EQ(B->DownButton()->BoundsRect().Bottom, B->Height());
  EXPECT_EQ(qobject_cast<QLineEdit*>(W())->textMargins().right(), 17);

  Spin->SetDirection(spHorizontal);
  EXPECT_EQ(B->Width(), 20);
  EXPECT_EQ(B->DownButton()->BoundsRect(), (TRect{0, 0, 10, B->Height()}));
  EXPECT_EQ(B->UpButton()->BoundsRect(), (TRect{11, 0, 21, B->Height()}));
  EXPECT_EQ(B->UpButton()->ButtonDirection(), bdRight);

  Spin->SetHeight(4);
  EXPECT_EQ(Spin->Height(), Spin->MinHeight());

  // Without a frame: the buttons 1 pixel from the right edge, the text 3
  // pixels in, and no border heights in the least height.
  const int32_t Framed = Spin->MinHeight();
  Spin->SetBorderStyle(bsNone);
  EXPECT_EQ(B->Left(), Spin->Width() - B->Width() - 1);
  EXPECT_EQ(B->Height(), Spin->Height() - 1);
  const QMargins M = qobject_cast<QLineEdit*>(W())->textMargins();
  EXPECT_EQ(M.left(), 3);
  EXPECT_EQ(M.top(), 3);
  EXPECT_EQ(M.right(), B->Width() + 2 + 3);
  EXPECT_EQ(Spin->MinHeight(), Framed - 4);
}

// Held down, a button clicks again first after 400 ms, then every 100 ms,
// until it is released; the timer's ticks are driven by hand.
TEST_F(SpinEdit, AHeldButtonRepeatsItsClick)
{
  Spin->SetValue(0);
  TZogSpinButton* B = Spin->Button();
  QTest::mousePress(B->UpButton()->Handle(), Qt::LeftButton, {}, QPoint(4, 3));
  TTimer* T = B->UpButton()->RepeatTimer();
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Interval(), 400u);
  EXPECT_TRUE(T->Enabled());
  EXPECT_EQ(Spin->Value(), 0); // a press alone steps nothing
  B->UpButton()->TimerExpired(T);
  EXPECT_EQ(T->Interval(), 100u);
  B->UpButton()->TimerExpired(T);
  EXPECT_EQ(Spin->Value(), 2);
  QTest::mouseRelease(B->UpButton()->Handle(), Qt::LeftButton, {}, QPoint(4, 3));
  EXPECT_FALSE(T->Enabled());
  EXPECT_EQ(Spin->Value(), 3); // the release's own click
  B->UpButton()->TimerExpired(T);
  EXPECT_EQ(Spin->Value(), 3);
}

namespace {

// Per row of Image, how many pixels have the colour Ink.
std::vector<int> RowCounts(const QImage& Image, QRgb Ink)
{
  std::vector<int> Counts;
  for (int Y = 0; Y < Image.height(); ++Y) {
    int N = 0;
    for (int X = 0; X < Image.width(); ++X)
      N += (Image.pixel(X, Y) & 0xFFFFFF) == (Ink & 0xFFFFFF);
    Counts.push_back(N);
  }
  return Counts;
}

// The rows that hold any pixel of Ink, top to bottom.
std::vector<int> InkedRows(const QImage& Image, QRgb Ink)
{
  std::vector<int> Rows;
  for (int N : RowCounts(Image, Ink))
    if (N > 0)
      Rows.push_back(N);
  return Rows;
}

} // namespace

// The pictures linked into the program, read by Qt's BMP reader: 9 x 6,
// 4 bits a pixel, a black triangle of rows 7, 5, 3 and 1 centred in a
// one-pixel margin.
TEST(SpinGlyphs, TheDefaultPicturesAreSmallTriangles)
{
  struct TCase {
    const char* Name;
    std::vector<int> Rows;
  };
  for (const TCase& C : {TCase{"ZogSpinUp", {0, 1, 3, 5, 7, 0}}, TCase{"ZogSpinDown", {0, 7, 5, 3, 1, 0}}}) {
    SCOPED_TRACE(C.Name);
    const std::optional<QByteArray> Data = FindResourceData("BITMAP", QString::fromLatin1(C.Name));
    ASSERT_TRUE(Data.has_value());
    ASSERT_GT(Data->size(), 30);
    EXPECT_EQ(Data->left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<uint8_t>(Data->at(28)), 4); // bits per pixel
    QImage I;
    ASSERT_TRUE(I.loadFromData(*Data, "BMP"));
    EXPECT_EQ(I.size(), QSize(9, 6));
    EXPECT_EQ(RowCounts(I, qRgb(0, 0, 0)), C.Rows);
    for (int Y = 1; Y < 5; ++Y) // each row centred on column 4
      EXPECT_EQ(I.pixel(4, Y) & 0xFFFFFF, 0u);
    const QRgb Ground = I.pixel(0, 5);
    EXPECT_NE(Ground & 0xFFFFFF, 0u);
    EXPECT_EQ(RowCounts(I, Ground).front(), 9);
    EXPECT_EQ(RowCounts(I, Ground).back(), 9);
  }
}

TEST_F(SpinEdit, GlyphsCanBeReplacedAndPutBack)
{
  TZogSpinButton* B = Spin->Button();
  EXPECT_EQ(B->UpNumGlyphs(), 1);
  EXPECT_EQ(B->DownNumGlyphs(), 1);
  ASSERT_EQ(B->UpGlyph()->Width(), 9);
  EXPECT_EQ(InkedRows(*B->UpGlyph()->ImageData(), qRgb(0, 0, 0)), (std::vector<int>{1, 3, 5, 7}));
  EXPECT_EQ(InkedRows(*B->DownGlyph()->ImageData(), qRgb(0, 0, 0)), (std::vector<int>{7, 5, 3, 1}));

  TBitmap Own(8, 4);
  Own.ImageData()->fill(qRgb(200, 0, 0));
  B->SetDownGlyph(&Own);
  B->SetDownNumGlyphs(2);
  EXPECT_EQ(B->DownGlyph()->Width(), 8);
  EXPECT_EQ(B->DownGlyph()->ImageData()->pixel(3, 2) & 0xFFFFFF, qRgb(200, 0, 0) & 0xFFFFFF);
  EXPECT_EQ(B->DownNumGlyphs(), 2);
  EXPECT_EQ(B->UpGlyph()->Width(), 9); // the other button keeps its own

  B->SetDownGlyph(nullptr);
  EXPECT_EQ(B->DownNumGlyphs(), 1);
  ASSERT_EQ(B->DownGlyph()->Width(), 9);
  EXPECT_EQ(InkedRows(*B->DownGlyph()->ImageData(), qRgb(0, 0, 0)), (std::vector<int>{7, 5, 3, 1}));
}

// Unthemed, up and down show their glyph over the button face (its ground
// left out); side by side, the buttons are scroll arrows pointing left and
// right.
TEST_F(SpinEdit, UnthemedButtonsShowTheirArrows)
{
  TZogSpinButton* B = Spin->Button();
  auto Shot = [](TControl* C) { return C->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QRgb Black = qRgb(0, 0, 0);
  const QRgb Olive = qRgb(0x80, 0x80, 0);
  struct TCase {
    const char* What;
    TControl* Button;
    std::vector<int> Rows;
  };
  for (const TCase& C : {TCase{"up", B->UpButton(), {1, 3, 5, 7}}, TCase{"down", B->DownButton(), {7, 5, 3, 1}}}) {
    SCOPED_TRACE(C.What);
    const QImage I = Shot(C.Button);
    EXPECT_EQ(InkedRows(I, Black), C.Rows);
    EXPECT_EQ(InkedRows(I, Olive), std::vector<int>{});
  }

  Spin->SetDirection(spHorizontal);
  // Across the columns: a left arrow grows to the right, a right arrow
  // shrinks.
  auto Columns = [&](TControl* C) { return InkedRows(Shot(C).transformed(QTransform().rotate(90)), Black); };
  EXPECT_EQ(Columns(B->DownButton()), (std::vector<int>{1, 3, 5, 7}));
  EXPECT_EQ(Columns(B->UpButton()), (std::vector<int>{7, 5, 3, 1}));
}

TEST(SpinRoutines, PositionsAndYears)
{
  EXPECT_EQ(PosFrom(QStringLiteral("/"), QStringLiteral("15/03/2024"), 0), 3);
  EXPECT_EQ(PosFrom(QStringLiteral("/"), QStringLiteral("15/03/2024"), 3), 6);
  EXPECT_EQ(PosFrom(QStringLiteral("/"), QStringLiteral("15/03/2024"), 6), 0);
  EXPECT_THROW(IncYear(1, EncodeDate(2024, 2, 29)), EConvertError);
  EXPECT_EQ(IncYear(-4, EncodeDate(2024, 2, 29)), EncodeDate(2020, 2, 29));
  EXPECT_EQ(IncYear(2, EncodeDate(2023, 7, 14) + 0.25), EncodeDate(2025, 7, 14) + 0.25);
}

// The settings of the edit and of its buttons are written with their form
// and read back from it; the value travels in the control's own kind.
TEST_F(SpinEdit, SettingsTravelWithTheForm)
{
  struct Case {
    const char* Name;
    TZogSpinType Kind;
    const char* Text;
  };
  for (const Case& C : {Case{"integer", sptNormal, "42"}, Case{"float", sptFloat, "2.75"},
                        Case{"date", sptDate, "15/03/2024"}, Case{"time", sptTime, "07:45:30"}}) {
    SCOPED_TRACE(C.Name);
    auto* Out = new TZogSpinEdit(Form.get());
    Out->SetParent(Form.get());
    Out->SetMinValue(-5);
    Out->SetMaxValue(50);
    Out->SetMaxFloatValue(0); // equal limits: none, and 0 is no default here
    Out->SetIncrement(3);
    Out->SetIncrementFloat(0.5);
    Out->SetIncrementFloatPage(5);
    Out->SetPrecision(C.Kind == sptFloat ? 2 : 0);
    Out->SetShowSeconds(true);
    Out->SetIncrementMinutes(15);
    Out->SetEditAlign(eaRight);
    Out->SetAllowEmptyValue(true);
    Out->SetReturnIsTab(true);
    Out->SetEditorEnabled(false);
    Out->SetSpinType(C.Kind);
    Out->SetText(QString::fromLatin1(C.Text));
    TMemoryStream Stream;
    WriteComponentToStream(Stream, Out);
    Stream.SetPosition(0);
    auto* In = new TZogSpinEdit(Form.get());
    In->SetParent(Form.get());
    ReadComponentFromStream(Stream, In);
    EXPECT_EQ(In->Text(), QString::fromLatin1(C.Text));
    EXPECT_EQ(In->SpinType(), C.Kind);
    EXPECT_EQ(In->MinValue(), -5);
    EXPECT_EQ(In->MaxValue(), 50);
    EXPECT_EQ(In->MaxFloatValue(), 0.0);
    EXPECT_EQ(In->Increment(), 3);
    EXPECT_EQ(In->IncrementFloat(), 0.5);
    EXPECT_EQ(In->IncrementFloatPage(), 5.0);
    EXPECT_EQ(In->IncrementMinutes(), 15);
    EXPECT_EQ(In->EditAlign(), eaRight);
    EXPECT_TRUE(In->AllowEmptyValue());
    EXPECT_TRUE(In->ReturnIsTab());
    EXPECT_FALSE(In->EditorEnabled());
    // The buttons are the edit's own: the stream makes no second pair.
    EXPECT_EQ(In->ComponentCount(), Out->ComponentCount());
    delete In;
    delete Out;
  }
}

// The button pair on its own: its colours, glyph counts and direction go
// with its form.
TEST(SpinButtons, SettingsTravelWithTheForm)
{
  EnsureQtApplication();
  TZogSpinButton Out(nullptr);
  Out.SetDirection(spHorizontal);
  Out.SetButtonColor(clYellow);
  Out.SetButtonColorHot(clLime);
  Out.SetButtonColorDown(clRed);
  Out.SetButtonBorderColor(clNavy);
  Out.SetButtonTextColor(clTeal);
  Out.SetButtonTextColorHot(clPurple);
  Out.SetButtonTextColorDown(clMaroon);
  Out.SetUpNumGlyphs(2);
  Out.SetDownNumGlyphs(3);
  TBitmap Up(5, 4);
  Up.Canvas()->Brush()->SetColor(clRed);
  Up.Canvas()->FillRect(TRect{0, 0, 5, 4});
  Out.SetUpGlyph(&Up);
  TMemoryStream Stream;
  WriteComponentToStream(Stream, &Out);
  Stream.SetPosition(0);
  TZogSpinButton In(nullptr);
  ReadComponentFromStream(Stream, &In);
  EXPECT_EQ(In.Direction(), spHorizontal);
  EXPECT_EQ(In.ButtonColor(), clYellow);
  EXPECT_EQ(In.ButtonColorHot(), clLime);
  EXPECT_EQ(In.ButtonColorDown(), clRed);
  EXPECT_EQ(In.ButtonBorderColor(), clNavy);
  EXPECT_EQ(In.ButtonTextColor(), clTeal);
  EXPECT_EQ(In.ButtonTextColorHot(), clPurple);
  EXPECT_EQ(In.ButtonTextColorDown(), clMaroon);
  EXPECT_EQ(In.UpNumGlyphs(), 2);
  EXPECT_EQ(In.DownNumGlyphs(), 3);
  EXPECT_EQ(In.UpGlyph()->Width(), 5);
  EXPECT_EQ(In.UpGlyph()->Height(), 4);
  // The down glyph was left alone: the default arrow, 9 by 6.
  EXPECT_EQ(In.DownGlyph()->Width(), 9);
}

// With ReturnIsTab, Return moves the focus on as Tab does; without it the
// edit keeps the focus.
TEST_F(SpinEdit, ReturnIsTabMovesTheFocusOn)
{
  auto* Next = new TZogSpinEdit(Form.get());
  Next->SetParent(Form.get());
  Next->SetBounds(10, 50, 120, 24);
  Form->Handle()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
  for (const bool On : {false, true}) {
    SCOPED_TRACE(On);
    Spin->SetReturnIsTab(On);
    Spin->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Spin->Focused());
    Key(Qt::Key_Return, QStringLiteral("\r"));
    for (int I = 0; I < 3; ++I) {
      ProcessPendingMessages();
      QApplication::processEvents();
    }
    EXPECT_EQ(Next->Focused(), On);
  }
}

// The least height is measured with the edit's own font (family and size),
// as its text is drawn with it, plus a quarter of the smaller of that and
// the system font's heights, 2 pixels and, framed, 4 border heights.
TEST_F(SpinEdit, TheLeastHeightFollowsTheEditsOwnFont)
{
  const int32_t System = QFontMetrics(QGuiApplication::font()).height();
  for (const char* Family : {"DSEG7 Classic", "Liberation Serif"}) {
    SCOPED_TRACE(Family);
    Spin->Font()->SetName(QString::fromLatin1(Family));
    Spin->Font()->SetSize(22);
    const int32_t Own = QFontMetrics(ToQFont(*Spin->Font())).height();
    Spin->SetHeight(4);
    EXPECT_EQ(Spin->Height(), std::min(Own, System) / 4 + Own + 2 + 4);
  }
}
