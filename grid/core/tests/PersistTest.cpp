// The grid's settings kept outside the program: column sizes and positions,
// the column-states string, the visual-properties file and the print
// settings section; and the settings objects they stand on.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/BackGround.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/GridSettings.h"
#include "grid/core/PrintSettings.h"
#include "grid/core/Filter.h"
#include "platform/Graphics.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/IniFile.h"
#include "rtl/StringList.h"

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>

#include <iterator>
#include <utility>
#include <vector>

namespace {

// The framework builds a new fixture for each test, so each test has its own temporary folder,
// removed again with the fixture. Names such as "bad.ini" and "look.txt" can therefore be used by
// several tests without one reading what another left behind.
class Persist : public ::testing::Test {
protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on with a folder
  // that could not be made.
  void SetUp() override { ASSERT_TRUE(Tmp.isValid()); }
  QString Path(const char* Name) const { return Tmp.path() + u'/' + QString::fromLatin1(Name); }
  // Opened without text mode, so line ends stay as written and comparisons see the \r\n. A file
  // that cannot be opened gives "<missing>" and not an empty array, which keeps it apart from an
  // empty file and shows up plainly in a failure message.
  QByteArray Bytes(const char* Name) const
  {
    QFile F(Path(Name));
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir Tmp;
};

// Four columns 40, 50, 60, 70 wide, sizes kept in the INI file Key,
// section "Time Scroll".
std::unique_ptr<TZurEvoderOzod> SizedGrid(const QString& Key)
{
  // The widths differ from column to column, so a size that lands on the wrong column is seen. The
  // grid only gets its settings here: nothing is loaded, and Save is left alone. Tests also use a
  // short-lived grid from here merely as a donor for ColumnSize()->Assign.
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(4);
  for (int32_t C = 0; C < 4; ++C)
    G->SetColWidths(C, 40 + 10 * C);
  G->ColumnSize()->SetKey(Key);
  G->ColumnSize()->SetSection(QStringLiteral("Time Scroll"));
  G->ColumnSize()->SetLocation(clIniFile);
  return G;
}

using V = std::vector<int32_t>;

} // namespace

// ---------------------------------------------------------------- column sizes

TEST_F(Persist, ColumnSizesComeBackOnTheirColumnsWithAColumnHidden)
{
  // The numbers in the file must be those of the real columns, not of the shown ones. With column
  // 1 hidden the shown widths are 40, 60, 70, yet the file must still have Col1=50 and Col2=60;
  // numbering by shown position would write 60 as Col1.
  const QString Ini = Path("sizes.ini");
  {
    auto G = SizedGrid(Ini);
    G->HideColumn(1); // hidden while saving, as when a window closes
    G->SaveColSizes();
  }
  // Compared as a whole, so an extra key, another order or another line end fails as well.
  EXPECT_EQ(Bytes("sizes.ini"), "[Time Scroll]\r\nCol0=40\r\nCol1=50\r\nCol2=60\r\nCol3=70\r\n");

  struct Case {
    const char* Name;
    bool HideBeforeLoading;
  };
  // Both orders of hiding and loading must end alike. With column 1 hidden first, the grid shows
  // three columns while the file holds four sizes, and Col2=60 has to reach the column shown at
  // position 1.
  for (const Case& C : {Case{"shown while loading", false}, Case{"hidden while loading", true}}) {
    SCOPED_TRACE(C.Name);
    auto G = std::make_unique<TZurEvoderOzod>(nullptr);
    G->SetColCount(4);
    // This grid has default widths, so 40 to 70 can come from the file alone. The donor grid is a
    // temporary that lives until the end of this statement; Assign takes over its store settings,
    // not its widths.
    G->ColumnSize()->Assign(SizedGrid(Ini)->ColumnSize());
    if (C.HideBeforeLoading)
      G->HideColumn(1);
    G->LoadColSizes();
    // In the second case the column is hidden already. The same expected widths for both cases
    // demand that hiding it again takes away no further column.
    G->HideColumn(1);
    EXPECT_EQ(Widths(*G), (V{40, 60, 70}));
    // The hidden column must have received its 50 from the file too, though it was not on show
    // when the sizes were loaded.
    G->UnHideColumn(1);
    EXPECT_EQ(Widths(*G), (V{40, 50, 60, 70}));
  }
}

TEST_F(Persist, SaveWhenFreedAndLoadWhenLoaded)
{
  const QString Ini = Path("scroll.ini");
  {
    auto G = SizedGrid(Ini);
    // With Save on, the grid writes its sizes as it is destroyed at the end of this block. The
    // width is changed after Save is set, so the file has to hold the widths at destruction: 40,
    // 50, 99, 70.
    G->ColumnSize()->SetSave(true);
    G->SetColWidths(2, 99);
  }
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(4);
  // The donor has 60 in column 2 and the same file, but Save was not set on it, so its own end
  // leaves the stored 99 alone. Were it to save, the check below would find 60.
  G->ColumnSize()->Assign(SizedGrid(Ini)->ColumnSize());
  G->ColumnSize()->SetSave(true);
  // Called by hand, as no form is read here that would do it. With Save on, this is the moment
  // when the sizes are fetched from the file.
  G->Loaded();
  EXPECT_EQ(Widths(*G), (V{40, 50, 99, 70}));
}

TEST_F(Persist, AStoreThatCannotBeWrittenCostsTheSizesNotTheGrid)
{
  // A folder where the file should be: it reads as empty and takes no
  // writing, which loading does too (it creates a missing file).
  const QString Ini = Path("folder.ini");
  ASSERT_TRUE(QDir().mkdir(Ini));
  // The same failure is treated in two ways: a load that the caller asks for throws, while the
  // loads and saves the grid starts by itself keep the error inside. The widths must come through
  // both unchanged.
  auto G = SizedGrid(Ini);
  G->ColumnSize()->SetSave(true);
  EXPECT_THROW(G->LoadColSizes(), EIniFileException);
  // What the grid does on its own when it is loaded, made and freed.
  EXPECT_NO_THROW(G->Loaded());
  EXPECT_EQ(Widths(*G), (V{40, 50, 60, 70}));
  // Save is on, so the destructor tries to write to the folder. Destructors are noexcept unless
  // declared otherwise, so an error that got out of it would end the whole program instead of
  // failing this check.
  EXPECT_NO_THROW(G.reset());
}

TEST_F(Persist, LoadingFromAMissingFileChangesNothingAndCreatesIt)
{
  auto G = SizedGrid(Path("new.ini"));
  G->LoadColSizes();
  EXPECT_EQ(Widths(*G), (V{40, 50, 60, 70}));
  EXPECT_TRUE(QFileInfo::exists(Path("new.ini")));

  // A width the file cannot mean leaves its column alone.
  QFile F(Path("bad.ini"));
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  // Each value is judged by itself: a negative number, a text and a far too large number are
  // passed over, so columns 0 to 2 keep 40, 50, 60, while the good Col3=33 after them still
  // replaces 70.
  F.write("[Time Scroll]\r\nCol0=-5\r\nCol1=abc\r\nCol2=100000\r\nCol3=33\r\n");
  F.close();
  auto H = SizedGrid(Path("bad.ini"));
  H->LoadColSizes();
  EXPECT_EQ(Widths(*H), (V{40, 50, 60, 33}));
}

TEST_F(Persist, NothingIsStoredWithoutKeyOrSection)
{
  auto G = SizedGrid(Path("none.ini"));
  // The key still names a file that could be written; the section alone is taken away, and that
  // must be enough to stop saving and loading.
  G->ColumnSize()->SetSection(String());
  G->SaveColSizes();
  G->LoadColSizes();
  G->SaveColPositions();
  // Loading creates a missing file, as the test before this one shows. That it is absent here
  // means that LoadColSizes, too, stopped before it opened the store.
  EXPECT_FALSE(QFileInfo::exists(Path("none.ini")));
}

TEST_F(Persist, TheRegistryFormKeepsSizesInTheConfigFolder)
{
  const QByteArray OldXdg = qgetenv("XDG_CONFIG_HOME");
  // In the registry form the key is no file path, so the place can be steered only through the
  // environment. It must be set before the first save, or the sizes would go to the user's real
  // configuration.
  qputenv("XDG_CONFIG_HOME", Tmp.path().toLocal8Bit());
  // Runs however the test is left, so later tests in the same process do not inherit a folder that
  // is deleted with this fixture.
  const auto Restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", OldXdg); });
  {
    auto G = SizedGrid(QStringLiteral("Software\\Fathomix\\Grid"));
    G->ColumnSize()->SetLocation(clRegistry);
    G->SaveColSizes();
  }
  EXPECT_TRUE(QFileInfo::exists(Path("fathomix/Registry.ini")));
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(4);
  G->ColumnSize()->Assign(SizedGrid(QStringLiteral("Software\\Fathomix\\Grid"))->ColumnSize());
  // The donor is made with clIniFile, so the registry form is chosen after Assign, where the
  // donor's setting can no longer replace it.
  G->ColumnSize()->SetLocation(clRegistry);
  G->LoadColSizes();
  EXPECT_EQ(Widths(*G), (V{40, 50, 60, 70}));
}

TEST_F(Persist, ColumnPositionsComeBack)
{
  const QString Ini = Path("pos.ini");
  {
    auto G = SizedGrid(Ini);
    // Each cell holds the number of its column, so the text tells later which column stands where,
    // whatever its index has become.
    for (int32_t C = 0; C < 4; ++C)
      G->SetCells(C, 1, QString::number(C));
    // Takes the present order as 0,1,2,3, against which the move is then recorded. Moving column 3
    // to position 1 pushes columns 1 and 2 one place to the right, which gives 0,3,1,2.
    G->SetColumnOrder();
    G->MoveColumn(3, 1); // 0 3 1 2
    EXPECT_EQ(G->ColumnOrder()->StrValue().toStdString(), "0,3,1,2");
    G->SaveColPositions();
  }
  // A second grid in the plain order with the same texts. Only positions were saved, so its widths
  // are those SizedGrid gave it.
  auto G = SizedGrid(Ini);
  for (int32_t C = 0; C < 4; ++C)
    G->SetCells(C, 1, QString::number(C));
  // The stored order names four columns while the grid shows three. Applying 0,3,1,2 with column 2
  // hidden must leave 0, 3, 1 on show, and column 2 must not reappear.
  G->HideColumn(2);
  G->LoadColPositions();
  std::string Shown;
  for (int32_t C = 0; C < G->ColCount(); ++C)
    Shown += G->GetCellEx(G->RealColIndex(C), 1).toStdString();
  EXPECT_EQ(Shown, "031"); // column 2 is still hidden
  // Widths travel with their columns: column 3 brings its 70 to the second place, and column 1
  // keeps 50 in the third.
  EXPECT_EQ(Widths(*G), (V{40, 70, 50}));

  // Without "Pos0" the columns stay as they are.
  auto H = SizedGrid(Path("nopos.ini"));
  H->SetCells(1, 1, QStringLiteral("one"));
  H->LoadColPositions();
  EXPECT_EQ(H->Cells(1, 1).toStdString(), "one");
}

// ---------------------------------------------------------------- column states

TEST_F(Persist, ColumnStatesString)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetColCount(3);
  G->SetColWidths(1, 80);
  // Four parts parted by "#": the number of columns, their widths, their order, and a flag for
  // each column with 1 for shown and 0 for hidden. 64 is the width of a column that was not given
  // one.
  EXPECT_EQ(G->ColumnStatesToString().toStdString(), "3#64,80,64#0,1,2#1,1,1");
  G->HideColumn(1);
  // The count stays 3, since hidden columns are included. The hidden column is written with 64 and
  // not with its 80, so the string does not carry the width of a hidden column.
  EXPECT_EQ(G->ColumnStatesToString().toStdString(), "3#64,64,64#0,1,2#1,0,1");

  auto H = std::make_unique<TZurEvoderOzod>(nullptr);
  for (int32_t C = 0; C < 4; ++C)
    H->SetCells(C, 1, QString::number(C));
  // Widths belong to positions, not to the columns' earlier numbers. The order 0,2,1,3 brings old
  // column 2 to position 1, yet position 1 gets the width 0 and position 2 gets 50. The last flag
  // hides column 3, so four columns in the string leave a ColCount of 3.
  H->StringToColumnStates(QStringLiteral("4#30,0,50,60#0,2,1,3#1,1,1,0"));
  EXPECT_EQ(H->ColCount(), 3);
  EXPECT_TRUE(H->IsHiddenColumn(3));
  EXPECT_EQ(H->GetGridCell(1, 1).toStdString(), "2"); // the order applied
  EXPECT_EQ(H->ColWidths(0), 30);
  EXPECT_TRUE(H->IsSuppressedColumn(1)); // a width of 0 suppresses
  EXPECT_EQ(H->ColWidths(2), 50);

  // Strings the grid cannot mean change nothing.
  for (const char* Bad : {"no separator", "x#1,2#0,1#1,1", "-3#1#0#1", "999999999#1#0#1"}) {
    // The four strings lack the separators, have a count that is no number, a negative count, and
    // a count too large to be meant. Each has to be refused before the column count is touched;
    // the same grid is used throughout, so a change by one of them would also show in the next.
    SCOPED_TRACE(Bad);
    H->StringToColumnStates(QString::fromLatin1(Bad));
    EXPECT_EQ(H->ColCount(), 3);
  }
}

// ---------------------------------------------------------------- visual properties

TEST_F(Persist, VisualPropertiesRoundTrip)
{
  // One value of each kind that the file can hold: plain numbers, colours with and without a name,
  // switches, enumerations and a set of font styles. Nearly everything is set away from what a new
  // grid has, so that grid B can get it only from the file.
  TZurEvoderOzod A(nullptr);
  A.SetSelectionColor(0x00123456);
  A.SetURLShow(true);
  A.Font()->SetName(QStringLiteral("Courier New"));
  A.Font()->SetSize(13);
  A.Font()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  A.Font()->SetColor(clRed);
  A.FixedFont()->SetColor(0x00010203);
  A.ControlLook()->SetControlStyle(csFlat);
  A.ControlLook()->SetRadioSize(14);
  A.BackGround()->SetDisplay(bdGradientVert);
  A.BackGround()->SetTop(7);
  A.Grouping()->SetHeaderLineWidth(5);
  A.Grouping()->SetSummaryLine(true);
  A.SetGridLineColor(clGreen);
  A.ControlLook()->SetFixedGradientTo(0x00445566); // also the grid's fixed-cell gradient
  A.SetSelectionStyle(ssWin7);
  A.SaveVisualProps(Path("look.txt"));

  // The text form is part of the contract, since files outlive the program run: a colour is
  // written by name if it has one and otherwise as "$" with eight hex digits, switches as true or
  // false, enumerations by name, and a set as names with commas and no brackets.
  const QByteArray File = Bytes("look.txt");
  EXPECT_TRUE(File.startsWith("Color="));
  for (const char* Line : {"SelectionColor=$00123456", "URLShow=true", "Font.Style=fsBold,fsItalic", "Font.Size=13",
                           "Font.Name=Courier New", "Font.Color=clRed", "ControlLook.ControlStyle=csFlat",
                           "BackGround.Display=bdGradientVert", "Look=glXP", "Grouping.SummaryLine=true"})
    EXPECT_TRUE(File.contains(Line)) << Line;

  TZurEvoderOzod B(nullptr);
  B.LoadVisualProps(Path("look.txt"));
  EXPECT_EQ(B.SelectionColor(), 0x00123456u);
  EXPECT_TRUE(B.URLShow());
  EXPECT_EQ(B.Font()->Name().toStdString(), "Courier New");
  EXPECT_EQ(B.Font()->Size(), 13);
  EXPECT_EQ(B.Font()->Style(), FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  EXPECT_EQ(B.Font()->Color(), clRed);
  EXPECT_EQ(B.FixedFont()->Color(), 0x00010203u);
  EXPECT_EQ(B.ControlLook()->ControlStyle(), csFlat);
  EXPECT_EQ(B.ControlLook()->RadioSize(), 14);
  EXPECT_EQ(B.BackGround()->Display(), bdGradientVert);
  EXPECT_EQ(B.BackGround()->Top(), 7);
  EXPECT_EQ(B.Grouping()->HeaderLineWidth(), 5);
  EXPECT_TRUE(B.Grouping()->SummaryLine());
  EXPECT_EQ(B.GridLineColor(), clGreen);
  // One value seen from two sides: the fixed-cell gradient of the grid and that of ControlLook
  // must agree after loading, just as setting one sets the other.
  EXPECT_EQ(B.ZURGrad(fgTo), 0x00445566u);
  EXPECT_EQ(B.ControlLook()->FixedGradientTo(), 0x00445566u);
  EXPECT_EQ(B.SelectionStyle(), ssWin7);
  // The file says Look=glXP, but a grid whose properties were loaded from a file reports glCustom.
  EXPECT_EQ(B.Look(), glCustom);
}

// Every setting of the file has its line, in the file's order, and the
// settings of the balloon, bands, sort index, footer, control look and
// grouping come back as they were.
TEST_F(Persist, VisualPropertiesFileHasEveryLineAndReadsThemBack)
{
  // Every colour set here is different, so two settings that swap their names or their targets on
  // the way through the file cannot cancel out.
  TZurEvoderOzod A(nullptr);
  A.Balloon()->SetBackgroundColor(0x00102030);
  A.Balloon()->SetTextColor(0x00203040);
  A.Balloon()->SetTransparency(77);
  A.Bands()->SetPrimaryColor(0x00304050);
  A.Bands()->SetSecondaryColor(0x00405060);
  A.Bands()->SetActive(true);
  A.SortSettings()->SetIndexColor(0x00506070);
  A.FloatingFooter()->SetColor(0x00607080);
  A.ControlLook()->SetCheckSize(19);
  A.ControlLook()->SetColor(0x00708090);
  A.ControlLook()->SetCommentColor(0x008090A0);
  A.ControlLook()->SetFlatButton(true);
  A.ControlLook()->SetProgressBorderColor(0x0090A0B0);
  A.ControlLook()->SetProgressXP(true);
  A.Grouping()->SetHeaderColor(0x00010101);
  A.Grouping()->SetHeaderColorTo(0x00020202);
  A.Grouping()->SetHeaderTextColor(0x00030303);
  A.Grouping()->SetHeaderLineColor(0x00040404);
  A.Grouping()->SetSummaryColor(0x00050505);
  A.Grouping()->SetSummaryColorTo(0x00060606);
  A.Grouping()->SetSummaryTextColor(0x00070707);
  A.Grouping()->SetSummaryLineColor(0x00080808);
  A.SaveVisualProps(Path("look.txt"));

  // The expected names in the order of the file. A setting that is added to the file, dropped or
  // moved must be changed here at the same place.
  const char* const Names[] = {"Color",
                               "HintColor",
                               "SelectionColor",
                               "SelectionColorTo",
                               "SelectionMirrorColor",
                               "SelectionMirrorColorTo",
                               "SelectionTextColor",
                               "URLColor",
                               "URLShow",
                               "URLShowInText",
                               "ScrollColor",
                               "ActiveRowColor",
                               "ActiveRowShow",
                               "ActiveCellShow",
                               "Font.Color",
                               "Font.Style",
                               "Font.Size",
                               "Font.Name",
                               "ActiveCellColor",
                               "ActiveCellColorTo",
                               "ActiveCellFont.Color",
                               "ActiveCellFont.Style",
                               "ActiveCellFont.Size",
                               "ActiveCellFont.Name",
                               "FixedFont.Color",
                               "FixedFont.Style",
                               "FixedFont.Size",
                               "FixedFont.Name",
                               "Balloon.BackgroundColor",
                               "Balloon.TextColor",
                               "Balloon.Transparency",
                               "Bands.PrimaryColor",
                               "Bands.SecondaryColor",
                               "Bands.Active",
                               "SortSettings.IndexColor",
                               "FloatingFooter.Color",
                               "ControlLook.CheckSize",
                               "ControlLook.Color",
                               "ControlLook.CommentColor",
                               "ControlLook.ControlStyle",
                               "ControlLook.FixedGradientFrom",
                               "ControlLook.FixedGradientTo",
                               "ControlLook.RadioSize",
                               "ControlLook.FlatButton",
                               "ControlLook.ProgressBorderColor",
                               "ControlLook.ProgressXP",
                               "Look",
                               "SearchFooter.Color",
                               "SearchFooter.ColorTo",
                               "Grouping.HeaderColor",
                               "Grouping.HeaderColorTo",
                               "Grouping.HeaderTextColor",
                               "Grouping.HeaderUnderline",
                               "Grouping.HeaderLineColor",
                               "Grouping.HeaderLineWidth",
                               "Grouping.SummaryColor",
                               "Grouping.SummaryColorTo",
                               "Grouping.SummaryTextColor",
                               "Grouping.SummaryLine",
                               "Grouping.SummaryLineColor",
                               "Grouping.SummaryLineWidth",
                               "GridLineColor",
                               "GridFixedLineColor",
                               "BackGround.Top",
                               "BackGround.Left",
                               "BackGround.Display",
                               "BackGround.Cells",
                               "BackGround.Color",
                               "BackGround.ColorTo",
                               "ZIDGradFrom",
                               "ZIDGradTo",
                               "ZIDGradMirrorFrom",
                               "ZIDGradMirrorTo",
                               "SelectionStyle"};
  // Only the name before "=" is kept, which also drops the \r that splitting at \n leaves at the
  // end of each line. Blank lines, such as the piece after the last line end, are skipped.
  QStringList Written;
  for (const QByteArray& L : Bytes("look.txt").split('\n'))
    if (!L.trimmed().isEmpty())
      Written << QString::fromLatin1(L.left(L.indexOf('=')));
  QStringList Expected;
  for (const char* N : Names)
    Expected << QString::fromLatin1(N);
  // Joined into one string, the lists differ if a name is missing, extra or out of place, and a
  // failure prints both in full.
  EXPECT_EQ(Written.join(u' ').toStdString(), Expected.join(u' ').toStdString());

  TZurEvoderOzod B(nullptr);
  B.LoadVisualProps(Path("look.txt"));
  // Pairs of the colour read back and the colour set in A; the loop below names a mismatch by its
  // index in this table.
  const std::pair<TColor, TColor> Colours[] = {{B.Balloon()->BackgroundColor(), 0x00102030},
                                               {B.Balloon()->TextColor(), 0x00203040},
                                               {B.Bands()->PrimaryColor(), 0x00304050},
                                               {B.Bands()->SecondaryColor(), 0x00405060},
                                               {B.SortSettings()->IndexColor(), 0x00506070},
                                               {B.FloatingFooter()->Color(), 0x00607080},
                                               {B.ControlLook()->Color(), 0x00708090},
                                               {B.ControlLook()->CommentColor(), 0x008090A0},
                                               {B.ControlLook()->ProgressBorderColor(), 0x0090A0B0},
                                               {B.Grouping()->HeaderColor(), 0x00010101},
                                               {B.Grouping()->HeaderColorTo(), 0x00020202},
                                               {B.Grouping()->HeaderTextColor(), 0x00030303},
                                               {B.Grouping()->HeaderLineColor(), 0x00040404},
                                               {B.Grouping()->SummaryColor(), 0x00050505},
                                               {B.Grouping()->SummaryColorTo(), 0x00060606},
                                               {B.Grouping()->SummaryTextColor(), 0x00070707},
                                               {B.Grouping()->SummaryLineColor(), 0x00080808}};
  for (size_t I = 0; I < std::size(Colours); ++I)
    EXPECT_EQ(Colours[I].first, Colours[I].second) << "colour " << I;
  EXPECT_EQ(B.Balloon()->Transparency(), 77);
  EXPECT_TRUE(B.Bands()->Active());
  EXPECT_EQ(B.ControlLook()->CheckSize(), 19);
  EXPECT_TRUE(B.ControlLook()->FlatButton());
  EXPECT_TRUE(B.ControlLook()->ProgressXP());
}

TEST_F(Persist, VisualPropertiesFailures)
{
  TZurEvoderOzod G(nullptr);
  try {
    // Saving does not create missing folders, so a path below one that does not exist must fail.
    // FAIL leaves the test at once if no exception comes.
    G.SaveVisualProps(Path("no/such/folder/look.txt"));
    FAIL() << "no exception";
  } catch (const Exception& E) {
    // The whole message is compared, capital letter and path included, as callers may show it to
    // the user.
    EXPECT_EQ(E.Message(), QStringLiteral("Cannot Create ") + Path("no/such/folder/look.txt"));
  }
  try {
    G.LoadVisualProps(Path("missing.txt"));
    FAIL() << "no exception";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Cannot open file ") + Path("missing.txt"));
  }
  // A file without the font size: what comes before it is applied, then
  // the conversion fails.
  QFile F(Path("short.txt"));
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  // Font.Size stands before Font.Name in the file's order, so the name given here does not help:
  // the missing size is an empty text that cannot be turned into a number.
  F.write("Color=clYellow\r\nHintColor=\r\nFont.Name=Arial\r\n");
  F.close();
  EXPECT_THROW(G.LoadVisualProps(Path("short.txt")), EConvertError);
  // A load that fails is not undone. The grid keeps the settings applied up to that point, so a
  // caller that catches the error has a partly changed grid.
  EXPECT_EQ(G.Color(), clYellow);
  EXPECT_EQ(G.HintColor(), clNone); // empty colour: none of its own
}

// ---------------------------------------------------------------- print settings

TEST_F(Persist, PrintSettingsRoundTrip)
{
  TZurEvoderOzod A(nullptr);
  TPrintSettings* P = A.PrintSettings();
  P->SetColumnSpacing(3);
  P->SetCentered(false);
  P->SetRepeatFixedRows(true);
  P->SetUseDisplayFont(false);
  P->SetBorders(pbAround);
  P->SetBorderStyle(psDot);
  P->SetDate(ppBottomRight);
  P->SetDateFormat(QStringLiteral("yyyy-mm-dd"));
  P->SetLeftSize(250);
  P->SetFitToPage(fpShrink);
  P->HeaderFont()->SetName(QStringLiteral("Times New Roman"));
  P->HeaderFont()->SetSize(14);
  P->HeaderFont()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsUnderline));
  P->SetOrientation(poLandscape);
  P->TitleLines()->SetText(QStringLiteral("Cast 12\r\nShip: Fathom"));
  P->SetPrintGraphics(true);
  A.SavePrintSettings(Path("print.ini"), QStringLiteral("Print"));
  const QByteArray File = Bytes("print.ini");
  // RowSpacing was not set, so a new settings object has 0 there. Loading a section without the
  // key gives 20 instead, as the next test shows.
  EXPECT_TRUE(File.startsWith("[Print]\r\nColumnSpacing=3\r\nRowSpacing=0\r\n"));
  EXPECT_TRUE(File.contains("Centered=N\r\nNoAutoSize=N"));
  // Styles are stored as a bit set: bold is bit 0 and underline is bit 2, so 1 + 4 = 5.
  EXPECT_TRUE(File.contains("HeaderFontStyle=5"));
  // A value in an INI file must fit on one line, so the line break between the titles is written
  // as a backslash and the letter n. Loading turns it back into a break, which the count of 2
  // further down confirms.
  EXPECT_TRUE(File.contains("TitleLines=Cast 12\\nShip: Fathom"));

  TZurEvoderOzod B(nullptr);
  // Given a style that is not in the file, so that merging the stored style into the old one would
  // be noticed.
  B.PrintSettings()->HeaderFont()->SetStyle(FontStyleBit(fsItalic));
  B.LoadPrintSettings(Path("print.ini"), QStringLiteral("Print"));
  const TPrintSettings* Q = B.PrintSettings();
  EXPECT_EQ(Q->ColumnSpacing(), 3);
  EXPECT_FALSE(Q->Centered());
  EXPECT_TRUE(Q->RepeatFixedRows());
  EXPECT_FALSE(Q->UseDisplayFont());
  EXPECT_EQ(Q->Borders(), pbAround);
  EXPECT_EQ(Q->BorderStyle(), psDot);
  EXPECT_EQ(Q->Date(), ppBottomRight);
  EXPECT_EQ(Q->DateFormat().toStdString(), "yyyy-mm-dd");
  EXPECT_EQ(Q->LeftSize(), 250);
  EXPECT_EQ(Q->FitToPage(), fpShrink);
  EXPECT_EQ(Q->HeaderFont()->Name().toStdString(), "Times New Roman");
  EXPECT_EQ(Q->HeaderFont()->Size(), 14);
  // The stored style replaces the font's: the italic it had is gone.
  EXPECT_EQ(Q->HeaderFont()->Style(), FontStyleBit(fsBold) | FontStyleBit(fsUnderline));
  EXPECT_EQ(Q->Orientation(), poLandscape);
  EXPECT_EQ(Q->TitleLines()->Count(), 2);
  EXPECT_EQ(Q->TitleLines()->Strings(1).toStdString(), "Ship: Fathom");
  EXPECT_TRUE(Q->PrintGraphics());
}

TEST_F(Persist, PrintSettingsFromAnEmptySectionOrBadValues)
{
  TZurEvoderOzod G(nullptr);
  // Both are set away from the defaults, so the checks show that a missing key resets a setting
  // and does not leave it as it was: pbDouble becomes pbNoborder, and bold becomes no style.
  G.PrintSettings()->SetBorders(pbDouble);
  G.PrintSettings()->Font()->SetStyle(FontStyleBit(fsBold));
  G.LoadPrintSettings(Path("empty.ini"), QStringLiteral("Print"));
  // Kept across the second load below, which has to fill this same settings object and not put a
  // new one in its place.
  const TPrintSettings* P = G.PrintSettings();
  EXPECT_EQ(P->ColumnSpacing(), 20);
  EXPECT_EQ(P->RowSpacing(), 20);
  EXPECT_EQ(P->TitleSpacing(), 20);
  EXPECT_EQ(P->HeaderSize(), 100);
  EXPECT_EQ(P->RightSize(), 100);
  EXPECT_EQ(P->Font()->Name().toStdString(), "Arial");
  EXPECT_EQ(P->Font()->Size(), 10);
  EXPECT_EQ(P->Font()->Style(), 0);
  EXPECT_TRUE(P->Centered());
  EXPECT_FALSE(P->UseDisplayFont());
  EXPECT_FALSE(P->PrintGraphics());
  EXPECT_EQ(P->Borders(), pbNoborder);
  EXPECT_TRUE(QFileInfo::exists(Path("empty.ini"))); // written back

  QFile F(Path("bad.ini"));
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  // Title=3 is a valid position among values that lie outside their ranges, so one bad entry must
  // not stop the others from being read.
  F.write("[Print]\r\nBorders=9\r\nBorderStyle=-1\r\nFitToPage=7\r\nOrientation=2\r\nDate=7\r\nTitle=3\r\n");
  F.close();
  // Values that differ from the defaults come first; otherwise a setting left alone could not be
  // told from one that was reset.
  G.PrintSettings()->SetBorders(pbDouble);
  G.PrintSettings()->SetFitToPage(fpGrow);
  G.PrintSettings()->SetOrientation(poLandscape);
  G.PrintSettings()->SetDate(ppTopLeft);
  G.LoadPrintSettings(Path("bad.ini"), QStringLiteral("Print"));
  EXPECT_EQ(P->Borders(), pbDouble); // out of range: left as it was
  EXPECT_EQ(P->BorderStyle(), psSolid);
  EXPECT_EQ(P->FitToPage(), fpGrow);
  EXPECT_EQ(P->Orientation(), poLandscape);
  // A bad position is handled unlike the other bad values: Date=7 does not keep ppTopLeft but
  // turns the date off. Title=3 is in range and gives ppTopCenter.
  EXPECT_EQ(P->Date(), ppNone); // positions fall back to none
  EXPECT_EQ(P->Title(), ppTopCenter);
}

// A form names the handlers of these events: each must be a published
// event, and the one set by name must be the one the grid fires.
TEST(PublishedEvents, ExchangeFilterAndPrintEventsAreReachableByName)
{
  TZurEvoderOzod G(nullptr);
  for (const char* Name : {"OnBeforeFilter",
                           "OnCustomFilter",
                           "OnFilterDone",
                           "OnFilterSelect",
                           "OnFilterCheck",
                           "OnFilterCheckClick",
                           "OnFilterCheckMouseDown",
                           "OnFilterShow",
                           "OnFilterClose",
                           "OnFilterProgress",
                           "OnSearchFooterClose",
                           "OnFileProgress",
                           "OnSaveCell",
                           "OnLoadCell",
                           "OnClipboardAfterPasteWideCell",
                           "OnClipboardBeforePasteWideCell",
                           "OnOleDrop",
                           "OnOleDropped",
                           "OnOleDrag",
                           "OnOleDragOver",
                           "OnOleDragStart",
                           "OnOleDragStop",
                           "OnOleDropCol",
                           "OnOleDropFile",
                           "OnOleDropFiles",
                           "OnOleDropURL",
                           "OnPrintPage",
                           "OnPrintGetPageNum",
                           "OnPrintPageDone",
                           "OnPrintDone",
                           "OnPrintStart",
                           "OnPrintCancel",
                           "OnFitToPage",
                           "OnPrintNewPage",
                           "OnPrintSetColumnWidth",
                           "OnPrintSetRowHeight"}) {
    // GetPropInfo gives null for a name that is not published. The ASSERT leaves the test there,
    // before the next check reads through the pointer.
    const TPropInfo* P = GetPropInfo(&G, QString::fromLatin1(Name));
    ASSERT_NE(P, nullptr) << Name;
    EXPECT_EQ(P->Kind, tkMethod) << Name;
  }
  G.SetRowCount(5);
  // Row 0 is the fixed row. Rows 1 and 3 get "keep" and rows 2 and 4 "drop", so the filter has
  // both matches and misses to go through.
  for (int32_t R = 1; R < 5; ++R)
    G.SetCells(1, R, R % 2 ? QStringLiteral("keep") : QStringLiteral("drop"));
  std::vector<int> Reported;
  // The handler is set through its published name alone, as a form would do it. If the name led to
  // some other event, nothing would be recorded below.
  SetMethodProp(&G, GetPropInfo(&G, QStringLiteral("OnFilterProgress")),
                TGridProgressEvent([&Reported](TObject*, int16_t P) { Reported.push_back(P); }));
  TFilterData* F = G.Filter()->Add();
  F->SetColumn(1);
  F->SetCondition(QStringLiteral("keep"));
  // Switching the filter on runs it at once, so the reports are complete when this call returns.
  G.SetFilterActive(true);
  // Four rows tested, then the closing report.
  EXPECT_EQ(Reported, (std::vector<int>{25, 50, 75, 100, 100}));
}

// ---------------------------------------------------------------- settings objects

TEST(SizeSettings, AssignCopiesWhatEachObjectPromises)
{
  // Assign copies a chosen part of each settings object. The checks pin down both sides, what is
  // taken over and what stays the target's own, since code that copies settings between grids
  // depends on either.
  TZurEvoderOzod A(nullptr), B(nullptr);
  A.ColumnSize()->SetStretch(true);
  A.ColumnSize()->SetStretchAll(true);
  A.ColumnSize()->SetRows(arVisible);
  A.ColumnSize()->SetKey(QStringLiteral("k"));
  B.ColumnSize()->Assign(A.ColumnSize());
  EXPECT_TRUE(B.ColumnSize()->Stretch());
  EXPECT_FALSE(B.ColumnSize()->StretchAll()); // kept the target's
  EXPECT_EQ(B.ColumnSize()->Rows(), arVisible);
  EXPECT_EQ(B.ColumnSize()->Key().toStdString(), "k");
  EXPECT_EQ(A.ColumnSize()->StretchColumn(), -1); // StretchAll made it -1

  A.HTMLSettings()->SetExportImages(false);
  A.HTMLSettings()->SetWidth(80);
  A.HTMLSettings()->ColWidths()->Add(5);
  B.HTMLSettings()->Assign(A.HTMLSettings());
  // Neither the switch for images nor the list of column widths is copied: B keeps its own true
  // and its empty list, while the plain Width of 80 comes across.
  EXPECT_TRUE(B.HTMLSettings()->ExportImages());
  EXPECT_EQ(B.HTMLSettings()->Width(), 80);
  EXPECT_EQ(B.HTMLSettings()->ColWidths()->Count(), 0);

  A.PrintSettings()->SetPrintComments(false);
  A.PrintSettings()->SetScaleHeader(false);
  A.PrintSettings()->Font()->SetSize(17);
  B.PrintSettings()->Assign(A.PrintSettings());
  EXPECT_FALSE(B.PrintSettings()->PrintComments());
  // ScaleHeader is left out of the copy, so B still has true although A was set to false;
  // PrintComments beside it is copied.
  EXPECT_TRUE(B.PrintSettings()->ScaleHeader());
  EXPECT_EQ(B.PrintSettings()->Font()->Size(), 17);
  // The source must be print settings. Another settings class of the grid is refused just like an
  // unrelated object such as a font, with an exception and not by silently doing nothing.
  EXPECT_THROW(B.PrintSettings()->Assign(A.ColumnSize()), EInvalidCast);
  TFont Font;
  EXPECT_THROW(B.PrintSettings()->Assign(&Font), EInvalidCast);
  // Neither grid had these two set, so they still have their default texts after the copy and the
  // two refused ones.
  EXPECT_EQ(B.PrintSettings()->DateFormat().toStdString(), "dd/mm/yyyy");
  EXPECT_EQ(B.PrintSettings()->PageNumSep().toStdString(), "/");
}
