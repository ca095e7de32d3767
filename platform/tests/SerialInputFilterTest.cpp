/*
 * Feeds raw terminal input to a SerialInputFilter and checks the bytes it gives back and the line
 * errors it reports. The helpers build option sets and move bytes in and out, so a test mostly
 * reads as SetOptions, Feed, Take and a look at the errors. The filter carries state from call to
 * call: a mark cut between two feeds, errors not yet cleared, and input held behind an error. The
 * order of calls therefore matters, and the case tables use a fresh filter for each row.
 */
#include "platform/SerialInputFilter.h"
#include "platform/SerialDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The marks are the terminal driver's documented ones (termios, PARMRK with
// INPCK and without IGNPAR, ISTRIP, IGNBRK and BRKINT): a byte X received
// with a parity or framing error arrives as FF 00 X, a break as FF 00 00,
// a data byte FF as FF FF.

namespace {

using Bytes = std::string;

// Returns the error bits met by this call, not the accumulated set that Errors() gives: bytes fed
// behind a held error yield 0 while that error still stands.
uint32_t Feed(SerialInputFilter& F, const Bytes& Raw)
{
  return F.Feed(reinterpret_cast<const uint8_t*>(Raw.data()), uint32_t(Raw.size()));
}

// Take gives 0 both when the input has run out and when an error holds the rest, so a short result
// alone does not tell which; the tests ask Holding() or Waiting() for that.
Bytes TakeAll(SerialInputFilter& F, uint32_t Piece = 64)
{
  Bytes Out;
  std::vector<uint8_t> Buf(Piece);
  for (;;) {
    const uint32_t N = F.Take(Buf.data(), Piece);
    if (N == 0)
      return Out;
    Out.append(reinterpret_cast<const char*>(Buf.data()), N);
  }
}

// Parity picks the kind a byte in error is reported as, RxParity or Frame, because the mark is the
// same for both.
SerialInputOptions Marked(bool Parity = true)
{
  SerialInputOptions O;
  O.Marked = true;
  O.Parity = Parity;
  return O;
}

SerialInputOptions WithNullsStripped(SerialInputOptions O)
{
  O.StripNulls = true;
  return O;
}

SerialInputOptions Replacing(SerialInputOptions O, char C)
{
  O.ReplaceErrors = true;
  O.ErrorChar = uint8_t(C);
  return O;
}

std::string Printable(const Bytes& B)
{
  static const char Hex[] = "0123456789ABCDEF";
  std::string S;
  for (const char C : B) {
    // Must be unsigned before the shifts: where char is signed, FF would be -1 and index outside
    // Hex. Here it gives 255 >> 4 = 15 and 255 & 15 = 15, so \xFF.
    const auto U = uint8_t(C);
    if (U >= 0x20 && U < 0x7F) {
      S += C;
    } else {
      S += "\\x";
      S += Hex[U >> 4];
      S += Hex[U & 15];
    }
  }
  return S;
}

} // namespace

TEST(SerialInputFilter, DecodesMarksStripsNullsAndReplacesBytesInError)
{
  using namespace std::string_literals;
  // The s suffix keeps embedded nulls; a plain literal would end at its first 00, so it stands
  // only where there is none. An octal escape takes at most three digits, so \000X is a null and
  // then X.
  const struct {
    const char* What;
    SerialInputOptions Options;
    std::vector<Bytes> Pieces; // as read() gave them
    Bytes Want;
    uint32_t Errors;
  } Cases[] = {
      {"unmarked bytes pass as they are", SerialInputOptions(), {"a\377\000Xb"s}, "a\377\000Xb"s, 0},
      {"nulls stripped", WithNullsStripped(SerialInputOptions()), {"\0a\0b\0\0c\0"s}, "abc", 0},
      {"nulls kept", Marked(), {"a\0b"s}, "a\0b"s, 0},
      {"a doubled FF is one data byte", Marked(), {"\377\377"s}, "\377"s, 0},
      {"data FF then 00 is no mark", Marked(), {"\377\377\000A"s}, "\377\000A"s, 0},
      {"data FF then 00, nulls stripped", WithNullsStripped(Marked()), {"\377\377\000A"s}, "\377A"s, 0},
      {"byte in error passed on, parity line", Marked(true), {"a\377\000Xb"s}, "aXb", LineError::RxParity},
      {"byte in error passed on, no parity bit", Marked(false), {"a\377\000Xb"s}, "aXb", LineError::Frame},
      {"byte in error replaced", Replacing(Marked(), '?'), {"a\377\000Xb"s}, "a?b", LineError::RxParity},
      {"byte FF in error replaced", Replacing(Marked(), '?'), {"\377\000\377"s}, "?", LineError::RxParity},
      {"replacement by a null, nulls stripped",
       WithNullsStripped(Replacing(Marked(), '\0')),
       {"a\377\000Xb"s},
       "ab",
       LineError::RxParity},
      {"break reads as a null", Marked(), {"a\377\000\000b"s}, "a\0b"s, LineError::Break},
      {"break is not a byte to replace", Replacing(Marked(), '?'), {"a\377\000\000b"s}, "a\0b"s, LineError::Break},
      {"break, nulls stripped", WithNullsStripped(Marked()), {"a\377\000\000b"s}, "ab", LineError::Break},
      {"mark cut after FF", Replacing(Marked(), '?'), {"a\377"s, "\000Xb"s}, "a?b", LineError::RxParity},
      {"mark cut after FF 00", Replacing(Marked(), '?'), {"a\377\000"s, "Xb"}, "a?b", LineError::RxParity},
      {"mark in three reads", Marked(), {"\377"s, "\000"s, "\000"s}, "\0"s, LineError::Break},
      {"doubled FF cut", Marked(), {"a\377"s, "\377b"s}, "a\377b"s, 0},
      {"FF followed by another byte passes", Marked(), {"\377A"s}, "\377A"s, 0},
      {"errors of both kinds add up",
       Marked(),
       {"\377\000X\377\000\000"s},
       "X\0"s,
       LineError::RxParity | LineError::Break},
  };
  for (const auto& C : Cases) {
    SerialInputFilter F;
    F.SetOptions(C.Options);
    uint32_t Met = 0;
    Bytes Got;
    for (const Bytes& P : C.Pieces) {
      // Taking after each piece makes the filter remember a cut mark by itself: for a FF, then 00
      // X b, the first round may give only a, the second ?b.
      Met |= Feed(F, P);
      Got += TakeAll(F);
    }
    EXPECT_EQ(Printable(Got), Printable(C.Want)) << C.What;
    EXPECT_EQ(Met, C.Errors) << C.What;
    EXPECT_EQ(F.Errors(), C.Errors) << C.What;
    EXPECT_EQ(F.ClearErrors(), C.Errors) << C.What;
    EXPECT_EQ(F.Errors(), 0u) << C.What;
  }
}

TEST(SerialInputFilter, TakesInPiecesOfTheReadersSize)
{
  SerialInputFilter F;
  F.SetOptions(WithNullsStripped(Marked()));
  // 13 raw bytes: the null is stripped and the doubled FF becomes one, which leaves 11 ready.
  // Pieces of 3 then come as 3, 3, 3 and 2.
  const Bytes Raw("0\0001\377\37723456789", 13);
  Feed(F, Raw);
  EXPECT_EQ(F.Ready(), 11u);
  EXPECT_EQ(Printable(TakeAll(F, 3)), Printable("01\37723456789"));
  EXPECT_EQ(F.Ready(), 0u);
}

TEST(SerialInputFilter, AnErrorHoldsTheInputUntilCleared)
{
  SerialInputOptions O = Replacing(Marked(), '?');
  O.HoldAtError = true;
  SerialInputFilter F;
  F.SetOptions(O);
  // Decoding stops after a b FF 00 X, so 7 of the 12 bytes stay raw: c d FF 00 00 e f. The break
  // among them is not reached yet and so is missing from the result.
  EXPECT_EQ(Feed(F, Bytes("ab\377\000Xcd\377\000\000ef", 12)), LineError::RxParity);
  // Up to and including the byte in error, then nothing while it holds.
  EXPECT_TRUE(F.Holding());
  EXPECT_EQ(TakeAll(F), "ab?");
  EXPECT_EQ(TakeAll(F), "");
  EXPECT_TRUE(F.Holding());
  EXPECT_EQ(F.Waiting(), 7u) << "the raw bytes behind the error are kept";
  // More input while held is kept behind the rest.
  EXPECT_EQ(Feed(F, "gh"), 0u);
  EXPECT_EQ(TakeAll(F), "");

  EXPECT_EQ(F.ClearErrors(), LineError::RxParity);
  // The next error holds again once it is reached.
  EXPECT_TRUE(F.Holding());
  // Nothing was fed or taken since the clear, yet the break is already reported while cd is still
  // to be taken.
  EXPECT_EQ(F.Errors(), LineError::Break);
  EXPECT_EQ(Printable(TakeAll(F)), Printable(Bytes("cd\0", 3)));
  EXPECT_EQ(TakeAll(F), "");

  EXPECT_EQ(F.ClearErrors(), LineError::Break);
  EXPECT_FALSE(F.Holding());
  EXPECT_EQ(TakeAll(F), "efgh");
  EXPECT_EQ(F.Waiting(), 0u);
}

TEST(SerialInputFilter, WithoutHoldingErrorsOnlyAccumulate)
{
  SerialInputFilter F;
  F.SetOptions(Marked());
  Feed(F, Bytes("a\377\000Xb\377\000\000c", 9));
  EXPECT_FALSE(F.Holding());
  EXPECT_EQ(Printable(TakeAll(F)), Printable(Bytes("aXb\0c", 5)));
  EXPECT_EQ(F.Errors(), LineError::RxParity | LineError::Break);
}

TEST(SerialInputFilter, HeldInputGoesOnWhenHoldingIsSwitchedOff)
{
  SerialInputOptions O = Marked();
  O.HoldAtError = true;
  SerialInputFilter F;
  F.SetOptions(O);
  // Behind the held error stand b FF FF. Once holding ends they are still read as marked input, so
  // the doubled FF comes out as one.
  Feed(F, Bytes("a\377\000Xb\377\377", 7));
  EXPECT_EQ(TakeAll(F), "aX");
  O.HoldAtError = false;
  F.SetOptions(O);
  EXPECT_FALSE(F.Holding());
  EXPECT_EQ(Printable(TakeAll(F)), Printable("b\377"));
  EXPECT_EQ(F.Errors(), LineError::RxParity) << "the error is still there to be reported";
}

TEST(SerialInputFilter, HeldInputIsDecodedWithTheOptionsItArrivedUnder)
{
  // The first error holds what follows it; the options are then changed
  // and the error cleared. The held bytes were marked, stripped or replaced
  // by the options of their arrival; bytes fed after the change by the new.
  SerialInputOptions Hold = Marked();
  // Set before the copies below are made, so that Stripping, Question and Bang hold at errors too.
  Hold.HoldAtError = true;
  SerialInputOptions Unmarked;
  SerialInputOptions Stripping = WithNullsStripped(Hold);
  SerialInputOptions Question = Replacing(Hold, '?');
  SerialInputOptions Bang = Replacing(Hold, '!');
  SerialInputOptions NoParity = Marked(false);
  NoParity.HoldAtError = true;
  // In the last two rows the new options hold as well, so the second error stops the output again
  // and the final b is not given.
  const struct {
    const char* What;
    SerialInputOptions Arrival, Then;
    Bytes Raw, FedAfter;
    Bytes Before, After;
    uint32_t ErrorsAfter;
  } Cases[] = {
      {"marks and hold switched off", Hold, Unmarked, Bytes("a\377\000x\377\377b", 7), "", "ax", "\377b", 0},
      {"a mark cut at the switch", Hold, Unmarked, Bytes("a\377\000x\377", 5), "", "ax", "\377", 0},
      {"bytes after the switch unmarked", Hold, Unmarked, Bytes("a\377\000x\377\377", 6), "\377\377c", "ax",
       "\377\377\377c", 0},
      {"nulls stripped on arrival", Stripping, Hold, Bytes("a\377\000x\000b", 6), "", "ax", "b", 0},
      {"replaced by the character of then", Question, Bang, Bytes("a\377\000x\377\000yb", 8), "", "a?", "?",
       LineError::RxParity},
      {"error kind of then", Hold, NoParity, Bytes("a\377\000x\377\000yb", 8), "", "ax", "y", LineError::RxParity},
  };
  for (const auto& C : Cases) {
    SerialInputFilter F;
    F.SetOptions(C.Arrival);
    Feed(F, C.Raw);
    EXPECT_EQ(Printable(TakeAll(F)), Printable(C.Before)) << C.What;
    F.SetOptions(C.Then);
    Feed(F, C.FedAfter);
    // Clearing comes after the new bytes are fed, so they queue behind the held ones. It also
    // removes the first error, which leaves ErrorsAfter to show only what is met later.
    F.ClearErrors();
    EXPECT_EQ(Printable(TakeAll(F)), Printable(C.After)) << C.What;
    EXPECT_EQ(F.Errors(), C.ErrorsAfter) << C.What;
  }
}

TEST(SerialInputFilter, AMarkCutBySwitchingMarksOffIsGivenAsItsBytes)
{
  const struct {
    Bytes Raw;
    Bytes Want;
  } Cases[] = {{"a\377", "a\377"}, {Bytes("a\377\000", 3), Bytes("a\377\000", 3)}};
  for (const auto& C : Cases) {
    SerialInputFilter F;
    F.SetOptions(Marked());
    Feed(F, C.Raw);
    // The switch has to settle the half mark. Were FF 00 still pending, the z fed next would be
    // taken for a byte in error.
    F.SetOptions(SerialInputOptions());
    Feed(F, "z");
    EXPECT_EQ(Printable(TakeAll(F)), Printable(C.Want + "z")) << Printable(C.Raw);
    EXPECT_EQ(F.Errors(), 0u);
  }
}

TEST(SerialInputFilter, DiscardDropsInputButKeepsErrors)
{
  SerialInputOptions O = Marked();
  O.HoldAtError = true;
  SerialInputFilter F;
  F.SetOptions(O);
  // Had the last FF survived the discard, it would pair with the first FF fed below and the result
  // would be FF FF d.
  Feed(F, Bytes("a\377\000Xbc\377", 7)); // a mark half received at the end
  F.Discard();
  EXPECT_EQ(F.Waiting(), 0u);
  EXPECT_TRUE(F.Holding());
  EXPECT_EQ(F.ClearErrors(), LineError::RxParity);
  // The half mark went too: FF here is a new mark's start.
  Feed(F, "\377\377d");
  EXPECT_EQ(Printable(TakeAll(F)), Printable("\377d"));
}

TEST(SerialInputFilter, ActiveOnlyWhileThereIsSomethingToDo)
{
  SerialInputFilter F;
  EXPECT_FALSE(F.Active());
  SerialInputOptions Replace;
  Replace.ReplaceErrors = true; // nothing marks the errors: nothing to replace
  F.SetOptions(Replace);
  EXPECT_FALSE(F.Active());
  for (SerialInputOptions O : {Marked(), WithNullsStripped(SerialInputOptions())}) {
    F.SetOptions(O);
    EXPECT_TRUE(F.Active());
  }
  // Holding alone counts as something to do, even with no marks to find errors by, unlike
  // replacing.
  SerialInputOptions Hold;
  Hold.HoldAtError = true;
  F.SetOptions(Hold);
  EXPECT_TRUE(F.Active());
  // Bytes decoded under the old options are still given after a switch-off.
  F.SetOptions(Marked());
  Feed(F, "ab");
  F.SetOptions(SerialInputOptions());
  EXPECT_TRUE(F.Active());
  EXPECT_EQ(TakeAll(F), "ab");
  EXPECT_FALSE(F.Active());
}
