#include "platform/Printer.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

std::function<bool()> PrinterSetupDialogExecute = DefaultPrinterSetupDialog;

bool DefaultPrinterSetupDialog()
{
  TPrinter* P = Printer();
  if (P->PrinterIndex() < 0)
    return false;
  // Our printer object keeps its own device; Qt's dialog edits a stand-in
  // printer whose orientation is copied back.
  QPrinter Stand;
  Stand.setPageOrientation(P->Orientation() == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPageSetupDialog Dialog(&Stand);
  if (Dialog.exec() != QDialog::Accepted)
    return false;
  P->SetOrientation(Stand.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait);
  return true;
}
