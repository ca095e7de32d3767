// Every loader of the grid that is given a file name reads only a regular
// file of bounded size: a FIFO without a writer, an endless device and an
// oversized file give an error at once, and the grid keeps its content.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/GridFileRead.h"
#include "grid/core/PrintSettings.h"
#include "rtl/Exceptions.h"

#include "grid/core/tests/GridFileTestSupport.h"
#include "grid/core/tests/GridTestSupport.h"
#include "rtl/tests/FileFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

#include <unistd.h>

namespace {

// Two of the tests give loaders names they must refuse and check the error and that the grid's
// cells are unchanged. The one between them loads well-formed files of two sizes and compares the
// times.
class GridFileRead : public TGridFileTest {};

// Tries 12 loaders on 3 files, 36 loads, each on a new grid so that nothing carries over from one
// to the next.
TEST_F(GridFileRead, EveryLoaderRefusesWhatIsNoRegularFileOrTooLarge)
{
  const QString Fifo = Path("fifo");
  TFifo Pipe(Fifo);
  // Without this stop, a FIFO that could not be made would be a missing file, and the errors for
  // that could pass for the refusal wanted here.
  ASSERT_TRUE(Pipe.Made);
  // Larger than any loader's bound.
  const QString Huge = Path("huge");
  MakeSparseFile(Huge, GridFileMaxBytes + 1);
  TIntList Positions(0, 0);
  Positions.Add(1);
  Positions.Add(3);
  struct TLoader {
    const char* Name;
    std::function<void(TZurEvoderOzod&, const QString&)> Load;
  };
  // The fixed-width entry holds Positions by reference, so that list must outlive this table.
  const TLoader Loaders[] = {
      {"text grid file", [](TZurEvoderOzod& G, const QString& F) { G.LoadFromFile(F); }},
      {"binary grid file", [](TZurEvoderOzod& G, const QString& F) { G.LoadFromBinFile(F); }},
      {"CSV", [](TZurEvoderOzod& G, const QString& F) { G.LoadFromCSV(F); }},
      {"CSV in an encoding", [](TZurEvoderOzod& G, const QString& F) { G.LoadFromCSV(F, TTextEncoding::UTF8); }},
      {"CSV inserted", [](TZurEvoderOzod& G, const QString& F) { G.InsertFromCSV(F); }},
      {"CSV appended to", [](TZurEvoderOzod& G, const QString& F) { G.AppendToCSV(F); }},
      {"XML", [](TZurEvoderOzod& G, const QString& F) { G.LoadFromXML(F); }},
      {"fixed width", [&](TZurEvoderOzod& G, const QString& F) { G.LoadFromFixed(F, &Positions); }},
      {"ASCII appended to", [](TZurEvoderOzod& G, const QString& F) { G.AppendToASCII(F); }},
      {
          "HTML header file",
          [this](TZurEvoderOzod& G, const QString& F) {
            // The header's name is a setting, not an argument, so an export is run to have it
            // read.
            G.HTMLSettings()->SetHeaderFile(F);
            G.SaveToHTML(Path("out.html"));
          },
      },
      {"visual properties", [](TZurEvoderOzod& G, const QString& F) { G.LoadVisualProps(F); }},
      {
          "column sizes",
          [](TZurEvoderOzod& G, const QString& F) {
            // The file name goes in as the key; all three settings must be in place before
            // LoadColSizes, which takes no arguments.
            G.ColumnSize()->SetLocation(clIniFile);
            G.ColumnSize()->SetKey(F);
            G.ColumnSize()->SetSection(QStringLiteral("cols"));
            G.LoadColSizes();
          },
      },
  };
  // /dev/zero reports a size of 0 yet never ends, so a check of the size alone would let it
  // through.
  const QString Files[] = {Fifo, QStringLiteral("/dev/zero"), Huge};
  for (const TLoader& L : Loaders) {
    for (const QString& File : Files) {
      SCOPED_TRACE(std::string(L.Name) + " from " + File.toStdString());
      auto G = GridOfRows({{"keep", "this"}, {"and", "that"}});
      // RowsOf sees only texts; this width shows whether a loader of column sizes or visual
      // properties changed the layout before it failed.
      G->SetColWidths(0, 77);
      bool Raised = false;
      const auto Start = std::chrono::steady_clock::now();
      try {
        L.Load(*G, File);
      } catch (const Exception& E) {
        Raised = true;
        EXPECT_TRUE(E.Message().contains(File)) << S(E.Message());
      }
      // An error alone is not enough: a loader that read on for long before giving up would raise
      // one as well.
      EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
      EXPECT_TRUE(Raised);
      EXPECT_EQ(RowsOf(*G), (TCellRows{{"keep", "this"}, {"and", "that"}}));
      EXPECT_EQ(G->ColWidths(0), 77);
    }
  }
  // One pipe serves all the loaders, so this check after the loops covers them all.
  EXPECT_FALSE(Pipe.BlockedAReader());
}

TEST_F(GridFileRead, TextLoadTimeGrowsLinearly)
{
  ExpectLinearLoads(Path("big.txt"),
                    {{"fixed-width lines", [](int32_t N) { return QByteArray("ab  cd\r\n").repeated(N); }, 20000}},
                    [](const QString& File) {
                      // A new grid for each timed run keeps the rows of an earlier run out of the
                      // cost.
                      TZurEvoderOzod G(nullptr);
                      TIntList Positions(0, 0);
                      for (const int32_t P : {1, 4, 7})
                        Positions.Add(P);
                      G.LoadFromFixed(File, &Positions);
                    });
  ExpectLinearLoads(Path("big.txt"),
                    {{"text grid file",
                      [](int32_t N) {
                        // For N = 2 the file is "2,2", "0,0,x" and "0,1,x", so the first line's
                        // second number is the count of lines that follow.
                        QByteArray B = "2," + QByteArray::number(N) + "\r\n";
                        for (int32_t I = 0; I < N; ++I)
                          B += "0," + QByteArray::number(I) + ",x\r\n";
                        return B;
                      },
                      20000}},
                    [](const QString& File) {
                      TZurEvoderOzod G(nullptr);
                      G.LoadFromFile(File);
                    });
}

// A loader says what is wrong with the name it was given: its own "not
// found" only when nothing lies under the name, and for a folder, a FIFO or
// a device the reader's reason, the same for every loader.
TEST_F(GridFileRead, TheReasonIsTold)
{
  const QString Fifo = Path("fifo");
  TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  const QString Missing = Path("missing.txt");
  const QString Folder = Tmp.path();
  const QString Device = QStringLiteral("/dev/zero");
  // Both values go in with one arg call, so a "%2" inside a name is not taken for a place to fill.
  const auto Refused = [](const QString& Name, const char* Reason) {
    return S(QStringLiteral("Cannot open file \"%1\". %2").arg(Name, QString::fromLatin1(Reason)));
  };
  TIntList Positions(0, 0);
  Positions.Add(1);
  Positions.Add(3);
  const std::function<void(TZurEvoderOzod&, const QString&)> Fixed = [&](TZurEvoderOzod& G, const QString& F) {
    G.LoadFromFixed(F, &Positions);
  };
  const std::function<void(TZurEvoderOzod&, const QString&)> Xml = [](TZurEvoderOzod& G, const QString& F) {
    G.LoadFromXML(F);
  };
  const std::function<void(TZurEvoderOzod&, const QString&)> Csv = [](TZurEvoderOzod& G, const QString& F) {
    G.LoadFromCSV(F);
  };
  struct TCase {
    const char* Loader;
    // Being a reference, it needs a function that lives as long as the cases, hence the named
    // locals above.
    const std::function<void(TZurEvoderOzod&, const QString&)>& Load;
    QString Name;
    std::string Message;
    bool GridError = false; // the fixed-width loader's own class
  };
  // The words for EISDIR come from strerror because they depend on the C library and the locale.
  const TCase Cases[] = {
      {"fixed width", Fixed, Missing, S(QStringLiteral("File %1 not found").arg(Missing)), true},
      {"fixed width", Fixed, Folder, Refused(Folder, std::strerror(EISDIR)), true},
      {"fixed width", Fixed, Fifo, Refused(Fifo, "Not a regular file"), true},
      {"fixed width", Fixed, Device, Refused(Device, "Not a regular file"), true},
      {"XML", Xml, Missing, "XML file not found"},
      {"XML", Xml, Folder, Refused(Folder, std::strerror(EISDIR))},
      {"XML", Xml, Fifo, Refused(Fifo, "Not a regular file")},
      {"XML", Xml, Device, Refused(Device, "Not a regular file")},
      {"CSV", Csv, Folder, Refused(Folder, std::strerror(EISDIR))},
      {"CSV", Csv, Fifo, Refused(Fifo, "Not a regular file")},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Loader) + " from " + S(C.Name));
    auto G = GridOfRows({{"keep"}});
    try {
      C.Load(*G, C.Name);
      // Reached only when the load returned; the failure is recorded and the cells are still
      // compared below.
      ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      EXPECT_EQ(S(E.Message()), C.Message);
      // Compared both ways: a fixed-width error of another class fails, and so does an XML or CSV
      // error that is an ERurGridError.
      EXPECT_EQ(dynamic_cast<const ERurGridError*>(&E) != nullptr, C.GridError);
    }
    EXPECT_EQ(RowsOf(*G), (TCellRows{{"keep"}}));
  }
}

} // namespace
