// The editor's dialogs shown on their own, each of their sheets opened in
// turn: a caption's accelerator leads into the control it names, so a user
// on the keyboard reaches every field without the mouse.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ExportDialog.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/io/ChartFile.h"
#include "chart/io/ZuzExportFormat.h"
#include "chart/series/LineSeries.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct TDialogMaker {
  const char* Name;
  std::function<TForm*()> Make;
};

// The pen and brush dialogs on Chart's line pen and back wall brush.
std::vector<TDialogMaker> PenAndBrushDialogs(TEditorChart& Chart)
{
  return {{"pen", [&Chart] { return CreatePenDialog(nullptr, Chart.Line->LinePen()); }},
          {"brush", [&Chart] {
             auto* D = new TBrushDialog(nullptr);
             D->TheBrush = Chart.BackWall()->Brush();
             return D;
           }}};
}

TEST(DialogAccelerators, EveryDialogsCaptionsLeadIntoTheirControls)
{
  InitializeChartFiles();
  InitializeZuzExportFormats();
  TEditorChart Chart;
  Chart.SetBounds(0, 0, 400, 200);
  std::vector<TDialogMaker> Dialogs = PenAndBrushDialogs(Chart);
  Dialogs.insert(
      Dialogs.end(),
      {
          {"gradient", [&] { return CreateGradientEditor(nullptr, Chart.BackWall()->Gradient(), false, false); }},
          {"export",
           [&] {
             auto* F = new TZuzExportForm(nullptr);
             F->ExportPanel = &Chart;
             return F;
           }},
          {"axis increment", [] { return new TAxisIncrement(nullptr); }},
          {"axis limit", [] { return new TAxisMaxMin(nullptr); }},
          {"format", [] { return new TFormatEditor(nullptr); }},
          {"filters", [] { return new TFiltersEditor(nullptr); }},
          {"gallery", [] { return new TZuzGallery(nullptr); }},
      });
  for (const TDialogMaker& D : Dialogs) {
    SCOPED_TRACE(D.Name);
    std::unique_ptr<TForm> F(D.Make());
    F->Show();
    const QStringList Found = FoundOnEverySheet(F.get(), AcceleratorsLeadingNowhere);
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  }
}

using TLayoutSearch = QStringList (*)(TWinControl*, const QString&);

// Each dialog shown on its own with its sheets opened in turn: what any of
// Searches reports.
void ExpectLaidOut(const std::vector<TDialogMaker>& Dialogs, std::initializer_list<TLayoutSearch> Searches)
{
  for (const TDialogMaker& D : Dialogs) {
    SCOPED_TRACE(D.Name);
    std::unique_ptr<TForm> F(D.Make());
    F->Show();
    for (const TLayoutSearch Find : Searches) {
      QStringList Found = FoundOnEverySheet(F.get(), Find);
      // The brush picture's preview sits inside the bevel that frames it.
      Found.removeIf([](const QString& L) { return L.contains(QLatin1String("TBevel")); });
      EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// The property dialogs every editor page embeds, shown on their own with
// their sheets opened in turn: no control lies over another and no check
// box or chart button cuts its caption short.
TEST(DialogLayout, ThePropertyDialogsLayTheirControlsSideBySide)
{
  TEditorChart Chart;
  Chart.SetBounds(0, 0, 400, 200);
  std::vector<TDialogMaker> Dialogs = PenAndBrushDialogs(Chart);
  Dialogs.insert(Dialogs.end(), {
                                    {"shadow",
                                     [&] {
                                       auto* E = new TZuzShadowEditor(nullptr);
                                       E->RefreshControls(Chart.Title()->Shadow());
                                       return E;
                                     }},
                                    {"font",
                                     [&] {
                                       auto* E = new TZuzFontEditor(nullptr);
                                       E->RefreshControls(Chart.Title()->Font());
                                       return E;
                                     }},
                                });
  ExpectLaidOut(Dialogs, {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups});
}

// The gradient, shape and filters editors and the filter gallery besides: no list item cut short
// in its closed box and no control across the frame of its group either.
TEST(DialogLayout, TheGradientShapeAndFiltersEditorsKeepEveryControlWhole)
{
  TEditorChart Chart;
  Chart.SetBounds(0, 0, 400, 200);
  ExpectLaidOut(
      {{"gradient", [&] { return CreateGradientEditor(nullptr, Chart.BackWall()->Gradient(), false, false); }},
       {"shape", [&] { return TFormZuzShape::CreateForm(nullptr, Chart.Legend(), nullptr); }},
       {"filters", [] { return new TFiltersEditor(nullptr); }},
       {"filter gallery", [] { return new TFilterGallery(nullptr); }}},
      {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups});
}

} // namespace
