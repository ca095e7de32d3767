#pragma once
// Three small pages of the chart editor:
//   TFormZuzTitle  one of the chart's four titles: which one, its custom
//                  position, vertical margin and frame fitting, with the
//                  pages of a text-shape editor for text, font and format.
//   TFormZuzWall   the chart's walls: the common size and visibility, and
//                  for the chosen wall its size, darkening, visibility,
//                  automatic hiding, start and end, with the pages of a
//                  shape editor for fill, frame and picture.
//   TFormZuzPage   paging: points per page, scaling of the last page and
//                  of the axes, the legend of the current page, the
//                  page-number tool, and a navigator over the pages.
// Every control writes the chart at once; filling writes nothing back.
// Main thread only.
#include "platform/Forms.h"

#include <memory>

class TButton;
class TChartPageNavigator;
class TChartTitle;
class TCheckBox;
class TClassInfo;
class TComboBox;
class TCustomChart;
class TCustomChartWall;
class TEdit;
class TFormZuzShape;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TTabSheet;
class TTextShapeEditor;
class TUpDown;
class TZuzCustomTool;

class TFormZuzTitle : public TForm {
public:
  TFormZuzTitle(TComponent* AOwner, TChartTitle* ATitle, TCustomChart* AChart);
  ~TFormZuzTitle() override;
  String ClassName() const override;

  TMemo* MemoText() const;
  void SetTitleControls();

  TCustomChart* TheChart = nullptr;
  TChartTitle* TheTitle = nullptr;
  std::unique_ptr<TTextShapeEditor> IZuzObject;
  bool CreatingForm = true;

  TComboBox* CBTitles;
  TPageControl* PageControlTitle;
  TTabSheet* TabPosition;
  TCheckBox* CBAdjust;
  TEdit* EMargin;
  TUpDown* UDMargin;
  TGroupBox* GroupBox1;
  TCheckBox* CBCustPos;
  TEdit* ECustLeft;
  TUpDown* UDLeft;
  TEdit* ECustTop;
  TUpDown* UDTop;

protected:
  void DoShow() override;
  // The chart freed under the page (shown outside the chart editor): the
  // page lets go of it and of the pages built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void EnableCustomPosition();
};

class TFormZuzWall : public TForm {
public:
  TFormZuzWall(TComponent* AOwner, TCustomChartWall* AWall);
  ~TFormZuzWall() override;
  String ClassName() const override;

  // Edits AWall: its tab selected, the controls filled.
  void RefreshControls(TCustomChartWall* AWall);
  void SetWallControls();

  TCustomChartWall* TheWall = nullptr;
  std::unique_ptr<TFormZuzShape> ShapeForm;
  bool SettingAllSize = false;

  TCheckBox* CBView3dWalls;
  TEdit* EAllSize;
  TUpDown* UDAllSize;
  TPageControl* TabSubWalls;
  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TEdit* SEWallSize;
  TUpDown* UDWallSize;
  TCheckBox* CBDark3D;
  TCheckBox* CBVisible;
  TCheckBox* CBAutoHide;
  TEdit* Edit2;
  TUpDown* UDStart;
  TEdit* Edit3;
  TUpDown* UDEnd;
  TButton* BVisual;

protected:
  void DoShow() override;
  // The chart freed under the page (shown outside the chart editor): the
  // page lets go of it and of the pages built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void SelectWallTab();
  TCustomChart* Chart() const;
  // The chart of the walls, heard while it lives.
  TCustomChart* FWatchedChart = nullptr;
  bool CreatingForm = false;
};

class TFormZuzPage : public TForm {
public:
  TFormZuzPage(TComponent* AOwner, TCustomChart* AChart);
  ~TFormZuzPage() override;
  String ClassName() const override;

  // The chart's page-number tool; made (and added) when missing and Create.
  TZuzCustomTool* PageNumTool(bool Create);

  TEdit* SEPointsPerPage;
  TUpDown* UDPointsPerPage;
  TCheckBox* CBNoPages;
  TCheckBox* CBScaleLast;
  TCheckBox* CBAutoScale;
  TCheckBox* CBPageLegend;
  TCheckBox* CBPageNum;
  TButton* BEditTool;
  TChartPageNavigator* ChartPageNavigator1;
  TLabel* LabelPages;

protected:
  void DoShow() override;

private:
  TCustomChart* Chart() const;
  void SetNoPages();
  void SetPageLabel();
  void SetEditTool();
  bool CreatingForm = false;
};
