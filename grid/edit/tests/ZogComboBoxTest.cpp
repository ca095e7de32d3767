// The flat combo on screen: its label's placement, colours that follow the
// flat look, the focus and Enabled, the button width's range, the mouse
// over its button, the list's closing event and its drawn button.
#include "grid/edit/ZogComboBox.h"

#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ZogCombo : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->SetColor(0x00E0C0A0);
    Form->Show();
    Combo = new TZogComboBox(Form.get());
    Combo->SetParent(Form.get());
    Combo->SetBounds(150, 100, 120, 24);
  }
  std::unique_ptr<TForm> Form;
  TZogComboBox* Combo = nullptr;
};

} // namespace

TEST_F(ZogCombo, TheLabelSitsWhereItsPositionSays)
{
  Combo->SetLabelCaption(QStringLiteral("&Port"));
  Combo->SetLabelMargin(6);
  TLabel* L = Combo->Label();
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Parent(), Form.get());
  EXPECT_EQ(L->FocusControl(), Combo);
  const int32_t W = L->Width(), H = L->Height(); // an auto-sized label is as wide as its text
  struct TCase {
    TLabelPosition Pos;
    int32_t Left, Top;
  };
  const TCase Cases[] = {
      {lpLeftTop, 150 - W - 6, 100},
      {lpLeftCenter, 150 - W - 6, 100 + (24 - H) / 2},
      {lpLeftBottom, 150 - W - 6, 124 - H},
      {lpTopLeft, 150, 100 - H - 6},
      {lpBottomLeft, 150, 130},
      {lpLeftTopLeft, 144, 100},
      {lpLeftCenterLeft, 144, 100 + (24 - H) / 2},
      {lpLeftBottomLeft, 144, 124 - H},
      {lpTopCenter, 150 + (120 - W) / 2, 100 - H - 6},
      {lpBottomCenter, 150 + (120 - W) / 2, 130},
      {lpRightTop, 276, 100},
      {lpRightCenter, 276, 100 + (24 - H) / 2},
      {lpRighBottom, 276, 124 - H},
  };
  for (const TCase& C : Cases) {
    Combo->SetLabelPosition(C.Pos);
    EXPECT_EQ(L->Left(), C.Left) << int(C.Pos);
    EXPECT_EQ(L->Top(), C.Top) << int(C.Pos);
  }
  // The label follows the combo's moves, visibility and Enabled.
  Combo->SetLabelPosition(lpLeftTop);
  Combo->SetBounds(200, 50, 120, 24);
  EXPECT_EQ(L->Left() + W + 6, 200);
  EXPECT_EQ(L->Top(), 50);
  Combo->SetVisible(false);
  EXPECT_FALSE(L->Visible());
  Combo->SetVisible(true);
  Combo->SetEnabled(false);
  EXPECT_FALSE(L->Enabled());
  Combo->SetLabelAlwaysEnabled(true);
  EXPECT_TRUE(L->Enabled());
}

TEST_F(ZogCombo, FlatComboTakesItsParentsColourAndGivesItBack)
{
  Combo->SetColor(0x00FFFFFF);
  Combo->SetFlat(true);
  EXPECT_EQ(Combo->Color(), Form->Color());
  Combo->SetFlat(false);
  EXPECT_EQ(Combo->Color(), 0x00FFFFFF);

  Combo->SetFlatParentColor(false);
  Combo->SetFlat(true);
  EXPECT_EQ(Combo->Color(), 0x00FFFFFF);
  Combo->SetFlatParentColor(true);
  Combo->SetFlat(false);

  // Disabled, a flat combo melts into its parent; enabled again it is itself.
  Combo->SetFlat(true);
  Combo->SetFlatParentColor(false);
  Combo->SetColor(0x0000FFFF);
  Combo->SetEnabled(false);
  EXPECT_EQ(Combo->Color(), Form->Color());
  Combo->SetEnabled(true);
  EXPECT_EQ(Combo->Color(), 0x0000FFFF);
}

TEST_F(ZogCombo, FocusColourAndBoldLabelLastWhileFocused)
{
  Combo->SetColor(0x00F0F0F0);
  Combo->SetFocusColor(0x0080FFFF);
  Combo->SetFocusLabel(true);
  Combo->SetLabelCaption(QStringLiteral("Baud"));
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  Combo->SetFocus();
  EXPECT_TRUE(Combo->HasFocus());
  EXPECT_EQ(Combo->Color(), 0x0080FFFF);
  EXPECT_TRUE(Combo->Label()->Font()->Style() & FontStyleBit(fsBold));
  Other->SetFocus();
  EXPECT_FALSE(Combo->HasFocus());
  EXPECT_EQ(Combo->Color(), 0x00F0F0F0);
  EXPECT_FALSE(Combo->Label()->Font()->Style() & FontStyleBit(fsBold));
}

TEST_F(ZogCombo, ButtonWidthTakesOnly14To32)
{
  struct TCase {
    int32_t Set, Expected;
  };
  const TCase Cases[] = {{13, 20}, {14, 14}, {32, 32}, {33, 32}, {20, 20}};
  Combo->SetButtonWidth(20);
  for (const TCase& C : Cases) {
    Combo->SetButtonWidth(C.Set);
    EXPECT_EQ(Combo->ButtonWidth(), C.Expected) << C.Set;
  }
}

TEST_F(ZogCombo, TheMouseOverTheButtonAndTheListClosing)
{
  Combo->SetButtonWidth(20);
  QWidget* W = Combo->Handle();
  QTest::mouseMove(W, QPoint(10, 10));
  QTest::mouseMove(W, QPoint(110, 10));
  EXPECT_TRUE(Combo->ButtonHover());
  QTest::mouseMove(W, QPoint(60, 10));
  EXPECT_FALSE(Combo->ButtonHover());

  int32_t DropUps = 0;
  Combo->OnDropUp = [&](TObject*) { ++DropUps; };
  Combo->Items()->Add(QStringLiteral("COM1"));
  Combo->Items()->Add(QStringLiteral("COM2"));
  Combo->SetDroppedDown(true);
  Combo->SetDroppedDown(false);
  EXPECT_EQ(DropUps, 1);
  Combo->SelectItem(QStringLiteral("COM2"));
  EXPECT_EQ(Combo->ItemIndex(), 1);
  Combo->SelectItem(QStringLiteral("COM9"));
  EXPECT_EQ(Combo->ItemIndex(), 1);
}

TEST_F(ZogCombo, ADrawnButtonShowsItsColour)
{
  Combo->ButtonColor = 0x000000FF; // red
  Combo->SetButtonWidth(20);
  Combo->Repaint();
  const QImage I = Combo->Handle()->grab().toImage();
  const double Scale = I.width() / static_cast<double>(Combo->Width());
  const QColor Inside = I.pixelColor(static_cast<int>((Combo->Width() - 6) * Scale), static_cast<int>(16 * Scale));
  EXPECT_EQ(Inside, QColor(255, 0, 0));
  const QColor Text = I.pixelColor(static_cast<int>(30 * Scale), static_cast<int>(12 * Scale));
  EXPECT_NE(Text, QColor(255, 0, 0));
}

// What a form keeps of a combo: its colour (also the one it comes back to),
// its items, choice, text length and text, and its flat look's settings.
TEST_F(ZogCombo, SettingsTravelWithTheForm)
{
  Combo->SetFlatParentColor(false);
  Combo->SetColor(clYellow);
  Combo->Items()->Add(QStringLiteral("COM1"));
  Combo->Items()->Add(QStringLiteral("COM2"));
  Combo->SetMaxLength(12);
  Combo->SetText(QStringLiteral("COM7"));
  Combo->SetFocusColor(clAqua);
  Combo->SetCharCase(ecLowerCase);
  TMemoryStream Stream;
  WriteComponentToStream(Stream, Combo);
  Stream.SetPosition(0);
  auto* In = new TZogComboBox(Form.get());
  In->SetParent(Form.get());
  ReadComponentFromStream(Stream, In);
  EXPECT_EQ(In->Color(), clYellow);
  EXPECT_EQ(In->Items()->Count(), 2);
  EXPECT_EQ(In->MaxLength(), 12);
  EXPECT_EQ(In->Text(), QStringLiteral("com7"));
  EXPECT_EQ(In->FocusColor(), clAqua);
  EXPECT_EQ(In->CharCase(), ecLowerCase);
}

// CharCase turns what is typed, and the text there when it is set.
TEST_F(ZogCombo, CharCaseTurnsTheTypedCharacters)
{
  Combo->SetText(QStringLiteral("Sv"));
  Combo->SetCharCase(ecUpperCase);
  EXPECT_EQ(Combo->Text(), QStringLiteral("SV"));
  auto* Box = qobject_cast<QComboBox*>(Combo->Handle());
  ASSERT_NE(Box, nullptr);
  ASSERT_NE(Box->lineEdit(), nullptr);
  Box->lineEdit()->setFocus();
  Box->lineEdit()->end(false);
  QTest::keyClicks(Box->lineEdit(), QStringLiteral("x1"));
  EXPECT_EQ(Combo->Text(), QStringLiteral("SVX1"));
}

// A coloured button alone leaves the platform's frame: the plain look's
// frames in the parent's colour come only with the flat look or a border
// colour.
TEST_F(ZogCombo, AColouredButtonKeepsThePlatformsFrame)
{
  Combo->ButtonColor = 0x000000FF;
  for (const bool Flat : {false, true}) {
    SCOPED_TRACE(Flat);
    Combo->SetFlatParentColor(false);
    Combo->SetFlat(Flat);
    Combo->Repaint();
    const QImage I = Combo->Handle()->grab().toImage();
    ASSERT_FALSE(I.isNull());
    const double Scale = I.width() / static_cast<double>(Combo->Width());
    const QColor Edge = I.pixelColor(static_cast<int>(1 * Scale), static_cast<int>(Combo->Height() / 2 * Scale));
    // The form's colour 0x00E0C0A0 is RGB(160, 192, 224).
    EXPECT_EQ(Edge == QColor(160, 192, 224), Flat);
  }
}

// The drawn button's arrow takes ButtonTextColorDown while a mouse button
// is held, ButtonTextColor otherwise.
TEST_F(ZogCombo, TheArrowTakesTheDownColourWhileAMouseButtonIsHeld)
{
  Combo->ButtonColor = 0x00FFFFFF;
  Combo->ButtonTextColor = 0x0000FF00;     // green
  Combo->ButtonTextColorDown = 0x00FF0000; // blue
  Combo->SetButtonWidth(20);
  const auto ArrowColour = [this] {
    Combo->Repaint();
    const QImage I = Combo->Handle()->grab().toImage();
    const double Scale = I.width() / static_cast<double>(Combo->Width());
    // Inside the arrow: 7 right of and 8 below the button face's corner.
    const int32_t X = Combo->ClientWidth() - Combo->ButtonWidth() + 3 + 7;
    return I.pixelColor(static_cast<int>(X * Scale), static_cast<int>(9 * Scale));
  };
  EXPECT_EQ(ArrowColour(), QColor(0, 255, 0));
  QTest::mousePress(Form->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(ArrowColour(), QColor(0, 0, 255));
  QTest::mouseRelease(Form->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(ArrowColour(), QColor(0, 255, 0));
}

namespace {

// The style's combo-box arrow part drawn by hand over R of a clear image of
// Size, in one of the theme's states (1 normal, 2 hot, 3 pressed, 4
// disabled): what the combo's themed button must show.
QImage StyleArrowPart(QSize Size, const QRect& R, int State)
{
  QImage I(Size, QImage::Format_ARGB32_Premultiplied);
  I.fill(Qt::transparent);
  QStyleOptionComboBox O;
  O.rect = R;
  O.palette = QApplication::palette();
  O.state = State == 4 ? QStyle::State_None : QStyle::State_Enabled;
  if (State == 2)
    O.state |= QStyle::State_MouseOver;
  O.state |= State == 3 ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
  O.subControls = QStyle::SC_ComboBoxArrow;
  O.activeSubControls = State == 2 || State == 3 ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
  O.editable = false;
  O.frame = true;
  QPainter P(&I);
  QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &O, &P);
  return I;
}

// The pixels of Shown inside R that the reference covers fully, and how
// many of them differ.
int CoveredDifferences(const QImage& Shown, const QImage& Reference, const QRect& R, int* Covered)
{
  int Diff = 0;
  *Covered = 0;
  for (int Y = R.top(); Y <= R.bottom(); ++Y)
    for (int X = R.left(); X <= R.right(); ++X) {
      const QColor Want = Reference.pixelColor(X, Y);
      if (Want.alpha() != 255)
        continue;
      ++*Covered;
      if (Shown.pixelColor(X, Y).rgb() != Want.rgb())
        ++Diff;
    }
  return Diff;
}

} // namespace

// Without a button colour the drop-down button is the theme's combo-box
// button in the state the mouse and the list give it; the button's border
// ring is left out for a grid's combo (FIsWinXP).
TEST_F(ZogCombo, TheThemedButtonFollowsTheMouseAndTheList)
{
  Combo->Items()->Add(QStringLiteral("COM1"));
  Combo->Items()->Add(QStringLiteral("COM2"));
  Combo->SetButtonWidth(20);
  Combo->SetFlatParentColor(false);
  Combo->SetFlat(true); // the combo paints its own look
  Combo->FIsWinXP = true;
  QWidget* W = Combo->Handle();
  // The button, as the combo places it: from ClientWidth - ButtonWidth + 2,
  // shrunk by 1 on every side.
  const QRect Button(QPoint(Combo->ClientWidth() - Combo->ButtonWidth() + 3, 1),
                     QPoint(Combo->ClientWidth() - 2, Combo->ClientHeight() - 2));
  const auto Shown = [&] {
    Combo->Repaint();
    QImage I = W->grab().toImage();
    EXPECT_EQ(I.width(), Combo->Width()) << "drawn at one pixel per unit";
    return I;
  };
  const auto Check = [&](const char* What, int State) {
    SCOPED_TRACE(What);
    int Covered = 0;
    const QImage Reference = StyleArrowPart(W->size(), Button, State);
    EXPECT_EQ(CoveredDifferences(Shown(), Reference, Button, &Covered), 0);
    EXPECT_GT(Covered, Button.width() * Button.height() / 2);
  };
  // The four states look different, so a wrong state cannot pass.
  for (int A = 1; A <= 4; ++A)
    for (int B = A + 1; B <= 4; ++B) {
      int Covered = 0;
      EXPECT_GT(CoveredDifferences(StyleArrowPart(W->size(), Button, A), StyleArrowPart(W->size(), Button, B), Button,
                                   &Covered),
                0)
          << A << " and " << B;
    }

  QTest::mouseMove(W, QPoint(10, 10));
  Check("the mouse off the button: normal", 1);
  QTest::mouseMove(W, Button.center());
  ASSERT_TRUE(Combo->ButtonHover());
  Check("the mouse over the button: hot", 2);
  QTest::mousePress(Form->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
  Check("a mouse button held, the list closed: normal", 1);
  Combo->SetDroppedDown(true);
  Check("a mouse button held with the list open: pressed", 3);
  QTest::mouseRelease(Form->Handle(), Qt::LeftButton, {}, QPoint(5, 5));
  Check("the list open, no button held: normal", 1);
  Combo->SetDroppedDown(false);
  Combo->SetEnabled(false);
  Check("disabled", 4);
}

// Outside the 3D look (the mouse away, the focus elsewhere) the button's
// edge becomes a ring in the button face colour around its inner area; in
// the 3D look, or for a grid's combo (FIsWinXP), the themed button stays
// whole.
TEST_F(ZogCombo, TheButtonsEdgeTakesTheFaceColourOutsideThe3DLook)
{
  Combo->SetButtonWidth(20);
  Combo->SetFlatParentColor(false);
  Combo->SetFlat(true);
  auto* Other = new TEdit(Form.get());
  Other->SetParent(Form.get());
  QWidget* W = Combo->Handle();
  const int32_t CW = Combo->ClientWidth(), CH = Combo->ClientHeight(), BW = Combo->ButtonWidth();
  const QRect Button(QPoint(CW - BW + 3, 1), QPoint(CW - 2, CH - 2));
  const QImage Themed = StyleArrowPart(W->size(), Button, 1);
  // The ring: the button's rectangle from ClientWidth - ButtonWidth, 3 to
  // Width - 3, Height - 3 without its inner area from ClientWidth -
  // ButtonWidth + 4, 4 to ClientWidth - 4, ClientHeight - 4.
  const std::vector<QPoint> Ring = {{CW - BW + 3, CH / 2}, {CW - BW / 2, 3}, {CW - BW / 2, CH - 4}, {CW - 4, CH / 2}};
  const QPoint InnerPoint(CW - BW / 2, CH / 2 + 1);
  const QColor Face = ToQColor(clBtnFace);
  for (const QPoint& P : Ring)
    ASSERT_NE(Themed.pixelColor(P).rgb(), Face.rgb()) << "the ring must be told from the themed button";
  const auto Grab = [&] {
    Combo->Repaint();
    return W->grab().toImage();
  };

  Other->SetFocus();
  QTest::mouseMove(Form->Handle(), QPoint(5, 5));
  ASSERT_FALSE(Combo->MouseInControl());
  QImage I = Grab();
  for (const QPoint& P : Ring)
    EXPECT_EQ(I.pixelColor(P), Face) << P.x() << "," << P.y();
  EXPECT_EQ(I.pixelColor(InnerPoint).rgb(), Themed.pixelColor(InnerPoint).rgb());

  // The focus gives the 3D look: no ring.
  Combo->SetFocus();
  ASSERT_TRUE(Combo->HasFocus());
  I = Grab();
  for (const QPoint& P : Ring)
    EXPECT_EQ(I.pixelColor(P).rgb(), Themed.pixelColor(P).rgb()) << P.x() << "," << P.y();

  // A grid's combo keeps its themed button whole.
  Other->SetFocus();
  Combo->FIsWinXP = true;
  I = Grab();
  for (const QPoint& P : Ring)
    EXPECT_EQ(I.pixelColor(P).rgb(), Themed.pixelColor(P).rgb()) << P.x() << "," << P.y();
}

// The same states as a user's real mouse gives them on an X display
// (XSession.h): over the button hot, pressed on it (the list opening under
// the held button) pressed, released with the list open normal.
TEST(ZogComboUnderX, TheThemedButtonFollowsTheRealMouse)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QStringLiteral("Combo button"));
  Form->SetBounds(150, 150, 300, 200);
  Form->Show();
  auto* Combo = new TZogComboBox(Form.get());
  Combo->SetParent(Form.get());
  Combo->SetBounds(20, 20, 140, 24);
  Combo->SetButtonWidth(20);
  Combo->SetStyle(csDropDownList);
  Combo->Items()->Add(QStringLiteral("COM1"));
  Combo->Items()->Add(QStringLiteral("COM2"));
  Combo->SetFlatParentColor(false);
  Combo->SetFlat(true);
  Combo->FIsWinXP = true;
  QWidget* W = Combo->Handle();
  const QRect Button(QPoint(Combo->ClientWidth() - Combo->ButtonWidth() + 3, 1),
                     QPoint(Combo->ClientWidth() - 2, Combo->ClientHeight() - 2));
  const auto Differences = [&](int State) {
    Combo->Repaint();
    int Covered = 0;
    const int Diff =
        CoveredDifferences(W->grab().toImage(), StyleArrowPart(W->size(), Button, State), Button, &Covered);
    EXPECT_GT(Covered, 0);
    return Diff;
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Form->WidgetOrNull()); }, "the form on the screen"))
      return;
    const QPoint Text = User.OnMain([&] { return W->mapToGlobal(QPoint(10, Combo->Height() / 2)); });
    const QPoint OnButton = User.OnMain([&] { return W->mapToGlobal(Button.center()); });
    User.Move(Text);
    User.Move(Text + QPoint(1, 0));
    User.WaitFor([&] { return Combo->MouseInControl() && !Combo->ButtonHover(); }, "the mouse on the text");
    EXPECT_EQ(User.OnMain([&] { return Differences(1); }), 0) << "normal";

    User.Move(OnButton);
    User.WaitFor([&] { return Combo->ButtonHover(); }, "the mouse over the button");
    EXPECT_EQ(User.OnMain([&] { return Differences(2); }), 0) << "hot";

    User.Press(OnButton);
    User.WaitFor([&] { return Combo->DroppedDown(); }, "the list open");
    EXPECT_EQ(User.OnMain([&] { return Differences(3); }), 0) << "pressed";

    User.Release();
    User.WaitFor([] { return QApplication::mouseButtons() == Qt::NoButton; }, "the button released");
    ASSERT_TRUE(User.OnMain([&] { return Combo->DroppedDown(); })) << "the click leaves the list open";
    EXPECT_EQ(User.OnMain([&] { return Differences(1); }), 0) << "the list open, no button held";
    User.Key(QStringLiteral("Escape"));
    User.WaitFor([&] { return !Combo->DroppedDown(); }, "the list closed");
  });
}
