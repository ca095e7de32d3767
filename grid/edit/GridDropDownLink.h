#pragma once
// What the grid and the drop-down editors of its cells (kinds
// edTrackbarDropDown to edControlDropDown) ask of each other. The editors'
// library lies above the grid's and registers them here; without a
// registration those kinds show no editor. Only platform types cross:
// the two libraries' own declarations do not meet.
//
// Main thread only.
#include "grid/base/RurStyleIF.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <cstdint>

class TCustomImageList;
class TFooterAppearance;
class THeaderAppearance;
class TObject;
class TWinControl;

// The kinds, numbered as the grid's editor kinds.
enum TGridDropDownKind : int32_t {
  gdkTrackbar = 30,
  gdkMemo,
  gdkCalculator,
  gdkTimePicker,
  gdkDetail,
  gdkGrid,
  gdkColorPicker,
  gdkImagePicker,
  gdkRurGrid,
  gdkControl
};

// The grid as an editor sees it, with its current cell (Col, Row).
class TGridDropDownHost {
public:
  virtual ~TGridDropDownHost();
  virtual TWinControl* GridControl() = 0;
  virtual int32_t Col() = 0;
  virtual int32_t Row() = 0;
  virtual String GetCurrentCell() = 0;
  virtual void SetCurrentCell(const String& Value) = 0;
  // False: refused; NewCellText is then what to show.
  virtual bool ValidateCell(const String& Value) = 0;
  virtual String NewCellText() = 0;
  virtual void HideInplaceEdit() = 0;
  virtual void ShowInplaceEdit() = 0;
  virtual void FocusGrid() = 0;
  virtual bool TabEdit(bool Backward) = 0;
  // The grid takes Tab (goTabs or a validation handler); TabsMove: goTabs.
  virtual bool ShouldHandleTab() = 0;
  virtual bool TabsMove() = 0;
  virtual void DoneInplaceEdit(uint16_t Key, TShiftState Shift) = 0;
  // Navigation.AdvanceOnEnter and AdvanceAutoEdit both set.
  virtual bool ReopenAfterEnter() = 0;
  virtual void DoGridKeyPress(TObject* Sender, char16_t& Key) = 0;
  // OnEditChange for the current cell.
  virtual void DoEditChange(const String& Value) = 0;
  // Editing was started by a mouse click (not yet taken).
  virtual bool MouseStarted() = 0;
  virtual void TakeMouseStart() = 0;
  // A button of the open window's header or footer was clicked.
  virtual void DoHeaderButtonClick(int32_t ButtonIndex) = 0;
  virtual void DoFooterButtonClick(int32_t ButtonIndex) = 0;
  // The colour or image picker chose a value while open (Value: the
  // colour's text; Index: the image index).
  virtual void DoColorSelect(TColor Color, const String& Value) = 0;
  virtual void DoImageSelect(int32_t Index) = 0;
  // The memo picker's text changed while editing; the cell follows it.
  virtual void DoMemoChanged(TWinControl* Editor) = 0;
};

class TGridDropDownEditors {
public:
  virtual ~TGridDropDownEditors();
  // The editor of Kind, owned by and a child of Grid, hidden; nullptr for
  // a kind without one.
  virtual TWinControl* CreateEditor(int32_t Kind, TWinControl* Grid, TGridDropDownHost* Host) = 0;
  // Loads a cell's text as the kind takes it (the track bar its position).
  virtual void LoadText(int32_t Kind, TWinControl* Editor, const String& Text) = 0;
  // The text written back into the cell.
  virtual String EditorText(int32_t Kind, TWinControl* Editor) = 0;
  virtual void ShowDropDown(TWinControl* Editor) = 0;
  virtual bool DroppedDown(TWinControl* Editor) = 0;
  // Typing into the editor's edit (not the control's Enabled).
  virtual void SetEditorEnabled(TWinControl* Editor, bool Value) = 0;
  // The colour picker's colour.
  virtual TColor SelectedColor(TWinControl* Editor) = 0;
  virtual void SetSelectedColor(TWinControl* Editor, TColor Value) = 0;
  // The window's header and footer as the grid's, and the grid's look.
  virtual void ApplyLook(TWinControl* Editor, THeaderAppearance* Header, TFooterAppearance* Footer, TZURStyle Style,
                         const TColorTones& Tones) = 0;
  // A new style of the grid's, or new colour tones, alone on an editor it
  // has made.
  virtual void ApplyStyle(TWinControl* Editor, TZURStyle Style) = 0;
  virtual void ApplyTones(TWinControl* Editor, const TColorTones& Tones) = 0;
  // The list pickers choose the item of the cell's text: the detail picker
  // the item captioned as its text, the grid picker the item found for
  // Text (the first when Text is empty).
  virtual void SelectCellItem(int32_t Kind, TWinControl* Editor, const String& Text) = 0;
  // The image picker on the grid's images: its items are filled from them
  // when it has none.
  virtual void SetImages(TWinControl* Editor, TCustomImageList* Images) = 0;
  // The chosen item's image index, -1 without a choice; setting it shows
  // the chosen item's caption (empty for -1).
  virtual int32_t ImageIndex(TWinControl* Editor) = 0;
  virtual void SetImageIndex(TWinControl* Editor, int32_t Value) = 0;
  // The grid is going: the editor calls nothing back from now on.
  virtual void Detach(TWinControl* Editor) = 0;
};

// Not owned; nullptr takes the registration back.
void RegisterGridDropDownEditors(TGridDropDownEditors* Editors);
TGridDropDownEditors* GridDropDownEditors();
