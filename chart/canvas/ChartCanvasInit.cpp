/*
 * Sets up and takes down the process-wide state shared by the chart canvases. One flag pairs the
 * two calls: a second start-up, or a shutdown without a start-up, returns at once, and start-up
 * can run again after a shutdown. The flag has no lock, so both calls belong on one thread.
 */
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ClipHistory.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/TaggedText.h"
#include "chart/canvas/ZuzCursor.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "platform/Cursors.h"
#include "platform/FontFamilies.h"

namespace {
bool Initialized = false;
}

void InitializeChartCanvas()
{
  if (Initialized)
    return;
  // Set before the work, so a call made from within one of these steps returns at once.
  Initialized = true;
  ZuzOnWindowsNT = true;
  InstallFontFamilies();
  ZuzDefaultFont();
  AddCustomFonts();
  // The GDI canvas is always the first kind a panel may choose; a shutdown
  // took it out.
  if (!FindCanvasClass(QStringLiteral("TZuzCanvas3D"))) {
    auto& Kinds = ZuzRenderClasses();
    // Inserted in front, since other kinds may already be registered.
    Kinds.insert(Kinds.begin(), TCanvasClass{QStringLiteral("TZuzCanvas3D"), []() -> std::unique_ptr<TCanvas3D> {
                                               return std::make_unique<TZuzCanvas3D>();
                                             }});
  }
  RegisterGDIPlusCanvas();
  InitializeTaggedText();
  InitializeZuzFilters();
  ZuzLoadHandCursor();
}

void FinalizeChartCanvas()
{
  if (!Initialized)
    return;
  Initialized = false;
  FinalizeZuzFilters();
  FinalizeTaggedText();
  RemoveCustomFonts();
  UnregisterGDIPlusCanvas();
  UnregisterCanvasClass(QStringLiteral("TZuzCanvas3D"));
  DeleteClipHistory();
  ZuzFontDefaultName.clear();
  ZuzFontDefaultSize = 0;
  RemoveScreenCursor(crZuzHand);
}
