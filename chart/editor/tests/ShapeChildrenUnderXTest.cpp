// The shape editor's children list on a real display: the child the list
// shows selected is the one "-" deletes, whatever the user clicked on the
// list before.
#include "EditorTestSupport.h"

#include "chart/core/ChartTitle.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/ShapeEditor.h"
#include "platform/Dialogs.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

QPoint ChildScreenPoint(const TControl* C, int32_t X, int32_t Y) { return ToQPoint(C->ClientToScreen(TPoint{X, Y})); }

QPoint ChildRowPoint(const TListBox* List, int32_t Row)
{
  const TRect R = List->ItemRect(Row);
  return ChildScreenPoint(List, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

// Whether row Row is drawn selected.
bool ChildShownSelected(const TListBox* List, int32_t Row)
{
  auto* W = qobject_cast<QListWidget*>(List->WidgetOrNull());
  return W && Row < W->count() && W->item(Row)->isSelected();
}

} // namespace

// The second child picked, then Ctrl+clicked and a click past the rows: the
// second child stays the selected one, shown and edited, and "-" deletes it
// and only it.
TEST(ShapeChildrenUnderX, MinusDeletesTheChildShownSelected)
{
  FATHOMIX_UNDER_X();
  const auto Asked = YesNoDialogExecute;
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  TEditorChart Chart;
  TChartTitle* Title = Chart.Title();
  Title->Children()->Add();
  Title->Children()->Add();
  TZuzCustomShape* First = Title->Children()->Get(0)->Shape();
  TZuzCustomShape* Second = Title->Children()->Get(1)->Shape();
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Children"));
  Host.Form()->SetBounds(100, 100, 640, 400);
  TFormZuzShape* Editor = TFormZuzShape::CreateForm(Host.Form(), Title, Host.Form());
  Host.Form()->Show();
  Editor->PC1->ClickTab(Editor->TabChildren->TabIndex());
  TListBox* List = Editor->LBChildren;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && List->Count() == 2 && List->Showing(); },
                      "the children on the screen"))
      return;
    const QPoint Row = User.OnMain([&] { return ChildRowPoint(List, 1); });
    User.Click(Row);
    if (!User.WaitFor(
            [&] { return Editor->IChildEditor && EditedObject<TZuzCustomShape>(Editor->IChildEditor) == Second; },
            "the second child's editor"))
      return;
    // Later than a double click would be.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    User.ClickHolding(Row, QStringLiteral("ctrl"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    User.Click(User.OnMain([&] { return ChildScreenPoint(List, 40, List->ClientHeight() - 10); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    User.OnMain([&] {
      EXPECT_TRUE(ChildShownSelected(List, 1));
      EXPECT_FALSE(ChildShownSelected(List, 0));
      EXPECT_TRUE(Editor->BDelete->Enabled());
      ASSERT_NE(Editor->IChildEditor, nullptr);
      EXPECT_EQ(EditedObject<TZuzCustomShape>(Editor->IChildEditor), Second);
    });
    User.Click(User.OnMain([&] { return ChildScreenPoint(Editor->BDelete, 12, 12); }));
    if (!User.WaitFor([&] { return Title->Children()->Count() != 2; }, "a child deleted"))
      return;
    User.OnMain([&] {
      ASSERT_EQ(Title->Children()->Count(), 1);
      EXPECT_EQ(Title->Children()->Get(0)->Shape(), First);
      EXPECT_EQ(List->Count(), 1);
    });
  });
  YesNoDialogExecute = Asked;
}
