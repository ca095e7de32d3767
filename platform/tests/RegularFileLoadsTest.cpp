// Every platform loader that is given a file name reads only a regular file
// of bounded size: a FIFO without a writer (which would keep the open
// waiting), an endless device and a file past the loader's bound give the
// loader's failure at once.
#include "platform/AviFile.h"
#include "platform/Bitmap.h"
#include "platform/Cursors.h"
#include "platform/GDIPlusObjects.h"
#include "platform/WaveSound.h"

#include "QtTestApp.h"
#include "rtl/tests/FileFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

TEST(RegularFileLoads, EveryLoaderRefusesWhatIsNoRegularFileOrTooLarge)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Fifo = Dir.filePath(QStringLiteral("fifo"));
  const TFifo Pipe(Fifo);
  ASSERT_TRUE(Pipe.Made);
  const auto Sparse = [&](const char* Name, int64_t Size) {
    const QString Path = Dir.filePath(QString::fromLatin1(Name));
    MakeSparseFile(Path, Size);
    return Path;
  };
  struct TLoader {
    const char* What;
    QString TooLarge; // empty: the loader has no bound of its own
    // True when the loader failed as it does for a file it cannot read.
    std::function<bool(const QString& Name)> Refuses;
  };
  const TLoader Loaders[] = {
      {"cursor", Sparse("huge.cur", MaxCursorFileSize + 1),
       [](const QString& Name) { return !LoadCursorFromFile(Name).has_value(); }},
      {"private font", Sparse("huge.ttf", TGPFontCollection::MaxFontFileSize + 1),
       [](const QString& Name) {
         TGPFontCollection Fonts(true);
         return Fonts.AddFontFile(Name) == FileNotFound;
       }},
      {"GDI+ image", Sparse("huge.png", MaxGraphicFileSize + 1),
       [](const QString& Name) {
         TGPImage Image(Name);
         return Image.GetLastStatus() == FileNotFound && Image.GetWidth() == 0;
       }},
      {"video", QString(), [](const QString& Name) { return TAviReader().OpenFile(Name) == aorFileOpen; }},
      // Nothing to see: the sound is not played, and the call returns.
      {"wave sound", Sparse("huge.wav", MaxWaveFileSize + 1),
       [](const QString& Name) {
         PlayWaveFile(Name, true);
         return true;
       }},
  };
  for (const TLoader& L : Loaders) {
    for (const QString& Name : {Fifo, QStringLiteral("/dev/zero"), L.TooLarge}) {
      if (Name.isEmpty())
        continue;
      SCOPED_TRACE(std::string(L.What) + " from " + Name.toStdString());
      const auto Start = std::chrono::steady_clock::now();
      EXPECT_TRUE(L.Refuses(Name));
      EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(5));
    }
  }
  EXPECT_FALSE(Pipe.BlockedAReader());
}

} // namespace
