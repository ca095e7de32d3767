/*
 * Starts Qt and the chart library once for the whole test program, with the user's config folder
 * moved to a temporary one, and gives the tests their shared tools. The round-trip helpers all
 * follow one path: a component is written to a binary stream, optionally turned into text and
 * back, and read into a second component. The image charts bind their canvas to a picture they
 * hold, so a test can draw and then look at pixels. The recording doubles keep logs of the calls
 * they receive instead, for tests that compare calls rather than pixels.
 */
#include "CoreTestSupport.h"

#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "platform/Published.h"
#include "rtl/Streams.h"

#include "platform/tests/QtTestApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Lives from SetUp to TearDown of the environment, so TestConfigFolder may be called only while
// tests run, not from a static initializer.
QTemporaryDir* ConfigHome = nullptr;

class TCoreEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    EnsureQtApplication();
    ConfigHome = new QTemporaryDir();
    // Set before the library starts, so that its start already sees the temporary folder. The last
    // argument makes it replace a value the shell has set.
    setenv("XDG_CONFIG_HOME", ConfigHome->path().toLocal8Bit().constData(), 1);
    InitializeChartCore();
  }
  void TearDown() override
  {
    // The library shuts down while its config folder still exists; deleting the folder also
    // removes it from disk.
    FinalizeChartCore();
    delete ConfigHome;
    ConfigHome = nullptr;
  }
};
// The variable is there so that the call runs during static initialization, before the tests
// start. GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* Registered = ::testing::AddGlobalTestEnvironment(new TCoreEnvironment);

} // namespace

TPoints PointsOf(const TChartSeries* S)
{
  TPoints R;
  for (int32_t I = 0; I < S->Count(); ++I)
    R.emplace_back(S->XValue(I), S->YValue(I));
  return R;
}

QString ChartText(TCustomChart& Chart)
{
  TMemoryStream Binary;
  WriteComponentToStream(Binary, &Chart);
  // Writing leaves the position at the end of the stream, and the conversion reads from the
  // current position.
  Binary.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(Binary, Text);
  return Text.DataString();
}

void CopyChartThroughFile(TCustomChart& From, TCustomChart& To)
{
  TMemoryStream Binary;
  WriteComponentToStream(Binary, &From);
  Binary.SetPosition(0);
  ReadComponentFromStream(Binary, &To);
}

void CopyChartThroughText(TCustomChart& From, TCustomChart& To)
{
  QString Text = ChartText(From);
  // The lines between the chart's own "object" line and its "end".
  Text = Text.section(QLatin1Char('\n'), 1);
  // Nested objects close earlier, so the last "end" is the chart's own. With "  A = 1\nend\n" it
  // is found at 8 of 12 characters and 4 are cut, leaving "  A = 1\n" for ReadChartText to wrap in
  // its own first and last line.
  Text.chop(Text.size() - Text.lastIndexOf(QStringLiteral("end")));
  ReadChartText(To, Text);
}

QByteArray ChartBytesThroughText(const QByteArray& Binary)
{
  TBytesStream In(Binary), Text;
  ObjectBinaryToText(In, Text);
  // A fresh stream over the finished bytes starts at its beginning, so no position has to be set
  // back.
  TBytesStream TextIn(Text.Bytes()), Out;
  ObjectTextToBinary(TextIn, Out);
  return Out.Bytes();
}

void ReadThroughText(const QByteArray& Binary, TComponent* B)
{
  TBytesStream In(ChartBytesThroughText(Binary));
  ReadComponentFromStream(In, B);
}

void ReadChartText(TCustomChart& Chart, const QString& Body,
                   const std::function<void(const String& MethodName, std::any& Handler)>& OnFindMethod)
{
  // Body is either empty or ends in a line break; otherwise the closing "end" would be glued to
  // its last line.
  TStringStream Text(QStringLiteral("object TChart\n") + Body + QStringLiteral("end\n"));
  TMemoryStream Binary;
  ObjectTextToBinary(Text, Binary);
  Binary.SetPosition(0);
  TReader Reader(Binary);
  if (OnFindMethod)
    Reader.OnFindMethod = [&OnFindMethod](TReader*, const String& Name, std::any& Handler, bool& Error) {
      OnFindMethod(Name, Handler);
      // A handler name that the callback leaves without a value is reported to the reader as an
      // error.
      Error = !Handler.has_value();
    };
  Reader.ReadRootComponent(&Chart);
}

std::vector<TFeedingEachOther> SeriesFeedingEachOther(const QString& Kind)
{
  const auto Series = [&Kind](const char* Name, const char* Lines) {
    return QStringLiteral("  object %1: %2\n%3  end\n").arg(QLatin1String(Name), Kind, QLatin1String(Lines));
  };
  // In both cases that use it, S2 and S3 come after S1 in the body, so the list names series that
  // have not been read yet.
  const char* const TwoSources = "    DataSources = (\n      'S2'\n      'S3')\n";
  return {
      {"a list of sources naming a series fed from the first",
       Series("S1", TwoSources) + Series("S2", "    DataSource = S1\n") + Series("S3", ""), true},
      {"two lists of sources naming each other",
       Series("S1", TwoSources) + Series("S2", "    DataSources = (\n      'S1'\n      'S3')\n") + Series("S3", ""),
       true},
      {"two sources naming each other", Series("S1", "    DataSource = S2\n") + Series("S2", "    DataSource = S1\n"),
       false},
  };
}

String TestConfigFolder() { return ConfigHome->path() + QStringLiteral("/fathomix"); }

TImageChart::TImageChart(int32_t W, int32_t H) : TCustomAxisPanel(nullptr), Image(W, H, QImage::Format_RGB32)
{
  // A recording canvas put in its place never paints this picture, yet
  // blending reads it back: it starts white, not with the heap's bytes.
  Image.fill(Qt::white);
  SetBounds(0, 0, W, H);
  Canvas()->BindImage(&Image);
}

// The destructor's body runs before the members are destroyed, so the canvas lets go of Image
// while it still exists.
TImageChart::~TImageChart() { Canvas()->Release(); }

TImageTChart::TImageTChart(int32_t W, int32_t H) : TChart(nullptr), Image(W, H, QImage::Format_RGB32)
{
  // A recording canvas put in its place never paints this picture, yet
  // blending reads it back: it starts white, not with the heap's bytes.
  Image.fill(Qt::white);
  SetBounds(0, 0, W, H);
  Canvas()->BindImage(&Image);
}

TImageTChart::~TImageTChart() { Canvas()->Release(); }

// The hit area is a square: a point at (100, 50) is hit at (103, 47) but not at (104, 50). Where
// points overlap the lowest index wins, and a miss gives -1.
int32_t TDotSeries::Clicked(int32_t X, int32_t Y)
{
  ++Tests;
  for (int32_t I = 0; I < Count(); ++I)
    if (std::abs(CalcXPos(I) - X) <= 3 && std::abs(CalcYPos(I) - Y) <= 3)
      return I;
  return -1;
}

TVisualBlock* TEntityLogCanvas::BeginEntity(const String& Entity, TVisualBlock* Visual, TZuzTransform*)
{
  Log << QStringLiteral("Begin ") + Entity;
  Entities.emplace_back(Entity, Visual);
  return nullptr;
}

void TEntityLogCanvas::EndEntity() { Log << QStringLiteral("End"); }

QStringList TEntityLogCanvas::Inside(const QString& Name) const
{
  QStringList R;
  // Depth is -1 until the entity opens, 0 directly inside it and one more for each nested entity.
  // From "Begin A", "x", "Begin B", "y", "End", "End", asking for A gives "x", "Begin B", "y",
  // "End": the first End lowers the depth from 1 to 0, the second finds 0 and stops. An unknown
  // name gives an empty list.
  int Depth = -1;
  for (const QString& S : Log) {
    if (Depth < 0) {
      if (S == QStringLiteral("Begin ") + Name)
        Depth = 0;
      continue;
    }
    if (S.startsWith(QStringLiteral("Begin ")))
      ++Depth;
    else if (S == QStringLiteral("End") && Depth-- == 0)
      break;
    R << S;
  }
  return R;
}

void TImageChart::Invalidate()
{
  // The hook runs before the base class handles the invalidation.
  if (AutoRepaint() && OnInvalidate)
    OnInvalidate();
  TCustomAxisPanel::Invalidate();
}

namespace {
[[maybe_unused]] const TClassInfo& RecordingBlockClass =
    PublishClass<TRecordingBlock>("TRecordingBlock", "TVisualBlock");
} // namespace

TRecordingBlock::TRecordingBlock(TComponent* AOwner) : TVisualBlock(AOwner) {}

TRecordingBlock::~TRecordingBlock()
{
  // The flag is written during destruction, so the variable it points to must outlive the block.
  if (Freed)
    *Freed = true;
}

String TRecordingBlock::ClassName() const { return QStringLiteral("TRecordingBlock"); }

void TRecordingBlock::DrawBlock(TPen* APen, TBrush* ABrush, TZuzTransparency ATransparency, TColor AColor)
{
  // Only the pointers are kept, so they are good for telling which pen and brush came in, not for
  // reading them after those are freed.
  DrawnPen = APen;
  DrawnBrush = ABrush;
  const TPoint3DFloat& L = Location()->Point;
  const TPoint3DFloat& S = Size()->Point;
  Log << QStringLiteral("Draw L(%1,%2,%3) S(%4,%5,%6) #%7 T%8")
             .arg(L.X)
             .arg(L.Y)
             .arg(L.Z)
             .arg(S.X)
             .arg(S.Y)
             .arg(S.Z)
             .arg(static_cast<uint32_t>(AColor), 0, 16)
             .arg(ATransparency);
}

void TRecordingBlock::AddPathPoint(float X, float Y, TColor AColor)
{
  Log << QStringLiteral("Path %1,%2 #%3").arg(X).arg(Y).arg(static_cast<uint32_t>(AColor), 0, 16);
}

void TRecordingBlock::ClearPath() { Log << QStringLiteral("ClearPath"); }

std::vector<double> Xs(const TChartSeries& S)
{
  std::vector<double> R;
  for (int32_t I = 0; I < S.Count(); ++I)
    R.push_back(S.XValue(I));
  return R;
}

std::vector<double> Ys(const TChartSeries& S)
{
  std::vector<double> R;
  for (int32_t I = 0; I < S.Count(); ++I)
    R.push_back(S.YValue(I));
  return R;
}

bool TFreedWatch::Gone(const TComponent* C) const { return std::find(FGone.begin(), FGone.end(), C) != FGone.end(); }

void TFreedWatch::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  // The component is on its way out, so its pointer is kept only to be compared by Gone and must
  // not be followed.
  if (Operation == opRemove)
    FGone.push_back(AComponent);
}
