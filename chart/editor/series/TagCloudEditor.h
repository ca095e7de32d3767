#pragma once
// The tag cloud series' page: the tag filter, clipping to the chart,
// the separation between tags and transparency ("Options"); the font of
// the tags, sorting the tags by text or value in either order, outline
// and fill on their own tabs. Its first show adds the colour page
// ("Grid 3D") as a tab of the series editor; later shows refresh it.
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TBrushDialog;
class TButton;
class TCheckBox;
class TComboFlat;
class TEdit;
class TPageControl;
class TPenDialog;
class TTabSheet;
class TTagCloudSeries;
class TTrackBar;
class TUpDown;
class TZuzFontEditor;

class TTagCloudEditor : public TInsertingSeriesPage {
public:
  explicit TTagCloudEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TTagCloudEditor() override;
  String ClassName() const override;

  TTagCloudSeries* TagCloud = nullptr;
  TForm* IGrid3D = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabFont;
  TTabSheet* TabSort;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TEdit* EFilter;
  TCheckBox* CBClip;
  TEdit* ESep;
  TUpDown* UDSep;
  TTrackBar* TBTransp;
  TComboFlat* ComboFlat1;
  TComboFlat* ComboFlat2;
  TButton* Button2;
  TZuzFontEditor* FontEditor = nullptr;
  TPenDialog* BorderEditor = nullptr;
  TBrushDialog* PatternEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed under the page: the handlers find none, and the
  // part pages built on its parts go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TabChanged();
  bool CreatingForm = false;
};
