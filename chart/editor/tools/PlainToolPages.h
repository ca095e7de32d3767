#pragma once
// The pages of the tools that are not bound to one series through the
// series selector: the rotate, grid transpose, series transpose, pie,
// selector, combo, arrow, data table and scroll bar tools. Each is a plain form that takes
// its tool from Tag when shown (without one it keeps its design values
// and writes nothing), writes every change into the tool at once and makes
// a tab's shared page the first time the tab is opened. A tool freed while
// its page lives is forgotten, with the pages built on its parts. Main
// thread only.
#include "platform/Forms.h"

class TArrowTool;
class TButton;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboFlat;
class TDataTableTool;
class TEdit;
class TFormZuzShape;
class TGridTransposeTool;
class TImage;
class TLabel;
class TMemo;
class TPageControl;
class TPieTool;
class TRadioGroup;
class TRotateTool;
class TScrollBar;
class TSelectorTool;
class TSpeedButton;
class TSymbolEditor;
class TTabSheet;
class TTrackBar;
class TTransposeSeriesTool;
class TUpDown;
class TZuzCombo;
class TZuzFontEditor;
class TZuzScrollBar;

class TRotateToolEditor : public TForm {
public:
  explicit TRotateToolEditor(TComponent* AOwner);
  ~TRotateToolEditor() override;
  String ClassName() const override;

  TRotateTool* Tool = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabCursor;
  TTabSheet* TabOutline;
  TCheckBox* CBInverted;
  TComboFlat* CBStyle;
  TComboFlat* CBButton;
  TEdit* ESpeed;
  TUpDown* UDSpeed;
  TScrollBar* SBInertia;
  TLabel* LabelInertia;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton1;
  TImage* ImageCursor;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void ShowCursor();
  bool CreatingForm = false;
};

class TGridTransposeToolEdit : public TForm {
public:
  explicit TGridTransposeToolEdit(TComponent* AOwner);
  ~TGridTransposeToolEdit() override;
  String ClassName() const override;

  TGridTransposeTool* Tool = nullptr;
  TLabel* Label1;
  TComboFlat* CBSeries;
  TButton* BTranspose;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

class TTransposeSeriesToolEdit : public TForm {
public:
  explicit TTransposeSeriesToolEdit(TComponent* AOwner);
  ~TTransposeSeriesToolEdit() override;
  String ClassName() const override;

  TTransposeSeriesTool* Tool = nullptr;
  TButton* BTranspose;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

class TPieToolEditor : public TForm {
public:
  explicit TPieToolEditor(TComponent* AOwner);
  ~TPieToolEditor() override;
  String ClassName() const override;

  TPieTool* Tool = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TLabel* LSeries;
  TComboFlat* CBPieSeries;
  TRadioGroup* RGStyle;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

class TSelectorToolEditor : public TForm {
public:
  explicit TSelectorToolEditor(TComponent* AOwner);
  ~TSelectorToolEditor() override;
  String ClassName() const override;

  TSelectorTool* Selector = nullptr;
  TButtonPen* ButtonPen1;
  TButtonColor* ButtonColor1;
  TEdit* Edit1;
  TUpDown* UDSize;
  TCheckBox* CBAllowDrag;
  TCheckBox* CBResizeChart;
  TComboFlat* CBCursor;
  TSpeedButton* SpeedButton1;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};

class TComboToolEditor : public TForm {
public:
  explicit TComboToolEditor(TComponent* AOwner);
  ~TComboToolEditor() override;
  String ClassName() const override;

  // The selector's entries and selection from the tool.
  void ReloadSelected();
  // The memo and the selector as designed, empty: the items they showed
  // were those of a tool the page let go of.
  void ShowNoItems();

  TZuzCombo* Combo = nullptr;
  bool ICreating = false;
  TFormZuzShape* ShapeForm = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabItems;
  TTabSheet* TabFormat;
  TMemo* Items;
  TComboFlat* ComboSelected;
  TCheckBox* CBAutoHide;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

class TArrowToolEditor : public TForm {
public:
  explicit TArrowToolEditor(TComponent* AOwner);
  ~TArrowToolEditor() override;
  String ClassName() const override;

  TArrowTool* Arrow = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabPosition;
  TTabSheet* TabSize;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPattern;
  TEdit* EFromX;
  TUpDown* UDFromX;
  TEdit* EFromY;
  TUpDown* UDFromY;
  TEdit* EToX;
  TUpDown* UDToX;
  TEdit* EToY;
  TUpDown* UDToY;
  TTrackBar* TBWidth;
  TTrackBar* TBHeight;
  TTrackBar* TBPercent;
  TTrackBar* TBAngle;
  TTrackBar* TBZ;
  TTrackBar* TBTransp;
  TCheckBox* CBDraw2D;
  TCheckBox* CBFilled;
  TCheckBox* CBRotateGradient;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};

class TDataTableEditor : public TForm {
public:
  explicit TDataTableEditor(TComponent* AOwner);
  ~TDataTableEditor() override;
  String ClassName() const override;

  // Left and Top only for a table placed by hand, loaded from the tool.
  void CBAutoPosClick();

  TDataTableTool* Table = nullptr;
  bool CreatingForm = true;
  TSymbolEditor* ISymbolEditor = nullptr;
  TZuzFontEditor* ILegendFont = nullptr;
  TZuzFontEditor* IFont = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabLegend;
  TTabSheet* TabText;
  TTabSheet* TabRows;
  TTabSheet* TabColumns;
  TPageControl* PageLegend;
  TTabSheet* TabLegendFormat;
  TTabSheet* TabLegendSymbol;
  TTabSheet* TabLegendText;
  TCheckBox* CBInverted;
  TCheckBox* CBAutoPos;
  TEdit* Edit1;
  TUpDown* UDLeft;
  TEdit* Edit2;
  TUpDown* UDTop;
  TCheckBox* CBLegVisible;
  TCheckBox* CBFontColor;
  TCheckBox* CBOtherSide;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

class TScrollbarEditor : public TForm {
public:
  explicit TScrollbarEditor(TComponent* AOwner);
  ~TScrollbarEditor() override;
  String ClassName() const override;

  // The thumb's size controls go: the axis scroll bar sizes its thumb
  // from the axis.
  void HideThumbSize();
  void PageFormatChange();
  void PageThumbChange();

  TZuzScrollBar* ZuzScroll = nullptr;
  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabFormat;
  TTabSheet* TabThumb;
  TPageControl* PageFormat;
  TTabSheet* TabBorder;
  TTabSheet* TabBack;
  TTabSheet* TabArrows;
  TTabSheet* TabDisabled;
  TPageControl* PageThumb;
  TTabSheet* TabThumbOptions;
  TTabSheet* TabThumbBorder;
  TTabSheet* TabThumbPattern;
  TEdit* Edit1;
  TUpDown* UDSize;
  TEdit* Edit2;
  TUpDown* UDDelay;
  TCheckBox* CBAuto;
  TCheckBox* CBArrows;
  TButtonColor* ButtonColor1;
  TLabel* LThumbSize;
  TEdit* EThumbSize;
  TUpDown* UDThumbSize;
  TComboFlat* CBBevel;
  TComboFlat* CBStyle;
  TEdit* ERoundSize;
  TUpDown* UDRoundSize;

protected:
  void DoShow() override;
  // A freed tool is forgotten with what the page built on its parts.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool CreatingForm = false;
};
