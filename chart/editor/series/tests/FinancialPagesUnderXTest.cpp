// The financial series' pages on a real display: a click on a candle style
// enables the controls that style uses, a click on "Automatic Width" frees
// the width; a click on the volume page's "Color Each" takes the pen colour
// button away; the equi-volume gap steps up to its end and no further;
// the point-and-figure page's captions lead the keyboard into their edits.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/CandleEditor.h"
#include "chart/editor/series/FinancialSeriesEditors.h"
#include "chart/editor/series/VolumeSeriesEditor.h"
#include "chart/series/special/CandleSeries.h"
#include "chart/series/special/EquiVolumeSeries.h"
#include "chart/series/special/PointFigureSeries.h"
#include "chart/series/special/VolumeSeries.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

QPoint FinancialControlMiddle(const TControl* C)
{
  // The simulated mouse works in screen coordinates, so the control's own middle is converted. A
  // control of 100 by 20 gives the point 50, 10 within itself before the conversion.
  return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
}

// The box of a check box: its caption may end before the control does.
QPoint FinancialCheckBoxAt(const TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{7, C->Height() / 2})); }

TEST(FinancialPagesUnderX, CandleStyleAndWidthClicks)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto* Candle = new TCandleSeries(&Chart);
  Chart.AddSeries(Candle);
  Candle->AddSampleValues(6);
  // Stick with automatic width is the state in which the width is disabled, so the last click has
  // something to free. The bar and line styles clicked first both differ from it.
  Candle->SetCandleStyle(csCandleStick);
  Candle->SetAutoSize(true);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Candle"));
  Host.Form()->SetBounds(100, 100, 520, 380);
  auto* E = new TCandleEditor(Host.Form());
  AddFormTo(E, Host.AddClientPage(), Candle);
  // The steps run through User, and control positions and page state are read inside OnMain. Keep
  // new checks of controls inside it too.
  RunUserSteps([&](TXUser& User) {
    // Clicks go to places on the screen, so the window must be there with its frame first. If it
    // does not come, the return ends the steps, as no later click could land.
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "candle page"))
      return;
    User.Click(User.OnMain([&] { return RadioItemPoint(E->RGStyle, QStringLiteral("&Bar")); }));
    // A click on a real display takes effect some time later. The wait gives the series time to
    // change before the page is checked.
    User.WaitFor([&] { return Candle->CandleStyle() == csCandleBar; }, "the bar style");
    User.OnMain([&] {
      EXPECT_EQ(Candle->CandleStyle(), csCandleBar);
      EXPECT_TRUE(E->CBShowOpen->Enabled());
      EXPECT_TRUE(E->CBShowClose->Enabled());
      EXPECT_FALSE(E->CBDraw3D->Enabled());
      EXPECT_FALSE(E->CBDark3D->Enabled());
    });
    User.Click(User.OnMain([&] { return RadioItemPoint(E->RGStyle, QStringLiteral("&Line")); }));
    User.WaitFor([&] { return Candle->CandleStyle() == csLine; }, "the line style");
    // The line style uses neither the ticks nor 3D nor a width, so all three controls must be
    // disabled.
    User.OnMain([&] {
      EXPECT_FALSE(E->CBShowOpen->Enabled());
      EXPECT_FALSE(E->CBDraw3D->Enabled());
      EXPECT_FALSE(E->SEWidth->Enabled());
    });
    User.Click(User.OnMain([&] { return RadioItemPoint(E->RGStyle, QStringLiteral("&Stick")); }));
    User.WaitFor([&] { return Candle->CandleStyle() == csCandleStick; }, "the stick style");
    User.OnMain([&] {
      EXPECT_TRUE(E->CBDraw3D->Enabled());
      // Back at the stick style the width is still disabled, because automatic width has not been
      // switched off yet.
      EXPECT_FALSE(E->SEWidth->Enabled());
      E->PageControl1->ClickTab(E->TabSize->TabIndex());
    });
    // The box has no usable place on the screen until its tab is showing, so its position is asked
    // for after this wait.
    if (!User.WaitFor([&] { return E->CBAutoSize->Showing(); }, "the size tab"))
      return;
    User.Click(User.OnMain([&] { return FinancialCheckBoxAt(E->CBAutoSize); }));
    User.WaitFor([&] { return !Candle->AutoSize(); }, "automatic width off");
    User.OnMain([&] {
      EXPECT_FALSE(Candle->AutoSize());
      EXPECT_TRUE(E->SEWidth->Enabled());
      EXPECT_TRUE(E->UDWidth->Enabled());
    });
  });
}

TEST(FinancialPagesUnderX, VolumeColourEachAndEquiVolumeGapEnd)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto* Volume = new TVolumeSeries(&Chart);
  Chart.AddSeries(Volume);
  Volume->SetColorEachPoint(false);
  auto* Equi = new TEquiVolumeSeries(&Chart);
  Chart.AddSeries(Equi);
  // Two below the end of 1200, so two presses of Up reach it and a third one tests the stop.
  Equi->SetPointGap(1198);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Volume"));
  Host.Form()->SetBounds(100, 100, 520, 380);
  auto* V = new TVolumeSeriesEditor(Host.Form());
  AddFormTo(V, Host.AddClientPage(), Volume);
  TEditorHost Host2;
  Host2.Form()->SetCaption(QStringLiteral("EquiVolume"));
  // The first window spans 100 to 620 across, so this one at 700 does not cover it and clicks
  // reach the window they are meant for.
  Host2.Form()->SetBounds(700, 100, 400, 300);
  auto* Q = new TEquiVolumeEditor(Host2.Form());
  AddFormTo(Q, Host2.AddClientPage(), Equi);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "volume page"))
      return;
    User.OnMain([&] { EXPECT_TRUE(V->BColor->Enabled()); });
    User.Click(User.OnMain([&] { return FinancialCheckBoxAt(V->CBColorEach); }));
    User.WaitFor([&] { return Volume->ColorEachPoint(); }, "colour each on");
    User.OnMain([&] {
      EXPECT_TRUE(Volume->ColorEachPoint());
      EXPECT_FALSE(V->BColor->Enabled());
    });
    User.Click(User.OnMain([&] { return FinancialCheckBoxAt(V->CBUseOrigin); }));
    User.WaitFor([&] { return Volume->UseYOrigin(); }, "origin on");
    User.OnMain([&] { EXPECT_TRUE(V->EOrigin->Enabled()); });

    if (!User.WaitFor([&] { return XFramed(Host2.Form()->WidgetOrNull()); }, "equi-volume page"))
      return;
    // The click puts the keyboard into the gap edit; without it the Up and Down keys would go to
    // another control.
    User.Click(User.OnMain([&] { return FinancialControlMiddle(Q->EPGap); }));
    User.Key(QStringLiteral("Up"));
    // Each press is waited for by its exact result, so the presses cannot run together: 1198
    // becomes 1199, then 1200.
    User.WaitFor([&] { return Equi->PointGap() == 1199; }, "Up steps by one");
    User.Key(QStringLiteral("Up"));
    User.WaitFor([&] { return Equi->PointGap() == 1200; }, "Up to the end");
    // Up at the end, then Down: 1199 only when the Up stayed at 1200.
    User.Key(QStringLiteral("Up"));
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Equi->PointGap() == 1199; }, "one step down from the end");
    User.OnMain([&] {
      // Series and up-down must agree on 1199; a difference would mean that the control moved
      // without writing, or the other way round.
      EXPECT_EQ(Equi->PointGap(), 1199);
      EXPECT_EQ(Q->UDPGap->Position(), 1199);
    });
  });
}

// Alt and a caption's underlined letter put the keyboard into the edit the
// caption names: a page without tabs, whose captions stand on the form.
TEST(FinancialPagesUnderX, PointFigureCaptionsLeadIntoTheirEdits)
{
  FATHOMIX_UNDER_X();
  struct TRow {
    const char* Name;
    // A pointer to the member and not to an edit, because the page is created anew for every row
    // and does not exist when the table is built.
    TEdit* TPointFigureEditor::*Edit;
    const char* Keys;
  };
  const TRow Rows[] = {{"box size", &TPointFigureEditor::EBoxSize, "alt+b"},
                       {"reversal amount", &TPointFigureEditor::EReversal, "alt+r"}};
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    // Chart, host and page are new in each row, so the keyboard focus gained in the first row
    // cannot make the second one pass.
    TEditorChart Chart;
    auto* S = new TPointFigureSeries(&Chart);
    Chart.AddSeries(S);
    S->FillSampleValues(20);
    TEditorHost Host;
    Host.Form()->SetCaption(QStringLiteral("PointFigure"));
    Host.Form()->SetBounds(100, 100, 400, 260);
    auto* P = new TPointFigureEditor(Host.Form());
    AddFormTo(P, Host.AddClientPage(), S);
    RunUserSteps([&](TXUser& User) {
      // This return leaves the steps of the current row; the loop still goes on to the next.
      if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the page on the screen"))
        return;
      // The member pointer is resolved on this row's page, so "alt+b" is checked against the box
      // size edit and "alt+r" against the reversal edit.
      User.KeysIntoControlOnPage(P, P->*Row.Edit, QString::fromLatin1(Row.Keys));
    });
  }
}

} // namespace
