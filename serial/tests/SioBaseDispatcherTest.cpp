/*
 * Checks the dispatcher's input and output rings, its open and close results, its handle table and
 * its option flags against a scripted device. Input tests either pass bytes through Receive, which
 * brings them into the ring as far as they fit, or set Incoming and call ExtractData themselves;
 * Take then removes them again. Output tests queue with PutString and collect with Drain. Several
 * tests first move the ring's head so that the next bytes cross its end.
 */
#include "serial/SioBaseDispatcher.h"

#include "FakeDispatcher.h"
#include "serial/SioErrors.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Bytes 0, 1, 2, ... from First on, wrapping at 256.
AnsiString Counting(int32_t Count, int32_t First = 0)
{
  AnsiString S;
  S.reserve(Count);
  for (int32_t I = 0; I < Count; ++I)
    S.append(char((First + I) & 0xFF));
  return S;
}

// Takes Len bytes out of the ring and fails the test when GetBlock returns another count.
// ASSERT_EQ cannot be used here, since it returns without a value.
AnsiString Take(TFakeDispatcher& D, uint32_t Len)
{
  AnsiString S(qsizetype(Len), '\0');
  EXPECT_EQ(D.GetBlock(S.data(), Len), int32_t(Len));
  return S;
}

class OpenDispatcher : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running on a dispatcher that is not open.
  void SetUp() override { ASSERT_EQ(D.Open(), ecOK); }
  TFakeDispatcher D;
};

} // namespace

// The requested input size is only reported back by BufferSizes; the room for input is 8192 bytes
// for a request of 1 as for one of 65535.
TEST(DispatcherOpen, InputRingIs8192WhateverTheInputSize)
{
  for (uint32_t InSize : {1u, 100u, 4096u, 65535u}) {
    TFakeDispatcher D;
    ASSERT_EQ(D.Open(InSize, 4096), ecOK) << InSize;
    EXPECT_EQ(D.InBuffUsed(), 0u) << InSize;
    EXPECT_EQ(D.InBuffFree(), 8192u) << InSize;
    uint32_t In = 0, Out = 0;
    D.BufferSizes(In, Out);
    EXPECT_EQ(In, InSize);
    EXPECT_EQ(Out, 4096u);
  }
}

TEST(DispatcherOpen, FailuresLeaveTheDispatcherReleased)
{
  {
    TFakeDispatcher D;
    D.OpenError = 2; // no such device
    // The system's error number comes back negated, so 2 becomes -2.
    EXPECT_EQ(D.Open(), -2);
    EXPECT_EQ(D.ComHandle(), -1);
    EXPECT_EQ(D.PutString("x"), ecCommNotOpen);
  }
  {
    TFakeDispatcher D;
    D.OpenOutOfMemory = true;
    EXPECT_EQ(D.Open(), ecOutOfMemory);
  }
  {
    // The device cannot run the line: the open fails rather than running at
    // the wrong rate.
    TFakeDispatcher D;
    // The line settings are refused after the device was opened, so the open has to undo itself:
    // the dispatcher must be inactive again and refuse output.
    D.Refuse = [](const TDCB&) { return -87; };
    EXPECT_EQ(D.Open(), -87);
    EXPECT_FALSE(D.Active());
    EXPECT_EQ(D.PutString("x"), ecCommNotOpen);
  }
  {
    TFakeDispatcher D;
    // A size of 1 << 24, that is 16777216 bytes, is refused with its own code.
    EXPECT_EQ(D.InitPort(QStringLiteral("COM1"), 19200, 0, 8, 1, 4096, 1u << 24, 0), ecBufferTooBig);
  }
}

TEST(DispatcherOpen, InitSocketOpensWithoutADeviceOrALine)
{
  TFakeDispatcher D;
  ASSERT_EQ(D.InitSocket(100, 200), ecOK);
  EXPECT_TRUE(D.Active());
  EXPECT_EQ(D.ComHandle(), -1) << "no device was opened";
  EXPECT_EQ(D.SetStateCalls, 0) << "no line was set";
  uint32_t In = 0, Out = 0;
  D.BufferSizes(In, Out);
  EXPECT_EQ(In, 100u);
  EXPECT_EQ(Out, 200u);
  EXPECT_EQ(D.InBuffFree(), 8192u);
  EXPECT_EQ(D.PutString("abc"), ecOK);
  EXPECT_EQ(D.Drain(), AnsiString("abc"));
  D.Receive("xy");
  EXPECT_EQ(Take(D, 2), AnsiString("xy"));
  // A dispatcher opened without a device still counts as open, so a second InitSocket is refused
  // until DonePort.
  EXPECT_EQ(D.InitSocket(100, 200), ecAlreadyOpen);
  D.DonePort();
  EXPECT_FALSE(D.Active());
  EXPECT_EQ(D.PutString("x"), ecCommNotOpen);
}

TEST(DispatcherOpen, ASecondOpenIsRefused)
{
  TFakeDispatcher D;
  ASSERT_EQ(D.Open(), ecOK);
  D.Receive("abc");
  EXPECT_EQ(D.Open(), ecAlreadyOpen);
  EXPECT_EQ(D.InBuffUsed(), 3u) << "the open port is untouched";
}

// A dispatcher that was never opened and one closed by DonePort answer alike: calls that return a
// code give ecCommNotOpen, the others false or zero.
TEST(DispatcherOpen, ClosedDispatcherRefusesIO)
{
  TFakeDispatcher D;
  char C = 0;
  char Buf[4];
  EXPECT_EQ(D.PutString("abc"), ecCommNotOpen);
  EXPECT_EQ(D.GetChar(C), ecCommNotOpen);
  EXPECT_EQ(D.GetBlock(Buf, 4), ecCommNotOpen);
  EXPECT_FALSE(D.CharReady());
  EXPECT_EQ(D.InBuffUsed(), 0u);
  ASSERT_EQ(D.Open(), ecOK);
  D.DonePort();
  EXPECT_EQ(D.PutString("abc"), ecCommNotOpen);
  EXPECT_EQ(D.PeekChar(C, 1), ecCommNotOpen);
  EXPECT_FALSE(D.ExtractData());
}

TEST(DispatcherTable, FreedHandlesAreReused)
{
  auto A = std::make_unique<TFakeDispatcher>();
  auto B = std::make_unique<TFakeDispatcher>();
  const int32_t HandleA = A->Handle();
  EXPECT_NE(HandleA, B->Handle());
  // Only A's entry is freed while B keeps its own, so the next dispatcher created must get A's
  // handle.
  A.reset();
  TFakeDispatcher C;
  EXPECT_EQ(C.Handle(), HandleA);
  // The list is locked around the lookups. The checks in between are EXPECTs, because a failing
  // ASSERT would leave the test with the lock still held.
  TSioBaseDispatcher::LockPortList();
  EXPECT_EQ(TSioBaseDispatcher::PortListEntry(C.Handle()), &C);
  EXPECT_EQ(TSioBaseDispatcher::PortListEntry(B->Handle()), B.get());
  // Handles outside the table, below or above, give nullptr.
  EXPECT_EQ(TSioBaseDispatcher::PortListEntry(-1), nullptr);
  EXPECT_EQ(TSioBaseDispatcher::PortListEntry(100000), nullptr);
  TSioBaseDispatcher::UnlockPortList();
}

TEST_F(OpenDispatcher, GetBlockIsAllOrNothing)
{
  D.Receive("abcd");
  char Buf[8];
  // Five bytes are asked for and four are there: the call takes none, and all four can still be
  // read.
  EXPECT_EQ(D.GetBlock(Buf, 5), ecBufferIsEmpty);
  EXPECT_EQ(D.InBuffUsed(), 4u);
  EXPECT_EQ(Take(D, 4), AnsiString("abcd"));
  EXPECT_FALSE(D.CharReady());
}

TEST_F(OpenDispatcher, FullRingStopsReadingUntilBytesAreTaken)
{
  // The 8292 bytes overfill the ring by 100, and those stay in the device.
  const AnsiString All = Counting(8192 + 100);
  D.Receive(All);
  EXPECT_EQ(D.InBuffUsed(), 8192u);
  EXPECT_EQ(D.InBuffFree(), 0u);
  EXPECT_TRUE(D.CharReady());
  EXPECT_TRUE(D.ExtractData()) << "a full ring reports data waiting";
  EXPECT_EQ(D.Incoming.size(), 100) << "and reads nothing";
  // The last byte stored is the 8192nd; there is no byte beyond it yet.
  char Last = 0;
  EXPECT_EQ(D.PeekChar(Last, 8192), ecOK);
  EXPECT_EQ(Last, All[8191]);
  EXPECT_EQ(D.PeekChar(Last, 8193), ecBufferIsEmpty);

  EXPECT_EQ(Take(D, 5), All.left(5));
  EXPECT_EQ(D.InBuffFree(), 5u) << "no longer full";
  // An empty Receive adds nothing to the device but lets the dispatcher read again: 5 of the 100
  // waiting bytes fill the ring and 95 remain.
  D.Receive(AnsiString());
  EXPECT_EQ(D.InBuffUsed(), 8192u);
  // The bytes come out in arrival order across the end of the ring.
  EXPECT_EQ(Take(D, 8192), All.mid(5, 8192));
  EXPECT_EQ(D.InBuffUsed(), 0u);
  // So far 5 + 8192 = 8197 bytes have been taken, so the last 95 start at that offset.
  D.Receive(AnsiString());
  EXPECT_EQ(Take(D, 95), All.mid(8197));
}

TEST_F(OpenDispatcher, ExtractDataKeepsTheBytesWaitingAsTheInputCount)
{
  D.Incoming = "0123456789";
  EXPECT_TRUE(D.ExtractData());
  EXPECT_EQ(D.StatusInCount(), 10u);
  // The count belongs to the latest call: a call that finds nothing sets it back to 0.
  EXPECT_FALSE(D.ExtractData()) << "nothing waiting";
  EXPECT_EQ(D.StatusInCount(), 0u);
}

TEST_F(OpenDispatcher, ExtractDataReadsToTheRingEndThenOnlyWhatWasReportedWaiting)
{
  // The device reports 256 bytes waiting (its first piece) but holds 600.
  // The first read asks for all the room up to the ring's end; a second read
  // past the end takes only what the reported count leaves over.
  struct Case {
    const char* Name;
    uint32_t HeadAt; // where the ring's head stands before the read
    uint32_t Stored; // bytes in the ring afterwards
  };
  // With the head at 0 or 7000 there are 8192 or 1192 bytes to the end, so the first read takes
  // all 600. At 8000 it takes 192, and the second read only 256 - 192 = 64, which leaves 344 in
  // the device.
  const Case Cases[] = {
      {"room up to the end beyond the reported count", 0, 600},
      {"192 bytes to the end, 64 more from the start", 8000, 256},
      {"the reported count fits before the end", 7000, 600},
  };
  for (const Case& C : Cases) {
    TFakeDispatcher E;
    ASSERT_EQ(E.Open(), ecOK);
    // Storing and taking HeadAt bytes moves the head there and leaves the ring empty.
    if (C.HeadAt > 0) {
      E.Receive(Counting(int32_t(C.HeadAt)));
      Take(E, C.HeadAt);
    }
    const AnsiString Sent = Counting(600, 3);
    E.Incoming = Sent;
    E.ReportedWaiting = 256;
    EXPECT_TRUE(E.ExtractData()) << C.Name;
    EXPECT_EQ(E.StatusInCount(), 256u) << C.Name;
    EXPECT_EQ(E.InBuffUsed(), C.Stored) << C.Name;
    EXPECT_EQ(Take(E, C.Stored), Sent.left(qsizetype(C.Stored))) << C.Name;
  }
}

TEST_F(OpenDispatcher, BytesKeepTheirOrderAcrossTheRingEnd)
{
  // The head moves to 8000, so of the next 500 bytes 192 lie before the ring's end and 308 at its
  // start. The 300th, which is peeked at, is at 8000 + 299 - 8192 = 107.
  D.Receive(Counting(8000));
  Take(D, 8000);
  const AnsiString Wrapping = Counting(500, 7);
  D.Receive(Wrapping);
  char C = 0;
  ASSERT_EQ(D.PeekChar(C, 300), ecOK);
  EXPECT_EQ(C, Wrapping[299]);
  EXPECT_EQ(Take(D, 500), Wrapping);
}

TEST_F(OpenDispatcher, PeekLeavesTheBytes)
{
  D.Receive("xyz");
  char C = 0;
  // PeekChar counts from 1, so 0 is a bad argument, while a count beyond the stored bytes, even
  // beyond the ring's size, only means that the byte is not there.
  const struct {
    uint32_t Count;
    int32_t Result;
    char C;
  } Cases[] = {
      {1, ecOK, 'x'}, {3, ecOK, 'z'}, {4, ecBufferIsEmpty, 0}, {0, ecBadArgument, 0}, {9000, ecBufferIsEmpty, 0}};
  for (const auto& K : Cases) {
    C = 0;
    EXPECT_EQ(D.PeekChar(C, K.Count), K.Result) << K.Count;
    if (K.Result == ecOK) {
      EXPECT_EQ(C, K.C) << K.Count;
    }
  }
  char Buf[3];
  EXPECT_EQ(D.PeekBlock(Buf, 2), 2);
  EXPECT_EQ(AnsiString(Buf, 2), AnsiString("xy"));
  // Buf has room for 3 bytes, so the refusal must come before anything is copied.
  EXPECT_EQ(D.PeekBlock(Buf, 4), ecBufferIsEmpty);
  EXPECT_EQ(D.InBuffUsed(), 3u);
  ASSERT_EQ(D.GetChar(C), ecOK);
  EXPECT_EQ(C, 'x');
  EXPECT_EQ(D.InBuffUsed(), 2u);
}

TEST_F(OpenDispatcher, ArgumentsAreChecked)
{
  EXPECT_EQ(D.GetBlock(nullptr, 1), ecBadArgument);
  EXPECT_EQ(D.PeekBlock(nullptr, 1), ecBadArgument);
  EXPECT_EQ(D.PutBlock(nullptr, 1), ecBadArgument);
  // A null buffer is accepted when no bytes are asked for.
  EXPECT_EQ(D.GetBlock(nullptr, 0), 0);
  int32_t Slot = 0;
  void* P = nullptr;
  // Valid indexes run from 1 to 3; 0, 4 and the largest unsigned value are the cases just outside
  // and far beyond.
  for (uint32_t Index : {0u, 4u, 0xFFFFFFFFu}) {
    EXPECT_EQ(D.SetDataPointer(&Slot, Index), ecBadArgument) << Index;
    EXPECT_EQ(D.GetDataPointer(P, Index), ecBadArgument) << Index;
  }
  for (uint32_t Index : {1u, 2u, 3u}) {
    EXPECT_EQ(D.SetDataPointer(&Slot + Index, Index), ecOK);
    EXPECT_EQ(D.GetDataPointer(P, Index), ecOK);
    EXPECT_EQ(P, &Slot + Index);
  }
}

TEST_F(OpenDispatcher, FlushInBufferDiscardsRingAndDevice)
{
  D.Receive("abc");
  // Set directly, these bytes are still in the device when the flush comes, whereas "abc" is
  // already in the ring.
  D.Incoming = "def";
  EXPECT_NE(D.FlushInBuffer(), 0);
  EXPECT_EQ(D.InBuffUsed(), 0u);
  EXPECT_TRUE(D.Incoming.isEmpty());
  EXPECT_FALSE(D.CharReady());
}

TEST(DispatcherOutput, PutBlockOfExactlyTheRoomFillsTheRing)
{
  TFakeDispatcher D;
  ASSERT_EQ(D.Open(4096, 10), ecOK);
  EXPECT_EQ(D.PutString("123456"), ecOK);
  // 6 queued and 5 more would make 11 in a ring of 10, so the whole block is refused; the 4 bytes
  // sent next fit exactly.
  EXPECT_EQ(D.PutString("abcde"), ecOutputBufferTooSmall);
  EXPECT_EQ(D.OutBuffUsed(), 6u) << "nothing of the refused block was queued";
  EXPECT_EQ(D.PutString("abcd"), ecOK);
  EXPECT_EQ(D.OutBuffFree(), 0u);
  EXPECT_EQ(D.PutChar('x'), ecOutputBufferTooSmall);
  EXPECT_EQ(D.Drain(), AnsiString("123456abcd"));
  // After the writer emptied the ring the room is all there again, and the
  // ring's wrap does not disturb the order.
  EXPECT_EQ(D.PutString("0123456789"), ecOK);
  EXPECT_EQ(D.Drain(), AnsiString("0123456789"));
}

TEST(DispatcherOutput, EmptyBlockTouchesNothing)
{
  TFakeDispatcher D;
  ASSERT_EQ(D.Open(), ecOK);
  EXPECT_EQ(D.PutBlock("x", 0), ecOK);
  EXPECT_EQ(D.PutString(AnsiString()), ecOK);
  // No write reaches the device for an empty block, whether it comes as a pointer with length 0 or
  // as an empty string.
  EXPECT_EQ(D.WriteCalls, 0);
  EXPECT_EQ(D.OutBuffUsed(), 0u);
}

TEST(DispatcherOptions, FlagsAndOptions)
{
  TFakeDispatcher D;
  // 0x5 sets bits 0x1 and 0x4. OptionsAreOn wants every bit asked for, so 0x6 fails for its
  // missing 0x2, and switching 0x4 off leaves 0x1.
  D.OptionsOn(0x5);
  EXPECT_TRUE(D.OptionsAreOn(0x4));
  EXPECT_TRUE(D.OptionsAreOn(0x5));
  EXPECT_FALSE(D.OptionsAreOn(0x6));
  D.OptionsOff(0x4);
  EXPECT_EQ(D.Flags(), 0x1u);
}
