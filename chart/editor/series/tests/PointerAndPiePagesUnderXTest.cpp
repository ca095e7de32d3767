// The pointer page and the pie page with its circled page on a real
// display, driven as a user drives them: sizes typed, a shape picked in
// the style gallery, the pointer hidden; a radius typed and set back to
// "Auto", the other slice's style chosen with the keys.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/core/SeriesPointer.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/series/PieSeriesEditor.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

namespace {

// Runs two editor pages in an X session, with a scripted user clicking and typing while the pages
// live on the main thread. Each test builds its chart, host form and page first, then hands a
// lambda to RunUserSteps. Inside it, control positions are read through User.OnMain, input goes
// out through Click, Key and Type, and WaitFor holds the steps until series and controls agree. A
// sheet must be open before its controls are clicked, because PageMid turns a control's centre
// into screen coordinates at the moment of the call; a missed wait for a sheet ends the steps.
QPoint PageMid(const TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); }

TEST(PointerAndPiePagesUnderX, PointerSizesShapeAndVisibleByTheUser)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  // With the chart already in 3D, the 3D box found disabled after the star is chosen cannot be put
  // down to a flat chart.
  Chart.SetView3D(true);
  TSeriesPointer* Pointer = Chart.Line->Pointer();
  Pointer->SetVisible(true);
  // The start values differ from what the user picks later (star, 7, then 9), so the waits below
  // can end only on a real write.
  Pointer->SetStyle(psRectangle);
  Pointer->SetSize(4);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Pointer page under X"));
  Host.Form()->SetBounds(100, 100, 520, 400);
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TSeriesPointerEditor(Parent);
  AddFormTo(Page, Parent, Chart.Line);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the pointer page on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Size")); }));
    if (!User.WaitFor([&] { return Page->ESize->Showing(); }, "the Size sheet open"))
      return;
    User.Click(User.OnMain([&] { return PageMid(Page->ESize); }));
    // Selecting the old text first makes the digit replace it; without this, typing 7 into a field
    // showing 4 would leave a two-digit size.
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("7"));
    User.WaitFor(
        [&] {
          return Pointer->HorizSize() == 7 && Pointer->VertSize() == 7 && Page->SEPointHorizSize->Text() == "7" &&
                 Page->SEPointVertSize->Text() == "7";
        },
        "size 7: width and height 7");
    // The width alone leaves the size as it was until the height follows.
    User.Click(User.OnMain([&] { return PageMid(Page->SEPointHorizSize); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("9"));
    User.WaitFor([&] { return Pointer->HorizSize() == 9; }, "width 9");
    // Read only after the width has arrived: the sizes are now 9 and 7, so the common size field
    // must still show 7.
    User.OnMain([&] { EXPECT_EQ(Page->ESize->Text(), QStringLiteral("7")); });
    User.Click(User.OnMain([&] { return PageMid(Page->SEPointVertSize); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("9"));
    User.WaitFor([&] { return Pointer->VertSize() == 9 && Page->ESize->Text() == "9"; }, "height 9: size 9");

    // A shape picked in the gallery: the list shows it, the pointer takes
    // it, and a star cannot be drawn in 3D.
    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Style")); }));
    if (!User.WaitFor([&] { return Page->StyleGallery->ChartCount() == 16 && Page->StyleGallery->Showing(); },
                      "the style gallery built"))
      return;
    // The gallery opens scrolled to the square, on the star's row.
    const QPoint Star = User.OnMain([&] { return PageMid(Page->StyleGallery->Chart(Page->ItemOfStyle(psStar))); });
    // PageMid gives the centre, so half the width and height are taken off to get the corner: a
    // 200 wide gallery centred at x 300 starts at x 200.
    const QRect Gallery = User.OnMain([&] {
      const TControl* G = Page->StyleGallery;
      return QRect(PageMid(G) - QPoint(G->Width() / 2, G->Height() / 2), QSize(G->Width(), G->Height()));
    });
    // The star's centre has to lie in the visible part of the gallery, or the click would land on
    // something else. The assertion leaves only this lambda, which skips the remaining steps.
    ASSERT_TRUE(Gallery.contains(Star));
    User.Click(Star);
    User.WaitFor([&] { return Pointer->Style() == psStar && Page->CBStyle->Text() == "Star"; }, "the star chosen");
    User.OnMain([&] { EXPECT_FALSE(Page->CB3dPoint->Enabled()); });

    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Format")); }));
    if (!User.WaitFor([&] { return Page->CBDrawPoint->Showing(); }, "the Format sheet open"))
      return;
    User.Click(User.OnMain([&] { return PageMid(Page->CBDrawPoint); }));
    User.WaitFor([&] { return !Pointer->Visible(); }, "the pointer hidden");
    User.OnMain([&] {
      // With the pointer hidden, the controls that shape it must be disabled too; the name in the
      // message tells which one was not.
      for (TControl* C : std::initializer_list<TControl*>{
               Page->CB3dPoint, Page->CBPoDark, Page->CBInflate, Page->SEPointHorizSize, Page->UDPointHorizSize,
               Page->SEPointVertSize, Page->UDPointVertSize, Page->CBStyle, Page->CBDefBrushColor})
        EXPECT_FALSE(C->Enabled()) << C->Name().toStdString();
    });
  });
}

// A custom radius of 0 stands for "Auto" here: typing 80 unticks the box, and ticking it again
// brings both the series and the field back to 0.
TEST(PointerAndPiePagesUnderX, RadiusAutoAndOtherSliceByTheUser)
{
  FATHOMIX_UNDER_X();
  TEditorChart Chart;
  auto* Pie = new TPieSeries(&Chart);
  Chart.AddSeries(Pie);
  for (double V : {3.0, 5.0, 8.0})
    Pie->Add(V);
  TEditorHost Host;
  Host.Form()->SetCaption(QStringLiteral("Pie page under X"));
  Host.Form()->SetBounds(100, 100, 560, 400);
  TPanel* Parent = Host.AddClientPage();
  auto* Page = new TPieSeriesEditor(Parent);
  Page->SetAlign(alClient);
  AddFormTo(Page, Parent, Pie);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the pie page on the screen"))
      return;
    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Circled")); }));
    if (!User.WaitFor([&] { return Page->tmpCircled && Page->tmpCircled->Showing(); }, "the Circled tab open"))
      return;
    // Taken only after the wait above has seen tmpCircled set and showing; read earlier, the
    // pointer could still be null.
    TCircledSeriesEditor* Circled = Page->tmpCircled;
    User.Click(User.OnMain([&] { return TabPoint(Circled->PageControl1, QStringLiteral("Radius")); }));
    if (!User.WaitFor([&] { return Circled->Edit2->Showing(); }, "the Radius sheet open"))
      return;
    User.OnMain([&] { EXPECT_TRUE(Circled->CBAutoXR->Checked()); });
    User.Click(User.OnMain([&] { return PageMid(Circled->Edit2); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("80"));
    User.WaitFor([&] { return Pie->CustomXRadius() == 80 && !Circled->CBAutoXR->Checked(); },
                 "radius 80, Auto unchecked");
    User.Click(User.OnMain([&] { return PageMid(Circled->CBAutoXR); }));
    User.WaitFor([&] { return Pie->CustomXRadius() == 0 && Circled->Edit2->Text() == "0"; }, "Auto: radius 0");

    User.Click(User.OnMain([&] { return TabPoint(Page->PageControl1, QStringLiteral("Group Slices")); }));
    if (!User.WaitFor([&] { return Page->CBOther->Showing(); }, "the Group Slices tab open"))
      return;
    User.OnMain([&] {
      // Value and label start disabled, so finding them enabled after the style is chosen shows
      // that the choice did it.
      EXPECT_FALSE(Page->EOtherValue->Enabled());
      EXPECT_FALSE(Page->EOtherLabel->Enabled());
    });
    User.Click(User.OnMain([&] { return PageMid(Page->CBOther); }));
    // One step down from the list's starting item is poBelowPercent, and Return closes the choice.
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor(
        [&] {
          return Pie->OtherSlice()->Style() == poBelowPercent && Page->EOtherValue->Enabled() &&
                 Page->EOtherLabel->Enabled();
        },
        "\"Below %\": value and label enabled");
  });
}

} // namespace
