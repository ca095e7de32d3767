#pragma once
// The map series' page.
//
// "Global": transparency, point size and its units, render mode
// ("Options"); the outline, fill and pointer of every shape; how the map
// marks read ("Map Marks"); which shapes the legend lists and how it
// sorts them ("Legend"). "Shapes": the list of shapes (sortable by text,
// with "+" and "-"), and the selected shape's text, code and Z
// ("Values"), colour, borders, closing, visibility and transparency
// ("Format"), its points in a preview chart where they can be dragged, in
// a grid, and its offset ("Points"), and its own outline and fill.
// "Shadow" and "Emboss" edit the map's effects. Its first show adds the
// colour page ("Grid 3D") as a tab of the series editor.
//
// The Z edit is written at each change of its text; text that is no
// number is reported and keeps the shape's Z.
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

#include <functional>
#include <memory>

class TBrushDialog;
class TButtonColor;
class TChart;
class TChartGrid;
class TChartGridNavigator;
class TChartListBox;
class TChartSeries;
class TCheckBox;
class TComboFlat;
class TDragPointTool;
class TEdit;
class TGroupBox;
class TLabel;
class TLineSeries;
class TMapShapesSettling;
class TMapSeries;
class TMarksTipTool;
class TPageControl;
class TPanel;
class TPenDialog;
class TPolygonSeries;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
class TTrackBar;
class TZuzPolygon;

class TMapSeriesEditor : public TInsertingSeriesPage {
public:
  explicit TMapSeriesEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TMapSeriesEditor() override;
  String ClassName() const override;

  // The shape whose point series is selected in the list, nullptr with none.
  TZuzPolygon* SelectedShape() const;
  void FillShapes();
  void InitializeShapesListBox();
  // What selecting a list item does: the shape's controls re-read.
  void ChartListBox1Click();
  void EnableTabs();
  void CheckDefaultColor();
  // A point dragged in the preview goes to the shape.
  void ChartTool2DragPoint(int32_t Index);

  TMapSeries* Map = nullptr;
  bool ChangingColor = false;
  bool ChangingText = false;
  TForm* Grid3DForm = nullptr;
  TPenDialog* IShapeBorder = nullptr;
  TBrushDialog* IShapePattern = nullptr;
  bool DirtyList = false;
  // The point series of the shape to open on, set before the show.
  TObject* InitialShape = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabGlobal;
  TTabSheet* TabShapes;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TPageControl* PageGlobal;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TTabSheet* TabPointer;
  TTabSheet* TabMapMarks;
  TTabSheet* TabLegend;
  TTrackBar* TBTransp;
  TCheckBox* CBTransp;
  TEdit* EPointSize;
  TComboFlat* CBPointUnits;
  TComboFlat* CBRenderMode;
  TComboFlat* CBMarksStyle;
  TCheckBox* CBMarksAutoSize;
  TCheckBox* CBMarksUpper;
  TCheckBox* CBMarksCentroid;
  TCheckBox* CBAutoTextColor;
  TCheckBox* CBMarksVisible;
  TComboFlat* CBLegendStyle;
  TCheckBox* CBIncludeZero;
  TCheckBox* CBIncludeUnnamed;
  TGroupBox* GBLegendSort;
  TRadioGroup* RGLegendSort;
  TCheckBox* CBLegendSort;

  TPanel* PanelList;
  TLabel* LShapeCount;
  TSpeedButton* SBAdd;
  TSpeedButton* SBDelete;
  TCheckBox* CBSort;
  TChartListBox* ChartListBox1;
  TPageControl* PageShape;
  TTabSheet* TabValues;
  TTabSheet* TabShapeFormat;
  TTabSheet* TabPoints;
  TTabSheet* TabShapeBorder;
  TTabSheet* TabShapePattern;
  TLabel* ShapeIndex;
  TLabel* LParentShape;
  TEdit* EText;
  TEdit* EditZ;
  TEdit* ECode;
  TButtonColor* ButtonColor1;
  TCheckBox* CBDefaultColor;
  TCheckBox* CBGlobalPen;
  TCheckBox* CBGlobalBrush;
  TCheckBox* CBClosed;
  TCheckBox* CBVisible;
  TTrackBar* TBShapeTransp;
  TPageControl* PagePoints;
  TTabSheet* TabPolygon;
  TTabSheet* TabPointsGrid;
  TTabSheet* TabPosition;
  TChart* Chart1;
  TLineSeries* Series1;
  TMarksTipTool* ChartTool1;
  TDragPointTool* ChartTool2;
  TChartGrid* ChartGrid1;
  TChartGridNavigator* ChartGridNavigator1;
  TTrackBar* TBHorizOffset;
  TTrackBar* TBVertOffset;

protected:
  void DoShow() override;
  // A shape freed while it is listed (the series page's "Clear" or
  // "Apply", say) leaves the list at once; the map freed leaves nothing
  // of it on the page.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The controls of the selected shape let go of it: no shape selected.
  void ForgetShape();
  // Shown for another map than the one the part pages (pen, brush,
  // pointer, shadow, emboss, the shape's pen and brush) and the shape list
  // were made for: they go, the list then lists this map's shapes.
  void DropFormerMapPages();
  void MakeGlobalTabs();
  void MakeShapeTabs();
  void ShowSeries();
  void AddShape();
  void DeleteShape();
  void SortClicked();
  void ShapesTabChanged();
  // Builds the pen or brush page of the shape tab in front when it has none.
  void ShapePageChanged();
  void ChangeZ();
  void SelectItem(int32_t Index);
  void SelectSeries(TObject* PointSeries);
  void RepaintList();
  // The count label tells how many shapes the list holds: none once the
  // page let go of its map or the map's shapes went.
  void ShowShapeCount();
  // The index and parent labels of P, the selected shape.
  void ShowShapeLabels(const TZuzPolygon* P);
  // A change of a shape control, unless the page is filling them or no
  // shape is selected.
  void ChangeShape(const std::function<void(TZuzPolygon*)>& Change);
  bool WritesGlobal() const;
  bool FFillingGlobal = false;
  // The map the part pages were built on (compared, never read).
  const TMapSeries* FPartsFor = nullptr;
  // Shapes freed by program code renumber those left once their freeing
  // is over: the selected shape's labels are shown again then.
  std::unique_ptr<TMapShapesSettling> FShapesSettling;
};
