#pragma once
// The Gantt and bubble series' pages in the chart editor.
//
// TGanttSeriesEditor: bar height (the pointer's vertical size), colour or a
// colour per task, transparency and the connecting lines' pen ("Options");
// the arrow head at the next task's start ("Callout", its pointer page
// made on the first visit). The first show also asks the series page for
// a pointer tab of the bars, without its size controls (the bars' length
// comes from the tasks).
//
// TBubbleSeriesEditor: the pointer page without its "&Visible" box, since a
// bubble series without its pointer draws nothing.
//
// Embedded with the series in Tag; changes go to the series at once while
// the page shows. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"
#include "chart/editor/series/SeriesPointerEditor.h"

class TButtonColor;
class TButtonPen;
class TCheckBox;
class TEdit;
class TGanttSeries;
class TGroupBox;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TGanttSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TGanttSeriesEditor(TComponent* AOwner);
  // Frees the series page's pointer tab made for the bars.
  ~TGanttSeriesEditor() override;
  String ClassName() const override;

  TGanttSeries* Gantt = nullptr;
  TForm* PointerForm = nullptr;
  TSeriesPointerEditor* CalloutForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabCallout;
  TEdit* SEPointVertSize;
  TUpDown* UDPointVertSize;
  TGroupBox* GroupBox1;
  TButtonColor* BColor;
  TCheckBox* CBColorEach;
  TTrackBar* TBTransparency;
  TButtonPen* BConnLines;

protected:
  void DoShow() override;
  // The series freed under the page (by program code, with its chart):
  // the page lets go of it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool FShowing = false;
};

class TBubbleSeriesEditor : public TSeriesPointerEditor {
public:
  explicit TBubbleSeriesEditor(TComponent* AOwner);
  ~TBubbleSeriesEditor() override;
  String ClassName() const override;

protected:
  void DoShow() override;
};
