// The binary grid stream: its records byte for byte, lossless round trips
// of texts, attributes and cell graphics, rectangles placed at a point, and
// hostile streams that must neither wrap indexes nor size the grid beyond
// what they hold.
#include "GridFileTestSupport.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/FilePicture.h"
#include "grid/core/GridCellIO.h"
#include "platform/Bitmap.h"
#include "platform/Clipbrd.h"
#include "platform/ImgList.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <cstring>
#include <utility>

namespace {

// Expected bytes from readable pieces.
class TRecordBytes {
public:
  // Each int becomes one byte through a narrowing cast, so the callers keep to 0 to 255. Like the
  // other builders it returns the object itself, which lets a whole record be written as one chain
  // in stream order.
  TRecordBytes& Raw(std::initializer_list<int> Bytes)
  {
    for (int B : Bytes)
      FData.append(static_cast<char>(B));
    return *this;
  }
  // Appends the characters up to the terminating zero with no length in front, which suits the
  // signature. Bytes that include a zero have to go through Raw.
  TRecordBytes& Text(const char* S)
  {
    FData.append(S);
    return *this;
  }
  // The length goes in front as a single byte, so the text may hold at most 255 bytes. "Col"
  // becomes 03 43 6f 6c.
  TRecordBytes& Short(const char* S)
  {
    FData.append(static_cast<char>(std::strlen(S)));
    FData.append(S);
    return *this;
  }
  TRecordBytes& Int32(int32_t V)
  {
    // Lowest byte first: 40000 is 0x9C40 and comes out as 40 9c 00 00. The cast to unsigned keeps
    // the shift well defined for negative values.
    for (int I = 0; I < 4; ++I)
      FData.append(static_cast<char>((static_cast<uint32_t>(V) >> (8 * I)) & 0xFF));
    return *this;
  }
  // A record's head: signature, class name, empty component name.
  TRecordBytes& Head(const char* ClassName) { return Text("TPF0").Short(ClassName).Raw({0}); }
  // A string property of at most 255 ASCII bytes.
  TRecordBytes& Str(const char* Name, const char* Value) { return Short(Name).Raw({6}).Short(Value); }
  // One zero ends the record's property list, the other its list of child components, which is
  // empty for these records.
  TRecordBytes& End() { return Raw({0, 0}); }
  QByteArray Data() const { return FData; }

private:
  // Grows with every builder call and is not reset, so each expected sequence starts from a fresh
  // object.
  QByteArray FData;
};

// Saves into a new stream and returns everything written: the size record first, then the records
// of the cells. R includes its right and bottom edges, so {1, 1, 1, 1} is one cell.
QByteArray SavedRect(TZurEvoderOzod& G, const TRect& R, bool SaveHidden = false)
{
  TBytesStream S;
  G.SaveRectToBinStream(R, S, SaveHidden);
  return S.Bytes();
}

// P is the cell that receives the rectangle's top left corner. Exceptions from the reader pass
// through to the caller, which the tests of refused streams rely on.
void LoadAt(TZurEvoderOzod& G, const TPoint& P, const QByteArray& Bytes)
{
  TBytesStream S(Bytes);
  G.LoadAtPointFromBinStream(P, S);
}

// The bytes of a hand-made stream: one size record, then records.
QByteArray StreamOf(std::initializer_list<TComponent*> Records)
{
  TBytesStream S;
  // Records follow one another without a separator, so the list's order is the stream's order.
  // Properties are written as they stand at this moment; a component changed later does not alter
  // bytes already returned.
  for (TComponent* Rec : Records)
    WriteComponentToStream(S, Rec);
  return S.Bytes();
}

// A grid that keeps a log of its export notifications. The override does not call the base class,
// so Seen holds the exact order of the calls and nothing else happens on them.
class TNotedGrid : public TZurEvoderOzod {
public:
  TNotedGrid() : TZurEvoderOzod(nullptr) {}
  void ExportNotification(TGridExportState State, int32_t ARow) override { Seen.emplace_back(State, ARow); }
  std::vector<std::pair<TGridExportState, int32_t>> Seen;
};

class BinStream : public TGridFileTest {
protected:
  void SetUp() override
  {
    // The override replaces the base fixture's set-up, so it has to be called here by hand, before
    // the Qt application is made sure of for the bitmaps, icons and clipboard used below.
    TGridFileTest::SetUp();
    EnsureQtApplication();
  }
};

TEST_F(BinStream, CellRecordsAreTheComponentImagesByteForByte)
{
  // A row beyond 32767 goes as a 32-bit integer; an empty text is left out.
  TZurEvoderOzod G(nullptr);
  G.SetFixedRows(0);
  G.SetFixedCols(0);
  G.SetColCount(2);
  G.SetRowCount(40001);
  // Column 1 of this row stays empty. Its record below therefore has no Cell property but still
  // names its column and row.
  G.SetCells(0, 40000, QStringLiteral("abc"));
  // The sizes are set outright so that the expected "64,64" and "24" do not hang on the grid's
  // defaults.
  G.SetColWidths(0, 64);
  G.SetColWidths(1, 64);
  G.SetRowHeights(40000, 24);
  const QByteArray All = SavedRect(G, TRect{0, 40000, 1, 40000});
  // 0b is 11, the length of the class name. The first match is the first cell record, and
  // everything before it belongs to the size record.
  const qsizetype At = All.indexOf(QByteArray("TPF0\x0bTGridCellIO"));
  ASSERT_GT(At, 0);
  // The byte after each property name gives the value's type: 2 an 8-bit integer, 4 a 32-bit one,
  // 6 a short string, 8 the value False. Column 0 thus takes two bytes and row 40000 five. The row
  // is the one in the source grid, not an offset within the rectangle.
  const QByteArray Cells = TRecordBytes()
                               .Head("TGridCellIO")
                               .Short("Col")
                               .Raw({2, 0})
                               .Short("Row")
                               .Raw({4})
                               .Int32(40000)
                               .Str("Cell", "abc")
                               .Short("HasProp")
                               .Raw({8})
                               .End()
                               .Head("TGridCellIO")
                               .Short("Col")
                               .Raw({2, 1})
                               .Short("Row")
                               .Raw({4})
                               .Int32(40000)
                               .Short("HasProp")
                               .Raw({8})
                               .End()
                               .Data();
  // The comparison runs to the end of the stream, so it also shows that nothing follows the second
  // cell. Hex text makes a mismatch readable in the failure message.
  EXPECT_EQ(All.mid(At).toHex(' '), Cells.toHex(' '));

  // The size record: counts, sizes joined by ",", FullGrid, then the
  // grid's identity (whatever its value) and the two list ends.
  const QByteArray Size = TRecordBytes()
                              .Head("TGridPropIO")
                              .Short("ColCount")
                              .Raw({2, 2})
                              .Short("RowCount")
                              .Raw({2, 1})
                              .Str("ColWidths", "64,64")
                              .Str("RowHeights", "24")
                              .Short("FullGrid")
                              .Raw({8})
                              .Short("ID")
                              .Data();
  // A comparison of the beginning alone, because the identity's value is not known in advance. The
  // two bytes just before the first cell are checked separately.
  EXPECT_EQ(All.left(Size.size()).toHex(' ').toStdString(), Size.toHex(' ').toStdString());
  EXPECT_EQ(All.mid(At - 2, 2).toHex(), QByteArray("0000"));
}

TEST_F(BinStream, PropertyAndGraphicRecordsCarryTheCellsAttributes)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(2);
  G.SetRowCount(2);
  G.SetCells(1, 1, QStringLiteral("x"));
  TCellProperties* P = G.GetCellProperties(1, 1);
  P->SetAlignment(taCenter);
  P->SetBrushColor(clRed);
  P->SetFontSize(-13); // 9.75 points at 96 dots per inch
  P->SetFontStyle(SetBit(fsBold));
  P->SetFontName(QStringLiteral("Arial"));
  G.AddComment(1, 1, QStringLiteral("note"));
  const QByteArray All = SavedRect(G, TRect{1, 1, 1, 1});
  // The property record comes after the cell's text record, so the search starts from its head and
  // the checks below do not see the text record.
  const qsizetype At = All.indexOf(QByteArray("TPF0\x0fTGridCellPropIO"));
  ASSERT_GT(At, 0);
  const QByteArray Props = All.mid(At);
  // Nested properties in their stream order, the font in points.
  const char* const Order[] = {
      "CellProperties.IsBaseCell",        "CellProperties.CellSpanX",    "CellProperties.CellSpanY",
      "CellProperties.Alignment",         "CellProperties.BorderColor",  "CellProperties.BorderWidth",
      "CellProperties.BrushColor",        "CellProperties.BrushColorTo", "CellProperties.BrushStyle",
      "CellProperties.CellObject",        "CellProperties.FontColor",    "CellProperties.FontName",
      "CellProperties.FontSize",          "CellProperties.FontStyle",    "CellProperties.Editor",
      "CellProperties.GradientDirection", "CellProperties.ReadOnly",     "CellProperties.VAlignment",
      "CellProperties.WordWrap",          "CellProperties.NodeLevel",    "HasGraphic"};
  qsizetype Last = 0;
  for (const char* Name : Order) {
    SCOPED_TRACE(Name);
    // The length byte is part of the key and keeps a name from matching the start of a longer one:
    // "CellProperties.BrushColor" has 25 characters and "CellProperties.BrushColorTo" 27, so their
    // first bytes differ.
    const QByteArray Key = QByteArray(1, static_cast<char>(std::strlen(Name))) + Name;
    const qsizetype Pos = Props.indexOf(Key);
    // One check covers both presence and order: a missing name gives -1, and a name out of order
    // gives a position not beyond the previous one. Starting from 0 works because the record's
    // head stands before the first property.
    ASSERT_GT(Pos, Last);
    Last = Pos;
  }
  // Looks for name, type byte and value as one unbroken run, so a right value under another
  // property does not count.
  const auto Has = [&](const TRecordBytes& Piece) { return Props.indexOf(Piece.Data()) != -1; };
  // Type 7 is an identifier: enumeration values, and colours that have a name, travel as their
  // names rather than as numbers.
  EXPECT_TRUE(Has(TRecordBytes().Short("CellProperties.Alignment").Raw({7}).Short("taCenter")));
  EXPECT_TRUE(Has(TRecordBytes().Short("CellProperties.BrushColor").Raw({7}).Short("clRed")));
  // The height of -13 pixels is 13 x 72 / 96 = 9.75 points, which is rounded to 10 in the stream.
  EXPECT_TRUE(Has(TRecordBytes().Short("CellProperties.FontSize").Raw({2, 10})));
  // A set is type 11, then the name of each element it holds, then an empty string, here the
  // single 0, as its end.
  EXPECT_TRUE(Has(TRecordBytes().Short("CellProperties.FontStyle").Raw({11}).Short("fsBold").Raw({0})));
  EXPECT_EQ(Props.indexOf(QByteArray("OwnerCol")), -1);
  // A comment without an image: a graphic record of type ctComment with
  // the comment as its text and its colour as its index.
  EXPECT_TRUE(Has(TRecordBytes().Short("CellGraphic.CellType").Raw({7}).Short("ctComment")));
  EXPECT_TRUE(Has(TRecordBytes().Short("CellGraphic.CellText").Raw({6}).Short("note")));
}

TEST_F(BinStream, AWholeGridComesBackWithItsSizesAttributesAndGraphics)
{
  // The texts cover a line break inside a cell, an empty cell, characters beyond ASCII and a text
  // that looks like a number, since each could be changed on the way through a file.
  auto Src = GridOfRows({{"h1", "h2", "h3"}, {"a", "b\r\nc", ""}, {"ü€", "12", "x"}}, 0, 1);
  TZurEvoderOzod& G = *Src;
  G.SetColWidths(1, 90);
  G.SetRowHeights(2, 40);
  G.GetCellProperties(0, 1)->SetFontSize(-13);
  G.GetCellProperties(0, 1)->SetBrushColorTo(clBlue);
  G.GetCellProperties(0, 1)->SetGradientDirection(GradientHorizontal);
  G.GetCellProperties(2, 2)->SetReadOnly(true);
  G.AddColorComment(1, 2, QStringLiteral("remark"), clYellow);
  G.AddCheckBox(2, 1, true, false);
  TBitmap Placed;
  Placed.SetSize(3, 2);
  G.AddBitmap(0, 2, &Placed, false, haRight, vaBottom);
  G.CreateBitmap(1, 1, false, haLeft, vaTop)->SetSize(4, 4); // the grid's own: not written
  TStringList Choices;
  Choices.Add(QStringLiteral("one"));
  Choices.Add(QStringLiteral("two"));
  G.AddRadio(2, 0, 1, 1, &Choices);
  TFilePicture Pic;
  Pic.SetFilename(QStringLiteral("/nowhere/p.png"));
  G.AddFilePicture(1, 0, &Pic, false, noStretch, 2, haLeft, vaTop);
  G.SetSaveFixedCells(true);
  G.SaveToBinFile(Path("grid.bin"));

  TZurEvoderOzod Back(nullptr);
  // The target starts larger than the file's grid and with a text outside it, so the load has to
  // shrink the grid and not merely overwrite its corner.
  Back.SetColCount(7);
  Back.SetRowCount(9);
  Back.SetCells(5, 5, QStringLiteral("gone"));
  Back.LoadFromBinFile(Path("grid.bin"));
  EXPECT_EQ(Back.ColCount(), 3);
  EXPECT_EQ(Back.RowCount(), 3);
  EXPECT_EQ(RowsOf(Back), RowsOf(G));
  EXPECT_EQ(Back.ColWidths(1), 90);
  EXPECT_EQ(Back.RowHeights(2), 40);
  ASSERT_TRUE(Back.HasCellProperties(0, 1));
  // The size survives although the stream holds whole points: 13 pixels go out as 10 points, and
  // 10 x 96 / 72 = 13.3 comes back as 13.
  EXPECT_EQ(Back.GetCellProperties(0, 1)->FontSize(), -13);
  EXPECT_EQ(Back.GetCellProperties(0, 1)->BrushColorTo(), clBlue);
  EXPECT_EQ(Back.GetCellProperties(0, 1)->GradientDirection(), GradientHorizontal);
  EXPECT_TRUE(Back.GetCellProperties(2, 2)->ReadOnly());
  // A plain comment travels in a graphic record of type ctComment, yet the loaded cell must still
  // report no graphic type of its own. The comment is reached through GetComment and the graphic's
  // colour.
  EXPECT_EQ(Back.GetCellType(1, 2), ctNone);
  EXPECT_EQ(Back.GetComment(1, 2).toStdString(), "remark");
  EXPECT_EQ(Back.GetCellGraphic(1, 2)->CommentColor(), clYellow);
  EXPECT_EQ(Back.GetCellType(2, 1), ctCheckBox);
  ASSERT_EQ(Back.GetCellType(0, 2), ctBitmap);
  const auto* B = dynamic_cast<TBitmap*>(Back.GetCellGraphic(0, 2)->CellBitmap());
  ASSERT_NE(B, nullptr);
  // The stream carries the bitmap's data and not its address, so the loaded cell must hold a
  // different object with the same size.
  EXPECT_NE(B, &Placed);
  EXPECT_EQ(B->Width(), 3);
  EXPECT_EQ(B->Height(), 2);
  EXPECT_EQ(Back.GetCellGraphic(0, 2)->CellHAlign(), haRight);
  EXPECT_NE(Back.GetCellType(1, 1), ctBitmap);
  ASSERT_EQ(Back.GetCellType(2, 0), ctRadio);
  const auto* R = dynamic_cast<TStringList*>(Back.GetCellGraphic(2, 0)->CellBitmap());
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->CommaText().toStdString(), "one,two");
  ASSERT_EQ(Back.GetCellType(1, 0), ctFilePicture);
  const auto* F = dynamic_cast<TFilePicture*>(Back.GetCellGraphic(1, 0)->CellBitmap());
  ASSERT_NE(F, nullptr);
  // The path names no existing file, and the load still succeeds: the name is what travels, not
  // the image.
  EXPECT_EQ(F->Filename().toStdString(), "/nowhere/p.png");

  // What was loaded saves again to the same bytes, but for the identity.
  TBytesStream Again;
  // This must match the setting used for the first save, or the two streams could cover different
  // cells.
  Back.SetSaveFixedCells(true);
  Back.SaveToBinStream(Again);
  const QByteArray First = Read("grid.bin");
  // The size record holds the grid's identity, which differs between two grids. Comparing from the
  // first cell record onward leaves it out and still covers every cell, attribute and graphic.
  const qsizetype Cut = First.indexOf(QByteArray("TPF0\x0bTGridCellIO"));
  EXPECT_EQ(Again.Bytes().mid(Again.Bytes().indexOf(QByteArray("TPF0\x0bTGridCellIO"))).toHex(),
            First.mid(Cut).toHex());
}

TEST_F(BinStream, ImagesAndListsPlacedInCellsTravelAsTheirData)
{
  TBitmap Bmp;
  Bmp.SetSize(5, 3);
  TIcon Icon;
  Icon.SetSize(4, 4);
  TPicture Pic;
  Pic.SetGraphic(&Bmp);
  TImageList Images(nullptr);
  // Place puts an object into cell (0, 0) of the source, and Check looks at the graphic that
  // arrived in the target. Type is compared between the two, before Check uses the graphic.
  struct Case {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Place;
    TCellType Type;
    std::function<void(TCellGraphic&)> Check;
  };
  const Case Cases[] = {
      {"bitmap", [&](TZurEvoderOzod& G) { G.AddBitmap(0, 0, &Bmp, true, haCenter, vaCenter); }, ctBitmap,
       [](TCellGraphic& G) {
         const auto* B = dynamic_cast<TBitmap*>(G.CellBitmap());
         // A failed ASSERT leaves just this lambda, which must return void for that. The null
         // pointer is not used below, and the loop goes on to the next case.
         ASSERT_NE(B, nullptr);
         EXPECT_EQ(B->Width(), 5);
         EXPECT_TRUE(G.CellTransparent());
       }},
      {"bit button",
       [&](TZurEvoderOzod& G) { G.AddBitButton(0, 0, 30, 20, QStringLiteral("Go"), &Bmp, haLeft, vaTop); }, ctBitButton,
       [](TCellGraphic& G) {
         ASSERT_NE(dynamic_cast<TBitmap*>(G.CellBitmap()), nullptr);
         EXPECT_EQ(G.CellText().toStdString(), "Go");
       }},
      {"icon", [&](TZurEvoderOzod& G) { G.AddIcon(0, 0, &Icon, haLeft, vaTop); }, ctIcon,
       [](TCellGraphic& G) {
         const auto* I = dynamic_cast<TIcon*>(G.CellIcon());
         ASSERT_NE(I, nullptr);
         EXPECT_EQ(I->Height(), 4);
       }},
      {"picture", [&](TZurEvoderOzod& G) { G.AddPicture(0, 0, &Pic, false, Stretch, 1, haLeft, vaTop); }, ctPicture,
       [](TCellGraphic& G) {
         const auto* P = dynamic_cast<TPicture*>(G.CellBitmap());
         ASSERT_NE(P, nullptr);
         EXPECT_EQ(P->Width(), 5);
       }},
      {"image indexes",
       [&](TZurEvoderOzod& G) {
         G.SetGridImages(&Images);
         G.AddMultiImage(0, 0, 0, haLeft, vaTop);
         G.GetCellGraphic(0, 0)->Images()->Add(3);
         G.GetCellGraphic(0, 0)->Images()->Add(1);
         // A list the grid made is not written, as the grid's own images
         // are not; one the cell was given is.
         G.GetCellGraphic(0, 0)->SetCellCreated(false);
       },
       ctImages,
       [](TCellGraphic& G) {
         ASSERT_NE(G.Images(), nullptr);
         // The indexes come back in the order they were added, not sorted.
         EXPECT_EQ(G.Images()->StrValue().toStdString(), "3,1");
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Src = GridOfRows({{"t"}});
    C.Place(*Src);
    // The target already has the one cell that is needed, because loading a rectangle does not
    // enlarge the grid.
    auto Back = GridOfRows({{""}});
    LoadAt(*Back, {0, 0}, SavedRect(*Src, TRect{0, 0, 0, 0}));
    EXPECT_EQ(Back->Cells(0, 0).toStdString(), "t");
    ASSERT_EQ(Back->GetCellType(0, 0), C.Type);
    C.Check(*Back->GetCellGraphic(0, 0));
  }
}

TEST_F(BinStream, RectanglesArePlacedAtThePointAndSizeOnlyFullGrids)
{
  // The filled block lies away from the origin on purpose. Its records carry source positions such
  // as column 3, row 5, which the loader has to shift: placed at (1, 1), "a" moves from (3, 5) to
  // (1, 1) and "d" from (4, 6) to (2, 2).
  auto Src = GridOfRows({{"", "", "", "", ""},
                         {"", "", "", "", ""},
                         {"", "", "", "", ""},
                         {"", "", "", "", ""},
                         {"", "", "", "", ""},
                         {"", "", "", "a", "b"},
                         {"", "", "", "c", "d"}});
  const QByteArray Part = SavedRect(*Src, TRect{3, 5, 4, 6});
  struct Case {
    const char* Name;
    TPoint At;
    TCellRows Expected;
  };
  // In the last case "a" lands on (2, 2), the corner of the 3 x 3 grid. "b", "c" and "d" would
  // need column 3 or row 3, so they are dropped without an error.
  const Case Cases[] = {
      {"at the origin", {0, 0}, {{"a", "b", ""}, {"c", "d", ""}, {"", "", ""}}},
      {"inside", {1, 1}, {{"", "", ""}, {"", "a", "b"}, {"", "c", "d"}}},
      // Cells beyond the grid are read and dropped; the grid does not grow.
      {"over the edge", {2, 2}, {{"", "", ""}, {"", "", ""}, {"", "", "a"}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"", "", ""}, {"", "", ""}, {"", "", ""}});
    LoadAt(*G, C.At, Part);
    EXPECT_EQ(G->ColCount(), 3);
    EXPECT_EQ(RowsOf(*G), C.Expected);
  }

  // A size record alone loads nothing.
  TGridPropIO Size(nullptr);
  // This record claims two rows for a grid that has one, and no cell follows. Since it is not
  // marked as a full grid, the claim must neither resize the grid nor raise an error.
  Size.SetColCount(2);
  Size.SetRowCount(2);
  auto G = GridOfRows({{"k", "l"}});
  LoadAt(*G, {0, 0}, StreamOf({&Size}));
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"k", "l"}}));
}

// The bytes that follow a property's name (its value-type byte first).
QByteArray ValueOf(const QByteArray& Stream, const char* Property)
{
  // With the length byte in front, "Cell" does not match inside the class name TGridCellIO, where
  // a letter precedes it.
  const QByteArray Key = QByteArray(1, static_cast<char>(std::strlen(Property))) + Property;
  const qsizetype At = Stream.indexOf(Key);
  // A missing property gives an empty array, so the caller's comparison fails instead of reading
  // from a wrong place. Otherwise the rest of the stream is returned, and callers cut it to the
  // length they expect.
  return At < 0 ? QByteArray() : Stream.mid(At + Key.size());
}

// Texts take the shortest of the string forms: 8-bit (up to 255 bytes, or
// long) when all ASCII, UTF-8 when shorter than twice the characters,
// otherwise UTF-16.
TEST_F(BinStream, TextsTakeTheShortestStringForm)
{
  struct Case {
    const char* Name;
    String Text;
    QByteArray Value;
  };
  // 300 characters are more than one length byte can count. The long form uses four bytes, and 300
  // is 0x12C, hence 2c 01 00 00.
  const String Long(300, u'x');
  // "aü" is 3 bytes in UTF-8 against 4 in UTF-16, so UTF-8 wins. "ü" is 2 against 2, and the tie
  // goes to UTF-16. The two Chinese characters are 6 against 4. The length counts bytes in the
  // UTF-8 form (3 for "aü") but characters in the UTF-16 form (1 for "ü").
  const Case Cases[] = {
      {"ASCII", QStringLiteral("abc"), QByteArray::fromHex("06 03 616263")},
      {"ASCII beyond 255 bytes", Long, QByteArray::fromHex("0c 2c010000") + Long.toLatin1()},
      {"UTF-8 shorter than two bytes a character", QString::fromUtf8("a\xc3\xbc"),
       QByteArray::fromHex("14 03000000 61c3bc")},
      {"UTF-8 as long as two bytes a character", QString::fromUtf8("\xc3\xbc"),
       QByteArray::fromHex("12 01000000 fc00")},
      {"UTF-8 longer than two bytes a character", QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87"),
       QByteArray::fromHex("12 02000000 2d4e8765")},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{""}});
    G->SetCells(0, 0, C.Text);
    const QByteArray Value = ValueOf(SavedRect(*G, TRect{0, 0, 0, 0}), "Cell");
    EXPECT_EQ(Value.left(C.Value.size()).toHex(' '), C.Value.toHex(' '));
    // The next property must begin right behind the value: 07 and the letters of HasProp. This
    // catches a value that starts correctly but runs on too long.
    EXPECT_EQ(Value.mid(C.Value.size(), 8).toHex(' '), QByteArray::fromHex("07 48617350726f70").toHex(' '))
        << "HasProp follows";
  }
}

// The data records in the forms the stream defines: a bitmap as a byte
// count and a BMP file, an icon as an icon file, a picture as its class
// name and that class's data, a file picture by its name alone, a list as
// a list of strings; a graphic's value as an 80-bit float.
TEST_F(BinStream, DataRecordsHoldTheirObjectsInTheirFileForms)
{
  TBitmap Bmp;
  Bmp.SetSize(2, 2);
  TIcon Icon;
  Icon.SetSize(4, 4);
  TPicture Pic;
  Pic.SetGraphic(&Bmp);
  TFilePicture File;
  File.SetFilename(QStringLiteral("/x/y.png"));
  TStringList Choices;
  Choices.Add(QStringLiteral("one"));
  Choices.Add(QStringLiteral("two"));
  struct Case {
    const char* Name;
    std::function<void(TZurEvoderOzod&)> Place;
    std::function<void(const QByteArray&)> Check;
  };
  // A binary value: type 10, a 32-bit length, the bytes.
  const auto Binary = [](const QByteArray& V) {
    EXPECT_EQ(V.left(1).toHex(), "0a");
    qint32 N = 0;
    // The length starts at offset 1, which is not aligned for a 32-bit read, so it is copied out.
    // The data then begins at offset 5, after the type byte and the length.
    std::memcpy(&N, V.constData() + 1, 4);
    return V.mid(5, N);
  };
  const auto Bmp32 = [](const QByteArray& Data) {
    qint32 N = 0;
    std::memcpy(&N, Data.constData(), 4);
    EXPECT_EQ(N, Data.size() - 4) << "the count covers the BMP file";
    EXPECT_EQ(Data.mid(4, 2), QByteArray("BM"));
    qint32 FileSize = 0;
    // A BMP file keeps its own size at offset 2. Behind the 4-byte count that is offset 6, and
    // both numbers must agree.
    std::memcpy(&FileSize, Data.constData() + 6, 4);
    EXPECT_EQ(FileSize, N);
  };
  const Case Cases[] = {
      {"bitmap", [&](TZurEvoderOzod& G) { G.AddBitmap(0, 0, &Bmp, false, haLeft, vaTop); },
       [&](const QByteArray& S) { Bmp32(Binary(ValueOf(S, "Bitmap.Data"))); }},
      {"icon", [&](TZurEvoderOzod& G) { G.AddIcon(0, 0, &Icon, haLeft, vaTop); },
       [&](const QByteArray& S) {
         const QByteArray Data = Binary(ValueOf(S, "Icon.Data"));
         // The icon file's head: reserved 0, type 1 (icon), one image of 4 x 4.
         EXPECT_EQ(Data.left(8).toHex(' '), QByteArray("00 00 01 00 01 00 04 04"));
       }},
      {"picture", [&](TZurEvoderOzod& G) { G.AddPicture(0, 0, &Pic, false, Stretch, 1, haLeft, vaTop); },
       [&](const QByteArray& S) {
         const QByteArray Data = Binary(ValueOf(S, "Picture.Data"));
         EXPECT_EQ(Data.left(8), QByteArray("\x07TBitmap"));
         // The class name takes 8 bytes, its length 7 and seven letters. What follows has the same
         // form as a bitmap stored directly.
         Bmp32(Data.mid(8));
       }},
      {"file picture", [&](TZurEvoderOzod& G) { G.AddFilePicture(0, 0, &File, false, noStretch, 2, haLeft, vaTop); },
       [&](const QByteArray& S) {
         const qsizetype At = S.indexOf(QByteArray("TPF0\x0eTGridFilePicIO"));
         ASSERT_GT(At, 0);
         // Compared to the end of the stream: the record holds the name and no image data, and no
         // further record follows.
         EXPECT_EQ(S.mid(At).toHex(' '),
                   TRecordBytes().Head("TGridFilePicIO").Str("Picture.Filename", "/x/y.png").End().Data().toHex(' '));
       }},
      {"radio choices", [&](TZurEvoderOzod& G) { G.AddRadio(0, 0, 1, 1, &Choices); },
       [&](const QByteArray& S) {
         // 01 opens the list, each entry is a short string (06, length, letters), and 00 closes
         // it. The last two zeros end the record itself.
         EXPECT_EQ(ValueOf(S, "Strings.Strings").toHex(' '),
                   QByteArray::fromHex("01 06036f6e65 060374776f 00 0000").toHex(' '));
       }},
      {"a graphic's value",
       [&](TZurEvoderOzod& G) {
         G.AddProgressPie(0, 0, clGreen, 40);
         G.GetCellGraphic(0, 0)->SetCellValue(2.5);
       },
       [&](const QByteArray& S) {
         // 2.5 = 1.01b x 2^1: mantissa A000000000000000, exponent 16384.
         EXPECT_EQ(ValueOf(S, "CellGraphic.CellValue").left(11).toHex(' '),
                   QByteArray::fromHex("05 00000000000000a0 0040").toHex(' '));
       }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"t"}});
    C.Place(*G);
    C.Check(SavedRect(*G, TRect{0, 0, 0, 0}));
  }
}

TEST_F(BinStream, HiddenColumnsAreWrittenInTheirPlaceWhenAskedFor)
{
  auto G = GridOfRows({{"a", "b", "c"}, {"d", "e", "f"}});
  G->HideColumn(1);
  struct Case {
    bool SaveHidden;
    int32_t ColCount;
    TCellRows Cells;
  };
  const Case Cases[] = {
      {true, 3, {{"a", "b", "c"}, {"d", "e", "f"}}},
      {false, 2, {{"a", "c"}, {"d", "f"}}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.SaveHidden);
    // The rectangle counts visible columns. With column 1 hidden, columns 0 to 1 are "a" and "c".
    // Asked for the hidden ones as well, the same rectangle yields all three columns.
    const QByteArray Bytes = SavedRect(*G, TRect{0, 0, 1, 1}, C.SaveHidden);
    TGridPropIO Size(nullptr);
    TBytesStream S(Bytes);
    // Reads the first record alone to get at the column count. The load further down opens its own
    // stream over the same bytes and so starts from the beginning again.
    ReadComponentFromStream(S, &Size);
    EXPECT_EQ(Size.ColCount(), C.ColCount);
    auto Into = GridOfRows({{"", "", ""}, {"", "", ""}});
    LoadAt(*Into, {0, 0}, Bytes);
    TCellRows Got = RowsOf(*Into);
    // The target has three columns in both cases, so its rows are trimmed to the number of columns
    // saved before they are compared.
    for (auto& Row : Got)
      Row.resize(static_cast<size_t>(C.ColCount));
    EXPECT_EQ(Got, C.Cells);
  }
}

TEST_F(BinStream, ExportNotificationsAndProgressFollowTheRows)
{
  struct Case {
    TRect Rect;
    std::vector<std::pair<TGridExportState, int32_t>> Seen;
  };
  // A single row sends no notifications and reports 100 at once. With three rows the progress is
  // the row's offset over the last offset: 0 of 2, 1 of 2 and 2 of 2 give 0, 50 and 100. The
  // closing notification carries -1 instead of a row.
  const Case Cases[] = {
      {{0, 1, 1, 1}, {}},
      {{0, 0, 1, 2},
       {{esExportStart, 0}, {esExportNextRow, 0}, {esExportNextRow, 1}, {esExportNextRow, 2}, {esExportDone, -1}}},
  };
  for (const Case& C : Cases) {
    TNotedGrid G;
    G.SetColCount(2);
    G.SetRowCount(3);
    std::vector<int16_t> Progress;
    G.OnFileProgress = [&](TObject*, int16_t P) { Progress.push_back(P); };
    SavedRect(G, C.Rect);
    EXPECT_EQ(G.Seen, C.Seen);
    if (C.Seen.empty()) {
      EXPECT_EQ(Progress, (std::vector<int16_t>{100}));
    } else {
      EXPECT_EQ(Progress, (std::vector<int16_t>{0, 50, 100}));
    }
  }
}

// Every cell's text comes back as it was written, whatever the number
// settings make of it: "1,5" is no number with a thousands separator to be
// taken out, and "1.5" under a decimal comma none to be rewritten, in a
// grid file as on the clipboard.
TEST_F(BinStream, EveryTextComesBackAsItStands)
{
  const TFormatSettings Saved = FormatSettings;
  // The settings are global, so the guard puts them back however the test ends, including by an
  // exception. Otherwise later tests would run under the last separators set here.
  const auto Restore = qScopeGuard([&] { FormatSettings = Saved; });
  struct TSeparators {
    const char* Name;
    char16_t Decimal, Thousands;
  };
  // The two entries swap the separators, so a text that reads as a number under one means
  // something else or nothing under the other.
  const TSeparators Locales[] = {{"en-GB", u'.', u','}, {"de-DE", u',', u'.'}};
  const TCellRows Texts = {
      {"1,5", "1.5", "1.234,5", "1,234.5"}, {"12", "-3,25", "1.234", "1e5"}, {"1,000,000", "0,5%", "a,b", "1.2.3"}};
  for (const TSeparators& L : Locales) {
    SCOPED_TRACE(L.Name);
    FormatSettings.DecimalSeparator = L.Decimal;
    FormatSettings.ThousandSeparator = L.Thousands;
    auto G = GridOfRows(Texts);
    G->SaveToBinFile(Path("texts.bin"));
    auto Back = GridOfRows({{""}});
    Back->LoadFromBinFile(Path("texts.bin"));
    EXPECT_EQ(RowsOf(*Back), Texts);

    G->Navigation()->SetAllowFmtClipboard(true);
    G->SetSelection(TGridRect{0, 0, 3, 2});
    G->CopySelectionToClipboard();
    auto Pasted = GridOfRows({{"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}});
    int32_t Cols = 0, Rows = 0;
    // Takes the block from the grid's own clipboard format rather than the plain text, so this
    // checks the binary records again by the route of a paste.
    Pasted->PasteBinFunc(ClipboardFormatData(QStringLiteral("TZurEvoderOzod Cells")), 0, 0, Cols, Rows);
    EXPECT_EQ(RowsOf(*Pasted), Texts);
  }
}

TEST_F(BinStream, HostileStreamsStopWithoutWrappingOrGrowing)
{
  // The cases below share these records by reference and fill them when their turn comes, not when
  // the table is built. Values a case does not set stay as the previous one left them, so the
  // order of the cases matters.
  TGridPropIO Full(nullptr);
  Full.SetFullGrid(true);
  TGridCellIO Cell(nullptr);
  Cell.SetCell(QStringLiteral("x"));
  const QByteArray CellBytes = StreamOf({&Cell});
  // The cell record with its column turned into 70000 (32-bit).
  QByteArray WideCol = CellBytes;
  // 70000 is 0x11170, stored as 70 11 01 00 behind type 4. The lengths are given because the bytes
  // contain zeros, and "\x03" stands apart from "Col" because the C would otherwise be read as
  // another hex digit.
  WideCol.replace(QByteArray("\x03"
                             "Col\x02\x00",
                             6),
                  QByteArray("\x03"
                             "Col\x04\x70\x11\x01\x00",
                             9));

  struct Case {
    const char* Name;
    std::function<QByteArray()> Bytes;
    const char* Message; // part of the error's text
  };
  const Case Cases[] = {
      {"no signature", [] { return QByteArray("TPX0\x0bTGridPropIO\x00\x00\x00", 19); }, "Invalid stream format"},
      {"a cell record where the size record belongs", [&] { return CellBytes; }, "does not exist"},
      {"a column past 16 bits",
       [&] {
         TGridPropIO Part(nullptr);
         // Cut to 16 bits, 70000 would become 4464. The error has to name the full number, which
         // shows that it was not wrapped first.
         Part.SetColCount(1);
         Part.SetRowCount(1);
         return StreamOf({&Part}) + WideCol;
       },
       "70000"},
      {"more columns than widths",
       [&] {
         Full.SetColCount(5);
         Full.SetRowCount(1);
         // Five columns but two widths: indexes 0 and 1 exist, so the first width that is missing
         // has index 2, as the message says.
         Full.SetColWidths(QStringLiteral("10,10"));
         Full.SetRowHeights(QStringLiteral("10"));
         return StreamOf({&Full}) + CellBytes;
       },
       "List index out of bounds (2)"},
      {"a width that is no number",
       [&] {
         Full.SetColCount(2);
         Full.SetRowCount(1);
         Full.SetColWidths(QStringLiteral("10,ten"));
         return StreamOf({&Full}) + CellBytes + CellBytes;
       },
       "ten"},
      {"more cells than the stream holds",
       [&] {
         // The counts and the size lists agree here, so the lists cannot be what fails. They
         // promise 9,000,000 cells while a single one follows, and the reader must run out of data
         // before the grid has been resized.
         Full.SetColCount(3000);
         Full.SetRowCount(3000);
         String Sizes = QStringLiteral("1");
         for (int I = 1; I < 3000; ++I)
           Sizes += QStringLiteral(",1");
         Full.SetColWidths(Sizes);
         Full.SetRowHeights(Sizes);
         return StreamOf({&Full}) + CellBytes;
       },
       "Stream read error"},
      {"no columns",
       [&] {
         Full.SetColCount(-4);
         Full.SetRowCount(1);
         Full.SetColWidths(String());
         return StreamOf({&Full});
       },
       "Stream read error"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto G = GridOfRows({{"keep", "me"}, {"as", "is"}});
    // Stays empty if nothing is thrown, and then the search for the expected text fails. A stream
    // that is wrongly accepted is therefore reported too.
    String Message;
    try {
      LoadAt(*G, {0, 0}, C.Bytes());
    } catch (const Exception& E) {
      Message = E.Message();
    }
    EXPECT_TRUE(Message.contains(QString::fromLatin1(C.Message))) << Message.toStdString();
    EXPECT_EQ(G->ColCount(), 2);
    EXPECT_EQ(G->RowCount(), 2);
    // The grid has to be untouched whichever record caused the error, including those where a
    // valid size record was read first.
    EXPECT_EQ(RowsOf(*G), (TCellRows{{"keep", "me"}, {"as", "is"}}));
  }

  // A stream cut inside its second cell does not place the first either.
  auto Src = GridOfRows({{"p", "q"}});
  const QByteArray Bytes = SavedRect(*Src, TRect{0, 0, 1, 0});
  auto G = GridOfRows({{"", ""}});
  // The last six bytes are "rop", the value of HasProp and the two list ends, so the cut falls
  // inside a property name of the second cell. The first cell is complete, but cells may be placed
  // only after the whole stream has been read.
  EXPECT_THROW(LoadAt(*G, {0, 0}, Bytes.left(Bytes.size() - 6)), EReadError);
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"", ""}}));
}

// A grid file cut anywhere, or damaged in any byte, that the reader
// refuses leaves the grid as it was: its size, texts, sizes and attributes.
// So does a paste of such a block, which must neither grow the grid nor
// paste a part.
TEST_F(BinStream, ARefusedStreamLeavesTheGridAsItWas)
{
  auto Src = GridOfRows({{"h1", "h2", "h3"}, {"a", "b", "c"}, {"d", "e", "f"}}, 0, 1);
  Src->SetColWidths(1, 90);
  Src->GetCellProperties(0, 1)->SetBrushColor(clBlue);
  Src->AddColorComment(1, 2, QStringLiteral("remark"), clYellow);
  TBitmap Placed;
  Placed.SetSize(2, 2);
  Src->AddBitmap(2, 2, &Placed, false, haLeft, vaTop);
  TStringList Choices;
  Choices.Add(QStringLiteral("one"));
  Src->AddRadio(2, 1, 1, 0, &Choices);
  // A list of image indexes in the last row: a damaged index reads as no
  // number only once the rows before it would have been placed.
  TImageList Images(nullptr);
  Src->SetGridImages(&Images);
  Src->AddMultiImage(0, 2, 0, haLeft, vaTop);
  // Written as the text "37". Damaging a byte below turns "3" (0x33) into "i" (0x69), so the
  // record still has its form but its number cannot be read.
  Src->GetCellGraphic(0, 2)->Images()->Add(37);
  Src->GetCellGraphic(0, 2)->SetCellCreated(false);
  Src->SetSaveFixedCells(true);
  TBytesStream Saved;
  Src->SaveToBinStream(Saved);
  const QByteArray Whole = Saved.Bytes();

  // Puts the size, column widths, texts, brush colours and graphic types into one string, so two
  // states compare at once and a difference can be printed. HasCellProperties is asked first, so a
  // cell without attributes shows as -1.
  const auto Kept = [](TZurEvoderOzod& G) {
    std::string K = std::to_string(G.ColCount()) + "x" + std::to_string(G.RowCount());
    for (int32_t C = 0; C < G.ColCount(); ++C)
      K += " w" + std::to_string(G.ColWidths(C));
    for (const auto& Row : RowsOf(G))
      for (const std::string& Cell : Row)
        K += " [" + Cell + "]";
    for (int32_t R = 0; R < G.RowCount(); ++R)
      for (int32_t C = 0; C < G.ColCount(); ++C)
        K += " " + std::to_string(G.HasCellProperties(C, R) ? int(G.GetCellProperties(C, R)->BrushColor()) : -1) + "/" +
             std::to_string(int(G.GetCellType(C, R)));
    return K;
  };
  auto G = GridOfRows({{"keep", "me"}, {"as", "is"}});
  G->SetColWidths(0, 33);
  G->GetCellProperties(1, 1)->SetBrushColor(clRed);
  // Taken once and valid throughout, because the grid is rebuilt by the same steps after every
  // load that succeeds.
  const std::string Before = Kept(*G);

  int32_t Refused = 0, Loaded = 0, Changed = 0;
  std::string FirstChanged;
  const auto Load = [&](const QByteArray& Bytes, const std::string& What) {
    TBytesStream S(Bytes);
    try {
      G->LoadFromBinStream(S);
    } catch (const Exception&) {
      ++Refused;
      // A refused load does not rebuild the grid, so the next case runs on the same one. The
      // counter rises on each refusal that finds a difference, while the description is kept for
      // the first.
      if (Kept(*G) != Before && Changed++ == 0)
        FirstChanged = What + ": " + Kept(*G);
      return;
    }
    // One that loads is taken whole; the next cases start again.
    ++Loaded;
    G = GridOfRows({{"keep", "me"}, {"as", "is"}});
    G->SetColWidths(0, 33);
    G->GetCellProperties(1, 1)->SetBrushColor(clRed);
  };
  // Starts with an empty stream and grows by one byte, so a cut falls inside each kind of record
  // and value. The longest piece tried is two bytes short of the whole.
  for (qsizetype N = 0; N < Whole.size() - 1; ++N)
    Load(Whole.left(N), "cut to " + std::to_string(N) + " bytes");
  for (qsizetype I = 0; I < Whole.size(); ++I) {
    QByteArray Bad = Whole;
    // The exclusive or with a value other than zero changes every byte it is applied to. Bad is a
    // fresh copy each time, so one byte is damaged per case.
    Bad[I] = static_cast<char>(Bad[I] ^ 0x5A);
    Load(Bad, "byte " + std::to_string(I) + " damaged");
  }
  EXPECT_EQ(Changed, 0) << "of " << Refused << " refused, the first: " << FirstChanged;
  // The cuts can give at most Whole.size() - 1 refusals, so passing this needs at least two
  // damaged streams to be refused as well.
  EXPECT_GT(Refused, Whole.size()) << "every cut, and damaged bytes, are refused";
  // Some damage merely changes data, such as a letter in a text, and must still load. Without this
  // check a reader that refuses everything would pass.
  EXPECT_GT(Loaded, 0);

  // Through a file, and pasted from the clipboard's grid format.
  Write("cut.bin", Whole.left(Whole.size() * 2 / 3));
  EXPECT_THROW(G->LoadFromBinFile(Path("cut.bin")), Exception);
  EXPECT_EQ(Kept(*G), Before);
  // Growth is allowed so that the paste would have a reason to resize: three columns and rows
  // placed at (1, 1) need a 4 x 4 grid, and this one is 2 x 2. The refusal has to come before
  // that.
  G->Navigation()->SetAllowClipboardRowGrow(true);
  G->Navigation()->SetAllowClipboardColGrow(true);
  int32_t Cols = 0, Rows = 0;
  EXPECT_THROW(G->PasteBinFunc(Whole.left(Whole.size() * 2 / 3), 1, 1, Cols, Rows), Exception);
  EXPECT_EQ(Kept(*G), Before);
}

TEST_F(BinStream, RectanglesBeyondSixteenBitIndexesAreRefusedBeforeWriting)
{
  TZurEvoderOzod G(nullptr);
  G.SetColCount(2);
  G.SetRowCount(65538);
  TBytesStream S;
  // Row 65535 is the last that fits in 16 bits and 65536 the first that does not. The rectangle
  // begins with a good row, yet the stream must stay empty, so the range is checked before even
  // the size record is written.
  EXPECT_THROW(G.SaveRectToBinStream(TRect{0, 65535, 1, 65536}, S, false), ERurGridError);
  EXPECT_EQ(S.Size(), 0);
  EXPECT_NO_THROW(G.SaveRectToBinStream(TRect{0, 65535, 1, 65535}, S, false));
}

TEST_F(BinStream, TheClipboardFormatJoinsTheTextAlreadyThere)
{
  auto G = GridOfRows({{"a", "b"}, {"c", "d"}});
  SetClipboardAsText(QStringLiteral("a\tb"));
  // The text is put on the clipboard first and must survive: the grid's format is added beside it
  // and does not replace it.
  G->CopyBinFunc(TRect{0, 1, 1, 1});
  EXPECT_EQ(ClipboardAsText().toStdString(), "a\tb");
  ASSERT_TRUE(ClipboardHasFormat(QStringLiteral("TZurEvoderOzod Cells")));
  auto Into = GridOfRows({{"", ""}, {"", ""}});
  LoadAt(*Into, {0, 0}, ClipboardFormatData(QStringLiteral("TZurEvoderOzod Cells")));
  EXPECT_EQ(RowsOf(*Into), (TCellRows{{"c", "d"}, {"", ""}}));
}

TEST_F(BinStream, MissingFilesFailWithoutTouchingTheGrid)
{
  auto G = GridOfRows({{"a"}});
  EXPECT_THROW(G->LoadFromBinFile(Path("none.bin")), EFOpenError);
  EXPECT_EQ(RowsOf(*G), (TCellRows{{"a"}}));
  // The folder does not exist, and saving reports that as a failure to create the file instead of
  // making the folder.
  EXPECT_THROW(G->SaveToBinFile(Path("no/such/dir.bin")), EFCreateError);
}

TEST_F(BinStream, LoadingRecountsTheNodes)
{
  auto G = GridOfRows({{"h"}, {"n"}, {"a"}, {"b"}, {"m"}, {"c"}}, 0, 1);
  G->AddNode(1, 3);
  G->AddNode(4, 2);
  G->SetSaveFixedCells(true);
  TBytesStream S;
  G->SaveToBinStream(S);
  // Saving leaves the position at the end of the stream, where a load would find nothing to read.
  S.SetPosition(0);
  auto Back = GridOfRows({{""}}, 0, 0);
  // The target has no nodes beforehand, so a true answer after the load must come from the node
  // cells that were read, here in rows 1 and 4.
  EXPECT_FALSE(Back->HasNodes());
  Back->LoadFromBinStream(S);
  EXPECT_EQ(Back->GetCellType(0, 1), ctNode);
  EXPECT_EQ(Back->GetCellType(0, 4), ctNode);
  EXPECT_TRUE(Back->HasNodes());
}

} // namespace
