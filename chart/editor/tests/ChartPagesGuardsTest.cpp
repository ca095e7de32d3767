// The chart editor's general, title, wall and paging pages built but not
// yet shown:
// a control writes then only where its page names no showing rule for it;
// once the page shows, every one of them writes.
#include "EditorTestSupport.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GeneralEditor.h"
#include "chart/editor/TitleWallPageEditors.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TForm* MakePage(const std::string& Kind, TEditorChart& Chart, TPanel* Parent)
{
  if (Kind == "general")
    return new TFormZuzGeneral(Parent, &Chart);
  if (Kind == "title")
    return new TFormZuzTitle(Parent, Chart.Title(), &Chart);
  if (Kind == "wall")
    return new TFormZuzWall(Parent, static_cast<TCustomChartWall*>(Chart.LeftWall()));
  return new TFormZuzPage(Parent, &Chart);
}

TEST(ChartPagesGuards, ControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  EnsureQtApplication();
  const auto Number = [](TEdit* E, int Value) { E->SetText(QString::number(Value)); };
  const auto Choose = [](TComboBox* Box, int Step) { ChooseItem(Box, Step % 3); };
  const TShowRuleCase Cases[] = {
      {"general", "Allow zoom", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBAllowZoom); })},
      {"general", "Animated", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBAnimatedZoom); })},
      {"general", "Steps", false,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Number(P.SEAniZoomSteps, 20 + Step); })},
      {"general", "Minimum pixels", false,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Number(P.EMinPix, 30 + Step); })},
      {"general", "Direction", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBDir, Step); })},
      {"general", "Zoom mouse button", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBZoomMouse, Step); })},
      {"general", "Zoom on Up Left drag", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBUpLeft); })},
      {"general", "Historical unzoom", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBHistory); })},
      {"general", "Allow Scroll", true, OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int Step) {
         P.RGPanning->SetItemIndex(Step % 4);
         P.RGPanning->OnClick(P.RGPanning);
       })},
      {"general", "Scroll mouse button", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBScrollMouse, Step); })},
      {"general", "Inside Bounds", true,
       OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBInsideBounds); })},
      {"general", "Zoom Text", true,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Choose(P.CBZoomText, Step); })},
      {"general", "Text size", false,
       OnPage<TFormZuzGeneral>([&](TFormZuzGeneral& P, int Step) { Number(P.ETextSize, 110 + Step); })},
      {"general", "Hover", true, OnPage<TFormZuzGeneral>([](TFormZuzGeneral& P, int) { ToggleCheck(P.CBHover); })},
      {"title", "Adjust Frame", true, OnPage<TFormZuzTitle>([](TFormZuzTitle& P, int) { ToggleCheck(P.CBAdjust); })},
      {"title", "Custom", true, OnPage<TFormZuzTitle>([](TFormZuzTitle& P, int) { ToggleCheck(P.CBCustPos); })},
      {"title", "Vert. Margin", false,
       OnPage<TFormZuzTitle>([&](TFormZuzTitle& P, int Step) { Number(P.EMargin, 20 + Step); })},
      {"wall", "Visible Walls", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBView3dWalls); })},
      {"wall", "Size (all)", false,
       OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.EAllSize, 20 + Step); })},
      {"wall", "Size", false,
       OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.SEWallSize, 20 + Step); })},
      {"wall", "Dark 3D", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBDark3D); })},
      {"wall", "Visible", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBVisible); })},
      {"wall", "Auto Hide", true, OnPage<TFormZuzWall>([](TFormZuzWall& P, int) { ToggleCheck(P.CBAutoHide); })},
      {"wall", "Start", false, OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.Edit2, 20 + Step); })},
      {"wall", "End", false, OnPage<TFormZuzWall>([&](TFormZuzWall& P, int Step) { Number(P.Edit3, 60 + Step); })},
      {"paging", "Points per Page", false,
       OnPage<TFormZuzPage>([&](TFormZuzPage& P, int Step) { Number(P.SEPointsPerPage, 2 + Step); })},
      {"paging", "Scale Last Page", true,
       OnPage<TFormZuzPage>([](TFormZuzPage& P, int) { ToggleCheck(P.CBScaleLast); })},
      {"paging", "Auto scale axis", true,
       OnPage<TFormZuzPage>([](TFormZuzPage& P, int) { ToggleCheck(P.CBAutoScale); })},
      {"paging", "Current page Legend", true,
       OnPage<TFormZuzPage>([](TFormZuzPage& P, int) { ToggleCheck(P.CBPageLegend); })},
  };
  for (const TShowRuleCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    ExpectWritesBeforeAndAfterTheShow(
        [&C](TEditorChart& Chart, TPanel* Parent) {
          TForm* Page = MakePage(C.Page, Chart, Parent);
          Page->SetAlign(alClient);
          AddFormTo(Page, Parent);
          return Page;
        },
        C.Change, C.WritesWhileHidden);
  }
}

} // namespace
