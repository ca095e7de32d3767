/*
 * Translates between cursor names and numbers, and runs the form that picks a cursor. Choose hands
 * the form a cursor and a component, and DoShow fills the controls from them. A combo choice or a
 * loaded file then goes through ChangeCursor, which keeps the number in TheCursor, where Choose
 * reads it once the dialog closes. The combo shows names without their first two letters, so these
 * are put back before a lookup and cut off before a search.
 */
#include "chart/editor/CursorEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/EditorForms.h"
#include "platform/FormLayout.h"
#include "platform/Bitmap.h"
#include "platform/Cursors.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/Published.h"
#include "platform/WaitWatch.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QPainter>

namespace {

[[maybe_unused]] const TClassInfo& MouseCursorEditClass = PublishClass<TMouseCursorEdit>("TMouseCursorEdit", "TForm");

} // namespace

bool ZuzIdentToCursor(const String& Ident, TCursor& Cursor)
{
  // SameText ignores case: "crzuzhand" names the hand too.
  if (SameText(Ident, QStringLiteral("crZuzHand"))) {
    Cursor = crZuzHand;
    return true;
  }
  return IdentToCursor(Ident, Cursor);
}

bool ZuzCursorToIdent(TCursor Cursor, String& Ident)
{
  if (Cursor == crZuzHand) {
    Ident = QStringLiteral("crZuzHand");
    return true;
  }
  return CursorToIdent(Cursor, Ident);
}

TCursor ZuzSetCursor(TCursor ACursor, const String& Name)
{
  TCursor C = ACursor;
  // The result of the lookup decides, not C: whatever a failed lookup left in C is dropped for
  // ACursor.
  return ZuzIdentToCursor(QStringLiteral("cr") + Name, C) ? C : ACursor;
}

void ZuzFillCursors(TComboFlat* Combo, TCursor ACursor)
{
  Combo->Items()->Clear();
  GetCursorValues([Combo](const String& Ident) { Combo->Add(Ident.mid(2)); });
  Combo->Add(QStringLiteral("ZuzHand"));
  // Selected last, as the name is searched among the items added above.
  TMouseCursorEdit::SetComboCursor(Combo, ACursor);
}

void ZuzPreviewCursor(TCursor ACursor, TPicture* APicture)
{
  if (!HasCursor(ACursor)) {
    APicture->SetGraphic(nullptr);
    return;
  }
  const int32_t Size = CursorSize();
  TBitmap B(Size, Size);
  {
    // The painter ends with this block, before the bitmap it paints on is handed over.
    QPainter P(B.ImageData());
    P.drawImage(0, 0, CursorPicture(ACursor));
  }
  APicture->SetGraphic(&B);
}

// ---------------------------------------------------------------------------
// TMouseCursorEdit

TMouseCursorEdit::TMouseCursorEdit(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Mouse Cursor Editor"));
  SetBorderStyle(bsDialog);
  SetBorderIcons(BorderIconBit(biSystemMenu) | BorderIconBit(biMinimize));
  SetClientWidth(219);
  SetClientHeight(170);
  SetColor(clBtnFace);
  TLabel* LCBCursorCaption = MakeLabel(this, 8, 12, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(this, 60, 8, 150, 21);
  LCBCursorCaption->SetFocusControl(CBCursor);
  CBCursor->SetSorted(true);
  // TheCursor is the fallback, so an item text that names no cursor keeps the present one.
  CBCursor->OnChange = [this](TObject*) { ChangeCursor(ZuzSetCursor(TheCursor, CBCursor->CurrentItem())); };
  auto* Group = MakeControl<TGroupBox>(this, 8, 40, 120, 120, QStringLiteral("Preview:"));
  ImageCursor = MakeControl<TImage>(Group, 20, 20, 80, 80);
  ImageCursor->SetCenter(true);
  ImageCursor->SetTransparent(true);
  BLoad = MakeControl<TButton>(this, 136, 60, 75, 25, QStringLiteral("&Load..."));
  BLoad->OnClick = [this](TObject*) { BLoadClick(); };
}

TMouseCursorEdit::~TMouseCursorEdit() = default;

String TMouseCursorEdit::ClassName() const { return QStringLiteral("TMouseCursorEdit"); }

void TMouseCursorEdit::DoShow()
{
  // Filled here and not in the constructor, because Choose sets TheCursor only after the form is
  // made.
  ZuzFillCursors(CBCursor, TheCursor);
  ZuzPreviewCursor(TheCursor, ImageCursor->Picture());
  // Cursor names stay as they are.
  ZuzTranslateControl(this, {CBCursor});
  BLoad->SetVisible(TheComponent && !(TheComponent->ComponentState() & csDesigning));
  TForm::DoShow();
}

TCursor TMouseCursorEdit::Choose(TComponent* AOwner, TCursor ACursor, TComponent* AComponent)
{
  // Made without an owner, so this pointer alone frees it, and PositionToCenter centres it on the
  // screen.
  std::unique_ptr<TMouseCursorEdit> E(new TMouseCursorEdit(nullptr));
  PositionToCenter(E.get());
  E->TheCursor = ACursor;
  // The owner is the component the cursor is for unless another is named.
  E->TheComponent = AComponent ? AComponent : AOwner;
  ZuzShowModalDialog(E.get());
  return E->TheCursor;
}

void TMouseCursorEdit::SetComboCursor(TComboFlat* Combo, TCursor ACursor)
{
  String Ident;
  // A cursor without a name, such as one loaded from a file, gives -1: nothing selected.
  Combo->SetItemIndex(ZuzCursorToIdent(ACursor, Ident) ? Combo->Items()->IndexOf(Ident.mid(2)) : -1);
}

TCursor TMouseCursorEdit::FreeCursorIndex()
{
  // Starts just past the hand's 2020. With 2021 and 2022 taken the answer is 2023. Nothing is
  // reserved: the number stays free until SetScreenCursor uses it.
  TCursor I = 2021;
  while (IsAddedCursor(I))
    ++I;
  return I;
}

void TMouseCursorEdit::ChangeCursor(TCursor ACursor)
{
  TheCursor = ACursor;
  ZuzPreviewCursor(ACursor, ImageCursor->Picture());
  FireNotify(OnChange, this);
}

void TMouseCursorEdit::BLoadClick()
{
  TFileDialogRequest R;
  R.Filter = QStringLiteral("Cursor files (*.cur)|*.cur|Animated Cursor files (*.ani)|*.ani");
  // Embedded in a page, the editor goes with it, or is told to let go of
  // the component, while the open dialog waits: the file is then for
  // nobody and takes no cursor number.
  const TComponent* Asked = TheComponent;
  const TWaitWatch Lives(this);
  const String File = FileDialogExecute ? FileDialogExecute(R) : String();
  // Lost() comes before TheComponent, a field of a form that may be gone by now.
  if (File.isEmpty() || Lives.Lost() || TheComponent != Asked)
    return;
  // Read before a number is looked for: a file that fails throws with TheCursor unchanged.
  const std::optional<QCursor> C = LoadCursorFromFile(File);
  if (!C)
    throw EInvalidGraphic(QStringLiteral("%1 is no cursor file").arg(File));
  const TCursor Index = FreeCursorIndex();
  // Added to the screen before ChangeCursor, whose preview stays empty for a number HasCursor does
  // not know.
  SetScreenCursor(Index, *C);
  ChangeCursor(Index);
  CBCursor->SetItemIndex(-1);
}
