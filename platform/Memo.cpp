#include "platform/Memo.h"

#include <QPlainTextEdit>

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner)
{
  SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() = default;
String TMemo::ClassName() const { return QStringLiteral("TMemo"); }

void TMemo::SetReadOnly(bool Value)
{
  FReadOnly = Value;
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    E->setReadOnly(Value);
}

QWidget* TMemo::CreateWidget(QWidget* ParentWidget)
{
  auto* E = new QPlainTextEdit(ParentWidget);
  E->setReadOnly(FReadOnly);
  E->setPlainText(TWinControl::GetText());
  QObject::connect(E, &QPlainTextEdit::textChanged, E, [this] {
    if (OnChange)
      OnChange(this);
  });
  return E;
}

String TMemo::GetText() const
{
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()))
    return E->toPlainText();
  return TWinControl::GetText();
}

void TMemo::StoreText(const String& Value)
{
  TWinControl::StoreText(Value);
  if (auto* E = qobject_cast<QPlainTextEdit*>(WidgetOrNull()); E && E->toPlainText() != Value)
    E->setPlainText(Value);
}
