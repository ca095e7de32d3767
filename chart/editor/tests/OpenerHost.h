#pragma once
// A window with one button that opens a dialog, as a page's button does:
// for tests under X that open an editor's dialog with a real click.
#include "platform/Forms.h"

#include <QPoint>
#include <QString>

class TButton;
class TXUser;

class TOpenerHost : public TForm {
public:
  TOpenerHost(const QString& Caption, const QString& ButtonCaption);
  // Waits for the window on the screen: where its button is then, a null
  // point when it did not come (the failure is recorded).
  QPoint ButtonOnScreen(TXUser& User);
  TButton* Button;
};
