// The axis page on a real display: an entry of the custom label items
// unselected with Ctrl+click keeps the caret, and "-" then deletes nothing;
// a custom axis deleted while another tab's editor edits it; a number edit
// emptied with Backspace; the axis and sub-axis lists and the start and end
// up-downs used with the mouse and the keys.
#include "EditorTestSupport.h"

#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ShapeEditor.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

QPoint Middle(const TControl* C, const TRect& R)
{
  return ToQPoint(C->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
}

QPoint Centre(const TControl* C) { return Middle(C, C->ClientRect()); }

// The axis page on Axis, shown in Host's window titled Caption.
TFormZuzAxis* ShowAxisPage(TEditorHost& Host, const QString& Caption, TChartAxis* Axis)
{
  Host.Form()->SetCaption(Caption);
  Host.Form()->SetBounds(100, 100, 640, 360);
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TFormZuzAxis(Parent, Axis);
  Page->SetAlign(alClient);
  AddFormTo(Page, Parent);
  Page->PageAxisChange();
  Host.Form()->Show();
  return Page;
}

} // namespace

TEST(AxisItemsUnderX, AnUnselectedEntryIsNotDeleted)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TChartAxis* Left = Chart.LeftAxis();
  Left->Items()->Clear();
  for (const char* Text : {"Seabed", "Thermocline", "Surface"})
    Left->Items()->Add(QString::fromLatin1(Text), 1);
  TEditorHost Host;
  TFormZuzAxis* Page = ShowAxisPage(Host, QStringLiteral("Axis items"), Left);
  Page->PageAxis->ClickTab(Page->TabItems->TabIndex());
  TListBox* List = Page->ListItems;
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && List->Count() == 3; },
                      "the items on the screen"))
      return;
    const QPoint Second = User.OnMain([&] { return Middle(List, List->ItemRect(1)); });
    User.Click(Second);
    if (!User.WaitFor([&] { return List->SelCount() == 1 && List->Selected(1); }, "the second entry selected"))
      return;
    // Later than a double click would be.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    User.ClickHolding(Second, QStringLiteral("ctrl"));
    if (!User.WaitFor([&] { return List->SelCount() == 0; }, "no entry selected"))
      return;
    User.Click(User.OnMain([&] { return Middle(Page->SBDeleteItem, Page->SBDeleteItem->ClientRect()); }));
    User.OnMain([&] {
      EXPECT_EQ(Left->Items()->Count(), 3);
      EXPECT_EQ(List->Count(), 3);
    });
    // With the entry selected again, "-" takes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    User.Click(Second);
    User.WaitFor([&] { return List->SelCount() == 1; }, "the second entry selected again");
    User.Click(User.OnMain([&] { return Middle(Page->SBDeleteItem, Page->SBDeleteItem->ClientRect()); }));
    if (User.WaitFor([&] { return Left->Items()->Count() == 2; }, "the second item deleted"))
      User.OnMain([&] { EXPECT_EQ(Left->Items()->Get(1)->Text(), QStringLiteral("Surface")); });
  });
}

// "+" adds a custom axis, its labels' format page makes a shape editor for
// it, "-" frees it from the Scales tab: the Labels tab shown again edits the
// axis now selected. Then a position typed and emptied with Backspace
// keeps the last number typed.
TEST(AxisItemsUnderX, DeletedAxisAndEmptiedEdit)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TEditorHost Host;
  TFormZuzAxis* Page = ShowAxisPage(Host, QStringLiteral("Axis page"), Chart.LeftAxis());
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return Centre(Page->BAdd); }));
    if (!User.WaitFor([&] { return Chart.Axes().Count() == 7 && Page->BDelete->Enabled(); }, "a custom axis"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageAxis, QStringLiteral("Labels")); }));
    User.WaitFor([&] { return Page->PageAxis->ActivePage() == Page->TabLabels; }, "the Labels tab");
    User.Click(User.OnMain([&] { return TabPoint(Page->PageLabels, QStringLiteral("Format")); }));
    if (!User.WaitFor([&] { return Page->ILabelsFormat != nullptr; }, "the labels' format editor"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageAxis, QStringLiteral("Scales")); }));
    User.WaitFor([&] { return Page->PageAxis->ActivePage() == Page->TabScales; }, "the Scales tab");
    User.Click(User.OnMain([&] { return Centre(Page->BDelete); }));
    if (!User.WaitFor([&] { return Chart.Axes().Count() == 6; }, "the custom axis deleted"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageAxis, QStringLiteral("Labels")); }));
    User.WaitFor([&] { return Page->PageAxis->ActivePage() == Page->TabLabels; }, "the Labels tab again");
    User.OnMain([&] {
      EXPECT_EQ(Page->TheAxis, Chart.DepthTopAxis());
      EXPECT_EQ(Page->ILabelsFormat->TheShape, Chart.DepthTopAxis()->LabelsFormat());
    });

    User.Click(User.OnMain([&] { return TabPoint(Page->PageAxis, QStringLiteral("Position")); }));
    User.WaitFor([&] { return Page->PageAxis->ActivePage() == Page->TabPositions; }, "the Position tab");
    User.Click(User.OnMain([&] { return Centre(Page->EPos); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("35"));
    if (!User.WaitFor([&] { return Chart.DepthTopAxis()->PositionPercent() == 35; }, "35 typed"))
      return;
    User.Key(QStringLiteral("BackSpace"));
    User.WaitFor([&] { return Page->EPos->Text() == QStringLiteral("3"); }, "3 left");
    User.Key(QStringLiteral("BackSpace"));
    User.WaitFor([&] { return Page->EPos->Text().isEmpty(); }, "the edit emptied");
    User.Type(QStringLiteral("-"));
    User.WaitFor([&] { return Page->EPos->Text() == QStringLiteral("-"); }, "a lone minus");
    User.OnMain([&] { EXPECT_EQ(Chart.DepthTopAxis()->PositionPercent(), 3); });
  });
}

// The axis lists and the position up-downs under the user's hands: a click
// on an axis' row edits it, the arrow keys in the list edit the axis they
// reach, "+" under the sub-axis list adds and edits a sub-axis of the
// axis chosen, a click on the main list leaves it; Up in "Start %:" just
// below the end, and Down in "End %:" just above the start, snap back.
TEST(AxisItemsUnderX, AxisListsAndPositionsByMouseAndKeys)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  TChartAxis* Right = Chart.RightAxis();
  Right->SetEndPosition(80);
  TEditorHost Host;
  TFormZuzAxis* Page = ShowAxisPage(Host, QStringLiteral("Axis lists"), Chart.LeftAxis());
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && Page->LBAxes->Count() == 6; },
                      "the page on the screen"))
      return;
    User.Click(User.OnMain([&] { return Middle(Page->LBAxes, Page->LBAxes->ItemRect(2)); }));
    if (!User.WaitFor([&] { return Page->TheAxis == Chart.TopAxis(); }, "the top axis edited"))
      return;
    User.Key(QStringLiteral("Up"));
    if (!User.WaitFor([&] { return Page->TheAxis == Right; }, "the right axis edited from the keys"))
      return;
    User.OnMain([&] { EXPECT_EQ(Page->LBAxes->ItemIndex(), 1); });

    User.Click(User.OnMain([&] { return Centre(Page->BAddSub); }));
    if (!User.WaitFor([&] { return Right->SubAxesIfAny() && Right->SubAxes()->Count() == 1; }, "a sub-axis"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Page->TheAxis, Right->SubAxes()->Get(0));
      EXPECT_EQ(Page->LBSubAxis->Count(), 1);
      EXPECT_EQ(Page->LBSubAxis->ItemIndex(), 0);
      EXPECT_TRUE(Page->BDeleteSub->Enabled());
      EXPECT_EQ(Page->LBAxes->ItemIndex(), 1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    User.Click(User.OnMain([&] { return Middle(Page->LBAxes, Page->LBAxes->ItemRect(1)); }));
    if (!User.WaitFor([&] { return Page->TheAxis == Right; }, "the right axis edited again"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Page->LBSubAxis->ItemIndex(), -1);
      EXPECT_FALSE(Page->BDeleteSub->Enabled());
    });

    User.OnMain([&] { Right->SetStartPosition(79); });
    User.Click(User.OnMain([&] { return TabPoint(Page->PageAxis, QStringLiteral("Position")); }));
    if (!User.WaitFor([&] { return Page->PageAxis->ActivePage() == Page->TabPositions; }, "the Position tab"))
      return;
    User.OnMain([&] { EXPECT_EQ(Page->UDStart->Position(), 79); });
    // Each key would cross the other end: the up-down goes back.
    struct TSnap {
      const char* Name;
      TEdit* TFormZuzAxis::*Edit;
      TUpDown* TFormZuzAxis::*UpDown;
      const char* Key;
      double (TChartAxis::*Read)() const;
      int32_t Kept;
    };
    const TSnap Snaps[] = {
        {"start up onto the end", &TFormZuzAxis::EStart, &TFormZuzAxis::UDStart, "Up", &TChartAxis::StartPosition, 79},
        {"end down onto the start", &TFormZuzAxis::EEnd, &TFormZuzAxis::UDEnd, "Down", &TChartAxis::EndPosition, 80},
    };
    for (const TSnap& S : Snaps) {
      SCOPED_TRACE(S.Name);
      User.Click(User.OnMain([&] { return Centre(Page->*S.Edit); }));
      User.Key(QString::fromLatin1(S.Key));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      User.OnMain([&] {
        EXPECT_EQ((Right->*S.Read)(), S.Kept);
        EXPECT_EQ((Page->*S.UpDown)->Position(), S.Kept);
      });
    }
    // One step the other way is taken.
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return Right->EndPosition() == 81; }, "the end moved up");
  });
}
