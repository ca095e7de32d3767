#pragma once
// Indicators built on the median price (High + Low) / 2 of an OHLC source:
//   awesome oscillator  MA(5) - MA(34) of the median, from the 34th bar
//   accelerator         AO - MA(5) of AO
//   alligator           smoothed moving averages of the median, each
//                       shifted later in X: jaw (the function's series,
//                       13, shift 8), teeth (8, 5) and lips (5, 3); a
//                       plain source gives its own values as the median
//   gator               |jaw - teeth| above the axis and -|teeth - lips|
//                       below it (an inner volume series), paired by index
// The oscillators colour each new bar red when it is not above the bar
// before it, else green (the gator compares sizes), the second bar also
// recolouring the first. Inner series stay out of legend, editor and
// chart files. Main thread only.
#include "chart/series/special/OHLCSeries.h"

class TFastLineSeries;
class TVolumeSeries;
class TZuzPen;

class TAOFunction : public TFinancialFunction {
public:
  explicit TAOFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
};

class TACFunction : public TFinancialFunction {
public:
  explicit TACFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void AddPoints(TChartSeries* Source) override;
};

class TAlligatorFunction : public TFinancialFunction {
public:
  explicit TAlligatorFunction(TComponent* AOwner);
  String ClassName() const override;
  String GetEditorClass() const override;
  void Clear() override;
  void AddPoints(TChartSeries* Source) override;
  void Assign(TPersistent* Source) override;
  TFastLineSeries* Teeth() const { return ITeeth; }
  TFastLineSeries* Lips() const { return ILips; }
  TZuzPen* TeethPen() const;
  void SetTeethPen(TZuzPen* Value);
  TZuzPen* LipsPen() const;
  void SetLipsPen(TZuzPen* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TFastLineSeries* ILips = nullptr;
  TFastLineSeries* ITeeth = nullptr;
};

class TGatorFunction : public TFinancialFunction {
public:
  explicit TGatorFunction(TComponent* AOwner);
  String ClassName() const override;
  void PrepareForGallery(TCustomAxisPanel* Chart) override;
  void Clear() override;
  void AddPoints(TChartSeries* Source) override;
  TVolumeSeries* Bottom() const { return IBottom; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TVolumeSeries* IBottom = nullptr;
};
