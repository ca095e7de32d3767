// Drag and drop between windows: drags synthesized as Qt drag-enter, move
// and drop events with each set of formats reach the target's operations in
// their order of preference with the right effect; the data a grid drag
// offers, its format list, and the drop source's answers.
#include "grid/base/ZogDragDrop.h"

#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace zogdd;

namespace {

using TDropLog = std::vector<std::string>;

// A target that writes down what reaches it.
class TRecordingTarget : public TZOGDropTarget {
public:
  // Calls in the order they arrive, each as one string: a short word, then the argument if there
  // is one, such as "col 5". The tests compare the whole list, so an extra call fails them as
  // surely as a missing one.
  TDropLog Log;
  // While true, DragMouseMove turns down each move; entering and dropping are not touched by it.
  bool RefuseMoves = false;

protected:
  void DropText(const TPoint&, const String& S) override { Log.push_back("text " + S.toStdString()); }
  // Only the size is written down, so a test sees how many bytes came through but not which.
  void DropStream(const TPoint&, TMemoryStream* Stream) override
  {
    Log.push_back("stream " + std::to_string(Stream->Size()));
  }
  void DropCol(const TPoint&, int32_t Col) override { Log.push_back("col " + std::to_string(Col)); }
  void DropRTF(const TPoint&, const String& S) override { Log.push_back("rtf " + S.toStdString()); }
  // The paths follow in list order, each after a space: two files give "files /data/line1.csv
  // /data/line2.csv".
  void DropFiles(const TPoint&, TStringList* Files) override
  {
    std::string S = "files";
    for (int32_t I = 0; I < Files->Count(); ++I)
      S += " " + Files->Strings(I).toStdString();
    Log.push_back(S);
  }
  void DropURL(const TPoint&, const String& S) override { Log.push_back("url " + S.toStdString()); }
  // Moves are not logged, so a log of "enter", "leave" can have had moves in between. Allow is
  // only ever cleared here, never set, which leaves the caller's own answer standing.
  void DragMouseMove(const TPoint&, bool& Allow, TDropFormats) override
  {
    if (RefuseMoves)
      Allow = false;
  }
  void DragMouseEnter() override { Log.push_back("enter"); }
  void DragMouseLeave() override { Log.push_back("leave"); }
};

// Builds a block as a grid drag carries it: an 8-byte header, then Held bytes of data. Claimed is
// the size written in the header; making it differ from Held gives a block that lies about its
// length, as CellBlock(4000, 12) does.
QByteArray CellBlock(int32_t Claimed, int32_t Held)
{
  // The zero fill also supplies header bytes 4 to 7, which the loop below leaves alone.
  QByteArray B(8 + Held, '\0');
  // Lowest byte first, whatever the machine's byte order: 4000 is 0x0FA0 and becomes A0 0F 00 00.
  for (int I = 0; I < 4; ++I)
    B[I] = static_cast<char>((static_cast<uint32_t>(Claimed) >> (8 * I)) & 0xFF);
  for (int32_t I = 0; I < Held; ++I)
    B[8 + I] = static_cast<char>('a' + I % 26);
  return B;
}

// Fixture that registers a recording target on a widget and sends it hand-made Qt drag events, so
// no mouse or real drag is involved. Enter, Move and DropIt each return what the event held after
// delivery.
class DropEvents : public ::testing::Test {
public:
  void SetUp() override
  {
    EnsureQtApplication();
    // RTF awareness is set by a free function and outlives the fixture, so it is put back to false
    // on both sides of a test.
    SetRTFAware(false);
    W = std::make_unique<QWidget>();
    // Large enough to hold the points the events use, (20, 20) and (30, 20).
    W->resize(200, 100);
    RegisterDragDrop(W.get(), &Target);
  }
  void TearDown() override
  {
    // Must come before the widget or the target goes away: Target is declared after W and so is
    // destroyed first, which would leave W registered with a dead target.
    RevokeDragDrop(W.get());
    SetRTFAware(false);
  }
  // Effect is 0 for an event that was not accepted, whatever drop action the event still carries.
  struct TAnswer {
    bool Accepted;
    int32_t Effect;
  };
  TAnswer Enter(QMimeData* D, Qt::KeyboardModifiers M = Qt::NoModifier,
                Qt::DropActions A = Qt::CopyAction | Qt::MoveAction)
  {
    QDragEnterEvent E(QPoint(20, 20), A, D, Qt::LeftButton, M);
    QApplication::sendEvent(W.get(), &E);
    // The cast needs no table because Qt's copy, move and link actions have the same values as the
    // DROPEFFECT constants: 1, 2 and 4.
    return {E.isAccepted(), E.isAccepted() ? static_cast<int32_t>(E.dropAction()) : 0};
  }
  TAnswer Move(QMimeData* D, Qt::KeyboardModifiers M = Qt::NoModifier,
               Qt::DropActions A = Qt::CopyAction | Qt::MoveAction)
  {
    QDragMoveEvent E(QPoint(30, 20), A, D, Qt::LeftButton, M);
    QApplication::sendEvent(W.get(), &E);
    return {E.isAccepted(), E.isAccepted() ? static_cast<int32_t>(E.dropAction()) : 0};
  }
  TAnswer DropIt(QMimeData* D, Qt::KeyboardModifiers M = Qt::NoModifier,
                 Qt::DropActions A = Qt::CopyAction | Qt::MoveAction)
  {
    // No button is passed, unlike in Enter and Move: a drop happens once the button is up.
    QDropEvent E(QPointF(30, 20), A, D, Qt::NoButton, M);
    QApplication::sendEvent(W.get(), &E);
    return {E.isAccepted(), E.isAccepted() ? static_cast<int32_t>(E.dropAction()) : 0};
  }
  std::unique_ptr<QWidget> W;
  TRecordingTarget Target;
};

} // namespace

// Each case runs a full enter, move and drop. The effect shown while hovering and the one reported
// by the drop are separate columns because they can differ: a URL hovers as a link but its drop
// reports a move.
TEST_F(DropEvents, EachSetOfFormatsReachesItsOperation)
{
  struct TCase {
    const char* Name;
    std::function<void(QMimeData&)> Fill;
    // Changes the target's settings for one case; null keeps the defaults that the loop restores.
    std::function<void(TRecordingTarget&)> Set;
    Qt::KeyboardModifiers Keys;
    int32_t EnterEffect, DropEffect;
    TDropLog Dropped; // after "enter"
    // The URL cases add the link action, since a link can be answered only where the source offers
    // it.
    Qt::DropActions Offered = Qt::CopyAction | Qt::MoveAction;
  };
  auto Text = [](QMimeData& D) { D.setText(QStringLiteral("12.5")); };
  // Offers plain text beside the RTF, so that RTF awareness alone decides which one arrives. The
  // length 13 is the 12 visible characters and the closing zero byte, which the target does not
  // get to see.
  auto Rtf = [](QMimeData& D) {
    D.setText(QStringLiteral("plain"));
    D.setData(QString::fromLatin1(RTFMime), QByteArray("{\\rtf1 bold}\0", 13));
  };
  const std::vector<TCase> Cases = {
      {"text alone is moved", Text, nullptr, Qt::NoModifier, DROPEFFECT_MOVE, DROPEFFECT_MOVE, {"text 12.5"}},
      {"text with Ctrl is copied", Text, nullptr, Qt::ControlModifier, DROPEFFECT_COPY, DROPEFFECT_COPY, {"text 12.5"}},
      {"text to a target that takes no text is refused",
       Text,
       [](TRecordingTarget& T) { T.SetAcceptText(false); },
       Qt::NoModifier,
       0,
       0,
       {}},
      {"a URL is linked and dropped as the URL alone",
       [](QMimeData& D) {
         // The address is offered both as a URL and as text, yet the expected log holds one "url"
         // entry and no "text" entry.
         D.setUrls({QUrl(QStringLiteral("https://example.org/tide"))});
         D.setText(QStringLiteral("https://example.org/tide"));
       },
       nullptr,
       Qt::NoModifier,
       DROPEFFECT_LINK,
       DROPEFFECT_MOVE,
       {"url https://example.org/tide"},
       Qt::CopyAction | Qt::MoveAction | Qt::LinkAction},
      {"a URL offered without text is dropped as the URL itself",
       [](QMimeData& D) { D.setUrls({QUrl(QStringLiteral("https://example.org/tide"))}); },
       nullptr,
       Qt::NoModifier,
       DROPEFFECT_LINK,
       DROPEFFECT_MOVE,
       {"url https://example.org/tide"},
       Qt::CopyAction | Qt::MoveAction | Qt::LinkAction},
      {"text and files: the text, then the files",
       [](QMimeData& D) {
         // Local file URLs are expected back as plain paths, without the scheme.
         D.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/line1.csv")),
                    QUrl::fromLocalFile(QStringLiteral("/data/line2.csv"))});
         D.setText(QStringLiteral("two files"));
       },
       nullptr,
       Qt::NoModifier,
       DROPEFFECT_MOVE,
       DROPEFFECT_MOVE,
       {"text two files", "files /data/line1.csv /data/line2.csv"}},
      {"files to a target that takes none are refused",
       [](QMimeData& D) { D.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/line1.csv"))}); },
       [](TRecordingTarget& T) { T.SetAcceptFiles(false); },
       Qt::NoModifier,
       0,
       0,
       {}},
      {"rich text without RTF awareness is not offered",
       Rtf,
       nullptr,
       Qt::NoModifier,
       DROPEFFECT_MOVE,
       DROPEFFECT_MOVE,
       {"text plain"}},
      {"rich text with RTF awareness is taken instead of the text",
       Rtf,
       [](TRecordingTarget&) { SetRTFAware(true); },
       Qt::NoModifier,
       DROPEFFECT_MOVE,
       DROPEFFECT_MOVE,
       {"rtf {\\rtf1 bold}"}},
      {"a block of cells arrives with the size its source wrote",
       [](QMimeData& D) {
         // The text offered alongside is switched off in the target, so the move effect here is
         // earned by the cells alone.
         D.setData(QString::fromLatin1(GridCellsMime), CellBlock(37, 37));
         D.setText(QStringLiteral("a\tb"));
       },
       [](TRecordingTarget& T) { T.SetAcceptText(false); },
       Qt::NoModifier,
       DROPEFFECT_MOVE,
       DROPEFFECT_MOVE,
       {"stream 37"}},
      {"a block of cells shorter than it claims is refused",
       [](QMimeData& D) { D.setData(QString::fromLatin1(GridCellsMime), CellBlock(4000, 12)); },
       nullptr,
       Qt::NoModifier,
       DROPEFFECT_MOVE,
       DROPEFFECT_MOVE,
       {}},
      {"a column drag offers text and is dropped as its column",
       [](QMimeData& D) {
         // The length is given because the number holds zero bytes: column 5 as four bytes, lowest
         // first.
         D.setData(QString::fromLatin1(GridColumnMime), QByteArray("\x05\x00\x00\x00", 4));
         // Empty, but present in the format list; the drop must still deliver only the column.
         D.setData(QStringLiteral("text/plain"), QByteArray());
       },
       nullptr,
       Qt::ControlModifier,
       DROPEFFECT_COPY,
       DROPEFFECT_COPY,
       {"col 5"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The fixture has already run SetUp once, so each case first undoes the previous registration
    // and then builds a new widget. Target is the same object throughout, which is why its log and
    // accept settings are reset by hand.
    TearDown();
    Target.Log.clear();
    Target.SetAcceptText(true);
    Target.SetAcceptFiles(true);
    SetUp();
    // Has to follow SetUp, which clears RTF awareness and would undo a case that switches it on.
    if (C.Set)
      C.Set(Target);
    QMimeData D;
    C.Fill(D);
    const TAnswer E = Enter(&D, C.Keys, C.Offered);
    EXPECT_EQ(E.Accepted, C.EnterEffect != 0);
    EXPECT_EQ(E.Effect, C.EnterEffect);
    const TAnswer M = Move(&D, C.Keys, C.Offered);
    EXPECT_EQ(M.Effect, C.EnterEffect);
    // Drops "enter", so the comparison below covers only what the drop itself causes.
    Target.Log.clear();
    const TAnswer Dr = DropIt(&D, C.Keys, C.Offered);
    EXPECT_EQ(Dr.Effect, C.DropEffect);
    EXPECT_EQ(Target.Log, C.Dropped);
  }
}

TEST_F(DropEvents, TheTargetMayRefuseWhileTheMouseMovesAndHearsTheLeave)
{
  QMimeData D;
  D.setText(QStringLiteral("x"));
  EXPECT_EQ(Enter(&D).Effect, DROPEFFECT_MOVE);
  Target.RefuseMoves = true;
  EXPECT_FALSE(Move(&D).Accepted);
  Target.RefuseMoves = false;
  // With only copying offered, the same text that was a move on entry is answered as a copy.
  EXPECT_EQ(Move(&D, Qt::NoModifier, Qt::CopyAction).Effect, DROPEFFECT_COPY);
  QDragLeaveEvent L;
  QApplication::sendEvent(W.get(), &L);
  EXPECT_EQ(Target.Log, (TDropLog{"enter", "leave"}));
  // The formats found on entry can still be read after the leave.
  EXPECT_EQ(Target.DropFormats(), DropFormatBit(dfText));
}

// The list has three fixed entries, text, Unicode text and RTF, plus one for a column and one for
// cells: column 2 with cells gives 5. RTF is listed although the RTF text passed in is empty.
TEST(DragDropFormats, TheFormatListOfADataObject)
{
  RegisterFormats();
  struct TCase {
    int32_t Col;
    bool Cells;
    int32_t Count;
  };
  TMemoryStream Stream;
  for (const TCase& C : {TCase{-1, false, 3}, TCase{4, false, 4}, TCase{-1, true, 4}, TCase{2, true, 5}}) {
    SCOPED_TRACE(std::to_string(C.Col) + (C.Cells ? " with cells" : ""));
    // The stream is empty too; passing one at all is what adds the cells entry.
    TSourceDataObject D(QStringLiteral("t"), QString(), C.Col, C.Cells ? &Stream : nullptr);
    auto E = D.EnumFormatEtc(DATADIR_GET);
    ASSERT_NE(E, nullptr);
    std::vector<TFormatEtc> Entries;
    int32_t Fetched = 0;
    // Asks for more than the list can hold, so the answer is S_FALSE while Fetched still gives the
    // true count.
    EXPECT_EQ(E->Next(10, Entries, Fetched), S_FALSE);
    EXPECT_EQ(Fetched, C.Count);
    ASSERT_EQ(static_cast<int32_t>(Entries.size()), C.Count);
    EXPECT_EQ(Entries[0].cfFormat, CF_TEXT);
    EXPECT_EQ(Entries[1].cfFormat, CF_UNICODETEXT);
    EXPECT_EQ(Entries[2].cfFormat, CF_RTF());
    // The column comes before the cells, so it is at index 3 with or without them, and the cells
    // are last.
    if (C.Col != -1) {
      EXPECT_EQ(Entries[3].cfFormat, CF_GRIDCOL());
    }
    if (C.Cells) {
      EXPECT_EQ(Entries.back().cfFormat, CF_GRIDCELLS());
    }
    for (const TFormatEtc& F : Entries) {
      EXPECT_EQ(F.dwAspect, DVASPECT_CONTENT);
      EXPECT_EQ(F.lindex, -1);
      EXPECT_EQ(F.tymed, TYMED_HGLOBAL);
    }
    // Positioned reading, skipping and copies.
    E->Reset();
    EXPECT_EQ(E->Skip(2), S_OK);
    // The copy starts at the position of its original: two entries skipped, so its next one is the
    // third, RTF.
    auto Copy = E->Clone();
    EXPECT_EQ(Copy->Next(1, Entries, Fetched), S_OK);
    EXPECT_EQ(Entries[0].cfFormat, CF_RTF());
    // Fewer than 10 entries remain; the skip reports that and stops at the end, where nothing more
    // is fetched.
    EXPECT_EQ(E->Skip(10), S_FALSE);
    EXPECT_EQ(E->Next(1, Entries, Fetched), S_FALSE);
    EXPECT_EQ(Fetched, 0);
    EXPECT_EQ(D.EnumFormatEtc(DATADIR_SET), nullptr);
  }
  EXPECT_EQ(CF_URL(), CF_URI());
  // Keeps the equality above from holding merely because both are 0.
  EXPECT_NE(CF_URL(), 0);
}

TEST(DragDropFormats, BlocksOfADataObjectReadBackByTheReader)
{
  RegisterFormats();
  TMemoryStream Cells;
  const char Bytes[] = "cells of a grid";
  // 15 leaves out the string's closing zero byte.
  Cells.Write(Bytes, 15);
  // A position in the middle shows that the block is taken from the start of the stream, not from
  // where the caller stood.
  Cells.SetPosition(3);
  TSourceDataObject D(QStringLiteral("depth 12"), QStringLiteral("{\\rtf1 x}"), 7, &Cells);
  QByteArray B;
  const TFormatEtc Col{CF_GRIDCOL()};
  ASSERT_EQ(D.GetData(Col, B), S_OK);
  EXPECT_EQ(B, QByteArray("\x07\x00\x00\x00", 4));
  ASSERT_EQ(D.GetData(TFormatEtc{CF_GRIDCELLS()}, B), S_OK);
  EXPECT_EQ(B.size(), 15 + 8);
  // The header for 15 bytes: 0x0f, then seven zeros.
  EXPECT_EQ(B.left(8), QByteArray("\x0f\x00\x00\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(B.mid(8), QByteArray(Bytes, 15));
  EXPECT_EQ(Cells.Position(), 3); // the caller's stream is left where it was
  // Rich text only for an RTF-aware program, though it is listed.
  SetRTFAware(false);
  EXPECT_EQ(D.QueryGetData(TFormatEtc{CF_RTF()}), DV_E_FORMATETC);
  SetRTFAware(true);
  ASSERT_EQ(D.GetData(TFormatEtc{CF_RTF()}, B), S_OK);
  // Nine characters and a closing zero byte, 10 in all.
  EXPECT_EQ(B, QByteArray("{\\rtf1 x}\0", 10));
  // Another medium or aspect is refused.
  TFormatEtc Other{CF_UNICODETEXT};
  Other.tymed = 4;
  EXPECT_EQ(D.QueryGetData(Other), DV_E_FORMATETC);
  // Started afresh, so that the aspect is the only thing wrong this time.
  Other = TFormatEtc{CF_UNICODETEXT};
  Other.dwAspect = 4;
  EXPECT_EQ(D.GetData(Other, B), DV_E_FORMATETC);
  // B still held the RTF from before, so a failed GetData must have emptied it.
  EXPECT_TRUE(B.isEmpty());

  // Reads everything back through the class that reads drops. RTF awareness is still on from
  // above, which the RTF check needs.
  const TEnumFormats R(&D);
  EXPECT_TRUE(R.HasText());
  EXPECT_EQ(R.Text().toStdString(), "depth 12");
  EXPECT_EQ(R.Col(), 7);
  EXPECT_EQ(R.RTF().toStdString(), "{\\rtf1 x}");
  auto S = R.Stream();
  ASSERT_NE(S, nullptr);
  // The 8-byte header is gone: only the cells' own bytes are handed out.
  EXPECT_EQ(S->Size(), 15);
  EXPECT_FALSE(R.HasFile());
  EXPECT_FALSE(R.HasURL());
  SetRTFAware(false);

  // A text-less column drag still lists text; nothing absent reads as data.
  const TSourceDataObject ColOnly(QString(), QString(), 3, nullptr);
  const TEnumFormats C(&ColOnly);
  EXPECT_TRUE(C.HasText());
  EXPECT_TRUE(C.Text().isEmpty());
  EXPECT_EQ(C.Col(), 3);
  EXPECT_EQ(C.Stream(), nullptr);
  QMimeData Empty;
  const TEnumFormats N(&Empty);
  EXPECT_EQ(N.Col(), -1);
  TStringList Files;
  // An entry left over from earlier use, to show that the list is emptied even when no files are
  // found.
  Files.Add(QStringLiteral("stale"));
  EXPECT_FALSE(N.SomeFiles(&Files));
  EXPECT_EQ(Files.Count(), 0);
  EXPECT_THROW(TEnumFormats(nullptr), Exception);
}

namespace {

class TRecordingSource : public TZOGDropSource {
public:
  TDropLog Log;

protected:
  void DragDropStop() override { Log.push_back("stop"); }
  void CurrentEffect(int32_t E) override { Log.push_back("effect " + std::to_string(E)); }
  void QueryDrag() override { Log.push_back("query"); }
};

} // namespace

TEST(DragDropSource, AnswersDuringTheDragAndItsEnd)
{
  TRecordingSource S;
  // The left button held means go on. Escape cancels even with the button down, and a released
  // button drops, the Ctrl key alone not keeping the drag alive.
  EXPECT_EQ(S.QueryContinueDrag(false, MK_LBUTTON), S_OK);
  EXPECT_EQ(S.QueryContinueDrag(true, MK_LBUTTON), DRAGDROP_S_CANCEL);
  EXPECT_EQ(S.QueryContinueDrag(false, MK_CONTROL), DRAGDROP_S_DROP);
  // One call that goes on and two that end the drag: each ending call reports "stop" before its
  // "query".
  EXPECT_EQ(S.Log, (TDropLog{"query", "stop", "query", "stop", "query"}));
  S.Log.clear();
  EXPECT_EQ(S.GiveFeedback(DROPEFFECT_NONE), DRAGDROP_S_USEDEFAULTCURSORS);
  // NoAccept follows the latest feedback: set by no effect, cleared again by a copy.
  EXPECT_TRUE(S.NoAccept());
  EXPECT_EQ(S.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
  EXPECT_FALSE(S.NoAccept());
  EXPECT_EQ(S.Log, (TDropLog{"effect 0", "effect 1"}));
}

// A replaced drag loop plays the user's part. In the last case it answers DRAGDROP_S_DROP, as the
// button was let go, but the last feedback was no effect, so the start functions must turn that
// into DRAGDROP_S_CANCEL.
TEST(DragDropSource, StartingADragReportsARefusedEndAsCancelled)
{
  struct TCase {
    const char* Name;
    int32_t LastFeedback;
    bool Escape;
    int32_t Expected;
  };
  const TCase Cases[] = {
      {"dropped on a taker", DROPEFFECT_COPY, false, DRAGDROP_S_DROP},
      {"escape", DROPEFFECT_MOVE, true, DRAGDROP_S_CANCEL},
      {"let go over a window that refuses", DROPEFFECT_NONE, false, DRAGDROP_S_CANCEL},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRecordingSource Source;
    QStringList Offered;
    int32_t AllowedSeen = 0;
    SetDoDragDrop([&](TSourceDataObject* Data, TZOGDropSource* Src, int32_t Allowed, int32_t& Effect) {
      Offered = Data->formats();
      AllowedSeen = Allowed;
      // Given before the closing answer, as this is how the source learns whether the window under
      // the mouse accepts.
      Src->GiveFeedback(C.LastFeedback);
      Effect = C.LastFeedback;
      // No button is down, so the answer is a drop unless Escape is set.
      return Src->QueryContinueDrag(C.Escape, 0);
    });
    TMemoryStream Cells;
    Cells.Write("xy", 2);
    // A value no case expects, so the check below proves that it was written.
    int32_t Effect = -1;
    EXPECT_EQ(
        StartTextDoDragDrop(&Source, QStringLiteral("a"), QString(), &Cells, DROPEFFECT_COPY | DROPEFFECT_MOVE, Effect),
        C.Expected);
    // The effect is passed on even when the drag is cancelled: the Escape case returns a move.
    EXPECT_EQ(Effect, C.LastFeedback);
    EXPECT_EQ(AllowedSeen, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_TRUE(Offered.contains(QString::fromLatin1(GridCellsMime)));
    EXPECT_FALSE(Offered.contains(QString::fromLatin1(GridColumnMime)));
    // Runs the same replaced loop again, which overwrites Offered with the column drag's formats.
    EXPECT_EQ(StartColDoDragDrop(&Source, 2, DROPEFFECT_COPY, Effect), C.Expected);
    EXPECT_TRUE(Offered.contains(QString::fromLatin1(GridColumnMime)));
    EXPECT_TRUE(Offered.contains(QStringLiteral("text/plain")));
  }
  // The last function installed refers to variables of a finished loop pass and must not be left
  // for a later drag to call.
  SetDoDragDrop(nullptr);
}
