#pragma once
// What a grid's special cell editors (GridCellEditors.h) need of their grid:
// the grid implements it and hands itself to its editors part. Columns are
// display columns unless a name says real (RCol).
#include "grid/base/RurStyleIF.h"
#include "grid/base/RurTypes.h"
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <cstdint>

class TBaseGrid;
class TCellGraphic;
class TControlLook;
class TCustomImageList;
class TEditLink;
class TGridDropDownHost;
class TGridEditHost;
class TObject;
class TRurRichEdit;

// What the cell editors need of their grid.
class IGridCellEditorsHost {
public:
  // ---- The grid itself ----------------------------------------------------------------
  // The grid as its editor controls are made for (they are owned by it and
  // its children), with the edit operations it offers every editor.
  virtual TGridEditHost& EditorsHost() = 0;
  // The grid's base: its cell store (real columns), the merge-aware cell
  // rectangles and the editor look of a cell.
  virtual TBaseGrid& EditorsGrid() = 0;
  virtual TControlLook& EditorsLook() = 0;
  // The grid's look is one of the flat ones, which the combo editor follows.
  virtual bool FlatEditorLook() const = 0;
  virtual bool RightToLeft() const = 0;
  virtual TZURStyle ComponentStyle() const = 0;
  // The style the drop-down editors take: the grid's, or the XP one a
  // classic look gave them.
  virtual TZURStyle EditorsStyle() const = 0;
  virtual const TColorTones& ColorTones() const = 0;
  virtual TCustomImageList* GridImages() const = 0;
  // The grid as its drop-down editors see it, made on first use.
  virtual TGridDropDownHost& DropDownHost() = 0;

  // ---- The edit in progress --------------------------------------------------------------
  virtual TEditorType EditorKind() const = 0;
  // An editor counts as up for the current cell (the grid's EditMode).
  virtual bool EditorUp() const = 0;
  // The key that started the edit, handed to the editor once; 0 for none.
  virtual char16_t StartEditChar() const = 0;
  virtual void ForgetStartEditChar() = 0;
  // A special editor opens: the edit is open and counts as the special
  // editor's. The link editor marks its edit active itself.
  virtual void OpenSpecialEdit() = 0;
  virtual void MarkSpecialEditActive() = 0;
  virtual bool SpecialEditActive() const = 0;
  // A special editor goes: the grid keeps the focus it loses meanwhile,
  // until the end, which also ends the active edit.
  virtual void BeginSpecialEditEnd() = 0;
  virtual void FinishSpecialEditEnd() = 0;
  // The next validation starts as passed.
  virtual void ResetLastValidation() = 0;
  // A press on a spin button drawn in the cell that opened the editor;
  // read once.
  virtual void TakeSpinButtonPress(bool& Up, bool& Down) = 0;
  // The value the date-and-time editor was opened with.
  virtual void RememberOriginalDateTime(TDateTime Value) = 0;
  // The kind of an editor always shown in its cells, asked again.
  virtual void AskStaticCellEditor(int32_t RCol, int32_t ARow) = 0;

  // ---- Cells -------------------------------------------------------------------------
  // The text an editor starts from, the edit mask and the length limit.
  virtual String GetEditText(int32_t ACol, int32_t ARow) = 0;
  // The current cell's edit text, with its HTML tags kept when WithTags.
  virtual String CurrentEditText(bool WithTags) = 0;
  virtual String CellEditMask(int32_t ACol, int32_t ARow) = 0;
  virtual int32_t GetEditLimit() = 0;
  // The combo editor's text limit; 0 or less: none.
  virtual int32_t ComboTextLimit() const = 0;
  // What a check box editor writes for checked and unchecked.
  virtual String CheckText(bool Checked) const = 0;
  // Real column: typed values stored as the grid's typed cell setters do.
  virtual void StoreInt(int32_t RCol, int32_t ARow, int32_t Value) = 0;
  virtual void StoreFloat(int32_t RCol, int32_t ARow, double Value) = 0;
  virtual void StoreDate(int32_t RCol, int32_t ARow, TDateTime Value) = 0;
  virtual TCellGraphic* GetCellGraphic(int32_t RCol, int32_t ARow) = 0;
  virtual TColor CellColor(int32_t RCol, int32_t ARow) const = 0;
  // A picked colour goes to the cell's shape (Shape) or its background.
  virtual void StorePickedColor(int32_t RCol, int32_t ARow, TColor Color, bool Shape) = 0;
  virtual void StorePickedImage(int32_t RCol, int32_t ARow, int32_t Index) = 0;
  // Rich text between a cell (real column) and a rich edit.
  virtual void LoadRichCell(int32_t RCol, int32_t ARow, TRurRichEdit* Rich) = 0;
  virtual String RichCellText(TRurRichEdit* Rich) = 0;
  // The link edCustom cells are edited through; nullptr for none.
  virtual TEditLink* EditLink() const = 0;
  // The link edits this grid's cells.
  virtual void LinkToGrid(TEditLink& Link) = 0;

  // ---- The grid's events and handlers ---------------------------------------------------
  virtual void DatePickerClosedUp() = 0;
  virtual void DatePickerDroppedDown() = 0;
  // The date picker's value changed: the grid's edit change, when the
  // application listens.
  virtual void DatePickerEdited(const String& Value) = 0;
  virtual void DateTimeEdited(TDateTime Value) = 0;
  // The application's date conversion; false when it has none.
  virtual bool CustomStrToDate(const String& Text, TDateTime& Value) = 0;
  virtual void ColorSelected(TColor& Color, String& Value) = 0;
  virtual void ImageSelected(int32_t& Index) = 0;
  // The selection is reported as changed (a combo dropped at once).
  virtual void ReportSelectionChanged() = 0;
  // The button, unit and rich editors' handlers.
  virtual void HandleButtonClick(TObject* Sender) = 0;
  virtual void UnitChanged(TObject* Sender, const String& NewUnit) = 0;
  virtual void RichSelChange(TObject* Sender) = 0;

protected:
  ~IGridCellEditorsHost() = default;
};
