#pragma once
// The option pages of the financial indicator functions (ADX, MACD, CLV,
// money flow, RVI, Alligator, Bollinger, OBV, CCI, PVO, SAR) and of the
// price-bar compression. Each is embedded in the data-source page and
// writes its controls into the function only when that page applies; pens
// and colours are the exception, written at once. Main thread only.
#include "chart/editor/series/BaseFunctionEditor.h"

class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboFlat;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPenDialog;
class TRadioButton;
class TTabSheet;
class TUpDown;

class TADXFuncEditor : public TBaseFunctionEditor {
public:
  explicit TADXFuncEditor(TComponent* AOwner);
  ~TADXFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;
  // The pen page of the tab shown, made on its first visit.
  void PageControl1Change();
  void DropPartPages() override;

  TPageControl* PageControl1;
  TTabSheet* TabPeriod;
  TTabSheet* TabUp;
  TTabSheet* TabDown;
  TEdit* EPeriod;
  TUpDown* UDPeriod;
  TPenDialog* IUpPen = nullptr;
  TPenDialog* IDownPen = nullptr;
};

class TMACDFuncEditor : public TBaseFunctionEditor {
public:
  explicit TMACDFuncEditor(TComponent* AOwner);
  ~TMACDFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TEdit* EPeriod1;
  TUpDown* UDPeriod1;
  TEdit* EPeriod2;
  TUpDown* UDPeriod2;
  TEdit* EPeriod3;
  TUpDown* UDPeriod3;
  TButtonPen* BHistogram;
  TButtonPen* BMACD;
  TButtonPen* BExpLine;
};

// The volume series ("(none)" or a series of the function's chart, never
// the function's own) and whether the line accumulates.
class TCLVFuncEditor : public TBaseFunctionEditor {
public:
  explicit TCLVFuncEditor(TComponent* AOwner);
  ~TCLVFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TComboFlat* CBVolume;
  TCheckBox* CBAccumulate;

protected:
  void FunctionFreed() override;
};

// The CLV page without "&Accumulate", plus the drawing style, its up and
// down colours (line style only) and the pen of the area or histogram
// style. The style is written at once.
class TMoneyFlowFuncEditor : public TCLVFuncEditor {
public:
  explicit TMoneyFlowFuncEditor(TComponent* AOwner);
  ~TMoneyFlowFuncEditor() override;
  String ClassName() const override;
  void SetFunction() override;
  void CBStyleChange();

  TComboFlat* CBStyle;
  TGroupBox* GroupColors;
  TButtonColor* BUp;
  TButtonColor* BDown;
  TButtonPen* BPen;
};

class TRVIFuncEditor : public TBaseFunctionEditor {
public:
  explicit TRVIFuncEditor(TComponent* AOwner);
  ~TRVIFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TEdit* EPeriod;
  TUpDown* UDPeriod;
  TButtonPen* BSignal;
};

// Three pen pages, nothing written at Apply: the jaw is the function's own
// series' line (no tab when that series is no line series), then teeth
// and lips.
class TAlligatorFuncEditor : public TBaseFunctionEditor {
public:
  explicit TAlligatorFuncEditor(TComponent* AOwner);
  ~TAlligatorFuncEditor() override;
  String ClassName() const override;
  void SetFunction() override;
  void PageControl1Change();
  void DropPartPages() override;

  TPageControl* PageControl1;
  TTabSheet* TabJaw;
  TTabSheet* TabTeeth;
  TTabSheet* TabLips;
  TPenDialog* IJawPen = nullptr;
  TPenDialog* ITeethPen = nullptr;
  TPenDialog* ILipsPen = nullptr;
};

class TBollingerFuncEditor : public TBaseFunctionEditor {
public:
  explicit TBollingerFuncEditor(TComponent* AOwner);
  ~TBollingerFuncEditor() override;
  String ClassName() const override;
  // Period, exponential flag, then deviation: a deviation that is no
  // number raises the conversion error with the first two written.
  void ApplyFormChanges() override;
  void SetFunction() override;
  void PageControl1Change();
  void DropPartPages() override;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabUpper;
  TTabSheet* TabLower;
  TEdit* EPeriod;
  TUpDown* UDPeriod;
  TCheckBox* CBExponential;
  TEdit* EDeviation;
  TPenDialog* IUpperPen = nullptr;
  TPenDialog* ILowerPen = nullptr;
};

class TOBVFuncEditor : public TBaseFunctionEditor {
public:
  explicit TOBVFuncEditor(TComponent* AOwner);
  ~TOBVFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TComboFlat* CBVolume;

protected:
  void FunctionFreed() override;
};

class TCCIFuncEditor : public TBaseFunctionEditor {
public:
  explicit TCCIFuncEditor(TComponent* AOwner);
  ~TCCIFuncEditor() override;
  String ClassName() const override;
  // A constant that is no number keeps the function's.
  void ApplyFormChanges() override;
  void SetFunction() override;

  TEdit* EConstant;
  TEdit* EPeriod;
  TUpDown* UDPeriod;
};

class TPVOFuncEditor : public TBaseFunctionEditor {
public:
  explicit TPVOFuncEditor(TComponent* AOwner);
  ~TPVOFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  TEdit* EPeriod1;
  TUpDown* UDPeriod1;
  TEdit* EPeriod2;
  TUpDown* UDPeriod2;
  TCheckBox* CBPercentage;
};

class TSARFuncEditor : public TBaseFunctionEditor {
public:
  explicit TSARFuncEditor(TComponent* AOwner);
  ~TSARFuncEditor() override;
  String ClassName() const override;
  // A text that is no number keeps that value.
  void ApplyFormChanges() override;
  void SetFunction() override;

  TEdit* EAcceleration;
  TEdit* EMaxStep;
};

// Bars merged by a calendar period, a time period or a number of points.
class TCompressFuncEditor : public TBaseFunctionEditor {
public:
  explicit TCompressFuncEditor(TComponent* AOwner);
  ~TCompressFuncEditor() override;
  String ClassName() const override;
  void ApplyFormChanges() override;
  void SetFunction() override;

  // A period chosen: no number of points, its combo focused.
  void RBPeriodClick(TRadioButton* Radio, TComboFlat* Combo);
  void RBPointsClick();

  TRadioButton* RBDate;
  TComboFlat* CBDate;
  TRadioButton* RBTime;
  TComboFlat* CBTime;
  TRadioButton* RBPoints;
  TEdit* EPoints;
  TUpDown* UDPoints;
};
