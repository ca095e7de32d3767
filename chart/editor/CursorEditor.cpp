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
#include "platform/Resources.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QtEndian>

namespace {

[[maybe_unused]] const TClassInfo& MouseCursorEditClass = PublishClass<TMouseCursorEdit>("TMouseCursorEdit", "TForm");

const char* const RT_CURSOR = "CURSOR";

void PutLE16(QByteArray& D, uint16_t V)
{
  char B[2];
  qToLittleEndian(V, B);
  D.append(B, 2);
}

void PutLE32(QByteArray& D, uint32_t V)
{
  char B[4];
  qToLittleEndian(V, B);
  D.append(B, 4);
}

// The hand: a pointing finger over a closed hand, black outline, white
// inside, 32 x 32 with its hot spot at the finger tip (9, 1).
QByteArray HandCursorFile()
{
  QImage Hand(32, 32, QImage::Format_ARGB32);
  Hand.fill(Qt::transparent);
  {
    QPainter P(&Hand);
    P.setPen(QPen(Qt::black, 1));
    P.setBrush(Qt::white);
    P.drawRoundedRect(QRectF(7.5, 0.5, 4, 14), 2, 2);
    P.drawRoundedRect(QRectF(4.5, 11.5, 17, 14), 4, 4);
    P.drawLine(12, 12, 12, 16);
    P.drawLine(16, 12, 16, 16);
  }
  QByteArray Dib;
  PutLE32(Dib, 40);
  PutLE32(Dib, 32);
  PutLE32(Dib, 64);
  PutLE16(Dib, 1);
  PutLE16(Dib, 32);
  for (int I = 0; I < 6; ++I)
    PutLE32(Dib, 0);
  for (int Y = 31; Y >= 0; --Y)
    for (int X = 0; X < 32; ++X)
      PutLE32(Dib, Hand.pixel(X, Y));
  for (int Y = 31; Y >= 0; --Y) {
    uint32_t Mask = 0;
    for (int X = 0; X < 32; ++X)
      if (qAlpha(Hand.pixel(X, Y)) == 0)
        Mask |= 1u << (31 - X);
    char B[4];
    qToBigEndian(Mask, B);
    Dib.append(B, 4);
  }
  QByteArray D;
  PutLE16(D, 0);
  PutLE16(D, 2);
  PutLE16(D, 1);
  D.append(char(32)).append(char(32)).append(char(0)).append(char(0));
  PutLE16(D, 9);
  PutLE16(D, 1);
  PutLE32(D, static_cast<uint32_t>(Dib.size()));
  PutLE32(D, 22);
  return D + Dib;
}

[[maybe_unused]] const bool HandRegistered =
    RegisterResource(RT_CURSOR, QStringLiteral("ZUZ_CURSOR_HAND"), &HandCursorFile);

} // namespace

void ZuzLoadHandCursor()
{
  if (const std::optional<QByteArray> Data = FindResourceData(RT_CURSOR, QStringLiteral("ZUZ_CURSOR_HAND")))
    if (const std::optional<QCursor> C = CursorFromData(*Data))
      SetScreenCursor(crZuzHand, *C);
}

bool ZuzIdentToCursor(const String& Ident, TCursor& Cursor)
{
  if (Ident.compare(QStringLiteral("crZuzHand"), Qt::CaseInsensitive) == 0) {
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
  return ZuzIdentToCursor(QStringLiteral("cr") + Name, C) ? C : ACursor;
}

void ZuzFillCursors(TComboFlat* Combo, TCursor ACursor)
{
  Combo->Items()->Clear();
  GetCursorValues([Combo](const String& Ident) { Combo->Add(Ident.mid(2)); });
  Combo->Add(QStringLiteral("ZuzHand"));
  TMouseCursorEdit::SetComboCursor(Combo, ACursor);
}

void ZuzPreviewCursor(TCursor ACursor, TPicture* APicture)
{
  if (!HasCursor(ACursor)) {
    APicture->SetGraphic(nullptr);
    return;
  }
  const int32_t Size = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) * 2;
  TBitmap B(Size, Size);
  const QCursor C = CursorOf(ACursor);
  QPixmap Shape = C.pixmap();
  if (Shape.isNull())
    Shape = QApplication::style()->standardIcon(QStyle::SP_ArrowUp).pixmap(Size, Size);
  {
    QPainter P(B.ImageData());
    P.drawPixmap(0, 0, Shape);
  }
  APicture->SetGraphic(&B);
}

// ---------------------------------------------------------------------------
// TMouseCursorEdit

TMouseCursorEdit::TMouseCursorEdit(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Mouse Cursor Editor"));
  SetBorderStyle(bsDialog);
  SetClientWidth(219);
  SetClientHeight(170);
  SetColor(clBtnFace);
  MakeLabel(this, 8, 12, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(this, 60, 8, 150, 21);
  CBCursor->SetSorted(true);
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
  ZuzFillCursors(CBCursor, TheCursor);
  ZuzPreviewCursor(TheCursor, ImageCursor->Picture());
  // Cursor names stay as they are.
  ZuzTranslateControl(this, {CBCursor});
  BLoad->SetVisible(TheComponent != nullptr);
  TForm::DoShow();
}

TCursor TMouseCursorEdit::Choose(TComponent* AOwner, TCursor ACursor, TComponent* AComponent)
{
  std::unique_ptr<TMouseCursorEdit> E(new TMouseCursorEdit(nullptr));
  (void)AOwner;
  PositionToCenter(E.get());
  E->TheCursor = ACursor;
  E->TheComponent = AComponent;
  ZuzShowModalDialog(E.get());
  return E->TheCursor;
}

void TMouseCursorEdit::SetComboCursor(TComboFlat* Combo, TCursor ACursor)
{
  String Ident;
  Combo->SetItemIndex(ZuzCursorToIdent(ACursor, Ident) ? Combo->Items()->IndexOf(Ident.mid(2)) : -1);
}

TCursor TMouseCursorEdit::FreeCursorIndex()
{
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
  const String File = FileDialogExecute ? FileDialogExecute(R) : String();
  if (File.isEmpty())
    return;
  const std::optional<QCursor> C = LoadCursorFromFile(File);
  if (!C)
    throw EInvalidGraphic(QStringLiteral("%1 is no cursor file").arg(File));
  const TCursor Index = FreeCursorIndex();
  SetScreenCursor(Index, *C);
  ChangeCursor(Index);
  CBCursor->SetItemIndex(-1);
}
