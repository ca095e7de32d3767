// Picture export formats: the registry's order and the file dialog's filter
// indexes, the metafile's two entries, the bitmap's size, scale, colour
// depths, monochrome, resolution and filters (the files read back by
// Pillow), the option pages' live previews, the clipboard, pictures of
// chart text found by extension, and exports into pipes and devices.
#include "chart/io/tests/ChartFileTestSupport.h"

#include "chart/core/tests/CoreTestSupport.h"
#include "platform/tests/ExternalTool.h"

#include "chart/canvas/TaggedText.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ImageFiltered.h"
#include "chart/core/ZuzConst.h"
#include "chart/io/BMPExportFormat.h"
#include "chart/io/EMFExportFormat.h"
#include "chart/series/LineSeries.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/GraphicControls.h"
#include "platform/Metafile.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Exceptions.h"
#include "rtl/ScopeGuard.h"
#include "rtl/StringList.h"
#include "rtl/tests/FileFixture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

// Exercises the metafile and bitmap export formats on a small chart. A test points a format's
// FPanel at the chart, may set a size, scale, filter or options page, then saves, copies or draws,
// and checks the outcome as raw file bytes, pixels or the output of an external reader. An options
// page works on the format that made it, so changing its controls changes what the format produces
// next. The format list and the picture lookup for chart text are global, so the test that takes
// them down puts them back before it ends.
class ExportFormat : public ::testing::Test {
protected:
  void SetUp() override { PrepareChartFiles(); }
};

// A 400 x 300 chart with one line series.
struct TExportFormatChart {
  TImageTChart Chart{400, 300};
  TExportFormatChart()
  {
    Chart.SetView3D(false);
    // The series is created with the chart as its owner, so nothing here deletes it.
    auto* L = new TLineSeries(&Chart);
    Chart.AddSeries(L);
    for (double V : {3, 6, 4, 8, 5})
      L->Add(V);
  }
};

// A file that can't be opened gives the same empty array as an empty one, so callers check the
// size or emptiness before trusting a comparison.
QByteArray ExportFormatFileBytes(const QString& File)
{
  QFile F(File);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

bool IsBlackAndWhite(const QImage& Image)
{
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) {
      // The mask drops the alpha byte: 0xFF000000 and 0x00000000 both count as black.
      const QRgb C = Image.pixel(x, y) & 0xFFFFFF;
      if (C != 0 && C != 0xFFFFFF)
        return false;
    }
  return true;
}

} // namespace

TEST_F(ExportFormat, RegistryOrderAndFilterIndexes)
{
  ASSERT_NE(ZuzExportFormats, nullptr);
  ASSERT_EQ(ZuzExportFormats->Count(), 2);
  EXPECT_EQ(ZuzExportFormats->Get(0), &TEMFExportFormat::NewInstance) << "the metafile format first";
  EXPECT_EQ(ZuzExportFormats->Get(1), &TBMPExportFormat::NewInstance);
  RegisterZuzExportFormat(&TBMPExportFormat::NewInstance);
  EXPECT_EQ(ZuzExportFormats->Count(), 2) << "a second registration changes nothing";
  // Indexes run from 0 to Count() - 1, so with two formats 2 is the first one refused.
  EXPECT_THROW(ZuzExportFormats->Get(2), EListError);

  // Dialog filter indexes count from 1. With an empty filter the metafile takes 1 and 2 and the
  // bitmap 3; one entry already in the dialog moves each of them up by one.
  const struct {
    const char* Filter;
    int Emf;
    int Wmf;
    int Bmp;
  } Cases[] = {{"", 1, 2, 3}, {"Chart files (*.zuz)|*.zuz", 2, 3, 4}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Filter);
    TFileDialogRequest Dialog;
    Dialog.Filter = QString::fromLatin1(C.Filter);
    TStringList List(true);
    // Filling the dialog also puts one format object per list line into List, and each object has
    // been told its own filter index. The metafile adds two filter entries but a single list line,
    // hence two strings for three entries.
    ZuzFillPictureDialog(Dialog, nullptr, &List);
    // The dialog's former filter stays in front, joined by a bar; an empty one must not leave a
    // leading bar.
    const String Expected =
        (Dialog.Filter.startsWith(QStringLiteral("Chart")) ? QString::fromLatin1(C.Filter) + u'|' : String()) +
        QStringLiteral("Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|Bitmaps (*.bmp)|*.bmp");
    EXPECT_EQ(Dialog.Filter, Expected);
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Strings(0), QStringLiteral("as Metafile"));
    EXPECT_EQ(List.Strings(1), QStringLiteral("as Bitmap"));
    auto* Emf = dynamic_cast<TEMFExportFormat*>(List.Objects(0));
    auto* Bmp = dynamic_cast<TBMPExportFormat*>(List.Objects(1));
    ASSERT_TRUE(Emf && Bmp);
    // Read before the WantsFilterIndex calls below, because accepting the Windows entry changes
    // what the metafile format returns here.
    EXPECT_EQ(Emf->FileFilterIndex(), C.Emf);
    EXPECT_EQ(Bmp->FileFilterIndex(), C.Bmp);
    EXPECT_FALSE(Bmp->WantsFilterIndex(C.Emf));
    EXPECT_TRUE(Bmp->WantsFilterIndex(C.Bmp));
    // The enhanced entry keeps Enhanced (True without a form); the Windows
    // entry turns it off.
    EXPECT_TRUE(Emf->WantsFilterIndex(C.Emf));
    EXPECT_TRUE(Emf->Enhanced());
    EXPECT_EQ(Emf->FileExtension(), QStringLiteral("emf"));
    EXPECT_FALSE(Emf->WantsFilterIndex(C.Bmp));
    // This question has a side effect: saying yes to the second entry switches Enhanced off, and
    // the extension and the filter index follow it. The order of these checks therefore matters.
    EXPECT_TRUE(Emf->WantsFilterIndex(C.Wmf));
    EXPECT_FALSE(Emf->Enhanced());
    EXPECT_EQ(Emf->FileExtension(), QStringLiteral("wmf"));
    EXPECT_EQ(Emf->FileFilterIndex(), C.Wmf);
  }
  // Without formats the dialog is left alone and no extension has a
  // picture; chart text gets its former picture readers back.
  const TGraphicFileExtension Installed = GraphicFileExtension;
  FinalizeZuzExportFormats();
  // The guard rebuilds the registry however the test leaves, even through a failed assertion;
  // later tests in the same process need it.
  const auto Again = ScopeExit([] { InitializeZuzExportFormats(); });
  EXPECT_EQ(ZuzExportFormats, nullptr);
  EXPECT_NE(GraphicFileExtension, Installed);
  TFileDialogRequest Dialog;
  Dialog.Filter = QStringLiteral("Chart files (*.zuz)|*.zuz");
  ZuzFillPictureDialog(Dialog, nullptr);
  EXPECT_EQ(Dialog.Filter, QStringLiteral("Chart files (*.zuz)|*.zuz"));
  EXPECT_EQ(WithFileExtension(QStringLiteral(".bmp")), nullptr);
}

TEST_F(ExportFormat, MetafileOfEitherForm)
{
  TExportFormatChart C;
  QTemporaryDir Dir;
  TEMFExportFormat F;
  F.FPanel = &C.Chart;
  const QString Emf = Dir.filePath(QStringLiteral("chart.emf"));
  F.SaveToFile(Emf);
  // An enhanced metafile's header carries the signature " EMF" at byte 40.
  EXPECT_EQ(ExportFormatFileBytes(Emf).mid(40, 4), QByteArray(" EMF"));
  // Called for its side effect: the entry after the format's own index is the Windows one, so the
  // next save writes that form.
  F.WantsFilterIndex(F.FFilterIndex + 1);
  const QString Wmf = Dir.filePath(QStringLiteral("chart.wmf"));
  F.SaveToFile(Wmf);
  const QByteArray W = ExportFormatFileBytes(Wmf);
  // Without this check a save that wrote nothing would pass the next line, since an empty array
  // also differs from the signature.
  EXPECT_FALSE(W.isEmpty());
  EXPECT_NE(W.mid(40, 4), QByteArray(" EMF"));
  // No size was asked for, so the metafile takes the panel's 400 x 300.
  const std::unique_ptr<TMetafile> M = F.Metafile();
  EXPECT_EQ(M->Width(), 400);
  EXPECT_EQ(M->Height(), 300);
  EXPECT_FALSE(M->Enhanced());
}

// A picture exported into a pipe or a device: a pipe that no process reads
// is refused at once, one with a reader gets what a file gets, a full
// device fails; each failure names the file and says why.
TEST_F(ExportFormat, PicturesIntoPipesAndDevicesGoThereOrSayWhyNot)
{
  TExportFormatChart C;
  QTemporaryDir Dir;
  const QString Fifo = Dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
  TEMFExportFormat Emf;
  TBMPExportFormat Bmp;
  TZuzExportFormat* const Formats[] = {&Emf, &Bmp};
  // Opening a pipe for writing without waiting gives ENXIO when no reader has it open. /dev/full
  // opens normally and fails with ENOSPC on writing, so the two failures come from different
  // stages of the save.
  const struct {
    QString Name;
    TPipeReader Reader;
    int Errno; // 0: written
  } Places[] = {
      {Fifo, TPipeReader::None, ENXIO},
      {Fifo, TPipeReader::ReadsAll, 0},
      {QStringLiteral("/dev/full"), TPipeReader::None, ENOSPC},
  };
  for (TZuzExportFormat* F : Formats) {
    F->FPanel = &C.Chart;
    const QString File = Dir.filePath(QStringLiteral("picture"));
    F->SaveToFile(File);
    // The same picture saved to an ordinary file is the yardstick for the pipe: the reader must
    // receive exactly these bytes.
    const QByteArray InAFile = ExportFormatFileBytes(File);
    for (const auto& P : Places) {
      SCOPED_TRACE(F->FileExtension().toStdString() + " into " + P.Name.toStdString() +
                   (P.Reader == TPipeReader::None ? "" : ", read"));
      std::string Error;
      const TBoundedSave R = RunBoundedSave(P.Name, P.Reader, [&] {
        // Caught inside the callback, so that the message is at hand once the bounded run returns;
        // Error stays empty when the save succeeds.
        try {
          F->SaveToFile(P.Name);
        } catch (const EFCreateError& E) {
          Error = E.Message().toStdString();
        }
      });
      EXPECT_FALSE(R.Rescued) << "the export hung";
      // A failed write is reported with the same "Cannot create file" wording as a failed open;
      // the system's reason after it tells them apart.
      EXPECT_EQ(Error, P.Errno == 0 ? std::string()
                                    : QStringLiteral("Cannot create file \"%1\". %2")
                                          .arg(P.Name, QString::fromLocal8Bit(std::strerror(P.Errno)))
                                          .toStdString());
      if (P.Reader == TPipeReader::ReadsAll) {
        EXPECT_EQ(R.Received, InAFile);
      }
    }
  }
}

TEST_F(ExportFormat, BitmapSizeAndScale)
{
  TExportFormatChart C;
  const QImage Direct = *C.Chart.ZuzCreateBitmap(C.Chart.Color(), TRect{0, 0, 400, 300}, pfDevice, 0)->ImageData();
  // The scale sets the size the chart is drawn at, not the size of the result: scale 2 draws at
  // 800 x 600 and still returns 400 x 300. A scale of 0 counts as 1.
  const struct {
    float Scale;
    int W, H;       // asked (0: the panel's)
    int OutW, OutH; // made
  } Cases[] = {
      {1, 0, 0, 400, 300}, {2, 0, 0, 400, 300}, {0.5f, 0, 0, 400, 300}, {0, 0, 0, 400, 300}, {1, 800, 600, 800, 600}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Scale << " " << K.W << "x" << K.H);
    TBMPExportFormat F;
    F.FPanel = &C.Chart;
    F.FScale = K.Scale;
    F.CheckSize(K.W, K.H);
    const std::unique_ptr<TBitmap> B = F.Bitmap();
    EXPECT_EQ(B->Width(), K.OutW);
    EXPECT_EQ(B->Height(), K.OutH);
    const TRect R = F.ScaledRect();
    const double S = K.Scale > 0 ? K.Scale : 1;
    // ScaledRect is the drawing size: 400 * 2 = 800, 400 * 0.5 = 200, and 400 for scale 0.
    EXPECT_EQ(R.Width(), int(K.OutW * S));
    if (K.Scale == 1 && K.W == 0) {
      EXPECT_TRUE(B->ImageData()->convertToFormat(QImage::Format_RGB32) == Direct) << "scale 1 draws directly";
    }
    if (K.Scale == 2) {
      // Drawn at 800 x 600 and reduced: not the direct picture, but close.
      EXPECT_FALSE(B->ImageData()->convertToFormat(QImage::Format_RGB32) == Direct);
    }
  }
  // ScaledRect rounds halves to even.
  TBMPExportFormat F;
  F.CheckSize(5, 3);
  F.FScale = 0.5f;
  // 5 * 0.5 = 2.5 goes down to 2, while 3 * 0.5 = 1.5 goes up to 2.
  EXPECT_EQ(F.ScaledRect().Right, 2);
  EXPECT_EQ(F.ScaledRect().Bottom, 2);
}

TEST_F(ExportFormat, BitmapFilesInEveryDepthWithTheirResolution)
{
  TExportFormatChart C;
  QTemporaryDir Dir;
  // Colors is the position in the page's colours box and Bits the expected bits per pixel. The
  // last two rows show that monochrome wins over the colours box: position 6 alone gives 24 bits,
  // with it 1.
  const struct {
    int Colors;
    bool Mono;
    int Dpi;
    int Bits;
  } Cases[] = {{0, false, 0, 32},   {1, false, 96, 1},   {2, false, 300, 4},  {3, false, 72, 8}, {4, false, 150, 16},
               {5, false, 200, 16}, {6, false, 600, 24}, {7, false, 300, 32}, {0, true, 300, 1}, {6, true, 0, 1}};
  QStringList Files;
  for (const auto& K : Cases) {
    TBMPExportFormat F;
    F.FPanel = &C.Chart;
    auto* O = static_cast<TBMPOptions*>(F.Options(true));
    O->CBColors->SetItemIndex(K.Colors);
    O->CBMono->SetChecked(K.Mono);
    O->UDDpi->SetPosition(K.Dpi);
    EXPECT_EQ(O->CBColors->Enabled(), !K.Mono);
    // Both settings go into the name, so that rows sharing a colour position, such as 0 and 6,
    // don't overwrite each other's file.
    const QString File = Dir.filePath(QStringLiteral("c%1m%2.bmp").arg(K.Colors).arg(int(K.Mono)));
    F.SaveToFile(File);
    const QByteArray B = ExportFormatFileBytes(File);
    // 14 bytes of file header and 40 of info header; the byte reads below need them.
    ASSERT_GE(B.size(), 54);
    // Bits per pixel is a little-endian 16-bit value at offset 28. The compression field follows
    // at 30, where 3 means bit fields and 0 plain pixels.
    EXPECT_EQ(uint8_t(B[28]) | uint8_t(B[29]) << 8, K.Bits) << File.toStdString();
    // 15 bits as plain 16-bit pixels, 16 bits through bit fields.
    EXPECT_EQ(uint8_t(B[30]), K.Colors == 5 && !K.Mono ? 3 : 0) << File.toStdString();
    if (K.Mono) {
      const std::unique_ptr<TBitmap> M = F.Bitmap();
      EXPECT_TRUE(M->Monochrome());
      EXPECT_TRUE(IsBlackAndWhite(*M->ImageData()));
    }
    Files << File;
  }
  // Pillow reads every file: its size and resolution.
  const QString Out = RunTool(
      QStringLiteral("/usr/bin/python3"),
      QStringList{QStringLiteral("-c"), QStringLiteral("import sys\nfrom PIL import Image\n"
                                                       "for f in sys.argv[1:]:\n"
                                                       "  im = Image.open(f); im.load()\n"
                                                       "  d = im.info.get('dpi', (0, 0))\n"
                                                       "  print(im.size[0], im.size[1], round(d[0]), round(d[1]))\n")} +
          Files);
  const QStringList Lines = Out.trimmed().split(u'\n');
  ASSERT_EQ(Lines.size(), int(std::size(Cases)));
  for (size_t I = 0; I < std::size(Cases); ++I)
    EXPECT_EQ(Lines[int(I)], QStringLiteral("400 300 %1 %1").arg(Cases[I].Dpi)) << Files[int(I)].toStdString();
}

TEST_F(ExportFormat, OptionPagesPreviewLive)
{
  TExportFormatChart C;
  TBMPExportFormat F;
  F.FPanel = &C.Chart;
  auto* O = static_cast<TBMPOptions*>(F.Options(true));
  EXPECT_EQ(O->IFormat, &F);
  // Set away from 0 first, so that the reset done by Show can be seen.
  O->CBColors->SetItemIndex(3);
  O->Show();
  EXPECT_EQ(O->CBColors->ItemIndex(), 0) << "the colours box starts at Default when shown";
  TPicture* Shown = O->ImageFiltered1->Picture();
  ASSERT_NE(Shown->Graphic(), nullptr);
  EXPECT_EQ(Shown->Width(), 400);
  EXPECT_FALSE(IsBlackAndWhite(*Shown->Graphic()->DrawnImage()));
  O->CBMono->SetChecked(true);
  EXPECT_FALSE(O->CBColors->Enabled());
  // The picture's graphic is fetched anew, so the check sees what the preview holds after the
  // change.
  EXPECT_TRUE(IsBlackAndWhite(*O->ImageFiltered1->Picture()->Graphic()->DrawnImage()));
  O->CBMono->SetChecked(false);
  // The format's filters apply to the export and to the preview.
  F.Filters()->Add(ZuzGetClass(QStringLiteral("TInvertFilter")));
  const QImage Plain = *F.UnfilteredBitmap()->ImageData();
  const QImage Inverted = *F.Bitmap()->ImageData();
  // Inverting flips the 24 colour bits, for instance 0xFFFFFF to 0x000000; the mask leaves alpha
  // out of the comparison.
  EXPECT_EQ(Inverted.pixel(0, 0) & 0xFFFFFF, ~Plain.pixel(0, 0) & 0xFFFFFF);
  // The filter was added to the format directly, not through the page's controls, so the page is
  // told to draw again.
  O->Preview();
  EXPECT_EQ(O->ImageFiltered1->Picture()->Graphic()->DrawnImage()->pixel(0, 0) & 0xFFFFFF,
            Inverted.pixel(0, 0) & 0xFFFFFF);
  // Another options page, given to the save, is used instead of the
  // format's own and not kept.
  TBMPOptions Other(nullptr);
  // Position 6 means 24 bits, while the format's own page stands at Default, which writes 32; the
  // byte read below thus tells which page was used.
  Other.CBColors->SetItemIndex(6);
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("other.bmp"));
  F.SaveToFile(File, &Other);
  EXPECT_EQ(uint8_t(ExportFormatFileBytes(File)[28]), 24);
  // Passing false asks for the page the format already has, which must still be the first one.
  EXPECT_EQ(F.Options(false), O);

  TEMFExportFormat E;
  E.FPanel = &C.Chart;
  auto* EO = static_cast<TEMFOptions*>(E.Options(true));
  EXPECT_TRUE(EO->CBEnhanced->Checked());
  EO->Show();
  auto* M = dynamic_cast<TMetafile*>(EO->ImagePreview->Picture()->Graphic());
  ASSERT_NE(M, nullptr);
  EXPECT_TRUE(M->Enhanced());
  EO->CBEnhanced->SetChecked(false);
  // Unchecking the box reaches the format at once, with no save or closing of the page in between.
  EXPECT_FALSE(E.Enhanced());
  M = dynamic_cast<TMetafile*>(EO->ImagePreview->Picture()->Graphic());
  ASSERT_NE(M, nullptr);
  EXPECT_FALSE(M->Enhanced());
}

TEST_F(ExportFormat, PanelIsNeededAndTheClipboardGetsThePicture)
{
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("none.bmp"));
  TBMPExportFormat F;
  try {
    F.SaveToFile(File);
    ADD_FAILURE() << "saved without a panel";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Panel property is not set in Export format"));
  }
  // The missing panel is noticed before the file is created, so no empty file is left behind.
  EXPECT_FALSE(QFile::exists(File));
  EXPECT_THROW(F.CopyToClipboard(), Exception);
  TEMFExportFormat E;
  EXPECT_THROW(E.CopyToClipboard(), Exception);

  TExportFormatChart C;
  F.FPanel = &C.Chart;
  // An asked size replaces the panel's 400 x 300 for the copy.
  F.CheckSize(320, 200);
  F.CopyToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(320, 200));
  // The class operation: a new instance at the size given.
  const QString Sized = Dir.filePath(QStringLiteral("sized.bmp"));
  // Takes the format's factory function instead of an object, so the 320 x 200 set on F above
  // plays no part.
  TZuzExportFormat::SaveToFile(&TBMPExportFormat::NewInstance, &C.Chart, Sized, nullptr, 120, 80);
  QImage Read(Sized);
  EXPECT_EQ(Read.size(), QSize(120, 80));
}

TEST_F(ExportFormat, PicturesByFileExtension)
{
  // The extension needs its dot, and its case doesn't matter. ".wmf" finds no picture class even
  // though the metafile format can write such files.
  const struct {
    const char* Extension;
    const char* Class; // nullptr: none
  } Cases[] = {{".bmp", "TBitmap"}, {".BMP", "TBitmap"}, {"bmp", nullptr}, {".emf", "TMetafile"},
               {".wmf", nullptr},   {".png", nullptr},   {"", nullptr}};
  for (const auto& K : Cases) {
    const std::unique_ptr<TGraphic> G = WithFileExtension(QString::fromLatin1(K.Extension));
    EXPECT_EQ(G ? G->ClassName() : QStringLiteral("none"),
              K.Class ? QString::fromLatin1(K.Class) : QStringLiteral("none"))
        << K.Extension;
  }
  // Chart text asks the registry alone: an extension no format writes has
  // no picture there (the text shows its placeholder).
  ASSERT_NE(GraphicFileExtension, nullptr);
  // The lookup hands over a new picture object that the caller owns, or null when no format
  // matches.
  const std::unique_ptr<TGraphic> Bmp = GraphicFileExtension(QStringLiteral(".BMP"));
  EXPECT_NE(dynamic_cast<TBitmap*>(Bmp.get()), nullptr);
  const std::unique_ptr<TGraphic> Emf = GraphicFileExtension(QStringLiteral(".EMF"));
  EXPECT_NE(dynamic_cast<TMetafile*>(Emf.get()), nullptr);
  EXPECT_EQ(GraphicFileExtension(QStringLiteral(".PNG")), nullptr);
  EXPECT_EQ(GraphicFileExtension(QStringLiteral(".JPG")), nullptr);
}
