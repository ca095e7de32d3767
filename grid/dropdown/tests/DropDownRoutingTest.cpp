// Where the drop-down edit sends what reaches it: the caret a focus arrival
// leaves, the keypad's decimal key, Return and Escape handed on to the
// parent window, and a wheel turn over the closed edit.
#include "DropDownHost.h"

#include "platform/StdCtrls.h"

#include <QWheelEvent>

#include <vector>

TEST(DropDownRouting, FocusArrivalSelectsOrPlacesTheCaret)
{
  struct TCase {
    const char* Name;
    bool AutoSelect;
    const char* Prefix;
    int32_t SelStart, SelLength;
  };
  // A float value reads 12.50 (two decimals); without automatic selection
  // the caret stands before its decimal separator.
  const TCase Cases[] = {
      {"caret before the decimal separator", false, "", 2, 0},
      {"the value selected, not the prefix", true, "$", 1, 5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    auto* Other = new TEdit(H.Form.get());
    Other->SetParent(H.Form.get());
    Other->SetBounds(20, 80, 200, 21);
    H.Edit->SetEditType(etFloat);
    H.Edit->SetPrecision(2);
    H.Edit->SetPrefix(QString::fromLatin1(C.Prefix));
    H.Edit->SetText(QStringLiteral("12.5"));
    H.Edit->SetAutoSelect(C.AutoSelect);
    Other->SetFocus();
    PumpDropDown();
    H.Edit->SetFocus();
    PumpDropDown();
    EXPECT_EQ(H.Edit->SelStart(), C.SelStart);
    EXPECT_EQ(H.Edit->SelLength(), C.SelLength);
  }
}

// With the spreadsheet habit on, the keypad's decimal key types the
// decimal separator whatever character it carries; the main keyboard's
// comma stays a comma.
TEST(DropDownRouting, KeypadDecimalKeyTypesTheSeparator)
{
  TDropDownHost H;
  H.Edit->SetEditType(etFloat);
  H.Edit->SetPrecision(2);
  H.Edit->SetExcelStyleDecimalSeparator(true);
  H.Edit->SetText(QStringLiteral("12"));
  H.Edit->SetSelStart(2);
  // 12.00 already has its separator: typing one moves the caret after it.
  QTest::keyClick(TDropDownHost::KeyTarget(), ',', Qt::KeypadModifier);
  PumpDropDown();
  EXPECT_EQ(H.Edit->WindowText(), QStringLiteral("12.00"));
  EXPECT_EQ(H.Edit->SelStart(), 3);
  H.Edit->SetSelStart(2);
  QTest::keyClick(TDropDownHost::KeyTarget(), ',');
  PumpDropDown();
  EXPECT_EQ(H.Edit->WindowText(), QStringLiteral("12,.00"));
}

TEST(DropDownRouting, ReturnAndEscapeReachTheParent)
{
  struct TCase {
    const char* Name;
    bool DefaultHandling;
    std::vector<int> Keys, Reaching; // pressed; key-downs and key-ups the parent sees
  };
  const TCase Cases[] = {
      {"without default handling both go on", false, {VK_RETURN, VK_ESCAPE}, {VK_RETURN, VK_ESCAPE}},
      // Escape undoes in the edit and goes on; Return goes on only when the
      // parent window itself has the focus.
      {"default handling passes Escape only", true, {VK_RETURN, VK_ESCAPE}, {VK_ESCAPE}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    std::vector<int> Down, Up;
    H.Form->OnKeyDown = [&Down](TObject*, uint16_t& K, TShiftState) { Down.push_back(K); };
    H.Form->OnKeyUp = [&Up](TObject*, uint16_t& K, TShiftState) { Up.push_back(K); };
    H.Edit->SetDefaultHandling(C.DefaultHandling);
    for (int K : C.Keys)
      TDropDownHost::Key(K == VK_RETURN ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_EQ(Down, C.Reaching);
    EXPECT_EQ(Up, C.Reaching);
    H.Form->OnKeyDown = nullptr;
    H.Form->OnKeyUp = nullptr;
  }
}

namespace {

struct TWheelCountingEdit : TRurDropDown {
  using TRurDropDown::TRurDropDown;
  int32_t Down = 0, Up = 0;
  void HandleMouseWheelDown() override { ++Down; }
  void HandleMouseWheelUp() override { ++Up; }
};

void Turn(QWidget* W, QPoint At, int Delta)
{
  QWheelEvent E(At, W->mapToGlobal(At), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(W, &E);
  PumpDropDown();
}

} // namespace

// A closed edit steps its value by the wheel only while the mouse is over
// it.
TEST(DropDownRouting, WheelOverTheClosedEditReachesItsHooks)
{
  EnsureQtApplication();
  TForm F(nullptr);
  F.SetBounds(100, 100, 400, 200);
  auto* E = new TWheelCountingEdit(&F);
  E->SetParent(&F);
  E->SetBounds(20, 20, 200, 21);
  F.Show();
  PumpDropDown();
  QWidget* W = E->WidgetOrNull();
  Turn(W, QPoint(50, 10), -120);
  Turn(W, QPoint(50, 10), 120);
  Turn(W, QPoint(50, 10), 120);
  EXPECT_EQ(E->Down, 1);
  EXPECT_EQ(E->Up, 2);
  Turn(W, QPoint(250, 10), -120);
  EXPECT_EQ(E->Down, 1) << "the mouse beside the closed edit";
}
