/*
 * Finds out which COM ports exist and offers them in a modal dialog. ExecuteComSelectDialog
 * creates the form, whose constructor lays out the controls and then probes the ports through
 * IsPortAvailable to fill the list. After OK the chosen item's text is turned back into a port
 * number for the caller. The list is a snapshot taken when the form is built.
 */
#include "serial/ComSelectForm.h"

#include "rtl/Numbers.h"
#include "rtl/Strings.h"
#include "serial/PortProbe.h"
#include "serial/SioWin32Dispatcher.h"

#include "platform/Application.h"
#include "platform/ExtCtrls.h"
#include "platform/SerialDevice.h"
#include "platform/StdCtrls.h"
#include "rtl/StringList.h"

#include <QApplication>

#include <algorithm>

// The prefix addresses the Windows device namespace, which COM10 and above need: 12 gives
// \\.\COM12.
String MakeComName(uint32_t ComNum) { return QStringLiteral("\\\\.\\COM%1").arg(ComNum); }

namespace {

// How a port is probed: through a dispatcher of its own rather than the
// device layer directly, and by asking whether the port exists rather than
// by opening it, so that a port another program holds is listed too.
constexpr bool ProbeThroughDispatcher = true;
constexpr bool ProbeWithoutOpening = true;

} // namespace

bool IsPortAvailable(uint32_t ComNum)
{
  // COM ports are numbered from 1, so 0 never reaches a probe.
  if (ComNum == 0)
    return false;
  const String Name = MakeComName(ComNum);
  // With both constants true the answer comes from CheckPort. This is not a template, so the other
  // branches are still compiled and must stay valid.
  if constexpr (ProbeThroughDispatcher) {
    TSioWin32Dispatcher Probe(nullptr);
    if constexpr (ProbeWithoutOpening)
      return Probe.CheckPort(Name);
    const bool Opened = Probe.OpenCom(Name, 64, 64) >= 0;
    if (Opened)
      Probe.CloseCom();
    return Opened;
  } else if constexpr (ProbeWithoutOpening) {
    return SerialPortExists(Name.mid(4)); // without the "\\.\" prefix
  } else {
    SerialDevice Device;
    const bool Opened = Device.Open(Name) == SysErr::Success;
    Device.Close();
    return Opened;
  }
}

TComSelectForm::TComSelectForm(TComponent* AOwner) : TForm(AOwner)
{
  SetName(QStringLiteral("ComSelectForm"));
  SetCaption(QStringLiteral("Select Port"));
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetBounds(0, 0, 220, 131);

  Panel1 = new TPanel(this);
  Panel1->SetParent(this);
  Panel1->SetBounds(8, 8, 204, 81);
  Panel1->SetBevelOuter(bvLowered);
  Panel1->SetCaption(String());
  // The texts wrap within the frame where the font is wider than the one
  // the dialogue was laid out for, and what follows them moves down.
  Label1 = new TLabel(this);
  Label1->SetParent(Panel1);
  Label1->SetWordWrap(true);
  Label1->SetBounds(8, 8, 188, 0);
  Label1->SetCaption(QStringLiteral("The configured serial port is not valid."));
  Label2 = new TLabel(this);
  Label2->SetParent(Panel1);
  Label2->SetWordWrap(true);
  // Label1's height is read only after its caption is set, since wrapping decides it. At 13 pixels
  // high this gives max(24, 8 + 13 + 3) = 24, at 26 it gives 37.
  Label2->SetBounds(8, std::max(24, Label1->Top() + Label1->Height() + 3), 188, 0);
  Label2->SetCaption(QStringLiteral("Please choose another port."));
  PortsComboBox = new TComboBox(this);
  PortsComboBox->SetParent(Panel1);
  PortsComboBox->SetStyle(csDropDownList);
  PortsComboBox->SetBounds(8, std::max(48, Label2->Top() + Label2->Height() + 4), 185, 21);

  OkBtn = new TButton(this);
  OkBtn->SetParent(this);
  OkBtn->SetBounds(56, 98, 75, 25);
  OkBtn->SetCaption(QStringLiteral("OK"));
  OkBtn->SetDefault(true);
  // The modal result ends ShowModal with mrOk, the only result ExecuteComSelectDialog takes as a
  // choice.
  OkBtn->SetModalResult(mrOk);
  AbortBtn = new TButton(this);
  AbortBtn->SetParent(this);
  AbortBtn->SetBounds(137, 98, 75, 25);
  AbortBtn->SetCaption(QStringLiteral("Cancel"));
  AbortBtn->SetModalResult(mrCancel);
  // Comes last because it fills PortsComboBox, which must exist by then.
  FormCreate();
}

TComSelectForm::~TComSelectForm() = default;

String TComSelectForm::ClassName() const { return QStringLiteral("TComSelectForm"); }

void TComSelectForm::FormCreate()
{
  // Probing in rising order keeps the list in numeric order, COM2 before COM10, without sorting.
  for (uint32_t N = 1; N <= MaxProbedPort; ++N)
    if (IsPortAvailable(N))
      PortsComboBox->Items()->Add(QStringLiteral("COM%1").arg(N));
  if (PortsComboBox->Items()->Count() > 0)
    PortsComboBox->SetItemIndex(0);
}

String TComSelectForm::SelectedCom() const { return PortsComboBox->Items()->Strings(PortsComboBox->ItemIndex()); }

int32_t TComSelectForm::SelectedComNum() const
{
  const String Com = SelectedCom();
  // Copy counts from 1, so position 4 of "COM12" is the "1". The length asked for is more than
  // remains, and Copy stops at the end of the text.
  return StrToInt(Copy(Com, 4, Com.size()));
}

// ComNumber is written only when the user confirms with OK; on false it keeps its value.
bool ExecuteComSelectDialog(uint16_t& ComNumber)
{
  // Widgets need a QApplication, so a process with only a core application, or none, gets false
  // instead of a dialog.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  TComSelectForm Form(Application);
  if (Form.ShowModal() != mrOk)
    return false;
  ComNumber = static_cast<uint16_t>(Form.SelectedComNum());
  return true;
}
