// The published properties of the port and the data packet: a component
// stream holds what differs from the declared defaults (never the library's
// version), and reads back into the same settings.
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"
#include "serial/SioComPort.h"
#include "serial/SioDataPacket.h"

#include <gtest/gtest.h>

namespace {

// Gives the component's stream as readable text, so a test can compare it whole. The component is
// first written in binary form and then converted. The position goes back to 0 in between, because
// the conversion reads from where the stream stands, which after writing is its end.
QByteArray StreamText(TComponent* C)
{
  TBytesStream Binary;
  WriteComponentToStream(Binary, C);
  Binary.SetPosition(0);
  TBytesStream Text;
  ObjectBinaryToText(Binary, Text);
  return Text.Bytes();
}

// The way back: text to binary, rewind, then read into an object that already exists. Properties
// the text does not name keep what the constructor gave them.
void ReadText(const QByteArray& Text, TComponent* C)
{
  TBytesStream In(Text);
  TBytesStream Binary;
  ObjectTextToBinary(In, Binary);
  Binary.SetPosition(0);
  ReadComponentFromStream(Binary, C);
}

} // namespace

// The settings the main window's form gives its eighth port: every value
// the constructor does not give is written, and nothing else.
TEST(PublishedProperties, PortStreamHoldsWhatDiffersFromTheDefaults)
{
  TSioComPort Port(nullptr);
  Port.SetName(QStringLiteral("SioComPort8"));
  Port.SetComNumber(8);
  Port.SetPromptForPort(false);
  Port.SetAutoOpen(false);
  Port.SetTapiMode(TTapiMode::tmOff);
  Port.SetTraceHex(false);
  Port.SetVersion(QStringLiteral("v9"));
  // The lines stand in an order of their own, not that of the calls above: TapiMode was set before
  // TraceHex but comes last. TraceName and LogName appear although the test sets neither, because
  // they hold the constructor's file names. Version is missing even though SetVersion was called.
  const QByteArray Want = "object SioComPort8: TSioComPort\r\n"
                          "  ComNumber = 8\r\n"
                          "  PromptForPort = False\r\n"
                          "  AutoOpen = False\r\n"
                          "  TraceName = 'TELV.TRC'\r\n"
                          "  TraceHex = False\r\n"
                          "  LogName = 'TELV.LOG'\r\n"
                          "  TapiMode = tmOff\r\n"
                          "end\r\n";
  EXPECT_EQ(StreamText(&Port).toStdString(), Want.toStdString());

  TSioComPort Copy(nullptr);
  ReadText("object SioComPort4: TSioComPort\r\n"
           "  ComNumber = 4\r\n"
           "  Baud = 9600\r\n"
           "  Parity = pEven\r\n"
           "  HWFlowOptions = [hwfUseRTS, hwfRequireCTS]\r\n"
           "  XOnChar = 1\r\n"
           "  TraceName = 'A.TRC'\r\n"
           "  Logging = tlOn\r\n"
           "  TapiMode = tmOff\r\n"
           "end\r\n",
           &Copy);
  EXPECT_EQ(Copy.ComNumber(), 4);
  EXPECT_EQ(Copy.Baud(), 9600);
  EXPECT_EQ(Copy.Parity(), pEven);
  // The set written in brackets reads back as a mask with one bit for each named element.
  EXPECT_EQ(Copy.HWFlowOptions(), HWFlowBit(hwfUseRTS) | HWFlowBit(hwfRequireCTS));
  EXPECT_EQ(Copy.XOnChar(), '\x01');
  EXPECT_EQ(Copy.TraceName(), QStringLiteral("A.TRC"));
  EXPECT_EQ(Copy.Logging(), tlOn);
  EXPECT_EQ(Copy.TapiMode(), TTapiMode::tmOff);
  // Reading a port's settings must not open the device, and AutoOpen is not in this text to
  // prevent it.
  EXPECT_FALSE(Copy.Open());
  EXPECT_EQ(Copy.Version(), QStringLiteral("v5.00"));
}

// The form's packet 13: Enabled and PacketSize have no declared default
// and are always written.
TEST(PublishedProperties, PacketStreamHoldsWhatDiffersFromTheDefaults)
{
  TSioDataPacket Packet(nullptr);
  Packet.SetName(QStringLiteral("SioDataPacket13"));
  Packet.SetAutoEnable(false);
  Packet.SetEndCond(EndBit(ecString));
  Packet.SetStartString("kirvo units fitted\r\n");
  Packet.SetEndString("\r\n>");
  Packet.SetIncludeStrings(false);
  Packet.SetTimeOut(91);
  // StartCond is absent because scString is its declared default. Control characters stand outside
  // the quotes by their codes, so "\r\n>" becomes #13#10'>'.
  const QByteArray Want = "object SioDataPacket13: TSioDataPacket\r\n"
                          "  Enabled = False\r\n"
                          "  AutoEnable = False\r\n"
                          "  EndCond = [ecString]\r\n"
                          "  StartString = 'kirvo units fitted'#13#10\r\n"
                          "  EndString = #13#10'>'\r\n"
                          "  PacketSize = 0\r\n"
                          "  IncludeStrings = False\r\n"
                          "  TimeOut = 91\r\n"
                          "end\r\n";
  EXPECT_EQ(StreamText(&Packet).toStdString(), Want.toStdString());

  TSioDataPacket Copy(nullptr);
  ReadText(Want, &Copy);
  EXPECT_FALSE(Copy.Enabled());
  EXPECT_FALSE(Copy.AutoEnable());
  // The text has no StartCond line, so this value comes from the constructor and shows that
  // leaving a default out loses nothing.
  EXPECT_EQ(Copy.StartCond(), scString);
  EXPECT_EQ(Copy.EndCond(), EndBit(ecString));
  EXPECT_EQ(Copy.StartString(), AnsiString("kirvo units fitted\r\n"));
  EXPECT_EQ(Copy.EndString(), AnsiString("\r\n>"));
  EXPECT_FALSE(Copy.IncludeStrings());
  EXPECT_EQ(Copy.TimeOut(), 91);
}
