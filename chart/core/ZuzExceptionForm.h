#pragma once
// The incident report: a small modal dialog that shows an unexpected error
// of the chart library and lets the user send it, with an optional e-mail
// address and comments, to the library's web service through the download
// hook (ZuzDownloadHook). Without that hook it is never shown.
//
// The address of the service is the editor option "ExceptionServer"
// (empty: no service, and sending only shows the server error); the
// e-mail address is remembered as the value "Email" of the current user's
// key "Software\Fathomix\ZuzException".
// Main thread only.
#include "platform/Forms.h"
#include "rtl/Types.h"

#include <exception>

class TButton;
class TEdit;
class TLabel;
class TMemo;
class TPanel;

class TZuzExceptionForm : public TForm {
public:
  explicit TZuzExceptionForm(TComponent* AOwner = nullptr);
  ~TZuzExceptionForm() override;
  String ClassName() const override;

  // With a download hook: shows E's message under Code modally. Without
  // one: nothing.
  static void Send(const String& Code, const std::exception& E);

  // The service's address from the editor options without a trailing
  // "/"; empty when none is configured.
  static String ServerAddress();
  static String IDE() { return QStringLiteral("D24"); }
  static String Product() { return QStringLiteral("1"); }
  static String SubProduct() { return QStringLiteral("2"); }

  // "&Submit": the first press shows the optional information (the
  // remembered address filled in); the second remembers the address and
  // sends the report, then shows the service's answer.
  void Button1Click();
  void Button2Click();
  // Opens the support site.
  void Label4Click();
  // The report's address for the current texts; empty without a service.
  String ReportURL() const;

  TButton* Button1;
  TButton* Button2;
  TLabel* Label2;
  TLabel* Label4;
  TLabel* LabelServer;
  TPanel* Panel1;
  TLabel* Label5;
  TEdit* Email;
  TLabel* Label6;
  TLabel* Label7;
  TMemo* MemoComments;
  TPanel* PanelMain;
  TLabel* Label1;
  TLabel* Label3;
  TLabel* LabelError;
  String TheCode;
  // The error's message and its class's name, taken when it is shown.
  String TheMessage;
  String TheClassName;

protected:
  void FormShow();
};

// "Version: <major>.<minor> "<name>" Build: <build>" of the running
// system; "Unknown" when it cannot be read. This system names no version
// (the name is empty).
String GetWinVersion();
// The name the Windows versions had, by platform (1: 9x, 2: NT, other:
// none, giving the empty name), version and service-pack text.
String WinVersionName(int32_t PlatformId, int32_t Major, int32_t Minor, const String& CSDVersion);
// " 32bit" or " 64bit": the word size this program was built for.
String PlatformString();
// The remembered e-mail address (empty when none) and its storing (also
// of an empty one).
String ReadEmailRegistry();
void StoreEmailRegistry(const String& Email);
// Each value of a report's query with everything but unreserved
// characters percent-encoded as UTF-8, so "&", "#" and "=" in a text stay
// in their field.
String ReportQueryValue(const String& Value);
