#pragma once
// The "General" page of the chart editor: what the mouse buttons and the
// wheel do, zoom and scroll settings, the chart's cursor, the fonts of
// many chart objects at once (a change to one font is copied, property by
// property, to the other selected objects' fonts), the colour palette
// (named, or custom: added, removed, edited, reordered, shifted in
// luminance, hue and saturation, loaded from and saved to a text file)
// and the hover highlight. Every control writes the chart at once.
//
// Palette files hold one colour a line, "$" and eight hexadecimal digits;
// empty lines and lines starting with "//" are skipped. A file with a line
// that is no number is refused whole: the error is raised and the chart's
// palette stays as it was. Main thread only.
#include "chart/core/ZuzEvent.h"
#include "platform/Forms.h"

#include <memory>
#include <vector>

class TBrushDialog;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomChart;
class TEdit;
class TGroupBox;
class TLabel;
class TListBox;
class TMouseCursorEdit;
class TPageControl;
class TPanel;
class TPenDialog;
class TPersistent;
class TRadioButton;
class TRadioGroup;
class TSpeedButton;
class TStringList;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzFont;
class TZuzFontEditor;

class TFormZuzGeneral : public TForm, public IZuzEventListener {
public:
  TFormZuzGeneral(TComponent* AOwner, TCustomChart* AChart);
  ~TFormZuzGeneral() override;
  String ClassName() const override;

  // Appends (text, object) pairs for the chart's objects: legend and its
  // title, the four titles, each series and its marks, each tool, each
  // axis and its title, the custom axes. With WithFonts, series and tools
  // without a font of their own are left out.
  static void GetChartObjects(TCustomChart* AChart, TStringList* List, bool WithFonts);
  // The font a row of the object list edits.
  static TZuzFont* SelectedFont(TPersistent* AObject);
  // The cursor editor, embedded in the Cursor tab on first call.
  TMouseCursorEdit* CheckCursorEdit();

  // Reads a palette file (every line first); raises the conversion error
  // of the first line that is no number, and EFOpenError for a file that
  // is no regular file or is larger than MaxPaletteFileSize.
  static std::vector<TColor> ReadPaletteFile(const String& FileName);
  // A palette is a few hundred lines; a file far larger is none.
  static constexpr int64_t MaxPaletteFileSize = 1 << 20;
  // Writes one "$" and eight hex digits a line, saved as WriteFileReplacing
  // saves: a failed save raises EFCreateError and keeps the old file.
  static void WritePaletteFile(const String& FileName, const std::vector<TColor>& Colors);

  TCustomChart* TheChart = nullptr;
  bool Changing = true;
  TZuzFont* IFont = nullptr;
  std::unique_ptr<TZuzFont> IBackup;
  TNotifyEvent OldChange;
  TZuzFontEditor* IFontEditor = nullptr;
  TMouseCursorEdit* ICursorEdit = nullptr;
  std::vector<TColor> ISaved;
  TPenDialog* IZoomPen = nullptr;
  TBrushDialog* IZoomBrush = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabMouse;
  TTabSheet* TabZoom;
  TTabSheet* TabScroll;
  TTabSheet* TabCursor;
  TTabSheet* TabFonts;
  TTabSheet* TabPalette;
  TTabSheet* TabHover;
  TPageControl* PageControl2;
  TTabSheet* TabZoomOptions;
  TTabSheet* TabZoomBorder;
  TTabSheet* TabZoomPattern;

  TComboBox* CBLeftButton;
  TComboBox* CBMidButton;
  TComboBox* CBRightButton;
  TRadioButton* RBWheelNone;
  TRadioButton* RGWheelScroll;
  TRadioButton* RGWheelData;
  TRadioButton* RGWheelChart;
  TCheckBox* CBInvWheel;

  TCheckBox* CBAllowZoom;
  TCheckBox* CBAnimatedZoom;
  TEdit* SEAniZoomSteps;
  TUpDown* UDAniZoomSteps;
  TEdit* EMinPix;
  TUpDown* UDMinPix;
  TComboBox* CBDir;
  TComboBox* CBZoomMouse;
  TCheckBox* CBUpLeft;
  TCheckBox* CBHistory;
  TCheckBox* CBZoomAspect;
  TCheckBox* CBFullRepaint;

  TRadioGroup* RGPanning;
  TComboBox* CBScrollMouse;
  TCheckBox* CBInsideBounds;

  TCheckBox* CBAllFonts;
  TComboBox* CBZoomText;
  TEdit* ETextSize;
  TUpDown* UDTextSize;
  TListBox* LBFonts;
  TPanel* PanelFont;

  TListBox* LBPalette;
  TListBox* LBColors;
  TCheckBox* CBCustom;
  TSpeedButton* SBAddColor;
  TSpeedButton* SBDeleteColor;
  TSpeedButton* SBEditColor;
  TSpeedButton* BMoveUP;
  TSpeedButton* BMoveDown;
  TSpeedButton* SBLoad;
  TSpeedButton* SBSave;
  TLabel* LColor;
  TGroupBox* GroupColors;
  TTrackBar* SBLum;
  TTrackBar* SBHue;
  TTrackBar* SBSat;

  TCheckBox* CBHover;

  // Mouse buttons: the combo's new choice, as the user makes it.
  void CheckMouseButton(TComboBox* Combo);
  // Palette actions, as the buttons do them.
  void AddColor();
  void DeleteColor();
  void EditColor();
  void MoveColor(bool Up);
  void SwapColors(int32_t From, int32_t To);
  void LoadPalette();
  void SavePalette();
  void ShiftColors();
  // Font rows: the click on LBFonts.
  void LBFontsClick();
  // The chart's objects changed under the page (a custom axis added or
  // freed): a listed fonts tab is filled anew and its main title row
  // edited, so that no row and no font editor keeps a freed object.
  void ChartObjectsChanged();
  // A custom axis freed under the page, by the program as much as on the
  // axis page, leaves the fonts tab (ChartObjectsChanged).
  void ZuzEvent(TZuzEvent* Event) override;

protected:
  void DoShow() override;
  void DoHide() override;
  // Shown as a window of its own, the page that loses the focus to another
  // window lets go of the font it edits, as hiding does.
  void Deactivate() override;
  // The chart, or a series or tool the fonts tab lists, freed: its rows
  // go, and its font stops being edited, without touching what was freed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void MakeMouseTab();
  void MakeZoomTab();
  void MakeScrollTab();
  void MakeFontsTab();
  void MakePaletteTab();
  void PageControl1Change();
  void WheelClick(TRadioButton* Button);
  void EnableZoomControls();
  void ShowButtonsZoomAndScroll();
  void FillButtonsZoomAndScroll();
  void FillFonts();
  void ReleaseFont();
  // As ReleaseFont for a font already freed with its object: nothing of
  // it is touched, and the font editor that showed it goes too.
  void ForgetFont();
  void ChangedFont();
  void FillPaletteList();
  void FillColors();
  void CheckCustomPalette();
  void FlagCustomPalette();
  void AfterColorsChanged();
  void EnableColorButtons();
  std::vector<TColor> CurrentColors() const;
  // The row object whose font IFont is.
  TPersistent* IFontObject = nullptr;
  // The series and tools the fonts tab lists, each asked for its free
  // notification, with the row objects that go with it.
  struct TFontOwner {
    TComponent* Owner;
    TPersistent* Row;
    TPersistent* Marks;
  };
  std::vector<TFontOwner> FFontOwners;
};
