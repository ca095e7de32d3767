/*
 * Shows a caught exception in a modal dialog and, on the user's wish, turns it into a web request.
 * Send copies the exception's texts into a form on the stack and runs it; Button1Click then works
 * in two stages, told apart by whether Panel1 is visible. The second stage lets ReportURL join
 * those texts, the user's input and the system's description into one address and hands it to the
 * download hook, whose answer decides the text of LabelServer. The free functions at the end
 * supply the system's description, the encoding and the remembered address.
 */
#include "chart/core/ZuzExceptionForm.h"

#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzServices.h"
#include "platform/Colors.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Memo.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"
#include "rtl/ScopeGuard.h"
#include "rtl/Streams.h"

#include <QDebug>
#include <QUrl>

#include <cxxabi.h>
#include <cstdlib>
#include <sys/utsname.h>
#include <typeinfo>

namespace {
// The remembered address: value "Email" of this dialog's own key of the
// current user.
const String EmailKey = QStringLiteral("Software\\Fathomix");
const String EmailSection = QStringLiteral("ZuzException");
const String EmailValue = QStringLiteral("Email");
const String ExceptionServerOption = QStringLiteral("ExceptionServer");
const String SupportSite = QStringLiteral("https://fathomix.invalid/support");

// The class name of an exception as its type is spelled in the source.
String ExceptionClassName(const std::exception& E)
{
  // The demangler allocates the name with malloc, so it is released with free and not delete. When
  // it fails, the result falls back to the mangled name, and freeing the null pointer does
  // nothing.
  const char* Mangled = typeid(E).name();
  int Status = 0;
  char* Name = abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status);
  const String Result = QString::fromLatin1(Status == 0 && Name ? Name : Mangled);
  std::free(Name);
  return Result;
}

// Form owns the label and frees it, while Parent is the control it is shown in; the two differ for
// labels placed on a panel.
TLabel* NewLabel(TForm* Form, TWinControl* Parent, int32_t X, int32_t Y, const String& Caption, bool Bold = false)
{
  auto* L = new TLabel(Form);
  L->SetParent(Parent);
  L->SetBounds(X, Y, 0, 0);
  L->SetCaption(Caption);
  if (Bold)
    L->Font()->SetStyle(FontStyleBit(fsBold));
  return L;
}
} // namespace

TZuzExceptionForm::TZuzExceptionForm(TComponent* AOwner) : TForm(AOwner)
{
  SetName(QStringLiteral("ZuzExceptionForm"));
  SetCaption(QStringLiteral("Fathomix Chart Exception"));
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  SetClientWidth(439);
  SetClientHeight(203);

  PanelMain = new TPanel(this);
  PanelMain->SetParent(this);
  PanelMain->SetBounds(0, 0, 439, 140);
  PanelMain->SetBevelOuter(bvNone);
  PanelMain->SetCaption(String());
  Label1 = NewLabel(this, PanelMain, 12, 10,
                    QStringLiteral("Our sincere apologies, an exception has happened in our software."), true);
  Label3 = NewLabel(this, PanelMain, 12, 34, QStringLiteral("Error:"), true);
  LabelError = new TLabel(this);
  LabelError->SetParent(PanelMain);
  // The message can have any length, so this label gets a fixed box of 365 by 60 with word wrap
  // instead of growing over the line of text at 100.
  LabelError->SetAutoSize(false);
  LabelError->SetWordWrap(true);
  LabelError->SetBounds(60, 34, 365, 60);
  Label2 = NewLabel(this, PanelMain, 12, 100,
                    QStringLiteral("Please click the Submit button to add this incident to our online database. "));

  // Stays hidden and without bounds until Button1Click aligns and sizes it in the place of
  // PanelMain.
  Panel1 = new TPanel(this);
  Panel1->SetParent(this);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetCaption(String());
  Panel1->SetVisible(false);
  Label7 = NewLabel(this, Panel1, 12, 8, QStringLiteral("Optional information:"), true);
  Label5 = NewLabel(this, Panel1, 12, 32, QStringLiteral("&email:"));
  Email = new TEdit(this);
  Email->SetParent(Panel1);
  Email->SetBounds(90, 28, 335, 21);
  // The accelerator marked by "&" in the label's caption moves the focus to this field; a label
  // cannot take it itself.
  Label5->SetFocusControl(Email);
  Label6 = NewLabel(this, Panel1, 12, 54, QStringLiteral("&Comments:"));
  MemoComments = new TMemo(this);
  MemoComments->SetParent(Panel1);
  MemoComments->SetBounds(12, 68, 399, 60);
  Label6->SetFocusControl(MemoComments);

  Label4 = NewLabel(this, this, 12, 158, SupportSite);
  Label4->Font()->SetColor(clBlue);
  Label4->Font()->SetStyle(FontStyleBit(fsUnderline));
  Label4->SetCursor(crHandPoint);
  Label4->OnClick = [this](TObject*) { Label4Click(); };
  LabelServer = NewLabel(this, this, 12, 178, String());
  LabelServer->Font()->SetColor(clRed);

  Button1 = new TButton(this);
  Button1->SetParent(this);
  Button1->SetBounds(268, 170, 75, 25);
  Button1->SetCaption(QStringLiteral("&Submit"));
  // Enter presses this button and, through SetCancel below, Escape presses Button2.
  Button1->SetDefault(true);
  Button1->OnClick = [this](TObject*) { Button1Click(); };
  Button2 = new TButton(this);
  Button2->SetParent(this);
  Button2->SetBounds(352, 170, 75, 25);
  Button2->SetCaption(QStringLiteral("&Close"));
  Button2->SetCancel(true);
  Button2->OnClick = [this](TObject*) { Button2Click(); };
  OnShow = [this](TObject*) { FormShow(); };
}

TZuzExceptionForm::~TZuzExceptionForm() = default;
String TZuzExceptionForm::ClassName() const { return QStringLiteral("TZuzExceptionForm"); }

void TZuzExceptionForm::Send(const String& Code, const std::exception& E)
{
  // The hook is tested before the form is built, so without it no window is created. The form has
  // no owner: it lives on this stack frame and is destroyed when ShowModal has returned and the
  // function ends.
  if (!ZuzDownloadHook)
    return;
  TZuzExceptionForm Form(nullptr);
  Form.TheCode = Code;
  Form.TheMessage = ExceptionMessage(E);
  Form.TheClassName = ExceptionClassName(E);
  Form.LabelError->SetCaption(Form.TheMessage);
  Form.ShowModal();
}

// Runs when the dialog is shown, after the constructor and Send have set their captions, so the
// translation meets the finished texts.
void TZuzExceptionForm::FormShow() { ZuzTranslateControl(this); }

void TZuzExceptionForm::Button2Click() { SetModalResult(mrCancel); }

void TZuzExceptionForm::Label4Click() { ZuzGotoURL(SupportSite); }

void TZuzExceptionForm::Button1Click()
{
  // A hidden Panel1 means this is the first press: the pages are swapped and nothing is sent yet.
  if (!Panel1->Visible()) {
    PanelMain->SetVisible(false);
    Panel1->SetAlign(alTop);
    // Both heights follow from the button's top. With the button at 170 the panel is 158 high and
    // the memo 90; the memo starts at 68, so it ends at 158 too, level with the panel's lower
    // edge.
    Panel1->SetHeight(Button1->Top() - 12);
    Panel1->SetVisible(true);
    MemoComments->SetHeight(Button1->Top() - 80);
    MemoComments->SetWidth(Width() - 40);
    Button1->SetCaption(ZuzMsg_ExceptionSend);
    Email->SetText(ReadEmailRegistry());
    // The focus where the user goes on typing (only once the dialog shows).
    TWinControl* Next = Email->Text().isEmpty() ? static_cast<TWinControl*>(Email) : MemoComments;
    if (Next->CanFocus())
      Next->SetFocus();
    return;
  }
  // With the button gone the report cannot be sent twice from one dialog. The address is stored
  // before sending, so it is remembered even when the sending fails.
  Button1->SetVisible(false);
  StoreEmailRegistry(Email->Text());
  // An empty address skips the download and leaves Reply empty, which ends in the server error
  // below.
  const String URL = ReportURL();
  String Reply;
  if (!URL.isEmpty() && ZuzDownloadHook) {
    Screen->SetCursor(crHourGlass);
    // Puts the cursor back on leaving the block, also when the hook throws.
    const auto Back = ScopeExit([] { Screen->SetCursor(crDefault); });
    TBytesStream Stream;
    // A failed download's partial answer is no receipt.
    if (ZuzDownloadHook(URL, &Stream, false, TZuzProgress()) == 0)
      Reply = QString::fromUtf8(Stream.Bytes());
  }
  // Only the beginning of the answer counts, and case matters: "OK 12" is a success, while "ok" or
  // an empty answer shows the error.
  LabelServer->SetCaption(Reply.startsWith(QStringLiteral("OK")) ? ZuzMsg_ServerCaption : ZuzMsg_ServerError);
}

String TZuzExceptionForm::ServerAddress()
{
  // One trailing slash is cut because ReportURL appends a path that begins with one; "host/"
  // becomes "host".
  String Server = ZuzReadStringOption(ExceptionServerOption, String()).trimmed();
  if (Server.endsWith(u'/'))
    Server.chop(1);
  return Server;
}

String TZuzExceptionForm::ReportURL() const
{
  String URL = ServerAddress();
  if (URL.isEmpty())
    return {};
  const auto V = [](const String& S) { return ReportQueryValue(S); };
  // The values pass through V one by one, the names and separators do not: encoding the joined
  // text would also encode the "&" and "=" that divide the fields. The platform's leading space,
  // for example, becomes "%20".
  URL += QStringLiteral("/exceptions/add.php?ide=") + V(IDE()) + QStringLiteral("&product=") + V(Product()) +
         QStringLiteral("&code=") + V(TheCode) + QStringLiteral("&error=") + V(TheMessage) + QStringLiteral("&class=") +
         V(TheClassName) + QStringLiteral("&build=") + V(QStringLiteral("Fathomix 1")) + QStringLiteral("&lang=") +
         V(QStringLiteral("C++")) + QStringLiteral("&osversion=") + V(GetWinVersion()) + QStringLiteral("&platform=") +
         V(PlatformString());
  // The two optional fields are left out when they hold nothing but blanks.
  const String Mail = Email->Text().trimmed();
  if (!Mail.isEmpty())
    URL += QStringLiteral("&email=") + V(Mail);
  const String Comments = MemoComments->Text().trimmed();
  if (!Comments.isEmpty())
    URL += QStringLiteral("&comments=") + V(Comments);
  return URL;
}

// The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing; "a&b" gives
// "a%26b".
String ReportQueryValue(const String& Value) { return QString::fromLatin1(QUrl::toPercentEncoding(Value)); }

String WinVersionName(int32_t PlatformId, int32_t Major, int32_t Minor, const String& CSDVersion)
{
  constexpr int32_t Windows9x = 1, WindowsNT = 2;
  if (PlatformId == Windows9x) {
    if (Major == 4 && Minor == 0)
      return QStringLiteral("Windows 95");
    // The second character of the service-pack text tells the two editions apart; the size is
    // tested first, so a shorter text counts as the plain edition.
    if (Major == 4 && Minor == 10)
      return CSDVersion.size() > 1 && CSDVersion.at(1) == u'A' ? QStringLiteral("Windows 98 SE")
                                                               : QStringLiteral("Windows 98");
    if (Major == 4 && Minor == 90)
      return QStringLiteral("Windows ME");
    return QStringLiteral("Unknown");
  }
  if (PlatformId == WindowsNT) {
    if (Major <= 4)
      return QStringLiteral("Windows NT");
    if (Major == 5 && Minor == 0)
      return QStringLiteral("Windows 2000");
    if (Major == 5 && Minor == 1)
      return QStringLiteral("Windows XP");
    if (Major == 6 && Minor == 0)
      return QStringLiteral("Windows Vista");
    if (Major == 6 && Minor == 1)
      return QStringLiteral("Windows 7");
    // Reached by minor versions other than 0 and 1, so 6.2 and 6.3 share this name. Versions above
    // 6 use their major number, as in "Windows 10".
    if (Major == 6)
      return QStringLiteral("Windows 8");
    return QStringLiteral("Windows %1").arg(Major);
  }
  return {};
}

String GetWinVersion()
{
  struct utsname U;
  if (uname(&U) != 0)
    return QStringLiteral("Unknown");
  // "6.1.0-18-amd64": major, minor and the third number as the build.
  const QStringList Parts = QString::fromLatin1(U.release).split(u'.');
  // Reads the leading digits of one part: "0-18-amd64" gives 0. A part that is missing or begins
  // with another character gives 0 as well, so a short release text still fills the places.
  const auto Number = [&](int I) {
    if (I >= Parts.size())
      return 0;
    QString Digits;
    for (QChar C : Parts[I]) {
      if (!C.isDigit())
        break;
      Digits += C;
    }
    return Digits.toInt();
  };
  // Successive arg calls fill the lowest marker left, so their order is the order of the text.
  // Platform 0 yields the empty name: release 6.1.0 reads Version: 6.1 "" Build: 0.
  return QStringLiteral("Version: %1.%2 \"%3\" Build: %4")
      .arg(Number(0))
      .arg(Number(1))
      .arg(WinVersionName(0, Number(0), Number(1), String()))
      .arg(Number(2));
}

String PlatformString() { return sizeof(void*) == 8 ? QStringLiteral(" 64bit") : QStringLiteral(" 32bit"); }

String ReadEmailRegistry()
{
  TRegistryIniFile Registry(EmailKey);
  return Registry.ReadString(EmailSection, EmailValue, String());
}

void StoreEmailRegistry(const String& Email)
{
  // The key is opened inside the block too, so a failure to open it is logged like a failed write.
  try {
    TRegistryIniFile Registry(EmailKey);
    Registry.WriteString(EmailSection, EmailValue, Email);
  } catch (const Exception& E) {
    // Not remembering the address must not keep the report from going.
    qWarning().noquote() << QStringLiteral("E-mail address of the exception report not saved: %1").arg(E.Message());
  }
}
