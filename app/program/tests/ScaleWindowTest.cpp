// The scale window in the real main window: a sample that comes in on the
// instrument's port moves its pointer. The window itself is tested over its
// own host, beside it.
#include "MainFormFixture.h"

#include "app/windows/MDIScale.h"
#include "chart/series/MyPointSeries.h"
#include "platform/ActnList.h"
#include "serial/SioDataPacket.h"

namespace {

class ScaleWindowTest : public TMainFormTest {
protected:
  TMDIScale* OpenScale()
  {
    Form->DisplayTypeClick(TMdiChildKind::Scale);
    return dynamic_cast<TMDIScale*>(Form->MDIChildren(0));
  }
};

} // namespace

TEST_F(ScaleWindowTest, ALiveSampleMovesThePointer)
{
  PtyPair& Instrument = Pty(2);
  WriteSettings("[Serial 0]\r\nFitted=1\r\nPort=2\r\nMode=RS232\r\nPacket=1\r\nBaud=9600\r\nLabel=C\r\nUnits=mS/cm\r\n"
                "[Serial 1]\r\nFitted=1\r\nPort=2\r\nMode=RS232\r\nPacket=1\r\nLabel=Pressure\r\nUnits=dBar\r\n");
  TMainForm& F = Start();
  ASSERT_TRUE(F.SioDataPacket(1)->Enabled());
  TMDIScale* W = OpenScale();
  ASSERT_NE(W, nullptr);
  W->Action(2)->Execute();
  ASSERT_TRUE(Instrument.WriteMaster("\n1500.1\tx\t10.5\tx\t12.3\tx\t5.5\tx\t42.1\t\r"));
  EXPECT_TRUE(PumpUntil([&] { return W->Series1->Count() == 1 && W->Series1->YValue(0) == 10.5; }));
  EXPECT_EQ(W->Series1->XLabel(0), QStringLiteral("Pressure, dBar"));
}
