#pragma once
// The Smith chart series' page: the reactance (C) and resistance (R)
// circles' labels, pens and fonts, colour per point and per line and the
// imaginary symbol on "Smith"; transparency, nulls, pointer placement and
// drawing style on "Options"; the points' pointer, the line's pen, the
// circle's background and border on tabs of their own. Its first show adds
// the "Circled" tab to the series editor, once.
//
// Embedded with the series in Tag; every control writes the series at once
// and filling the controls writes nothing. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TButton;
class TButtonPen;
class TCheckBox;
class TComboFlat;
class TEdit;
class TLabel;
class TPageControl;
class TSmithSeries;
class TTabSheet;
class TTrackBar;

class TSmithSeriesEdit : public TInsertingSeriesPage {
public:
  explicit TSmithSeriesEdit(TComponent* AOwner);
  // Frees the inserted "Circled" tab.
  ~TSmithSeriesEdit() override;
  String ClassName() const override;

  TSmithSeries* Smith = nullptr;
  TForm* CircledForm = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabSmith;
  TTabSheet* TabOptions;
  TTabSheet* TabPoint;
  TTabSheet* TabBorder;
  TTabSheet* TabBackground;
  TTabSheet* TabCircle;
  TCheckBox* CBC;
  TCheckBox* CBR;
  TButtonPen* BCPen;
  TButtonPen* BRPen;
  TButton* BCFont;
  TButton* BRFont;
  TCheckBox* CBColorEach;
  TCheckBox* CBEachLine;
  TEdit* EImag;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TComboFlat* CBNulls;
  TCheckBox* CBPointerBehind;
  TComboFlat* CBDrawStyle;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // Frees the pages built on the series' parts.
  void DropPartPages();
  bool CanWrite() const { return Smith && !CreatingForm; }
  bool CreatingForm = false;
};
