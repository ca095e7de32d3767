// The contour page's level group on a real display: the level's colour
// swatch answers a mouse click with the colour dialog, and a level index
// typed into its edit, then stepped with the arrow keys, selects that
// level.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/editor/EditorForms.h"
#include "chart/editor/series/ContourSeriesEditor.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

QPoint ContourControlMiddle(const TControl* C)
{
  return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
}

// A contour series of sample values with its page on a form, the "Levels"
// tab in front.
struct TContourOnScreen {
  TContourOnScreen()
  {
    Chart.AddSeries(Contour);
    Contour->FillSampleValues(6);
    Host.Form()->SetCaption(QStringLiteral("Contour"));
    Host.Form()->SetBounds(100, 100, 520, 340);
    AddFormTo(E, Host.AddClientPage(), Contour);
    E->PageControl1->SetActivePage(E->TabLevels);
  }
  TImageTChart Chart{300, 200};
  TContourSeries* Contour = new TContourSeries(&Chart);
  TEditorHost Host;
  TContourSeriesEditor* E = new TContourSeriesEditor(Host.Form());
};

} // namespace

TEST(ContourPageUnderX, SwatchClickAndTypedIndex)
{
  FATHOMIX_UNDER_X();
  TContourOnScreen Screen;
  TContourSeries* Contour = Screen.Contour;
  TEditorHost& Host = Screen.Host;
  TContourSeriesEditor* E = Screen.E;
  TColorDialogAnswer Answer(TColor(0x00C000));
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && E->SHColor->Showing(); },
                      "the level group on the screen"))
      return;
    User.Click(User.OnMain([&] { return ContourControlMiddle(E->ELevel); }));
    if (!User.WaitFor([&] { return E->ELevel->Focused(); }, "the index edit focused"))
      return;
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("4"));
    if (!User.WaitFor([&] { return E->Level() == Contour->Levels()->Get(4); }, "level 4 selected by typing"))
      return;
    User.Key(QStringLiteral("Up"));
    if (!User.WaitFor([&] { return E->Level() == Contour->Levels()->Get(5); }, "level 5 after the Up key"))
      return;
    User.OnMain([&] { EXPECT_EQ(E->SBLevel->Position(), 5); });
    User.Click(User.OnMain([&] { return ContourControlMiddle(E->SHColor); }));
    User.WaitFor([&] { return Contour->Levels()->Get(5)->Color() == TColor(0x00C000); }, "level 5 recoloured");
    User.OnMain([&] { EXPECT_EQ(E->SHColor->Color(), TColor(0x00C000)); });
  });
  EXPECT_EQ(Answer.Calls, 1);
}

// The level tab's other mouse targets, clicked in turn on one page: "+"
// counts on, the scroll bar's right arrow steps to the next level, "Empty"
// and "Default" act on the level shown ("Empty" having given it a pen of its
// own and switched automatic levels off), "Automatic" turns them on again.
TEST(ContourPageUnderX, LevelTabClicks)
{
  FATHOMIX_UNDER_X();
  TContourOnScreen Screen;
  TContourSeries* Contour = Screen.Contour;
  TEditorHost& Host = Screen.Host;
  TContourSeriesEditor* E = Screen.E;
  ASSERT_EQ(10, Contour->NumLevels());
  struct TClick {
    const char* Name;
    std::function<QPoint()> Where;
    std::function<bool()> Done;
  };
  const TClick Clicks[] = {
      {"+", [&] { return ContourControlMiddle(E->SBAdd); },
       [&] { return Contour->NumLevels() == 11 && Contour->Levels()->Count() == 11 && E->UDLevel->Max() == 10; }},
      {"scroll bar's right arrow",
       [&] {
         return ToQPoint(E->SBLevel->ClientToScreen(TPoint{E->SBLevel->Width() - 5, E->SBLevel->Height() / 2}));
       },
       [&] { return E->UDLevel->Position() == 1 && E->Level() == Contour->Levels()->Get(1); }},
      {"Empty", [&] { return ContourControlMiddle(E->CBEmpty); },
       [&] { return Contour->Levels()->Get(1)->Color() == clNone && E->SHColor->Color() == clNone; }},
      {"Default", [&] { return ContourControlMiddle(E->cbDefaultPen); },
       [&] { return Contour->Levels()->Get(1)->DefaultPen() && !E->BLevelPen->Enabled(); }},
      {"Automatic", [&] { return ContourControlMiddle(E->CBAutoLevels); },
       [&] { return Contour->AutomaticLevels() && E->SENum->Enabled() && E->CBColorEach->Enabled(); }},
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()) && E->SHColor->Showing(); },
                      "the level group on the screen"))
      return;
    for (const TClick& C : Clicks) {
      User.Click(User.OnMain(C.Where));
      if (!User.WaitFor(C.Done, C.Name))
        return;
    }
  });
}
