// The grid's files saved where a save can fail: a disk that fills up
// part-way, a pipe (FIFO) that no process reads, a full device, a folder
// and a missing folder. Every format keeps the old file when its save
// fails, says which file and why, and never waits for a reader.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/IntList.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"

#include "grid/core/tests/GridFileTestSupport.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/tests/FileFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

class GridFileSaves : public TGridFileTest {
protected:
  void SetUp() override
  {
    TGridFileTest::SetUp();
    EnsureQtApplication();
  }
};

// A grid whose every export runs to some tens of kilobytes.
std::unique_ptr<TZurEvoderOzod> LargeGrid()
{
  TCellRows Rows;
  for (int R = 0; R < 300; ++R) {
    Rows.emplace_back();
    for (int C = 0; C < 4; ++C)
      Rows.back().push_back("row " + std::to_string(R) + " column " + std::to_string(C));
  }
  return GridOfRows(Rows);
}

// A way of saving the grid and what its failures say, "%1" the file's name
// and "%2" the reason.
struct TGridWriter {
  const char* What;
  std::function<void(TZurEvoderOzod& G, const QString& Name)> Save;
  const char* CannotCreate; // the file cannot be made there
  const char* CannotWrite;  // it was made but did not take the content
  bool Appends;             // adds to the file's content (which must be a file)
};

const TGridWriter GridWriters[] = {
    {"binary", [](TZurEvoderOzod& G, const QString& N) { G.SaveToBinFile(N); }, "Cannot create file \"%1\". %2",
     "Cannot create file \"%1\". %2", false},
    {"text", [](TZurEvoderOzod& G, const QString& N) { G.SaveToFile(N, false); }, "Cannot create file \"%1\". %2",
     "Cannot create file \"%1\". %2", false},
    {"csv", [](TZurEvoderOzod& G, const QString& N) { G.SaveToCSV(N, false); }, "Cannot create file \"%1\". %2",
     "Cannot create file \"%1\". %2", false},
    {"csv appended", [](TZurEvoderOzod& G, const QString& N) { G.AppendToCSV(N, false); },
     "Cannot create file \"%1\". %2", "Cannot create file \"%1\". %2", true},
    {"ascii", [](TZurEvoderOzod& G, const QString& N) { G.SaveToASCII(N, false); }, "Cannot create file \"%1\". %2",
     "Cannot create file \"%1\". %2", false},
    {"ascii appended", [](TZurEvoderOzod& G, const QString& N) { G.AppendToASCII(N, false); },
     "Cannot create file \"%1\". %2", "Cannot create file \"%1\". %2", true},
    {"fixed",
     [](TZurEvoderOzod& G, const QString& N) {
       TIntList Positions(0, 0);
       G.SaveToFixed(N, &Positions);
     },
     "Cannot Create file %1. %2", "Cannot Create file %1. %2", false},
    {"xml",
     [](TZurEvoderOzod& G, const QString& N) {
       G.SaveToXML(N, QStringLiteral("list"), QStringLiteral("record"), nullptr, true);
     },
     "Cannot Create file %1. %2", "I/O error writing %1. %2", false},
    {"json", [](TZurEvoderOzod& G, const QString& N) { G.SaveToJSON(N, QStringLiteral("record"), nullptr); },
     "Cannot create file \"%1\". %2", "Cannot create file \"%1\". %2", false},
    {"html", [](TZurEvoderOzod& G, const QString& N) { G.SaveToHTML(N, false, false); },
     "Cannot create file \"%1\". %2", "Cannot create file \"%1\". %2", false},
    {"html appended", [](TZurEvoderOzod& G, const QString& N) { G.AppendToHTML(N, false, false); },
     "Cannot create file \"%1\". %2", "Cannot create file \"%1\". %2", true},
};

std::string Said(const char* Message, const QString& Name, int Errno)
{
  return QString::fromLatin1(Message).arg(Name, SysErrorMessage(Errno)).toStdString();
}

} // namespace

// The disk fills up part-way through a save (files may grow to a third of
// it): the save reports it, naming the file and the reason, and the old
// file keeps its bytes, with nothing left beside it. Left alone, the same
// save replaces the file, or adds to it where it appends.
TEST_F(GridFileSaves, ASaveTheDiskCutsShortKeepsTheOldFile)
{
  const QString Name = Path("saved");
  const QByteArray Old = "old line\r\n";
  for (const TGridWriter& W : GridWriters) {
    SCOPED_TRACE(W.What);
    auto G = LargeGrid();
    Write("saved", Old);
    W.Save(*G, Name);
    const QByteArray Whole = Read("saved");
    ASSERT_GT(Whole.size(), 3 * 1024);
    EXPECT_EQ(Whole.startsWith(Old), W.Appends);

    Write("saved", Old);
    const TLimitedSave R = RunWithFileSizeLimit(Whole.size() / 3, [&] { W.Save(*G, Name); });
    ASSERT_TRUE(R.Ended) << "the save hung or died";
    EXPECT_TRUE(R.Raised) << "a cut save reported as saved";
    EXPECT_EQ(R.Message, Said(W.CannotWrite, Name, EFBIG));
    EXPECT_EQ(Read("saved"), Old);
    EXPECT_EQ(QDir(Tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"saved"});
  }
}

// A grid saved where no file can be made, into a full device, or into a
// pipe: a pipe that no process reads is refused at once, whichever format
// writes it, and one with a reader gets what a file would; every failure
// says which file and why.
TEST_F(GridFileSaves, SavesIntoPipesDevicesAndFoldersEndAtOnceAndSayWhy)
{
  const QString Pipe = Path("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
  auto G = GridOfRows({{"a", "b"}, {"c", "d"}});
  struct TPlace {
    QString Name;
    TPipeReader Reader;
    int Errno;    // 0: saved
    bool Created; // the file is made, and the write fails
  };
  const TPlace Places[] = {
      {Pipe, TPipeReader::None, ENXIO, false},
      {Pipe, TPipeReader::ReadsAll, 0, false},
      {QStringLiteral("/dev/full"), TPipeReader::None, ENOSPC, true},
      {Tmp.path(), TPipeReader::None, EISDIR, false},
      {Path("no/such/folder"), TPipeReader::None, ENOENT, false},
  };
  for (const TGridWriter& W : GridWriters) {
    // What appends reads the file first, which a device or a pipe is not.
    if (W.Appends)
      continue;
    W.Save(*G, Path("file"));
    const QByteArray InAFile = Read("file");
    for (const TPlace& P : Places) {
      SCOPED_TRACE(std::string(W.What) + " into " + P.Name.toStdString() +
                   (P.Reader == TPipeReader::None ? "" : ", read"));
      std::string Error;
      const TBoundedSave R = RunBoundedSave(P.Name, P.Reader, [&] {
        try {
          W.Save(*G, P.Name);
        } catch (const Exception& E) {
          Error = E.Message().toStdString();
        }
      });
      EXPECT_FALSE(R.Rescued) << "the save hung";
      EXPECT_EQ(Error,
                P.Errno == 0 ? std::string() : Said(P.Created ? W.CannotWrite : W.CannotCreate, P.Name, P.Errno));
      if (P.Reader == TPipeReader::ReadsAll) {
        EXPECT_EQ(R.Received, InAFile);
      }
    }
  }
}
