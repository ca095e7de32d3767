#pragma once
// The base of every page that chooses where a series takes its points
// from: a top panel with the "&Source:" combo and an "&Apply" button that
// is enabled while a choice waits to be applied. Closing with a choice not
// applied asks "Apply Changes ?": Yes applies (and closes only when the
// apply went through), No drops the choice, Cancel keeps the page open.
//
// Shown with its Tag holding a series, a chart (a page that adds its own
// series) or a series source component. Main thread only.
#include "platform/Forms.h"
#include "platform/ReferenceField.h"

class TButton;
class TClassInfo;
class TComboFlat;
class TCustomChart;
class TChartSeries;
class TLabel;
class TPanel;
class TZuzSeriesSource;

class TBaseSourceEditor : public TForm {
public:
  explicit TBaseSourceEditor(TComponent* AOwner);
  // Frees a series source it made that no series took.
  ~TBaseSourceEditor() override;
  String ClassName() const override;

  // The close query (OnCloseQuery): the question above when Apply is
  // enabled; closing allowed otherwise.
  void FormCloseQuery(bool& CanClose);
  // Whether the page's choice can be applied; False here.
  virtual bool IsValid();
  // Source becomes the data source of the edited series (one is added to
  // a chart edited without series); a series source made by the series
  // before is freed.
  void CheckReplaceSource(TZuzSeriesSource* Source);
  // IDataSource becomes the series' source of that class, else a new one
  // named after the class.
  void CheckDataSource(const TClassInfo* SourceClass);
  // Enables Apply.
  virtual void CBSourcesChange();
  // The captions through the library's translation.
  virtual void Translate();

  // Either may be freed by program code while the page lives, or while a
  // dialog of the page waits: each then names nothing.
  TReferenceField<TCustomChart> Chart{this};
  TReferenceField<TChartSeries> TheSeries{this};
  bool SkipValidation = false;
  TZuzSeriesSource* IDataSource = nullptr;

  TPanel* Pan;
  TLabel* LLabel;
  TComboFlat* CBSources;
  TPanel* PanelApply;
  TButton* BApply;

protected:
  // Takes the edited object from Tag; Apply disabled; translated.
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
};
