#include "DisplayTestHost.h"

#include "app/core/SettingsFile.h"
#include "app/windows/ChartScaleDlg.h"
#include "app/windows/DisplayWindow.h"
#include "app/windows/DisplayRefresh.h"
#include "app/windows/DisplayWindows.h"
#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/Messages.h"
#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"
#include "rtl/ScopeGuard.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <stdexcept>

TDisplayTestHost::TDisplayTestHost(const String& Folder) : FFolder(Folder)
{
  // Every pump the road makes looks at Qt's events: left to the clock, how
  // many of the windows' queued updates (a scroll bar shown as its range
  // grows) have run when a test looks would depend on the machine's speed.
  SetQtPassIntervalForTests(0);
  FFrame = std::make_unique<TForm>(nullptr);
  FFrame->SetFormStyle(fsMDIForm);
  FFrame->SetWindowState(wsMaximized);
  FFrame->Show();
  // The chart windows' axis click looks for the dialog where the main
  // window leaves it.
  if (!ChartScaleDlg)
    ChartScaleDlg = new TChartScaleDlg(FFrame.get());
  FDisplayWindows = std::make_unique<TDisplayWindows>(*this);

  TSampleHooks& H = FCore.Hooks;
  // A test that calls the hook itself sees the windows shown at once; the
  // road's own call leaves that to the end of the sample (Cast).
  H.UpdateWindows = [this] {
    UpdateChildren();
    if (!FCore.InSampleRoad())
      TDisplayRefresh::Instance().Flush();
  };
  H.ProcessMessages = [] {
    if (MessagesWaiting())
      Application->ProcessMessages();
  };
}

TDisplayTestHost::~TDisplayTestHost()
{
  SetQtPassIntervalForTests(-1);
  if (ChartScaleDlg && ChartScaleDlg->Owner() == FFrame.get())
    ChartScaleDlg = nullptr;
  FCore.Hooks = TSampleHooks();
  FFrame.reset();
  FChildren.clear();
}

TCustomForm* TDisplayTestHost::Frame() { return FFrame.get(); }

void TDisplayTestHost::LoadSettings(const QByteArray& Settings)
{
  const String FileName = QDir(FFolder).filePath(QStringLiteral("FATHOMIX.INI"));
  {
    QFile File(FileName);
    if (!QDir().mkpath(FFolder) || !File.open(QIODevice::WriteOnly) || File.write(Settings) != Settings.size())
      throw std::runtime_error("the test's settings file cannot be written");
  }
  TIniFile Ini(FileName);
  TSettingsReader R(Ini);
  TCoreData& C = FCore;
  C.Reset_Data_Flag = 1;
  C.BeginSettingsLoad();
  ReadOutputAndQuorndeck(R, C);
  C.ApplyLatitude(C.Local_Latitude);
  for (int32_t N = 0; N < SlotCount; ++N)
    C.AddSlot(N, ReadSlot(R, N));
  C.EndSettingsLoad();
  C.Reset_Data_Flag = 0;
}

TDisplayWindow* TDisplayTestHost::OpenFromMenu(TMdiChildKind Kind)
{
  Menu_Open_Flag = 1;
  const auto Restore = ScopeExit([this] { Menu_Open_Flag = 0; });
  return FDisplayWindows->Open(Kind);
}

void TDisplayTestHost::RegisterMdiChild(IMdiChild* Child)
{
  if (!Child)
    return;
  UnregisterMdiChild(Child);
  FChildren.insert(FChildren.begin(), Child);
}

void TDisplayTestHost::UnregisterMdiChild(IMdiChild* Child) { std::erase(FChildren, Child); }

IMdiChild* TDisplayTestHost::MDIChildren(int32_t Index) const
{
  if (Index < 0 || Index >= MDIChildCount())
    return nullptr;
  return FChildren[static_cast<size_t>(Index)];
}

int32_t TDisplayTestHost::ComponentCount() const { return FFrame->ComponentCount(); }

void TDisplayTestHost::UpdateChildren()
{
  // Updates pump messages: a window may close or open under the walk.
  const std::vector<IMdiChild*> Walk(FChildren.rbegin(), FChildren.rend());
  for (IMdiChild* Child : Walk) {
    if (std::find(FChildren.begin(), FChildren.end(), Child) == FChildren.end())
      continue;
    try {
      Child->DataUpdate();
    } catch (const std::exception& E) {
      WindowUpdateFailed(*Child, ExceptionMessage(E));
    }
  }
}

void TDisplayTestHost::WindowUpdateFailed(const IMdiChild& Child, const String& Error)
{
  if (!OnUpdateError)
    throw Exception(Error);
  OnUpdateError(Child, Error);
}
