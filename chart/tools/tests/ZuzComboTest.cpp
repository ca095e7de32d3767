// The combo tool inside a chart: its sizes closed and open, the selection
// kept within the items (not while loading), the mouse opening, choosing
// and closing without zooming the chart, and the keys of an open list.
#include "ToolsTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/tests/RecordingCanvas.h"

#include "chart/tools/ZuzCombo.h"
#include "rtl/StringList.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class ComboOnChart : public ::testing::Test {
protected:
  void SetUp() override
  {
    Combo = new TZuzCombo(F.Form.get());
    Combo->SetParentChart(F.Chart);
    Combo->SetPosition(ppLeftTop);
    Combo->OnChange = [this](TObject*) { ++Changes; };
  }
  void Fill(int32_t N)
  {
    Combo->Items()->Clear();
    for (int32_t I = 0; I < N; ++I)
      Combo->Items()->Add(QStringLiteral("Item %1").arg(I));
    F.Paint();
  }
  QPoint BoxCentre() const
  {
    const TRect R = Combo->GetBounds();
    return QPoint((R.Left + R.Right) / 2, R.Top + 4);
  }
  // Centre of row I of the open list.
  QPoint Row(int32_t I) const
  {
    const TRect R = Combo->GetBounds();
    const int32_t H = Combo->ItemHeight();
    return QPoint(R.Left + 5, R.Top + H + H * I + H / 2);
  }
  void Click(QPoint P)
  {
    F.Press(P);
    F.Release(P);
    F.Paint();
  }
  void Key(Qt::Key K)
  {
    QTest::keyClick(F.W(), K);
    F.Paint();
  }
  TToolFormChart F;
  TZuzCombo* Combo = nullptr;
  int Changes = 0;
};

} // namespace

TEST_F(ComboOnChart, SizesClosedAndOpen)
{
  Combo->Items()->Add(QStringLiteral("A"));
  Combo->Items()->Add(QStringLiteral("B"));
  Combo->Items()->Add(QStringLiteral("C"));
  F.Paint();
  const int32_t H = Combo->ItemHeight();
  EXPECT_EQ(Combo->Height(), H);
  EXPECT_EQ(Combo->Width(), H * 50 / 17);

  Combo->SetItemIndex(1);
  F.Paint();
  const int32_t Closed = Combo->Width();
  EXPECT_GT(Closed, H + 2);
  Combo->Expand();
  F.Paint();
  EXPECT_EQ(Combo->Height(), 4 * H);

  // A long list is cut to whole rows that fit below the box.
  Fill(60);
  Combo->Expand();
  F.Paint();
  const int32_t Room = F.Chart->ChartBounds().Height() - Combo->GetBounds().Top - 2;
  EXPECT_LE(Combo->Height(), Room);
  EXPECT_GT(Combo->Height(), Room - H);
  EXPECT_EQ(Combo->Height() % H, 0);
}

TEST_F(ComboOnChart, TheSelectionStaysWithinTheItems)
{
  Fill(3);
  struct Case {
    int32_t Set;
    int32_t Want;
  };
  const Case Cases[] = {{1, 1}, {10, 2}, {-5, -1}, {-1, -1}, {0, 0}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Set);
    Combo->SetItemIndex(K.Set);
    EXPECT_EQ(Combo->ItemIndex(), K.Want);
  }
  EXPECT_EQ(Changes, 4);
  Combo->SetItemIndex(0);
  EXPECT_EQ(Changes, 4);

  Combo->IncludeState(csLoading);
  Combo->SetItemIndex(10);
  EXPECT_EQ(Combo->ItemIndex(), 10);
  Combo->ExcludeState(csLoading);

  // Items deleted under the selection: it moves to the new last item
  // without telling OnChange.
  Combo->SetItemIndex(2);
  const int Before = Changes;
  Combo->Items()->Delete(2);
  EXPECT_EQ(Combo->ItemIndex(), 1);
  Combo->Items()->Clear();
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Changes, Before);
}

TEST_F(ComboOnChart, TheMouseOpensChoosesAndClosesWithoutZooming)
{
  Fill(5);
  Click(BoxCentre());
  EXPECT_TRUE(Combo->Expanded());
  Click(Row(3));
  EXPECT_FALSE(Combo->Expanded());
  EXPECT_EQ(Combo->ItemIndex(), 3);
  EXPECT_EQ(Changes, 1);

  Click(BoxCentre());
  ASSERT_TRUE(Combo->Expanded());
  F.Move(Row(1), Qt::NoButton);
  EXPECT_EQ(Combo->IUnderMouse, 1);
  // A press outside closes the list; the drag that follows neither zooms
  // nor scrolls.
  F.Drag(F.RectCentre(), F.RectCentre() + QPoint(60, 60));
  EXPECT_FALSE(Combo->Expanded());
  EXPECT_EQ(F.Zooms, 0);
  EXPECT_EQ(Combo->ItemIndex(), 3);

  // Any button opens the list and chooses from it.
  const auto RightClick = [this](QPoint P) {
    F.Press(P, Qt::RightButton);
    F.Release(P, Qt::RightButton);
    F.Paint();
  };
  RightClick(BoxCentre());
  ASSERT_TRUE(Combo->Expanded());
  RightClick(Row(0));
  EXPECT_FALSE(Combo->Expanded());
  EXPECT_EQ(Combo->ItemIndex(), 0);
}

TEST_F(ComboOnChart, KeysMoveTheSelectionOfAnOpenList)
{
  Fill(8);
  struct Case {
    int32_t From;
    Qt::Key Key;
    int32_t Want;
  };
  const Case Cases[] = {
      {5, Qt::Key_PageDown, 7}, {3, Qt::Key_PageUp, 0}, {0, Qt::Key_Up, 0},   {7, Qt::Key_Down, 7},
      {4, Qt::Key_Down, 5},     {4, Qt::Key_Up, 3},     {6, Qt::Key_Home, 0}, {1, Qt::Key_End, 7},
  };
  Combo->Expand();
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.From * 100 + K.Want);
    Combo->SetItemIndex(K.From);
    Key(K.Key);
    EXPECT_EQ(Combo->ItemIndex(), K.Want);
    EXPECT_TRUE(Combo->Expanded());
  }
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Combo->Expanded());
  Combo->SetItemIndex(2);
  Key(Qt::Key_Down);
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_FALSE(Combo->Expanded());
  // Down opens the list when the pointer is over the box.
  F.Move(BoxCentre(), Qt::NoButton);
  Key(Qt::Key_Down);
  EXPECT_TRUE(Combo->Expanded());
  Key(Qt::Key_Return);
  EXPECT_FALSE(Combo->Expanded());
}

// An open list longer than the room below the box scrolls to keep the
// selection in view: a selection below the rows shown becomes the last row,
// one above them the first, none shows the list from its top; the rows
// under the pointer count from the first row shown.
TEST_F(ComboOnChart, AnOpenListScrollsToTheSelection)
{
  Fill(60);
  Combo->SetItemIndex(50);
  Combo->Expand();
  F.Paint();
  const int32_t H = Combo->ItemHeight();
  const int32_t Rows = (Combo->Height() - H) / H;
  ASSERT_GT(Rows, 2);
  ASSERT_LT(Rows, 50);
  EXPECT_EQ(Combo->TopIndex, 50 - Rows + 1);
  F.Move(Row(Rows - 1), Qt::NoButton);
  EXPECT_EQ(Combo->IUnderMouse, 50);
  F.Move(Row(0), Qt::NoButton);
  EXPECT_EQ(Combo->IUnderMouse, 50 - Rows + 1);

  Combo->SetItemIndex(20);
  F.Paint();
  EXPECT_EQ(Combo->TopIndex, 20);
  // Up at the first row shown moves the rows with it.
  Key(Qt::Key_Up);
  EXPECT_EQ(Combo->ItemIndex(), 19);
  EXPECT_EQ(Combo->TopIndex, 19);
  Combo->SetItemIndex(-1);
  F.Paint();
  EXPECT_EQ(Combo->TopIndex, 0);

  // A click on the second row shown takes the item shown there.
  Combo->SetItemIndex(50);
  F.Paint();
  Click(Row(1));
  EXPECT_EQ(Combo->ItemIndex(), 50 - Rows + 2);
  EXPECT_FALSE(Combo->Expanded());
}

TEST_F(ComboOnChart, ASingleItemStillOpens)
{
  Fill(1);
  Click(BoxCentre());
  EXPECT_TRUE(Combo->Expanded());
  Click(Row(0));
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_FALSE(Combo->Expanded());
}

// A combo whose items are all gone: a press on its box does nothing, also
// on a list left open when the items went; a press outside still closes
// an open list.
TEST_F(ComboOnChart, APressOnABoxWithoutItemsDoesNothing)
{
  struct Case {
    const char* Name;
    bool Open;
    bool OnBox;
    bool WantOpen;
  };
  const Case Cases[] = {
      {"closed, on the box", false, true, false},
      {"open, on the box", true, true, true},
      {"open, outside", true, false, false},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    Fill(2);
    if (K.Open)
      Combo->Expand();
    Combo->Items()->Clear();
    F.Paint();
    Click(K.OnBox ? BoxCentre() : F.RectCentre());
    EXPECT_EQ(Combo->Expanded(), K.WantOpen);
    Combo->Collapse();
  }
}

TEST(ZuzCombo, AssignCopiesItemsAndSelection)
{
  TZuzCombo A(nullptr), B(nullptr);
  A.Items()->Add(QStringLiteral("Temperature"));
  A.Items()->Add(QStringLiteral("Salinity"));
  A.SetItemIndex(1);
  B.Assign(&A);
  EXPECT_EQ(B.Count(), 2);
  EXPECT_EQ(B.ItemIndex(), 1);
  EXPECT_EQ(B.Items()->Strings(1), QStringLiteral("Salinity"));
}

// Another list is copied, the combo keeps its own; nil empties it and the
// selection goes with the items.
TEST(ZuzCombo, SetItemsCopiesAListAndNilEmptiesIt)
{
  TZuzCombo B(nullptr);
  B.Items()->Add(QStringLiteral("Temperature"));
  B.SetItemIndex(0);
  TStringList Other;
  Other.Add(QStringLiteral("Sound speed"));
  B.SetItems(&Other);
  EXPECT_NE(B.Items(), &Other);
  EXPECT_EQ(B.Count(), 1);
  EXPECT_EQ(B.ItemIndex(), 0);
  B.SetItems(nullptr);
  EXPECT_EQ(B.Count(), 0);
  EXPECT_EQ(B.ItemIndex(), -1);
}

namespace {

// What the combo draws with which pen, brush and font: triangles with
// their pen and fill colours, lines with their pen colour and style, texts
// with colour, weight and background.
class TComboDrawLog : public TRecordingCanvas {
public:
  using TRecordingCanvas::LineTo;
  using TRecordingCanvas::MoveTo;
  using TRecordingCanvas::Polygon;
  using TRecordingCanvas::Rectangle;
  using TRecordingCanvas::TextOut;
  void Polygon(std::span<const TPoint> P) override
  {
    QStringList A;
    for (const TPoint& Q : P)
      A << QStringLiteral("%1 %2").arg(Q.X).arg(Q.Y);
    Shapes << QStringLiteral("triangle %1 pen %2 fill %3")
                  .arg(A.join(QLatin1Char(',')))
                  .arg(Pen()->Color(), 0, 16)
                  .arg(Brush()->Color(), 0, 16);
  }
  void Rectangle(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) override
  {
    Boxes << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(X0)
                 .arg(Y0)
                 .arg(X1)
                 .arg(Y1)
                 .arg(Brush()->Style() == bsClear ? QStringLiteral("clear") : QStringLiteral("solid"));
  }
  void MoveTo(int32_t X, int32_t Y) override { At = TPoint{X, Y}; }
  void LineTo(int32_t X, int32_t Y) override
  {
    Shapes << QStringLiteral("line %1 %2,%3 %4 pen %5%6")
                  .arg(At.X)
                  .arg(At.Y)
                  .arg(X)
                  .arg(Y)
                  .arg(Pen()->Color(), 0, 16)
                  .arg(Pen()->Style() == psDot ? QStringLiteral(" dotted") : QString());
  }
  void TextOut(int32_t X, int32_t Y, const String& Text) override
  {
    Texts << QStringLiteral("%1 at %2 %3 colour %4%5%6")
                 .arg(Text)
                 .arg(X)
                 .arg(Y)
                 .arg(Font()->Color(), 0, 16)
                 .arg((Font()->Style() & FontStyleBit(fsBold)) ? QStringLiteral(" bold") : QString())
                 .arg(GetBackMode() == cbmOpaque ? QStringLiteral(" on %1").arg(GetBackColor(), 0, 16) : QString());
  }
  QStringList Shapes;
  QStringList Texts;
  QStringList Boxes;
  TPoint At;
};

// A flat chart drawing into a log, with a combo of Items items.
TZuzCombo* LoggedCombo(TImageTChart& C, int32_t Items, TComboDrawLog*& Log)
{
  auto Canvas = std::make_unique<TComboDrawLog>();
  Log = Canvas.get();
  C.SetInternalCanvas(std::move(Canvas));
  C.SetView3D(false);
  auto* Combo = new TZuzCombo(&C);
  Combo->SetParentChart(&C);
  for (int32_t I = 0; I < Items; ++I)
    Combo->Items()->Add(QStringLiteral("Item %1").arg(I));
  return Combo;
}

} // namespace

// The drop button, the separator beside it and the rows of an open list,
// at the places and in the colours the combo's drawing rules give them.
// The separator keeps to the first row also while the list hangs below
// (taken at the open box's full height it would run through the rows).
TEST(ZuzCombo, TheButtonSeparatorAndRowsAreDrawnWhereTheirRulesPutThem)
{
  struct Case {
    const char* Name;
    int32_t Items;
    bool Open;
  };
  const Case Cases[] = {{"closed", 4, false}, {"open", 4, true}, {"one item, closed", 1, false}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    TComboDrawLog* Log = nullptr;
    TZuzCombo* Combo = LoggedCombo(C, K.Items, Log);
    Combo->SetItemIndex(K.Items > 2 ? 2 : 0);
    if (K.Open) {
      Combo->Expand();
      Combo->IUnderMouse = 1;
    }
    C.Draw();
    const TRect R = Combo->GetBounds();
    const int32_t H = Combo->ItemHeight();
    const int32_t X = R.Right - H + H / 2, Y = R.Top + H / 4, Q = H / 4;
    const QString Pen = K.Items < 2 ? QStringLiteral("c0c0c0") : QStringLiteral("0");
    const QString Fill = K.Items < 2 ? QStringLiteral("c0c0c0") : QStringLiteral("808080");
    const QString Triangle =
        K.Open ? QStringLiteral("%1 %2,%3 %2,%4 %5").arg(X - Q).arg(Y + H / 2).arg(X + Q).arg(X).arg(Y)
               : QStringLiteral("%1 %2,%3 %2,%4 %5").arg(X - Q).arg(Y).arg(X + Q).arg(X).arg(Y + H / 2);
    QStringList Want = {QStringLiteral("triangle %1 pen %2 fill %3").arg(Triangle, Pen, Fill),
                        QStringLiteral("line %1 %2,%1 %3 pen c0c0c0").arg(R.Right - H).arg(R.Top).arg(R.Top + H)};
    if (K.Open) {
      Want << QStringLiteral("line %1 %2,%3 %2 pen 0 dotted").arg(R.Left).arg(R.Top + H - 1).arg(R.Right);
      EXPECT_EQ(R.Height(), 5 * H);
      const QStringList Rows = Log->Texts.mid(Log->Texts.size() - 4);
      const QStringList WantRows = {
          QStringLiteral("Item 0 at %1 %2 colour 0").arg(R.Left + 2).arg(R.Top + H),
          QStringLiteral("Item 1 at %1 %2 colour 0 bold").arg(R.Left + 2).arg(R.Top + 2 * H),
          QStringLiteral("Item 2 at %1 %2 colour ffffff bold on ff0000").arg(R.Left + 2).arg(R.Top + 3 * H),
          QStringLiteral("Item 3 at %1 %2 colour 0").arg(R.Left + 2).arg(R.Top + 4 * H),
      };
      EXPECT_EQ(Rows, WantRows);
    } else {
      EXPECT_EQ(R.Height(), H);
    }
    // The chart's own lines come first; the combo draws last.
    EXPECT_EQ(Log->Shapes.mid(Log->Shapes.size() - Want.size()), Want);
  }
}

// AutoHide: a closed box the pointer is not over is drawn see-through and
// without its drop button; the pointer over it, or the list open, brings
// both back. Without AutoHide the box always has them.
TEST(ZuzCombo, AutoHideShowsTheBoxOnlyWhenHoveredOrOpen)
{
  struct Case {
    const char* Name;
    bool AutoHide;
    bool Hover;
    bool Open;
    bool WantShown;
  };
  const Case Cases[] = {
      {"plain", false, false, false, true},
      {"auto hide", true, false, false, false},
      {"auto hide, hovered", true, true, false, true},
      {"auto hide, open", true, false, true, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart C;
    TComboDrawLog* Log = nullptr;
    TZuzCombo* Combo = LoggedCombo(C, 3, Log);
    Combo->SetItemIndex(1);
    Combo->SetAutoHide(K.AutoHide);
    C.Draw();
    const TRect R = Combo->GetBounds();
    if (K.Hover)
      Combo->ChartMouseEvent(cmeMove, mbLeft, 0, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    else
      Combo->ChartMouseEvent(cmeMove, mbLeft, 0, R.Right + 40, R.Bottom + 40);
    if (K.Open)
      Combo->Expand();
    Log->Shapes.clear();
    Log->Boxes.clear();
    C.Draw();
    EXPECT_EQ(Log->Shapes.filter(QStringLiteral("triangle")).size(), K.WantShown ? 1 : 0)
        << Log->Shapes.join('\n').toStdString();
    const TRect B = Combo->GetBounds();
    const QStringList Filled =
        Log->Boxes.filter(QStringLiteral("%1 %2 ").arg(B.Left).arg(B.Top)).filter(QStringLiteral("solid"));
    EXPECT_EQ(!Filled.isEmpty(), K.WantShown) << Log->Boxes.join('\n').toStdString();
    // The user's own setting is back after the drawing.
    EXPECT_FALSE(Combo->Shape()->Transparent());
  }
}
