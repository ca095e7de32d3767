// The handle at the bottom right corner of a framed selection, dragged with
// the real mouse on a real X display (XSession.h): the press copies the
// selection, the drag resizes it and the release reports the old and the
// new selection. Where the cell shows its drop-down button the handle
// stands left of the button, and a press there is a resize too.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/ControlLook.h"
#include "platform/Clipbrd.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TResized {
  TGridRect Orig;
  TGridRect New;
};

struct TResizeForm {
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
  QWidget* View = nullptr;
  std::vector<TResized> Resized;
  int32_t ResizedDone = 0;

  explicit TResizeForm(bool ComboColumn)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QStringLiteral("Selection handle"));
    Form->SetBounds(140, 140, 460, 300);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 440, 260);
    G->SetColCount(5);
    G->SetRowCount(7);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(26);
    G->SetOptions(G->Options() | GridOptionBit(goRangeSelect));
    G->SetSelectionRectangle(true);
    G->SetSelectionResizer(true);
    for (int32_t R = 1; R < 7; ++R)
      for (int32_t C = 1; C < 5; ++C)
        G->SetCells(C, R, QStringLiteral("r%1c%2").arg(R).arg(C));
    if (ComboColumn) {
      // Column 2 shows the button of a choice-only list in every cell.
      G->ControlLook()->SetDropDownAlwaysVisible(true);
      G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& AEditor) {
        if (ACol == 2)
          AEditor = edComboList;
      };
    }
    G->OnSelectionResize = [this](TObject*, const TGridRect& Orig, const TGridRect& New) {
      Resized.push_back(TResized{Orig, New});
    };
    G->OnSelectionResized = [this](TObject*, const TGridRect&, const TGridRect&) { ++ResizedDone; };
    Form->Show();
    View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
  }
  QPoint At(TXUser& User, int32_t X, int32_t Y)
  {
    return User.OnMain([&] { return View->mapToGlobal(QPoint(X, Y)); });
  }
};

} // namespace

TEST(SelectionResizeUnderX, TheHandleDragsTheSelectionsSize)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  struct TCase {
    const char* What;
    bool ComboColumn;
    // Where the handle is pressed: pixels left of the cell's right edge.
    int32_t FromRight;
  };
  const TCase Cases[] = {
      {"a plain cell: the handle is in its corner", false, 3},
      // The drop-down button is 16 pixels wide: the handle stands left of it.
      {"a cell showing its drop-down button: the handle is left of the button", true, 16 + 3},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    TResizeForm F(Case.ComboColumn);
    RunUserSteps([&](TXUser& User) {
      ASSERT_TRUE(User.WaitFor([&] { return XFramed(F.Form->Handle()); }, "the form on the screen", 20000));
      User.OnMain([&] {
        F.G->SetSelection(TGridRect{1, 1, 2, 2});
        SetClipboardAsText(QStringLiteral("nothing"));
      });
      const TRect Corner = User.OnMain([&] { return F.G->CellRect(2, 2); });
      const TRect Target = User.OnMain([&] { return F.G->CellRect(3, 4); });
      const QPoint Handle = F.At(User, Corner.Right - Case.FromRight, Corner.Bottom - 3);
      // The pointer comes to rest on the handle before the press, as a
      // user's does.
      User.Move(F.At(User, Corner.Left + 10, Corner.Top + 10));
      User.Move(Handle);
      std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::doubleClickInterval() + 200));
      User.Drag(Handle, {F.At(User, Target.Left + 20, Target.Top + 10)},
                F.At(User, (Target.Left + Target.Right) / 2, (Target.Top + Target.Bottom) / 2));
      User.WaitFor([&] { return F.ResizedDone > 0; }, "the selection resized");
      User.OnMain([&] {
        ASSERT_EQ(F.Resized.size(), 1u);
        const TGridRect O = F.Resized[0].Orig, N = F.Resized[0].New;
        EXPECT_EQ((std::vector<int32_t>{O.Left, O.Top, O.Right, O.Bottom}), (std::vector<int32_t>{1, 1, 2, 2}));
        EXPECT_EQ((std::vector<int32_t>{N.Left, N.Top, N.Right, N.Bottom}), (std::vector<int32_t>{1, 1, 3, 4}));
        EXPECT_EQ(F.ResizedDone, 1);
        // The press copied the selection it started from.
        const String Copied = ClipboardAsText();
        EXPECT_TRUE(Copied.contains(QStringLiteral("r1c1")) && Copied.contains(QStringLiteral("r2c2"))) << S(Copied);
        EXPECT_FALSE(Copied.contains(QStringLiteral("r4c3"))) << S(Copied);
        EXPECT_FALSE(F.G->EditorMode());
      });
    });
  }
}
