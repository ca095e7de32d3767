#pragma once
// The "Format" pages of pie series and what every circled series shares.
//
// TPieSeriesEditor: explode biggest, total angle, dark 3D, patterns,
// multiple pies, edge style and transparency ("Options"); bevel and the
// slice pen ("Border"); the "other" slice that gathers small slices, with
// its own legend page ("Group Slices"); colour or palette ("Colors"); the
// pie marks ("Marks"); the frame ("Frame"); the gradient ("Gradient").
// Editors inside pages are made on their first showing. It asks the
// series page for a "Circled" tab holding TCircledSeriesEditor, once; a
// pie page outside the series page shows that page on a tab of its own.
//
// TCircledSeriesEditor: circled shape, the chart's 3D flag, rotation,
// custom radii (0 is automatic) and whether they hold for all series
// ("Options", "Radius"), shadow and emboss.
//
// Embedded with the series in Tag; every control writes the series at
// once, and filling the controls writes nothing. Main thread only.
#include "platform/Forms.h"

class TButtonColor;
class TCheckBox;
class TCircledSeries;
class TComboBox;
class TEdit;
class TFormZuzLegend;
class TFramedBorderEditor;
class TLabel;
class TPageControl;
class TPenDialog;
class TPieSeries;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzGradientEditor;
class TZuzShadowEditor;

class TCircledSeriesEditor : public TForm {
public:
  explicit TCircledSeriesEditor(TComponent* AOwner);
  ~TCircledSeriesEditor() override;
  String ClassName() const override;

  // A "Circled" page for ACircled beside AForm on the series page; outside
  // the series page only made (owned by AForm's parent, or AForm).
  static TCircledSeriesEditor* CreateForm(TCustomForm* AForm, TCircledSeries* ACircled);

  TCircledSeries* Circled = nullptr;
  bool CreatingForm = false;
  TZuzShadowEditor* IShadowEditor = nullptr;
  TZuzShadowEditor* IEmbossEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabRadius;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TCheckBox* CBCircled;
  TCheckBox* CB3D;
  TTrackBar* TBRotation;
  TLabel* LRotation;
  TEdit* Edit2;
  TUpDown* UDX;
  TCheckBox* CBAutoXR;
  TEdit* Edit3;
  TUpDown* UDY;
  TCheckBox* CBAutoYR;
  TCheckBox* CBUniqueRadius;

protected:
  void DoShow() override;
  // A freed series is let go with the shadow pages built on it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void LetGoOfParts();
  // No series, or the page filling its controls: no control writes.
  bool Filling() const { return !Circled || CreatingForm; }
  // The controls that edit only while the page shows.
  bool Inert() const { return Filling() || !Showing(); }
};

class TPieSeriesEditor : public TForm {
public:
  explicit TPieSeriesEditor(TComponent* AOwner);
  // Frees the circled page it made.
  ~TPieSeriesEditor() override;
  String ClassName() const override;

  // Makes the circled page once.
  void CheckCircledEditor();

  TPieSeries* Pie = nullptr;
  TCircledSeriesEditor* tmpCircled = nullptr;
  bool CreatingForm = false;
  TPenDialog* IBorderEditor = nullptr;
  TFormZuzLegend* ILegendEditor = nullptr;
  TFramedBorderEditor* IFrameEditor = nullptr;
  TZuzGradientEditor* IGradientEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabGroup;
  TTabSheet* TabColors;
  TTabSheet* TabMarks;
  TTabSheet* TabFrame;
  TTabSheet* TabGradient;
  TTabSheet* TabCircled = nullptr;
  TPageControl* PageControl2;
  TTabSheet* TabBevel;
  TTabSheet* TabPen;
  TPageControl* PageControl3;
  TTabSheet* TabOtherGeneral;
  TTabSheet* TabOtherLegend;

  TEdit* SEExpBig;
  TUpDown* UDExpBig;
  TEdit* Edit1;
  TUpDown* UDAngleSize;
  TCheckBox* CBDark3d;
  TCheckBox* CBPatterns;
  TComboBox* CBMultiple;
  TComboBox* CBEdgeStyle;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TTrackBar* TBBevel;
  TLabel* LBevelPerc;
  TTrackBar* TBBevelBright;
  TLabel* LBevelBright;
  TCheckBox* CBBevelBorder;
  TTrackBar* TBDark;
  TComboBox* CBOther;
  TEdit* EOtherValue;
  TEdit* EOtherLabel;
  TCheckBox* CBColorEach;
  TButtonColor* BColor;
  TComboBox* CBPalette;
  TCheckBox* CBMarksAutoPosition;
  TCheckBox* CBVertCenter;
  TCheckBox* CBMarksInside;
  TCheckBox* CBRotated;
  TComboBox* CBRotateStyle;
  TTrackBar* TBLegSize;
  TLabel* LLegSize;
  TCheckBox* CBMarksEmpty;
  TTrackBar* TBBright;
  TLabel* LBright;

protected:
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void FormShow();
  void MakeOptionsTab();
  void MakeBorderTab();
  void MakeGroupTab();
  void MakeColorsTab();
  void MakeMarksTab();
  void PageControl1Change();
  // Make the Border › Border pen page and the Group Slices › Legend page
  // when their sheet is the one shown and has none (nothing without a pie).
  void PageControl2Change();
  void PageControl3Change();
  void EnableOther();
  // "Dark 3D" only for a pie in a 3D chart.
  void EnableDark3D();
  // Frees the pages built on the parts of the pie edited so far (pen,
  // legend, frame, gradient, the circled page), when the pie is freed or
  // the page is given another one; they are made again on their next visit.
  void LetGoOfParts();
  void DropLegendPage();
  // No pie, or the page filling its controls: no control writes.
  bool Filling() const { return !Pie || CreatingForm; }
  // The controls that edit only while the page shows.
  bool Inert() const { return Filling() || !Showing(); }
};
