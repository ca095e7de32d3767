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

#include <chrono>
#include <functional>

#include <unistd.h>

namespace {

class GridFileRead : public TGridFileTest {};

TEST_F(GridFileRead, EveryLoaderRefusesWhatIsNoRegularFileOrTooLarge)
{
  const QString Fifo = Path("fifo");
  TFifo Pipe(Fifo);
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
            G.HTMLSettings()->SetHeaderFile(F);
            G.SaveToHTML(Path("out.html"));
          },
      },
      {"visual properties", [](TZurEvoderOzod& G, const QString& F) { G.LoadVisualProps(F); }},
      {
          "column sizes",
          [](TZurEvoderOzod& G, const QString& F) {
            G.ColumnSize()->SetLocation(clIniFile);
            G.ColumnSize()->SetKey(F);
            G.ColumnSize()->SetSection(QStringLiteral("cols"));
            G.LoadColSizes();
          },
      },
  };
  const QString Files[] = {Fifo, QStringLiteral("/dev/zero"), Huge};
  for (const TLoader& L : Loaders) {
    for (const QString& File : Files) {
      SCOPED_TRACE(std::string(L.Name) + " from " + File.toStdString());
      auto G = GridOfRows({{"keep", "this"}, {"and", "that"}});
      G->SetColWidths(0, 77);
      bool Raised = false;
      const auto Start = std::chrono::steady_clock::now();
      try {
        L.Load(*G, File);
      } catch (const Exception& E) {
        Raised = true;
        EXPECT_TRUE(E.Message().contains(File)) << S(E.Message());
      }
      EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
      EXPECT_TRUE(Raised);
      EXPECT_EQ(RowsOf(*G), (TCellRows{{"keep", "this"}, {"and", "that"}}));
      EXPECT_EQ(G->ColWidths(0), 77);
    }
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

TEST_F(GridFileRead, TextLoadTimeGrowsLinearly)
{
  ExpectLinearLoads(Path("big.txt"),
                    {{"fixed-width lines", [](int32_t N) { return QByteArray("ab  cd\r\n").repeated(N); }, 20000}},
                    [](const QString& File) {
                      TZurEvoderOzod G(nullptr);
                      TIntList Positions(0, 0);
                      for (const int32_t P : {1, 4, 7})
                        Positions.Add(P);
                      G.LoadFromFixed(File, &Positions);
                    });
  ExpectLinearLoads(Path("big.txt"),
                    {{"text grid file",
                      [](int32_t N) {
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

TEST_F(GridFileRead, TheReasonIsTold)
{
  const QString Fifo = Path("fifo");
  TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  auto G = GridOfRows({{"keep"}});
  try {
    G->LoadFromCSV(Fifo);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& E) {
    EXPECT_EQ(S(E.Message()), S(QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(Fifo)));
  }
}

} // namespace
