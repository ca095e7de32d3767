// Cell hints: their text and place per source, the grid's hint window for
// markup, and cell balloons.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/PictureContainer.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "grid/core/HTMLHintWindow.h"
#include "platform/Application.h"
#include "platform/BalloonToolTip.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/ImgList.h"
#include "platform/ManualClock.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QBuffer>
#include <QHelpEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Columns of 80 and rows of 20 under one fixed row and column; cell (2, 2)
// spans from (161, 42) to (241, 62).
struct THintGrid {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  THintGrid()
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(20, 20, 500, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBorderStyle(bsNone);
    G->SetBounds(0, 0, 460, 240);
    G->SetColCount(5);
    G->SetRowCount(8);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(20);
    G->SetHint(QStringLiteral("own"));
    G->SetShowHint(true);
  }
  QWidget* View() const { return dynamic_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }
  // Shows the form and rests the mouse 10 pixels right of and 5 below the
  // cell's top left corner until the hint asks for its text.
  void RestOn(int32_t ACol, int32_t ARow)
  {
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    const TRect R = G->CellRect(ACol, ARow);
    const QPoint At(R.Left + 10, R.Top + 5);
    QHelpEvent E(QEvent::ToolTip, At, View()->mapToGlobal(At));
    QApplication::sendEvent(View(), &E);
  }
};

} // namespace

TEST(Hint, TextAndPlacePerSource)
{
  struct Case {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Setup;
    const char* Text;
    bool AtCellTop; // else below the cell at the cursor
    bool AtCellLeft;
    bool AtCellRight;
    bool OwnWindow;
  };
  const char* Long = "a text far too long for a cell of eighty pixels";
  for (const Case& C : {
           Case{"the grid's own", [](auto&) {}, "own", false, false, false, false},
           Case{"comment", [](auto& G) { G.AddComment(2, 2, QStringLiteral("note")); }, "note", true, false, true,
                false},
           Case{"cell text",
                [](auto& G) {
                  G.SetHintShowCells(true);
                  G.SetCells(2, 2, QStringLiteral("<b>bold</b>"));
                },
                "bold", true, false, false, false},
           Case{"cell markup",
                [](auto& G) {
                  G.SetHintShowCells(true);
                  G.SetHTMLHint(true);
                  G.SetCells(2, 2, QStringLiteral("<b>bold</b>"));
                },
                "<b>bold</b>", true, false, false, true},
           Case{"markup in the default window",
                [](auto& G) {
                  G.SetHintShowCells(true);
                  G.SetHTMLHint(true);
                  G.SetUseInternalHintClass(false);
                  G.SetCells(2, 2, QStringLiteral("<b>bold</b>"));
                },
                "<b>bold</b>", true, false, false, false},
           Case{"large text",
                [&](auto& G) {
                  G.SetHintShowLargeText(true);
                  G.SetCells(2, 2, QString::fromLatin1(Long));
                },
                Long, true, true, false, false},
           Case{"large text at the cursor",
                [&](auto& G) {
                  G.SetHintShowLargeText(true);
                  G.SetHintShowLargeTextPos(hpCursor);
                  G.SetCells(2, 2, QString::fromLatin1(Long));
                },
                Long, false, false, false, false},
           Case{"a text that fits",
                [](auto& G) {
                  G.SetHintShowLargeText(true);
                  G.SetCells(2, 2, QStringLiteral("fits"));
                },
                "own", false, false, false, false},
           Case{"the hint event last",
                [](auto& G) {
                  G.AddComment(2, 2, QStringLiteral("note"));
                  G.OnGridHint = [](TObject*, int32_t ARow, int32_t ACol, String& H) {
                    H += QStringLiteral(" %1,%2").arg(ACol).arg(ARow);
                  };
                },
                "note 2,2", true, false, true, false},
       }) {
    SCOPED_TRACE(C.Name);
    THintGrid H;
    C.Setup(*H.G);
    const TRect R = H.G->CellRect(2, 2);
    TZurEvoderOzod::TGridHintInfo Info;
    Info.CursorPos = TPoint{R.Left + 30, R.Top + 5};
    String Hint = H.G->Hint();
    bool CanShow = true;
    H.G->ShowHintProc(Hint, CanShow, Info);
    EXPECT_TRUE(CanShow);
    EXPECT_EQ(Hint.toStdString(), C.Text);
    EXPECT_EQ(Info.OwnHintWindow, C.OwnWindow);
    EXPECT_EQ(Info.HintColor, H.G->HintColor());
    EXPECT_EQ(H.G->LastHintPos().X, 2);
    const int32_t X = C.AtCellRight ? R.Right : C.AtCellLeft ? R.Left : R.Left + 30;
    const int32_t Y = C.AtCellTop ? R.Top : R.Bottom + 6;
    EXPECT_EQ(Info.HintPos.X, X);
    EXPECT_EQ(Info.HintPos.Y, Y);
  }
}

TEST(Hint, FooterRowAndWidthLimit)
{
  THintGrid H;
  int32_t Asked = 0;
  H.G->OnGridHint = [&](TObject*, int32_t, int32_t, String& S) {
    ++Asked;
    S = QStringLiteral("event");
  };
  H.G->ControlLook()->SetHintMaxWidth(150);
  H.G->FloatingFooter()->SetVisible(true);
  const TRect Last = H.G->CellRect(1, H.G->RowCount() - 1);
  TZurEvoderOzod::TGridHintInfo Info;
  Info.CursorPos = TPoint{Last.Left + 2, Last.Top + 2};
  String Hint = QStringLiteral("own");
  bool CanShow = true;
  H.G->ShowHintProc(Hint, CanShow, Info);
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(Hint.toStdString(), "own");
  EXPECT_EQ(Info.HintMaxWidth, 150);
}

// Resting the mouse on a cell of markup shows it in the grid's window; the
// mouse on another cell takes it away.
TEST(Hint, MarkupInTheGridsHintWindow)
{
  THintGrid H;
  H.G->SetHintShowCells(true);
  H.G->SetHTMLHint(true);
  H.G->SetCells(2, 2, QStringLiteral("<b>first</b><br>second line"));
  ASSERT_NO_FATAL_FAILURE(H.RestOn(2, 2));
  const TRect R = H.G->CellRect(2, 2);
  THTMLHintWindow* W = H.G->HintWindow();
  ASSERT_NE(W, nullptr);
  EXPECT_TRUE(W->Visible());
  EXPECT_EQ(W->HintText().toStdString(), "<b>first</b><br>second line");
  // Two lines, the markup taken out; margins of 16 across and 4 down.
  EXPECT_GT(W->TextHeight(), 20);
  EXPECT_EQ(W->Width(), W->TextWidth() + 16);
  EXPECT_EQ(W->Height(), W->TextHeight() + 4);
  const TPoint Top = H.G->ClientToScreen(TPoint{R.Left, R.Top});
  EXPECT_EQ(W->Top(), Top.Y);
  QTest::mouseMove(H.View(), QPoint(R.Left + 10, R.Bottom + 30));
  EXPECT_FALSE(W->Visible());
  EXPECT_EQ(H.G->LastHintPos().X, -1);
}

TEST(Hint, BalloonTextOfACell)
{
  THintGrid H;
  H.G->SetCells(2, 3, QString(3000, QLatin1Char('x')));
  String Title, Text;
  int32_t Icon = 0;
  H.G->CellBalloonText(H.G, 2, 3, Title, Text, Icon);
  EXPECT_EQ(Text, QString(2045, QLatin1Char('x')) + QStringLiteral("..."));
  EXPECT_EQ(Icon, 1);
  H.G->AddBalloon(2, 3, QStringLiteral("Title"), QStringLiteral("own text"), biWarning);
  H.G->CellBalloonText(H.G, 2, 3, Title, Text, Icon);
  EXPECT_EQ(Text.toStdString(), "own text");
  EXPECT_EQ(Title.toStdString(), "Title");
  EXPECT_EQ(Icon, 2);
  EXPECT_EQ(H.G->LastBalloonPos().Y, 3);
}

// Beside a hidden column the balloon handler is told the cell's real
// column, the one whose text and own balloon the tip shows.
TEST(Hint, TheBalloonHandlerGetsTheRealColumn)
{
  THintGrid H;
  H.G->SetCells(3, 2, QStringLiteral("third"));
  H.G->HideColumn(1);
  int32_t HeardCol = -1, HeardRow = -1;
  H.G->OnCellBalloon = [&](TObject*, int32_t ACol, int32_t ARow, String&, String&, int32_t&) {
    HeardCol = ACol;
    HeardRow = ARow;
  };
  String Title, Text;
  int32_t Icon = 0;
  H.G->CellBalloonText(H.G, 2, 2, Title, Text, Icon); // shown as column 2
  EXPECT_EQ(Text.toStdString(), "third");
  EXPECT_EQ(HeardCol, 3);
  EXPECT_EQ(HeardRow, 2);
}

// The balloon reads the cell's own text as plain text: markup stripped even
// where the grid shows it raw, rich text as its plain text, wide text
// decoded, numbers as stored (not as a format event shows them), tabs as
// spaces without the leading breaks; a password cell stays hidden.
TEST(Hint, BalloonTextIsTheCellsPlainText)
{
  THintGrid H;
  H.G->SetEnableHTML(false);
  H.G->OnGetFloatFormat = [](TObject*, int32_t, int32_t, bool& IsFloat, String& Fmt) {
    IsFloat = true;
    Fmt = QStringLiteral("%.3f");
  };
  struct Case {
    const char* Name;
    String Cell;
    const char* Text;
  };
  const Case Cases[] = {
      {"markup", QStringLiteral("<b>bold</b> text"), "bold text"},
      {"rich text", QStringLiteral("{\\rtf1\\ansi {\\b salt}y}"), "salty"},
      {"wide text", EncodeWideStr(QStringLiteral("\u00e9t\u00e9")), "\xc3\xa9t\xc3\xa9"},
      {"number", QStringLiteral("12.5"), "12.5"},
      {"tabs and breaks", QStringLiteral("\r\n\na\tb"), "a b"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    H.G->SetCells(2, 3, C.Cell);
    String Title, Text;
    int32_t Icon = 0;
    H.G->CellBalloonText(H.G, 2, 3, Title, Text, Icon);
    EXPECT_EQ(Text.toStdString(), C.Text);
    EXPECT_EQ(Title.toStdString(), " ");
  }
  H.G->SetCells(2, 4, QStringLiteral("secret"));
  H.G->OnIsPasswordCell = [](TObject*, int32_t ARow, int32_t, bool& IsPassword) { IsPassword = ARow == 4; };
  String Title, Text;
  int32_t Icon = 0;
  H.G->CellBalloonText(H.G, 2, 4, Title, Text, Icon);
  EXPECT_EQ(Text.size(), 6);
  EXPECT_FALSE(Text.contains(QStringLiteral("secret")));
}

// Markup is laid out by the mini-HTML renderer: a bold word takes more room
// than the same word plain, and a break gives a second line.
TEST(Hint, TheHintWindowLaysMarkupOut)
{
  THintGrid H;
  THTMLHintWindow W(nullptr);
  const TRect Plain = W.CalcHintRect(0, QStringLiteral("velocity"));
  const TRect Bold = W.CalcHintRect(0, QStringLiteral("<b>velocity</b>"));
  const TRect TwoLines = W.CalcHintRect(0, QStringLiteral("velocity<br>depth"));
  EXPECT_GT(Bold.Width(), Plain.Width());
  EXPECT_GE(TwoLines.Height(), 2 * Plain.Height() - 2);
}

// The hint window stays on the monitor nearest to its top left corner: a
// window that would pass the monitor's right or bottom edge moves back to
// end 2 pixels inside it, also when its corner lies beyond the monitor.
TEST(Hint, TheHintWindowStaysTwoPixelsInsideTheMonitor)
{
  THintGrid H;
  const QRect M = QGuiApplication::primaryScreen()->geometry();
  const int32_t Right = M.left() + M.width(), Bottom = M.top() + M.height();
  struct TCase {
    const char* What;
    int32_t X, Y;
    bool MovesLeft, MovesUp;
  };
  const TCase Cases[] = {
      {"well inside", M.left() + 10, M.top() + 10, false, false},
      {"at the right edge", Right - 5, M.top() + 10, true, false},
      {"at the bottom edge", M.left() + 10, Bottom - 3, false, true},
      {"beyond the right edge", Right + 40, M.top() + 10, true, false},
      {"beyond the bottom right corner", Right + 40, Bottom + 40, true, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    THTMLHintWindow W(nullptr);
    W.ActivateHint(TRect{C.X, C.Y, C.X, C.Y}, QStringLiteral("sound velocity"));
    const TRect B = W.BoundsRect();
    ASSERT_GT(B.Width(), 16);
    if (C.MovesLeft)
      EXPECT_EQ(B.Right, Right - 2);
    else
      EXPECT_EQ(B.Left, C.X);
    if (C.MovesUp)
      EXPECT_EQ(B.Bottom, Bottom - 2);
    else
      EXPECT_EQ(B.Top, C.Y);
  }
}

// A plain hint longer than the measuring width of 1024 - 16 = 1008 pixels
// is laid out as markup is: it wraps at word gaps within that width, over
// as many lines as its length needs, and each line is painted (ink from
// the first line's band down to the last's). Its length and a line's height
// measured in the window's font on a bitmap of our own.
TEST(Hint, ALongPlainHintWrapsWithinTheMeasuringWidth)
{
  THintGrid H;
  String Long;
  for (int I = 0; I < 40; ++I)
    Long += QStringLiteral("sound velocity %1 ").arg(I);
  Long = Long.trimmed();
  THTMLHintWindow W(nullptr);
  W.ActivateHint(TRect{0, 0, 0, 0}, Long);
  TBitmap B(10, 10);
  B.Canvas()->Font()->Assign(W.Font());
  const int32_t Length = B.Canvas()->TextWidth(Long), LineH = B.Canvas()->TextHeight(Long);
  ASSERT_GT(Length, 2 * 1008) << "the text must need three lines at least";
  const int32_t Lines = (Length + 1007) / 1008;
  EXPECT_LE(W.TextWidth(), 1008);
  EXPECT_GE(W.TextHeight(), Lines * LineH);
  EXPECT_LE(W.Width(), 1024);
  const QImage Shot = W.Handle()->grab().toImage();
  int First = -1, Last = -1;
  for (int Y = 1; Y < Shot.height() - 1; ++Y)
    for (int X = 1; X < Shot.width() - 1; ++X)
      if (qGray(Shot.pixel(X, Y)) < 100) {
        First = First < 0 ? Y : First;
        Last = Y;
        break;
      }
  ASSERT_GE(First, 0) << "no text painted";
  EXPECT_GE(Last - First, (Lines - 1) * LineH) << First << ".." << Last;
}

// With AnchorHint, the mouse on a link of a markup cell names the link (its
// title when it has one), beside the cursor; elsewhere in the cell it does
// not.
TEST(Hint, LinkHintsNameTheLinkUnderTheMouse)
{
  THintGrid H;
  H.G->SetAnchorHint(true);
  H.G->SetColWidths(2, 300);
  H.G->SetCells(2, 2, QStringLiteral("<a href=\"http://example.org/cast\">cast</a>                    tail"));
  std::vector<String> Heard;
  H.G->OnAnchorHint = [&](TObject*, int32_t, int32_t, String& Anchor) { Heard.push_back(Anchor); };
  const TRect R = H.G->CellRect(2, 2);
  const auto HintAt = [&](int32_t X) {
    TZurEvoderOzod::TGridHintInfo Info;
    Info.CursorPos = TPoint{X, R.Top + R.Height() / 2};
    String Hint;
    bool CanShow = true;
    H.G->ShowHintProc(Hint, CanShow, Info);
    return std::make_pair(Hint, Info.HintPos);
  };
  const auto [OnLink, Pos] = HintAt(R.Left + 6);
  EXPECT_EQ(OnLink.toStdString(), "http://example.org/cast");
  EXPECT_EQ(Pos.X, R.Left + 6 + 8);
  EXPECT_EQ(H.G->LastAnchorHint().toStdString(), "http://example.org/cast");
  ASSERT_EQ(Heard.size(), 1u);
  EXPECT_TRUE(HintAt(R.Right - 8).first.isEmpty()) << "no link under the mouse";
  EXPECT_EQ(Heard.size(), 1u);
}

// The grid's hint window shows the pictures of image tags from the grid's
// picture container and image list, and links in blue.
TEST(Hint, PicturesAndLinksInTheGridsHintWindow)
{
  THintGrid H;
  TPictureContainer Pictures;
  TPictureItem* Item = Pictures.AddItem();
  Item->SetName(QStringLiteral("dot"));
  {
    QImage Red(20, 20, QImage::Format_ARGB32);
    Red.fill(Qt::red);
    QBuffer B;
    B.open(QIODevice::WriteOnly);
    Red.save(&B, "PNG");
    Item->Picture()->LoadFromBytes(B.data());
  }
  TCustomImageList Images(nullptr);
  Images.SetSize(16, 16);
  TBitmap Green;
  Green.SetSize(16, 16);
  Green.Canvas()->Brush()->SetColor(clLime);
  Green.Canvas()->FillRect(TRect{0, 0, 16, 16});
  Images.Add(&Green);
  H.G->SetPictureContainer(&Pictures);
  H.G->SetGridImages(&Images);
  H.G->SetHintShowCells(true);
  H.G->SetHTMLHint(true);
  H.G->SetCells(2, 2, QStringLiteral("<img src=\"dot\"> <img src=\"idx:0\"> <a href=\"x\">link text</a>"));
  ASSERT_NO_FATAL_FAILURE(H.RestOn(2, 2));
  THTMLHintWindow* W = H.G->HintWindow();
  ASSERT_NE(W, nullptr);
  ASSERT_TRUE(W->Visible());
  EXPECT_EQ(W->PictureContainer(), &Pictures);
  EXPECT_EQ(W->Images(), &Images);
  EXPECT_GE(W->TextHeight(), 20) << "the picture's height counts";
  const QImage Shot = W->Handle()->grab().toImage();
  int Red = 0, Lime = 0, Blue = 0;
  for (int y = 0; y < Shot.height(); ++y)
    for (int x = 0; x < Shot.width(); ++x) {
      const QRgb P = Shot.pixel(x, y) & 0xFFFFFF;
      Red += P == 0xFF0000;
      Lime += P == 0x00FF00;
      Blue += qBlue(P) > 200 && qRed(P) < 60 && qGreen(P) < 60;
    }
  EXPECT_GE(Red, 20 * 20 - 40) << "the container's picture";
  EXPECT_GE(Lime, 16 * 16 - 40) << "the image list's picture";
  EXPECT_GT(Blue, 10) << "the link";
  H.G->SetPictureContainer(nullptr);
  H.G->SetGridImages(nullptr);
}

namespace {

// A shown grid with balloons and the mouse moved onto cells; time is a
// manual clock's.
struct TBalloonGrid : THintGrid {
  TManualClock Clock;
  TBalloonGrid()
  {
    for (int32_t R = 1; R < 8; ++R)
      for (int32_t C = 1; C < 5; ++C)
        G->SetCells(C, R, QStringLiteral("cell %1,%2").arg(C).arg(R));
    Form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
  }
  void MoveTo(int32_t ACol, int32_t ARow, int DX = 10)
  {
    // The platform drops a move to where the mouse already is.
    const TRect R = G->CellRect(ACol, ARow);
    QTest::mouseMove(View(), QPoint(R.Left + DX + 1, R.Top + 5));
    QTest::mouseMove(View(), QPoint(R.Left + DX, R.Top + 5));
  }
  bool Showing() const { return G->BalloonToolTip() && G->BalloonToolTip()->Showing(); }
};

} // namespace

TEST(Balloon, EnableMakesAndEndsTheToolTip)
{
  TBalloonGrid H;
  EXPECT_EQ(H.G->BalloonToolTip(), nullptr);
  H.G->Balloon()->SetEnable(true);
  ASSERT_NE(H.G->BalloonToolTip(), nullptr);
  EXPECT_TRUE(H.G->Balloon()->Init());
  EXPECT_TRUE(H.G->BalloonToolTip()->HasTool());
  H.G->Balloon()->SetEnable(false);
  EXPECT_EQ(H.G->BalloonToolTip(), nullptr);
  EXPECT_FALSE(H.G->Balloon()->Init());
  // While loading the switch waits for the end of loading.
  H.G->IncludeState(csLoading);
  H.G->Balloon()->SetEnable(true);
  EXPECT_EQ(H.G->BalloonToolTip(), nullptr);
  H.G->Loaded();
  EXPECT_NE(H.G->BalloonToolTip(), nullptr);
}

// A form keeps every balloon setting, the change event included.
TEST(Balloon, EverySettingIsPublished)
{
  TZurEvoderOzod G(nullptr);
  for (const char* Name : {"BackgroundColor", "TextColor", "ReshowDelay", "InitialDelay", "AutoHideDelay",
                           "Transparency", "Enable", "ShowCell", "OnEnableChange"})
    EXPECT_TRUE(IsPublishedProp(G.Balloon(), QString::fromLatin1(Name))) << Name;
  const TPropInfo* P = GetPropInfo(G.Balloon(), QStringLiteral("OnEnableChange"));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Kind, tkMethod);
}

TEST(Balloon, DelaysFromTheSettings)
{
  struct TCase {
    const char* Name;
    int32_t Initial, Reshow, AutoHide;
    int32_t WantInitial, WantReshow, WantAutoHide;
  };
  const int32_t Double = QApplication::doubleClickInterval();
  for (const TCase& C : {TCase{"set", 300, 40, 1000, 300, 40, 1000},
                         TCase{"the control's own", -1, -1, -1, Double, Double / 5, Double * 10}}) {
    SCOPED_TRACE(C.Name);
    TBalloonGrid H;
    H.G->Balloon()->SetInitialDelay(C.Initial);
    H.G->Balloon()->SetReshowDelay(C.Reshow);
    H.G->Balloon()->SetAutoHideDelay(C.AutoHide);
    H.G->Balloon()->SetEnable(true);
    TBalloonToolTip* T = H.G->BalloonToolTip();
    ASSERT_NE(T, nullptr);
    // Resting on a cell shows its text after the initial delay.
    H.MoveTo(2, 3);
    H.Clock.Advance(uint32_t(C.WantInitial - 1));
    EXPECT_FALSE(H.Showing());
    H.Clock.Advance(1);
    ASSERT_TRUE(H.Showing());
    EXPECT_EQ(T->ShownText().toStdString(), "cell 2,3");
    EXPECT_EQ(T->ShownIcon(), 1);
    EXPECT_EQ(T->ShownTitle().toStdString(), " ");
    // It goes by itself after the auto-hide delay and stays away.
    H.Clock.Advance(uint32_t(C.WantAutoHide - 1));
    EXPECT_TRUE(H.Showing());
    H.Clock.Advance(1);
    EXPECT_FALSE(H.Showing());
    H.MoveTo(2, 3, 20);
    H.Clock.Advance(uint32_t(C.WantInitial + C.WantAutoHide));
    EXPECT_FALSE(H.Showing());
    // Another cell pops it; the next rest shows after the reshow delay.
    H.MoveTo(3, 4);
    H.Clock.Advance(uint32_t(C.WantReshow - 1));
    EXPECT_FALSE(H.Showing());
    H.Clock.Advance(1);
    ASSERT_TRUE(H.Showing());
    EXPECT_EQ(T->ShownText().toStdString(), "cell 3,4");
    EXPECT_EQ(H.G->LastBalloonPos(), (TPoint{3, 4}));
  }
}

TEST(Balloon, ColoursAndTransparency)
{
  struct TCase {
    const char* Name;
    TColor Back, Text;
    uint8_t Transparency;
    TColor WantBack;
    double Opacity;
  };
  for (const TCase& C : {TCase{"set", clYellow, clRed, 55, clYellow, 200 / 255.0},
                         TCase{"the tool tip's own", clNone, clNone, 0, clInfoBk, 1.0}}) {
    SCOPED_TRACE(C.Name);
    TBalloonGrid H;
    H.G->Balloon()->SetBackgroundColor(C.Back);
    H.G->Balloon()->SetTextColor(C.Text);
    H.G->Balloon()->SetTransparency(C.Transparency);
    H.G->Balloon()->SetInitialDelay(10);
    H.G->Balloon()->SetEnable(true);
    H.MoveTo(1, 1);
    H.Clock.Advance(10);
    ASSERT_TRUE(H.Showing());
    QWidget* W = H.G->BalloonToolTip()->Window();
    ASSERT_NE(W, nullptr);
    EXPECT_NEAR(W->windowOpacity(), C.Opacity, 0.01);
    const QImage Shot = W->grab().toImage();
    const TColor B = ColorToRGB(C.WantBack);
    EXPECT_EQ(QColor(Shot.pixel(3, Shot.height() / 2)), QColor(B & 0xFF, (B >> 8) & 0xFF, (B >> 16) & 0xFF));
    if (C.Text == clRed) {
      int Red = 0;
      for (int y = 0; y < Shot.height(); ++y)
        for (int x = 0; x < Shot.width(); ++x)
          Red += (Shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
      EXPECT_GT(Red, 10) << "the text and border in the text colour";
    }
  }
}

// A colour goes to the tool tip only while it is set: taking the setting
// back to none leaves the tool tip in the colour it was given.
TEST(Balloon, AColourOnceGivenStaysWhenTheSettingGoesBackToNone)
{
  TBalloonGrid H;
  H.G->Balloon()->SetBackgroundColor(clYellow);
  H.G->Balloon()->SetInitialDelay(10);
  H.G->Balloon()->SetReshowDelay(10);
  H.G->Balloon()->SetEnable(true);
  H.MoveTo(1, 1);
  H.Clock.Advance(10);
  ASSERT_TRUE(H.Showing());
  H.G->Balloon()->SetBackgroundColor(clNone);
  H.MoveTo(2, 2);
  H.Clock.Advance(10);
  ASSERT_TRUE(H.Showing());
  EXPECT_EQ(H.G->BalloonToolTip()->ShownText().toStdString(), "cell 2,2");
  const QImage Shot = H.G->BalloonToolTip()->Window()->grab().toImage();
  EXPECT_EQ(QColor(Shot.pixel(3, Shot.height() / 2)), QColor(255, 255, 0));
}

// A long text wraps within 300 pixels; the row a floating footer shows
// brings no balloon, the row above it does.
TEST(Balloon, LongTextWrapsAndTheFloatingFooterRowHasNone)
{
  TBalloonGrid H;
  QString Long;
  for (int I = 0; I < 80; ++I)
    Long += QStringLiteral("survey ");
  H.G->SetCells(2, 3, Long);
  H.G->Balloon()->SetInitialDelay(10);
  H.G->Balloon()->SetEnable(true);
  H.MoveTo(2, 3);
  H.Clock.Advance(10);
  ASSERT_TRUE(H.Showing());
  QWidget* W = H.G->BalloonToolTip()->Window();
  // The width less its margins; several lines high.
  EXPECT_GT(W->width(), 240);
  EXPECT_LE(W->width(), 340);
  EXPECT_GT(W->height(), 3 * W->fontMetrics().height());

  H.G->FloatingFooter()->SetVisible(true);
  struct TCase {
    int32_t Row;
    const char* Text;
  };
  for (const TCase& C : {TCase{6, "cell 2,6"}, TCase{7, ""}}) {
    SCOPED_TRACE(C.Row);
    const TRect R = H.G->CellRect(2, C.Row);
    ASSERT_GT(R.Bottom, R.Top);
    String Title, Text;
    int32_t Icon = 0;
    H.G->BalloonToolTip()->OnNeedText(TPoint{R.Left + 10, R.Top + 5}, Title, Text, Icon);
    EXPECT_EQ(Text.toStdString(), C.Text);
  }
}

TEST(Hint, PlainHintsInTheGridsWindowWithUseHTMLHints)
{
  for (const bool Use : {false, true}) {
    SCOPED_TRACE(Use);
    THintGrid H;
    H.G->SetUseHTMLHints(Use);
    ASSERT_NO_FATAL_FAILURE(H.RestOn(2, 2));
    THTMLHintWindow* W = H.G->HintWindow();
    if (!Use) {
      EXPECT_TRUE(W == nullptr || !W->Visible());
      continue;
    }
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(W->Visible());
    EXPECT_EQ(W->HintText().toStdString(), "own");
  }
}

// With UseHTMLHints the program's hints, not only the grid's, show in a
// mini-HTML hint window; switched off, the standard hint comes back.
TEST(Hint, UseHTMLHintsMakesTheProgramsHintWindowTheGrids)
{
  EnsureQtApplication();
  THandledExceptions App; // an application object
  {
    TZurEvoderOzod G(nullptr);
    G.SetUseHTMLHints(true);
    Application->ActivateHint(TPoint{40, 50}, QStringLiteral("<b>Depth</b> 12 m"));
    auto* W = dynamic_cast<THTMLHintWindow*>(Application->HintWindow());
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(W->Visible());
    EXPECT_EQ(W->HintText().toStdString(), "<b>Depth</b> 12 m");
    Application->CancelHint();
    EXPECT_FALSE(W->Visible());
  }
  // The class outlives the grid that set it.
  ASSERT_TRUE(Application->HintWindowClass().Make);
  TZurEvoderOzod G(nullptr);
  G.SetUseHTMLHints(false);
  EXPECT_FALSE(Application->HintWindowClass().Make);
  EXPECT_EQ(Application->HintWindow(), nullptr);
}

// A wide hint from the application shows decoded, on one line in the font
// of the grid it came from, with 8 pixels of margin across.
TEST(Hint, WideHintsShowTheirCharactersInTheGridsFont)
{
  THintGrid H;
  TFont GridFont;
  GridFont.SetName(QStringLiteral("DejaVu Serif"));
  H.G->Font()->Assign(&GridFont);
  const String Wide = QStringLiteral("Ωmega – Δepth 12 m");
  H.G->OnGridWideHint = [&](TObject*, int32_t, int32_t, String& S) { S = Wide; };
  ASSERT_NO_FATAL_FAILURE(H.RestOn(2, 2));
  THTMLHintWindow* W = H.G->HintWindow();
  ASSERT_NE(W, nullptr);
  ASSERT_TRUE(W->Visible());
  EXPECT_EQ(W->HintText(), EncodeWideStr(Wide));

  TBitmap B(10, 10);
  B.Canvas()->Font()->Assign(W->Font());
  B.Canvas()->Font()->SetName(QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(W->TextWidth(), B.Canvas()->TextWidth(Wide));
  EXPECT_EQ(W->TextHeight(), B.Canvas()->TextHeight(Wide));
  EXPECT_EQ(W->Width(), W->TextWidth() + 8);
}
