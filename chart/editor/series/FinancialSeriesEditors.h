#pragma once
// The pages of the financial series other than the candle and volume ones:
//
// TPointFigureEditor: box size and reversal amount; the up and down
// symbols on tabs of their own, inserted into the series page.
// TKagiSeriesEditor: the up and down swing pens and the buy and sell
// symbols, each on its own tab.
// TRenkoSeriesEditor: 3D, up and down colours, box size and transparency;
// the outline pen and the fill brush.
// TEquiVolumeEditor: up and down colours, box fill style and point gap;
// the volume symbol on an inserted tab.
// THighLowEditor: colour, colour per point and transparency; the high and
// low pens and brushes; the line pen.
// THighLowLineEditor: pen and colour per point; the high and low symbols
// on inserted tabs.
//
// Each is embedded with its series in Tag and writes every change at once.
// Number edits without an up-down leave the series as it was while their
// text is no number. Nested pen, brush and pointer editors are made on the
// first visit of their tab. Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TBrushDialog;
class TClassInfo;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboFlat;
class TEdit;
class TEquiVolumeSeries;
class THighLowLineSeries;
class THighLowSeries;
class TKagiSeries;
class TLabel;
class TPageControl;
class TPenDialog;
class TPointFigureSeries;
class TRenkoSeries;
class TSeriesPointer;
class TSeriesPointerEditor;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TPointFigureEditor : public TInsertingSeriesPage {
public:
  explicit TPointFigureEditor(TComponent* AOwner);
  ~TPointFigureEditor() override;
  String ClassName() const override;

  TPointFigureSeries* PointFigure = nullptr;
  TForm* UpForm = nullptr;
  TForm* DownForm = nullptr;
  TEdit* EBoxSize;
  TEdit* EReversal;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};

class TKagiSeriesEditor : public TForm {
public:
  explicit TKagiSeriesEditor(TComponent* AOwner);
  ~TKagiSeriesEditor() override;
  String ClassName() const override;

  TKagiSeries* Kagi = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabUp;
  TTabSheet* TabDown;
  TTabSheet* TabBuy;
  TTabSheet* TabSell;
  TPenDialog* UpEditor = nullptr;
  TPenDialog* DownEditor = nullptr;
  TSeriesPointerEditor* BuyEditor = nullptr;
  TSeriesPointerEditor* SellEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TabChanged();
  // Frees the pages built on the series' pens and symbols.
  void DropPartPages();
};

class TRenkoSeriesEditor : public TForm {
public:
  explicit TRenkoSeriesEditor(TComponent* AOwner);
  ~TRenkoSeriesEditor() override;
  String ClassName() const override;

  TRenkoSeries* Renko = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TCheckBox* CBDraw3D;
  TButtonColor* BUp;
  TButtonColor* BDown;
  TEdit* EBoxSize;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TPenDialog* BorderEditor = nullptr;
  TBrushDialog* PatternEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TabChanged();
  // Frees the pen and brush pages built on the series' parts.
  void DropPartPages();
  bool CreatingForm = false;
};

class TEquiVolumeEditor : public TInsertingSeriesPage {
public:
  explicit TEquiVolumeEditor(TComponent* AOwner);
  ~TEquiVolumeEditor() override;
  String ClassName() const override;

  TEquiVolumeSeries* EquiVolume = nullptr;
  TForm* PointerForm = nullptr;
  TButtonColor* BUpColor;
  TButtonColor* BDownColor;
  TComboFlat* CBColorStyle;
  TEdit* EPGap;
  TUpDown* UDPGap;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};

class THighLowEditor : public TForm {
public:
  explicit THighLowEditor(TComponent* AOwner);
  ~THighLowEditor() override;
  String ClassName() const override;

  THighLowSeries* HighLow = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabHigh;
  TTabSheet* TabLow;
  TTabSheet* TabLines;
  TPageControl* PageHigh;
  TTabSheet* TabHighBorder;
  TTabSheet* TabHighPattern;
  TPageControl* PageLow;
  TTabSheet* TabLowBorder;
  TTabSheet* TabLowPattern;
  TCheckBox* CBColorEach;
  TButtonColor* BColor;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TPenDialog* HighPenEditor = nullptr;
  TBrushDialog* HighBrushEditor = nullptr;
  TPenDialog* LowPenEditor = nullptr;
  TBrushDialog* LowBrushEditor = nullptr;
  TPenDialog* LinesEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TabChanged();
  void HighTabChanged();
  void LowTabChanged();
  // Frees the pen and brush pages built on the series' parts.
  void DropPartPages();
  bool CreatingForm = false;
};

class THighLowLineEditor : public TForm {
public:
  explicit THighLowLineEditor(TComponent* AOwner);
  ~THighLowLineEditor() override;
  String ClassName() const override;

  THighLowLineSeries* HighLow = nullptr;
  TButtonPen* BPen;
  TCheckBox* CBColorEach;

protected:
  void DoShow() override;
  // The series freed by the program: the page forgets it (and the pages
  // built on its parts), so that no control writes into it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
  // The series page owns the inserted tabs; they are asked for once.
  bool FTabsInserted = false;
  // The series the tabs were inserted for; compared only, never read.
  const TObject* FTabsFor = nullptr;
};
