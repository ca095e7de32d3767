// Parts an object makes on first read (an axis title, a font's shadow, a
// brush's gradient, a series pointer's picture…), while an editor page
// holds them: an Assign from an object that never made the part, or the
// part's setter given nil, keeps the part where it is, with the state a
// first read gives it, and the chart streams as if the part had never
// been made.
#include "MadePartCases.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ZuzShape.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/tools/DrawLineTool.h"

#include <gtest/gtest.h>

namespace {

TZuzFont* TitleFont(TEditorChart& C) { return C.Title()->Font(); }
TZuzBrush* TitleBrush(TEditorChart& C) { return C.Title()->Brush(); }

void AddLine(TEditorChart& C) { C.AddSeries(new TLineSeries(&C)); }
void AddPie(TEditorChart& C) { C.AddSeries(new TPieSeries(&C)); }
void AddContourLevel(TEditorChart& C)
{
  auto* S = new TContourSeries(&C);
  C.AddSeries(S);
  S->SetAutomaticLevels(false);
  S->Levels()->AddLevel(5, clBlue);
}
void AddDrawLine(TEditorChart& C)
{
  auto* T = new TDrawLineTool(&C);
  T->SetParentChart(&C);
  T->Lines()->AddLine(1, 80, 4, 20);
}
TChartSeries* LastSeries(TEditorChart& C) { return C.GetSeries(C.SeriesCount() - 1); }
TDrawLineTool* FirstDrawLineTool(TEditorChart& C)
{
  for (TZuzCustomTool* T : C.Tools().Items())
    if (auto* D = dynamic_cast<TDrawLineTool*>(T))
      return D;
  return nullptr;
}

void ShadowFar(TPersistent* P) { As<TZuzShadow>(P)->SetHorizSize(7); }

const TMadePartCase MadePartCases[] = {
    {"axis title", nullptr, [](TEditorChart& C) -> TPersistent* { return C.BottomAxis(); },
     [](TPersistent* H) -> TPersistent* { return As<TChartAxis>(H)->Title(); },
     [](TPersistent* P) { As<TChartAxisTitle>(P)->SetCaption(QStringLiteral("Easting")); },
     [](TPersistent* H) { As<TChartAxis>(H)->SetTitle(nullptr); }},
    {"vertical axis title", nullptr, [](TEditorChart& C) -> TPersistent* { return C.RightAxis(); },
     [](TPersistent* H) -> TPersistent* { return As<TChartAxis>(H)->Title(); },
     [](TPersistent* P) { As<TChartAxisTitle>(P)->SetAngle(0); },
     [](TPersistent* H) { As<TChartAxis>(H)->SetTitle(nullptr); }},
    {"axis back shape", nullptr, [](TEditorChart& C) -> TPersistent* { return C.LeftAxis(); },
     [](TPersistent* H) -> TPersistent* { return As<TChartAxis>(H)->Shape(); },
     [](TPersistent* P) { As<TAxisBackShape>(P)->SetVisible(true); },
     [](TPersistent* H) { As<TChartAxis>(H)->SetShape(nullptr); }},
    {"font shadow", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleFont(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzFont>(H)->Shadow(); }, ShadowFar,
     [](TPersistent* H) { As<TZuzFont>(H)->SetShadow(nullptr); }},
    {"font emboss", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleFont(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzFont>(H)->Emboss(); }, ShadowFar,
     [](TPersistent* H) { As<TZuzFont>(H)->SetEmboss(nullptr); }},
    {"font outline", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleFont(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzFont>(H)->OutLine(); },
     [](TPersistent* P) { As<TZuzPen>(P)->SetWidth(5); }, [](TPersistent* H) { As<TZuzFont>(H)->SetOutLine(nullptr); }},
    {"brush gradient", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleBrush(C); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzBrush>(H)->Gradient(); },
     [](TPersistent* P) { As<TZuzGradient>(P)->SetAngle(33); },
     [](TPersistent* H) { As<TZuzBrush>(H)->SetGradient(nullptr); }},
    {"gradient colours", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleBrush(C)->Gradient(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzGradient>(H)->Colors(); },
     [](TPersistent* P) { As<TZuzGradientColors>(P)->Add(0.25, clRed, 0); },
     [](TPersistent* H) { As<TZuzGradient>(H)->SetColors(nullptr); }},
    {"sub-gradient", nullptr, [](TEditorChart& C) -> TPersistent* { return TitleBrush(C)->Gradient(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzGradient>(H)->SubGradient(); },
     [](TPersistent* P) { As<TCustomZuzGradient>(P)->SetAngle(45); },
     [](TPersistent* H) { As<TZuzGradient>(H)->SetSubGradient(nullptr); }},
    {"pen fill", nullptr, [](TEditorChart& C) -> TPersistent* { return C.LeftAxis()->Axis(); },
     [](TPersistent* H) -> TPersistent* { return As<TZuzPen>(H)->Fill(); },
     [](TPersistent* P) { As<TZuzBrush>(P)->SetColor(clRed); },
     [](TPersistent* H) { As<TZuzPen>(H)->SetFill(nullptr); }},
    {"pointer shadow", AddLine,
     [](TEditorChart& C) -> TPersistent* { return As<TCustomSeries>(LastSeries(C))->Pointer(); },
     [](TPersistent* H) -> TPersistent* { return As<TSeriesPointer>(H)->Shadow(); }, ShadowFar,
     [](TPersistent* H) { As<TSeriesPointer>(H)->SetShadow(nullptr); }},
    {"pointer emboss", AddLine,
     [](TEditorChart& C) -> TPersistent* { return As<TCustomSeries>(LastSeries(C))->Pointer(); },
     [](TPersistent* H) -> TPersistent* { return As<TSeriesPointer>(H)->Emboss(); }, ShadowFar,
     [](TPersistent* H) { As<TSeriesPointer>(H)->SetEmboss(nullptr); }},
    {"pie frame", AddPie, [](TEditorChart& C) -> TPersistent* { return LastSeries(C); },
     [](TPersistent* H) -> TPersistent* { return As<TCircledSeries>(H)->Frame(); },
     [](TPersistent* P) { As<TFramedBorder>(P)->SetVisible(true); },
     [](TPersistent* H) { As<TCircledSeries>(H)->SetFrame(nullptr); }},
    // A level or a line without a pen of its own draws with its series' or
    // tool's pen: the kept pen is not its own until read again.
    {"contour level pen", AddContourLevel,
     [](TEditorChart& C) -> TPersistent* { return As<TContourSeries>(LastSeries(C))->Levels()->Items(0); },
     [](TPersistent* H) -> TPersistent* { return As<TContourLevel>(H)->Pen(); },
     [](TPersistent* P) { As<TZuzPen>(P)->SetWidth(3); },
     [](TPersistent* H) { As<TContourLevel>(H)->SetPen(nullptr); }},
    {"drawn line pen", AddDrawLine,
     [](TEditorChart& C) -> TPersistent* { return FirstDrawLineTool(C)->Lines()->Items(0); },
     [](TPersistent* H) -> TPersistent* { return As<TDrawLine>(H)->Pen(); },
     [](TPersistent* P) { As<TZuzPen>(P)->SetWidth(3); }, [](TPersistent* H) { As<TDrawLine>(H)->SetPen(nullptr); }},
};

// Each case both ways: an Assign from a holder that never made the part,
// and the setter given nil.
TEST(MadeParts, KeptWithAFirstReadsStateWhenTheSourceHasNone) { RunMadePartCases(MadePartCases); }

} // namespace
