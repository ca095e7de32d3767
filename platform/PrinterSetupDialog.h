#pragma once
// The printer set-up dialog as a component a form keeps (and frees with
// itself): Execute shows the dialog the program uses
// (PrinterSetupDialogExecute, Printer.h) and answers whether it was left
// with OK. Main thread only.
#include "platform/Component.h"
#include "platform/Printer.h"

class TPrinterSetupDialog : public TComponent {
public:
  explicit TPrinterSetupDialog(TComponent* AOwner) : TComponent(AOwner) {}
  String ClassName() const override { return QStringLiteral("TPrinterSetupDialog"); }
  bool Execute() { return PrinterSetupDialogExecute(); }
};
