/*
 * Gives set-up screens under test a shown MDI frame and records the calls they make, answering
 * success unless a test supplies its own reply.
 */
#include "app/setup/tests/SetupTestHost.h"

#include "app/core/tests/CoreFixture.h"
#include "app/core/tests/PortTestSupport.h"
#include "platform/Forms.h"

TTestSetupHost::TTestSetupHost(TCoreData* Core) : FCore(Core)
{
  EnsureApplication();
  FFrame = std::make_unique<TForm>(nullptr);
  FFrame->SetFormStyle(fsMDIForm);
  FFrame->SetBounds(0, 0, 1000, 900);
  FFrame->Show();
  for (const char* P : {"COM2", "COM3", "COM7", "COM12"})
    Ports.Add(QString::fromLatin1(P));
}

TTestSetupHost::~TTestSetupHost() = default;

TCustomForm* TTestSetupHost::Frame() { return FFrame.get(); }

bool TTestSetupHost::InstrumentButton(int32_t Column, int32_t Row)
{
  // Recorded before OnButton runs, so a handler already finds its own press last in Buttons.
  Buttons.push_back({Column, Row});
  return OnButton ? OnButton(Column, Row) : true;
}

bool TTestSetupHost::SetInstrumentTime()
{
  ++TimeSets;
  return true;
}

TTestSetupScreen::TTestSetupScreen(TCoreData& Core) : TSetupScreenHostHolder(Core), TMDISetup(ScreenHost) { Show(); }
