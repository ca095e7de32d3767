#pragma once
// Choosing a mouse cursor by name: the platform's cursors without their
// "cr" prefix plus the library's own hand ("ZuzHand", number 2020), and
// cursors loaded from files (".cur", ".ani") under the first free number
// from 2021. TMouseCursorEdit ("Mouse Cursor Editor") shows them with a
// preview; it has no OK or Cancel: closing it keeps the last choice.
#include "chart/canvas/ZuzCursor.h"
#include "platform/Forms.h"

class TComboFlat;
class TButton;
class TImage;
class TPicture;

// "crZuzHand" gives 2020; other names the platform's table.
bool ZuzIdentToCursor(const String& Ident, TCursor& Cursor);
bool ZuzCursorToIdent(TCursor Cursor, String& Ident);
// The cursor named "cr" + Name, or ACursor when there is none.
TCursor ZuzSetCursor(TCursor ACursor, const String& Name);
// Every cursor name without "cr", and "ZuzHand"; ACursor selected.
void ZuzFillCursors(TComboFlat* Combo, TCursor ACursor);
// The cursor's picture (at the platform's cursor size) in APicture, or an
// empty picture for a cursor the screen does not know.
void ZuzPreviewCursor(TCursor ACursor, TPicture* APicture);

class TMouseCursorEdit : public TForm {
public:
  explicit TMouseCursorEdit(TComponent* AOwner);
  ~TMouseCursorEdit() override;
  String ClassName() const override;

  // Shown modally; the cursor chosen last. Loading a cursor file is offered
  // for AComponent, or AOwner when none is named, unless it is being
  // designed.
  static TCursor Choose(TComponent* AOwner, TCursor ACursor, TComponent* AComponent = nullptr);
  // Selects the item of the cursor's name (none for an unnamed cursor).
  static void SetComboCursor(TComboFlat* Combo, TCursor ACursor);
  // The first number from 2021 up without a cursor of its own.
  static TCursor FreeCursorIndex();

  void ChangeCursor(TCursor ACursor);
  void BLoadClick();

  TCursor TheCursor = crDefault;
  TComponent* TheComponent = nullptr;
  TNotifyEvent OnChange;

  TComboFlat* CBCursor;
  TImage* ImageCursor;
  TButton* BLoad;

protected:
  void DoShow() override;
};
