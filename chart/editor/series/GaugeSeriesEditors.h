#pragma once
// Pages of the gauges that extend a bar or pie series:
//
// TEqualizerSeriesEditor: how often and by how much the peaks fall back,
// and whether they do; the bar page and the peak markers' pointer on tabs
// of their own. The numbers follow their edits as typed; text that is no
// number goes to the application's handler and the series keeps its
// value.
// TDonutSeriesEditor: the hole's size; the pie page on a tab of its own.
// TActivityGaugeSeriesEditor: the rings' background colour; the pie page
// on a tab of its own.
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TActivityGauge;
class TButtonColor;
class TCheckBox;
class TDonutSeries;
class TEdit;
class TEqualizerSeries;
class TUpDown;

class TEqualizerSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TEqualizerSeriesEditor(TComponent* AOwner);
  ~TEqualizerSeriesEditor() override;
  String ClassName() const override;

  TEqualizerSeries* EqualizerSeries = nullptr;
  TForm* FBarForm = nullptr;
  // Owned by the series page.
  TForm* FPointerForm = nullptr;
  TEdit* edDegradeInt;
  TUpDown* UDDegradeInt;
  TEdit* EdDownStep;
  TCheckBox* cbxDegradeHigh;

protected:
  void DoShow() override;
  // The series freed under the page: its handlers find none.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void IntervalChanged();
  void DownStepChanged();
  bool CreatingForm = false;
};

class TDonutSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TDonutSeriesEditor(TComponent* AOwner);
  ~TDonutSeriesEditor() override;
  String ClassName() const override;

  TDonutSeries* Donut = nullptr;
  TForm* FPieForm = nullptr;
  TEdit* EDonut;
  TUpDown* UDDonut;

protected:
  void DoShow() override;
  // The series freed under the page: the hole edit finds none.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};

class TActivityGaugeSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TActivityGaugeSeriesEditor(TComponent* AOwner);
  ~TActivityGaugeSeriesEditor() override;
  String ClassName() const override;

  TActivityGauge* ActivityGauge = nullptr;
  TForm* FPieForm = nullptr;
  TButtonColor* BBackColor;

protected:
  void DoShow() override;
};
