// The data-source page and a function's options form on a real display,
// driven through the X server: source series chosen in the two-list picker
// and applied with the mouse, and the options form shown on its own, where
// OK writes the fields and Enter, like Cancel, leaves the function alone;
// the compression page's way of merging bars chosen with the mouse and
// keys.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/core/ZuzFunction.h"
#include "chart/editor/EditorForms.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/series/AverageFuncEditor.h"
#include "chart/editor/series/FinancialFuncEditors.h"
#include "chart/editor/series/SelectListForm.h"
#include "chart/editor/series/SeriesEditorsInit.h"
#include "chart/editor/series/ZuzFuncEditor.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/functions/CompressFunction.h"
#include "chart/series/special/CandleSeries.h"
#include "platform/Buttons.h"
#include "platform/PageControl.h"
#include "platform/ListBox.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QPoint SourcePageMiddle(const TControl* C)
{
  return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
}

QPoint SourcePageItem(const TListBox* List, const String& Item)
{
  const TRect R = List->ItemRect(List->Items()->IndexOf(Item));
  return ToQPoint(List->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

// The modal options form on top, once it is on the screen.
TAverageFuncEditor* ModalAverageForm()
{
  QWidget* W = QApplication::activeModalWidget();
  auto* F = dynamic_cast<TAverageFuncEditor*>(TWinControl::FindControl(W));
  return F && W->windowHandle() && W->windowHandle()->isExposed() ? F : nullptr;
}

// A chart of three line series: the one edited and two that can feed it.
struct TSourcesChart {
  TSourcesChart()
  {
    for (const char* Title : {"Depth", "Temperature", "Result"}) {
      auto* S = new TLineSeries(&Chart);
      S->SetName(QString::fromLatin1(Title));
      S->SetTitle(QString::fromLatin1(Title));
      S->AddArray({1.5, 2.5, 3.5});
      Chart.AddSeries(S);
      Series.push_back(S);
    }
  }
  TImageTChart Chart;
  std::vector<TLineSeries*> Series;
};

} // namespace

TEST(FuncEditorUnderX, SourcesChosenWithTheMouseAreAppliedInOrderAndCleared)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  TSourcesChart C;
  TLineSeries* Depth = C.Series[0];
  TLineSeries* Temperature = C.Series[1];
  TLineSeries* Target = C.Series[2];
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Data source"));
  Host.Form()->SetBounds(100, 100, 520, 380);
  auto* E = new TZuzFuncEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Target);
  TSelectListForm* L = E->ISources;
  ASSERT_NE(L, nullptr);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && L->FromList->Count() == 2; },
                      "the page on the screen"))
      return;
    // Nothing chosen yet: only the moves to the right can do anything; a
    // series without function or source may be applied as it stands.
    User.OnMain([&] {
      EXPECT_TRUE(L->BRightOne->Enabled());
      EXPECT_FALSE(L->BLeftOne->Enabled());
      EXPECT_TRUE(E->BApply->Enabled());
    });
    User.Click(User.OnMain([&] { return SourcePageItem(L->FromList, QStringLiteral("Temperature")); }));
    User.Click(User.OnMain([&] { return SourcePageMiddle(L->BRightOne); }));
    User.WaitFor([&] { return L->ToList->Count() == 1; }, "Temperature chosen");
    User.DoubleClick(User.OnMain([&] { return SourcePageItem(L->FromList, QStringLiteral("Depth")); }));
    User.WaitFor([&] { return L->ToList->Count() == 2; }, "Depth chosen by a double click");
    User.OnMain([&] {
      EXPECT_EQ(L->ToList->Items()->CommaText(), QStringLiteral("Temperature,Depth"));
      EXPECT_TRUE(E->BApply->Enabled());
      EXPECT_FALSE(L->BRightAll->Enabled());
    });
    User.Click(User.OnMain([&] { return SourcePageMiddle(E->BApply); }));
    User.WaitFor([&] { return !E->BApply->Enabled(); }, "the sources applied");
    User.OnMain([&] {
      EXPECT_EQ(Target->DataSources(), (std::vector<TComponent*>{Temperature, Depth}));
      // The function-less series copies the first source's points.
      EXPECT_EQ(Target->Count(), 3);
    });
    User.Click(User.OnMain([&] { return SourcePageMiddle(L->BLeftAll); }));
    User.WaitFor([&] { return L->ToList->Count() == 0 && E->BApply->Enabled(); }, "every source given back");
    User.Click(User.OnMain([&] { return SourcePageMiddle(E->BApply); }));
    User.WaitFor([&] { return !E->BApply->Enabled(); }, "the empty choice applied");
    User.OnMain([&] { EXPECT_EQ(Target->DataSource(), nullptr); });
  });
}

TEST(FuncEditorUnderX, TheOptionsFormOnItsOwnWritesOnlyOnOk)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  TSourcesChart C;
  auto* F = new TAverageZuzFunction(&C.Chart);
  C.Series[2]->SetFunction(F);
  const bool Before = F->IncludeNulls();
  TEditorHost Host;
  Host.Form()->SetBounds(100, 100, 300, 200);
  const struct {
    const char* Name;
    bool Ok; // OK clicked; else Enter pressed
    bool Result, Written;
  } Rows[] = {{"Enter takes Cancel", false, false, false}, {"OK writes the field", true, true, true}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    int Shown = 0;
    bool Result = !R.Result;
    RunUserSteps([&](TXUser& User) {
      User.OnMain([&] {
        QTimer::singleShot(0, [&] {
          ++Shown;
          Result = TZuzFuncEditor::EditFunction(Host.Form(), F);
          --Shown;
        });
      });
      if (!User.WaitFor([] { return ModalAverageForm() != nullptr; }, "the options form on the screen"))
        return;
      TAverageFuncEditor* Page = User.OnMain([] { return ModalAverageForm(); });
      User.OnMain([&] {
        EXPECT_TRUE(Page->PanelButtons->Visible());
        EXPECT_FALSE(Page->ENum->Enabled());
      });
      User.Click(User.OnMain([&] { return SourcePageMiddle(Page->CBNulls); }));
      User.WaitFor([&] { return Page->CBNulls->Checked() != Before; }, "nulls switched");
      if (R.Ok)
        User.Click(User.OnMain([&] { return SourcePageMiddle(Page->Button1); }));
      else
        User.Key(QStringLiteral("Return"));
      User.WaitFor([&] { return Shown == 0; }, "the options form closed");
    });
    EXPECT_EQ(Result, R.Result);
    EXPECT_EQ(F->IncludeNulls(), R.Written ? !Before : Before);
  }
}

// Choosing a period radio button focuses its combo and clears the points;
// a key on that combo keeps its radio button; a click into the points edit
// chooses points; Apply writes the period the page then names.
TEST(FuncEditorUnderX, CompressionChosenWithTheMouseAndKeys)
{
  FATHOMIX_UNDER_X();
  RegisterZuzSeriesEditors();
  TImageTChart Chart;
  auto* Prices = new TCandleSeries(&Chart);
  Chart.AddSeries(Prices);
  Prices->FillSampleValues(20);
  auto* Target = new TLineSeries(&Chart);
  Chart.AddSeries(Target);
  auto* F = new TCompressFunction(&Chart);
  Target->SetFunction(F);
  Target->SetDataSource(Prices);
  F->SetPeriod(5);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Compression"));
  Host.Form()->SetBounds(100, 100, 520, 380);
  auto* E = new TZuzFuncEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Target);
  E->PageControl1->ClickTab(E->TabOptions->TabIndex());
  auto* Page = dynamic_cast<TCompressFuncEditor*>(E->IOptions);
  ASSERT_NE(Page, nullptr);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && Page->RBTime->Showing(); },
                      "the page on the screen"))
      return;
    User.OnMain([&] {
      EXPECT_TRUE(Page->RBPoints->Checked());
      EXPECT_FALSE(E->BApply->Enabled());
    });
    User.Click(User.OnMain([&] { return SourcePageMiddle(Page->RBTime); }));
    User.WaitFor([&] { return Page->RBTime->Checked() && Page->CBTime->Focused(); }, "the time combo focused");
    User.OnMain([&] {
      EXPECT_EQ(Page->UDPoints->Position(), 0);
      EXPECT_TRUE(E->BApply->Enabled());
    });
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Page->CBTime->ItemIndex() == 1; }, "the next time period");
    User.OnMain([&] { EXPECT_TRUE(Page->RBTime->Checked()); });
    User.Click(User.OnMain([&] { return SourcePageMiddle(Page->EPoints); }));
    User.WaitFor([&] { return Page->RBPoints->Checked(); }, "points chosen by a click into their edit");
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("7"));
    User.WaitFor([&] { return Page->EPoints->Text() == QStringLiteral("7"); }, "seven points typed");
    User.Click(User.OnMain([&] { return SourcePageMiddle(E->BApply); }));
    User.WaitFor([&] { return !E->BApply->Enabled(); }, "the points applied");
    User.OnMain([&] {
      EXPECT_EQ(F->Period(), 7);
      // Not by date: the time combo's entry rides along.
      EXPECT_EQ(F->Compress(), ocTenSecond);
    });
    User.Click(User.OnMain([&] { return SourcePageMiddle(Page->RBDate); }));
    User.WaitFor([&] { return Page->RBDate->Checked() && Page->CBDate->Focused(); }, "the date combo focused");
    User.Click(User.OnMain([&] { return SourcePageMiddle(E->BApply); }));
    User.WaitFor([&] { return !E->BApply->Enabled(); }, "the date period applied");
    User.OnMain([&] {
      EXPECT_EQ(F->Compress(), ocDay);
      EXPECT_EQ(F->Period(), 0);
    });
  });
}
