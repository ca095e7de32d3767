// The grid's text file (UTF-16 or ANSI) and its UTF-16 stream: round trips
// of cells and widths, several grids in one stream, and hostile sizes,
// widths and coordinates.
#include "grid/core/ZurEvoderOzod.h"

#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include "grid/core/tests/GridFileTestSupport.h"
#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Text is UTF-8 and goes through QString::fromUtf8 before it reaches a grid.
struct TTextCell {
  int32_t Col, Row;
  const char* Text;
};

// Cells that test the format: a comma inside a text, two lines, a Latin-1
// letter, a letter outside every 8-bit code page and an empty cell.
const TTextCell TextFileCells[] = {
    {0, 0, "head"}, {1, 1, "a,b,c"}, {2, 1, "a\r\nb"}, {3, 2, "caf\xc3\xa9"}, {1, 3, "\xce\xa9 ohm"}, {2, 3, ""},
};

// Builds a 5 by 4 grid. Column 4 gets a width but no text, so a reader that took the size from the
// cells alone would come out one column short. Columns without a set width stay at 64.
std::unique_ptr<TZurEvoderOzod> TextFileGrid()
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  // The size is set before the cells and widths, so that every coordinate used below already
  // exists.
  G->SetColCount(5);
  G->SetRowCount(4);
  for (const TTextCell& C : TextFileCells)
    G->SetCells(C.Col, C.Row, QString::fromUtf8(C.Text));
  G->SetColWidths(1, 91);
  G->SetColWidths(4, 17);
  return G;
}

class TextFile : public TGridFileTest {};

TEST_F(TextFile, RoundTripsCellsAndWidthsInBothEncodings)
{
  struct TCase {
    bool Unicode;
    const char* OhmCellReadBack;
  };
  // The 8-bit file has no code for the omega, so that letter reads back as a question mark, while
  // the accented letter is expected to survive in both encodings.
  const TCase Cases[] = {{true, "\xce\xa9 ohm"}, {false, "? ohm"}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Unicode ? "UTF-16" : "ANSI");
    auto G = TextFileGrid();
    G->SaveToFile(Path("g.txt"), C.Unicode);
    const QByteArray Raw = Read("g.txt");
    // Checks both directions: the UTF-16 file must begin with the byte order mark FF FE, and the
    // ANSI file must not.
    EXPECT_EQ(Raw.startsWith("\xFF\xFE"), C.Unicode);

    TZurEvoderOzod H(nullptr);
    // Has to be on before the load. With it off, a two-line text loses everything after its first
    // line, as LinesOfTheFile shows.
    H.SetMultilinecells(true);
    H.LoadFromFile(Path("g.txt"));
    EXPECT_EQ(H.ColCount(), 5);
    EXPECT_EQ(H.RowCount(), 4);
    EXPECT_EQ(Widths(H), Widths(*G));
    for (const TTextCell& T : TextFileCells) {
      const QString Want = T.Col == 1 && T.Row == 3 ? QString::fromUtf8(C.OhmCellReadBack) : QString::fromUtf8(T.Text);
      EXPECT_EQ(S(H.Cells(T.Col, T.Row)), S(Want)) << T.Col << "," << T.Row;
    }
  }
}

TEST_F(TextFile, LinesOfTheFile)
{
  auto G = TextFileGrid();
  G->SaveToFile(Path("g.txt"), false);
  // Latin-1 maps each byte to one character, so the search sees the file's bytes unchanged.
  const QString Text = QString::fromLatin1(Read("g.txt"));
  // Only the first two commas of a cell line separate; a two-line text is
  // kept on one line with tab and backspace; empty cells give no line.
  EXPECT_TRUE(Text.startsWith(QStringLiteral("5,4\r\ncw 0,64\r\ncw 1,91\r\n"))) << S(Text);
  EXPECT_TRUE(Text.contains(QStringLiteral("\r\n1,1,a,b,c\r\n"))) << S(Text);
  EXPECT_TRUE(Text.contains(QStringLiteral("\r\n2,1,a\t\bb\r\n"))) << S(Text);
  EXPECT_FALSE(Text.contains(QStringLiteral("2,3,"))) << S(Text);

  TZurEvoderOzod H(nullptr);
  H.SetMultilinecells(false);
  H.LoadFromFile(Path("g.txt"));
  EXPECT_EQ(S(H.Cells(2, 1)), "a");
}

TEST_F(TextFile, FixedCellsAndTheSaveRange)
{
  // With SaveFixedCells off the fixed column and row are not saved; the
  // reader adds the grid's fixed rows and columns back to the stored size.
  auto G = TextFileGrid();
  G->SetSaveFixedCells(false);
  G->SaveToFile(Path("g.txt"), true);
  TBytesStream Stream;
  G->SaveToStream(Stream);

  TZurEvoderOzod H(nullptr);
  // The reading grid needs the same setting as the writing one: a stored size of 4,3 becomes 5 by
  // 4 only when the fixed column and row are added back.
  H.SetSaveFixedCells(false);
  H.LoadFromFile(Path("g.txt"));
  EXPECT_EQ(H.ColCount(), 5);
  EXPECT_EQ(H.RowCount(), 4);
  EXPECT_EQ(S(H.Cells(1, 1)), "a,b,c");
  // "head" sits in the fixed row and column, so it was never written.
  EXPECT_EQ(S(H.Cells(0, 0)), "");

  // The file keeps absolute coordinates, the stream relative ones.
  const QString Text = QString::fromUtf8(Read("g.txt").mid(2).replace('\0', ""));
  // The searched text is the UTF-16 file without its mark and its zero bytes. That gives readable
  // text only for ASCII characters, so the line looked for is an ASCII one.
  EXPECT_TRUE(Text.contains(QStringLiteral("\r\n1,1,a,b,c"))) << S(Text);
  const QByteArray Raw = Stream.Bytes();
  const QString StreamText = QString::fromUtf16(reinterpret_cast<const char16_t*>(Raw.constData()), Raw.size() / 2);
  EXPECT_TRUE(StreamText.startsWith(QStringLiteral("4,3\r\n"))) << S(StreamText);
  // Cell 1,1 less one fixed column and one fixed row becomes 0,0.
  EXPECT_TRUE(StreamText.contains(QStringLiteral("\r\n0,0,a,b,c\r\n"))) << S(StreamText);
}

// Nothing but the data itself separates the two grids, so the first load must stop exactly where
// the second grid begins. Loads have to follow the order of the saves.
TEST_F(TextFile, TwoGridsInOneStream)
{
  auto A = TextFileGrid();
  TZurEvoderOzod B(nullptr);
  B.SetColCount(2);
  B.SetRowCount(3);
  B.SetCells(1, 2, QStringLiteral("second"));
  B.SetColWidths(0, 33);
  TBytesStream Stream;
  A->SaveToStream(Stream);
  B.SaveToStream(Stream);
  // Saving leaves the position behind the written data, so the stream is rewound before reading.
  Stream.SetPosition(0);

  TZurEvoderOzod A2(nullptr), B2(nullptr);
  A2.SetMultilinecells(true);
  A2.LoadFromStream(Stream);
  B2.LoadFromStream(Stream);
  EXPECT_EQ(Stream.Position(), Stream.Size());
  EXPECT_EQ(A2.ColCount(), 5);
  EXPECT_EQ(A2.RowCount(), 4);
  EXPECT_EQ(Widths(A2), Widths(*A));
  EXPECT_EQ(S(A2.Cells(2, 1)), "a\r\nb");
  EXPECT_EQ(S(A2.Cells(1, 3)), "\xce\xa9 ohm");
  // B has text at this cell and A has none, so "second" appearing here would mean the first load
  // ran on into B's lines.
  EXPECT_EQ(S(A2.Cells(1, 2)), "");
  EXPECT_EQ(B2.ColCount(), 2);
  EXPECT_EQ(B2.RowCount(), 3);
  EXPECT_EQ(Widths(B2), Widths(B));
  EXPECT_EQ(S(B2.Cells(1, 2)), "second");
}

// With no cell lines to read, the size can come only from the first line of the file.
TEST_F(TextFile, AGridWithoutTextLoadsBackAtItsSize)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(3);
  G.SetRowCount(7);
  G.SaveToFile(Path("e.txt"), true);
  TZurEvoderOzod H(nullptr);
  H.SetCells(1, 1, QStringLiteral("old"));
  H.LoadFromFile(Path("e.txt"));
  EXPECT_EQ(H.ColCount(), 3);
  EXPECT_EQ(H.RowCount(), 7);
}

TEST_F(TextFile, HostileFilesAreRefusedOrBounded)
{
  struct TCase {
    const char* Name;
    const char* Content;
    bool Fails;
    int32_t Cols, Rows;
  };
  // Cols and Rows are not looked at when Fails is true. In the widths case, columns -1 and 7 do
  // not exist and 99999 is not accepted, so column 1 stays at 64 and only column 2 changes, to 40.
  // Cells 3,0 and 0,2 lie just past the last column and row.
  const TCase Cases[] = {
      {"empty file", "", true, 0, 0},
      {"no columns", "0,4\r\n", true, 0, 0},
      {"negative rows", "3,-4\r\n", true, 0, 0},
      {"huge size", "2000000000,2000000000\r\n", true, 0, 0},
      {"widths and cells outside the grid",
       "3,2\r\ncw -1,50\r\ncw 7,50\r\ncw 1,99999\r\ncw 2,40\r\n-1,0,x\r\n0,-1,x\r\n3,0,x\r\n0,2,x\r\n1,1,ok\r\n"
       "",
       false, 3, 2},
      {"lines without commas", "2,2\r\ngarbage\r\n1\r\ncw\r\n1,1,ok\r\n", false, 2, 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Write("h.txt", QByteArray(C.Content));
    TZurEvoderOzod G(nullptr);
    G.SetColCount(3);
    if (C.Fails) {
      EXPECT_THROW(G.LoadFromFile(Path("h.txt")), ERurGridError);
      continue;
    }
    ASSERT_NO_THROW(G.LoadFromFile(Path("h.txt")));
    EXPECT_EQ(G.ColCount(), C.Cols);
    EXPECT_EQ(G.RowCount(), C.Rows);
    EXPECT_EQ(S(G.Cells(1, 1)), "ok");
    for (int32_t Col = 0; Col < G.ColCount(); ++Col) {
      // One expectation serves both loadable cases, because the 2 by 2 grid has no column 2.
      EXPECT_EQ(G.ColWidths(Col), Col == 2 ? 40 : 64) << Col;
      for (int32_t Row = 0; Row < G.RowCount(); ++Row) {
        if (Col != 1 || Row != 1) {
          EXPECT_EQ(S(G.Cells(Col, Row)), "") << Col << "," << Row;
        }
      }
    }
  }
}

// Gives two bytes per UTF-16 unit in the machine's byte order, without a byte order mark. The
// bytes are copied, so the result outlives the local string.
QByteArray Utf16Lines(const char* Text)
{
  const QString T = QString::fromUtf8(Text);
  return QByteArray(reinterpret_cast<const char*>(T.utf16()), T.size() * 2);
}

TEST_F(TextFile, HostileStreams)
{
  {
    SCOPED_TRACE("a bad number stops the load; cells read so far stay");
    TBytesStream Stream(Utf16Lines("3,3\r\n1,1,kept\r\nx,2,no\r\n"));
    TZurEvoderOzod G(nullptr);
    EXPECT_THROW(G.LoadFromStream(Stream), EConvertError);
    // Cells are stored as their lines are read, and the exception does not undo them.
    EXPECT_EQ(S(G.Cells(1, 1)), "kept");
  }
  {
    SCOPED_TRACE("a size beyond reason is refused");
    TBytesStream Stream(Utf16Lines("70000,2000000000\r\n"));
    TZurEvoderOzod G(nullptr);
    EXPECT_THROW(G.LoadFromStream(Stream), EReadError);
    // The refused size leaves the grid with the five columns it started with.
    EXPECT_EQ(G.ColCount(), 5);
  }
  {
    SCOPED_TRACE("widths and cells outside the grid are skipped");
    TBytesStream Stream(Utf16Lines("2,2\r\ncw 5,70\r\ncw -3,70\r\ncw 1,-8\r\ncw 0,44\r\n9,0,x\r\n-1,0,x\r\n1,1,ok\r\n"
                                   "1,7\r\n"));
    TZurEvoderOzod G(nullptr);
    ASSERT_NO_THROW(G.LoadFromStream(Stream));
    EXPECT_EQ(G.ColCount(), 2);
    EXPECT_EQ(G.RowCount(), 2);
    // Only the width for column 0 is taken. The negative width for column 1 is ignored and leaves
    // it at 64.
    EXPECT_EQ(Widths(G), (std::vector<int32_t>{44, 64}));
    EXPECT_EQ(S(G.Cells(1, 1)), "ok");
    EXPECT_EQ(S(G.Cells(0, 0)), "");
    // Stopped in front of the line that is not this grid's.
    EXPECT_EQ(Stream.Size() - Stream.Position(), 10);
  }
  {
    SCOPED_TRACE("a line cut in its middle character");
    QByteArray Raw = Utf16Lines("2,2\r\n1,1,ab");
    // Removes one of the two bytes of "b". The half character is dropped, and the unfinished line
    // still yields "a" without an error.
    Raw.chop(1);
    TBytesStream Stream(Raw);
    TZurEvoderOzod G(nullptr);
    ASSERT_NO_THROW(G.LoadFromStream(Stream));
    EXPECT_EQ(S(G.Cells(1, 1)), "a");
  }
}

} // namespace
