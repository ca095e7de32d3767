#pragma once
// The pen dialog ("Border Editor") edits one pen, a chart pen (TZuzPen:
// visibility, colour and transparency, width, style or small dots with
// their spacing, ends and joins) or a plain platform pen (colour, width,
// style). Every control writes the pen at once; a copy taken when the
// dialog shows lets Cancel restore the pen. It serves as a modal dialog
// (CreatePenDialog, the pen button), as a page embedded in another editor
// (InsertForm: no OK and Cancel) and as the base of editors that are
// mostly a pen.
//
// TButtonPen shows its pen as a line and opens the dialog for it.
#include "chart/canvasctl/ZuzButton.h"
#include "platform/Forms.h"

#include <memory>

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TPen;
class TZuzPen;
class TChartGalleryPanel;
class TZuzGradientEditor;
class TWaitWatch;

class TPenDialog : public TForm {
public:
  explicit TPenDialog(TComponent* AOwner);
  ~TPenDialog() override;
  String ClassName() const override;

  // A dialog owned by AParent's owner, without OK and Cancel, filling
  // AParent, showing APen; not Filling, at its designed size less the OK
  // and Cancel row, at AParent's top-left.
  static TPenDialog* InsertForm(TPen* APen, TWinControl* AParent, bool Filling = true);
  // The editor settings of a resizable dialog (any form): Prefix + "Width"
  // and Prefix + "Height" (at least 100 each when stored; a value not
  // stored keeps the form's). Nothing when the settings file does not
  // exist.
  static void LoadSize(TCustomForm* Form, const String& Prefix);
  static void SaveSize(TCustomForm* Form, const String& Prefix);
  // Makes APen the edited pen and loads every control from it; nullptr
  // unlinks the colour button and disables the content.
  void RefreshPen(TPen* APen);
  void ChangedPen();
  void BColorClick();
  void BCancelClick();
  void CBStyleChange();
  // Number of entries of the style list (five, and "Small Dots" for chart
  // pens with geometric pens).
  int32_t StyleCount() const;

  TPen* ThePen = nullptr;
  std::unique_ptr<TZuzPen> BackupPen;
  bool ModifiedPen = false;
  bool ISelecting = false;
  TNotifyEvent OnChangedPen;
  // The editor of the pen fill's gradient, made on the first visit of its
  // tab.
  TZuzGradientEditor* IGradient = nullptr;

  // ---- Controls ----
  TPageControl* PageControl1;
  TTabSheet* TabFormat;
  TTabSheet* TabStyle;
  TTabSheet* TabConnections;
  TTabSheet* TabGradient;
  TCheckBox* CBVisible;
  TButtonColor* BColor;
  TLabel* LTransp;
  TTrackBar* TBTransp;
  TLabel* LWidth;
  TTrackBar* TBSize;
  TLabel* LSize;
  TCheckBox* CBDefColor;
  TComboBox* CBStyle;
  TLabel* LSpace;
  TEdit* ESpace;
  TUpDown* UDSpace;
  TChartGalleryPanel* Styles;
  TLabel* LEndStyle;
  TComboBox* CBEndStyle;
  TLabel* LJoinStyle;
  TComboBox* CBJoinStyle;
  TPanel* PanelButtons;
  TButton* BOk;
  TButton* BCancel;

protected:
  void DoShow() override;

private:
  TZuzPen* ChartPen() const;
  // The "Gradient" sheet's page, for the chart pen's fill, made once.
  void MakeGradientPage();
  bool IsSmallDotsEntry(int32_t Index) const;
  void EnablePenStyle();
  // The style list with "Small Dots" last (On) or without it, and the
  // style previews to match.
  void ListSmallDots(bool On);
  // An entry of the style list: its line in the pen's colour, then its name.
  void DrawStyleItem(int32_t Index, const TRect& R, TOwnerDrawState State);
  void SelectStyleGallery();
  void PrepareDefColor();
  void EnableSmallDots(bool On);
  void BuildStyleGallery();
  bool FShownOnce = false;
  // A pen was loaded into the controls and not let go of since.
  bool FEditedAPen = false;
  // The pen is being freed (with its owner, which may be half gone): the
  // style previews are left as they are meanwhile, to be brought in line
  // with the list when the dialog shows again or edits another pen.
  bool FPenGoing = false;
  // The pen's owner may be freed while the dialog is up: the dialog then
  // lets go of the pen (as RefreshPen(nullptr)).
  std::unique_ptr<TWaitWatch> FPenWatch;
};

// ZuzCreateForm of a pen dialog for AOwner editing APen; its colour button
// hidden when HideColor. Shown modally and freed by the caller.
TPenDialog* CreatePenDialog(TComponent* AOwner, TZuzPen* APen, bool HideColor = false);

class TButtonPen : public TZuzButton {
public:
  explicit TButtonPen(TComponent* AOwner = nullptr);
  ~TButtonPen() override;
  String ClassName() const override;

  void LinkPen(TZuzPen* APen);
  TZuzPen* GetPen() const;
  // A line across the symbol rectangle in the pen (at most 6 wide).
  void DrawSymbol(TZuzCanvas* ACanvas) override;
  // With a pen: the dialog modally; OnClick after OK, unless the pen was
  // freed meanwhile or the button linked to another pen. The dialog is
  // freed in every case.
  void Click() override;
  // The dialog of the linked pen, made on the first call (owned by the
  // form the button sits on, else by the button) and kept until it is
  // freed, by Click or by anyone else.
  TPenDialog* GetEditor();

  bool HideColor = false;
  // nullptr once the dialog is gone, whoever freed it.
  TPenDialog* FEditor = nullptr;

protected:
  // The button hears its dialog go through a free notification, whoever
  // owns the dialog: forms have no destroy event of their own to chain.
  void Notification(TComponent* AComponent, TOperation Operation) override;
};
