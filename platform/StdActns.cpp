/*
 * Runs the colour and font dialogs for two actions. Executing an action copies its stored value,
 * hands the copy to a replaceable dialog function and, on true, stores the copy back and fires
 * OnAccept; otherwise the stored value stays as it was and OnCancel fires. The default functions
 * convert to Qt's types and back around a modal Qt dialog.
 */
#include "platform/StdActns.h"

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>

namespace {

bool PlatformColorDialog(TColor& Color)
{
  const QColor Chosen = QColorDialog::getColor(ToQColor(Color));
  if (!Chosen.isValid())
    return false;
  Color = FromQColor(Chosen);
  return true;
}

bool PlatformFontDialog(TFont& Font)
{
  bool Ok = false;
  const QFont Chosen = QFontDialog::getFont(&Ok, ToQFont(Font));
  if (!Ok)
    return false;
  Font.SetName(Chosen.family());
  // A font sized in pixels reports a point size of -1; Font keeps the size it had then.
  if (Chosen.pointSize() > 0)
    Font.SetSize(Chosen.pointSize());
  Font.SetStyle(FontStylesOf(Chosen));
  return true;
}

} // namespace

std::function<bool(TColor& Color)> ColorDialogExecute = PlatformColorDialog;
std::function<bool(TFont& Font)> FontDialogExecute = PlatformFontDialog;

TColorSelect::TColorSelect(TComponent* AOwner) : TAction(AOwner)
{
  OnExecute = [this](TObject*) { ExecuteDialog(); };
}

TColorSelect::~TColorSelect() = default;

String TColorSelect::ClassName() const { return QStringLiteral("TColorSelect"); }

void TColorSelect::ExecuteDialog()
{
  TColor Chosen = FColor;
  // An empty function counts as a cancel.
  if (ColorDialogExecute && ColorDialogExecute(Chosen)) {
    FColor = Chosen;
    FireNotify(OnAccept, this);
  } else {
    FireNotify(OnCancel, this);
  }
}

TFontEdit::TFontEdit(TComponent* AOwner) : TAction(AOwner), FFont(std::make_unique<TFont>())
{
  FFont->SetName(QStringLiteral("MS Sans Serif"));
  OnExecute = [this](TObject*) { ExecuteDialog(); };
}

TFontEdit::~TFontEdit() = default;

String TFontEdit::ClassName() const { return QStringLiteral("TFontEdit"); }

void TFontEdit::ExecuteDialog()
{
  TFont Chosen;
  Chosen.Assign(FFont.get());
  if (FontDialogExecute && FontDialogExecute(Chosen)) {
    FFont->Assign(&Chosen);
    FireNotify(OnAccept, this);
  } else {
    FireNotify(OnCancel, this);
  }
}
