// The registries of series, function and tool kinds, and the colour
// palettes with the theme base.
#include "CoreTestSupport.h"

#include "chart/core/ChartCoreInit.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzCustomTool.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/ClassRegistry.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

namespace {

// The series registry holds what a test registered only during the test.
class TypeRegistries : public ::testing::Test {
protected:
  // The registries are reached through global functions, so an entry left behind by one test would
  // be counted by the next.
  void TearDown() override { FreeZuzTypeRegistries(); }
  const TClassInfo* Series = ClassInfoFor<TChartSeries>();
  const TClassInfo* Tool = ClassInfoFor<TZuzCustomTool>();

  // Counts over the whole list because one class may have several entries, one per sub index or
  // function; Find would return just one of them.
  int EntriesOf(const TClassInfo* C) const
  {
    int N = 0;
    for (int I = 0; I < ZuzSeriesTypes().Count(); ++I)
      N += ZuzSeriesTypes().Items(I)->SeriesClass == C;
    return N;
  }
};

} // namespace

TEST_F(TypeRegistries, RegisteringTwiceAddsOneEntryUnlessASubKind)
{
  RegisterZuzSeries(Series, &ZuzMsg_GalleryLine);
  RegisterZuzSeries(Series, &ZuzMsg_GalleryLine);
  EXPECT_EQ(EntriesOf(Series), 1);
  // The last argument is the sub index. With 3 it differs from the plain entry's 0, so the class
  // gets a second entry and the count goes from 1 to 2.
  RegisterZuzSeriesFunction(Series, nullptr, &ZuzMsg_GalleryLine, &ZuzMsg_GalleryStandard, 2, 3);
  EXPECT_EQ(EntriesOf(Series), 2);
  EXPECT_EQ(ZuzSeriesTypes().Find(Series, 3)->SubIndex, 3);
  EXPECT_EQ(ZuzSeriesTypes().Find(Series, 0)->SubIndex, 0);
  UnRegisterZuzSeries({Series});
  EXPECT_EQ(EntriesOf(Series), 0);
}

TEST_F(TypeRegistries, FindByNameSkipsSeriesFunctionPairs)
{
  // The pair comes first; the name look-up returns the plain kind.
  RegisterZuzSeriesFunction(Series, Tool, &ZuzMsg_FunctionAdd, &ZuzMsg_GalleryStandard, 2, 0);
  EXPECT_EQ(ZuzSeriesTypes().Find(QStringLiteral("TChartSeries")), nullptr);
  RegisterZuzSeries(Series, &ZuzMsg_GalleryLine, &ZuzMsg_GalleryExtended, 0);
  EXPECT_EQ(EntriesOf(Series), 2);
  EXPECT_EQ(ZuzSeriesTypes().Find(QStringLiteral("TChartSeries")), Series);
  EXPECT_EQ(ZuzSeriesTypes().Find(QStringLiteral("tchartseries")), nullptr);
  // Found by name though hidden from the galleries.
  EXPECT_EQ(ZuzSeriesTypes().Find(Series)->NumGallerySeries, 0);
  // Matches on the function class, so the pair goes and the plain entry of the same series class
  // stays: 2 becomes 1.
  UnRegisterZuzFunctions({Tool});
  EXPECT_EQ(EntriesOf(Series), 1);
}

TEST_F(TypeRegistries, GalleryNamesAndCaptions)
{
  TChartSeries S(nullptr);
  // Nothing is registered yet, so the name falls back to the class name.
  EXPECT_EQ(GetGallerySeriesName(&S), QStringLiteral("TChartSeries"));
  RegisterZuzSeries(Series, &ZuzMsg_GalleryHorizBar);
  EXPECT_EQ(GetGallerySeriesName(&S), ZuzMsg_GalleryHorizBar);
  EXPECT_TRUE(ZuzMsg_GalleryHorizBar.contains(QLatin1Char('\r')));
  EXPECT_EQ(ZuzSeriesTypes().Find(Series)->Caption(), QString(ZuzMsg_GalleryHorizBar).replace('\r', ' '));
  // A changed message changes the gallery text: the entry refers to it.
  const String Old = ZuzMsg_GalleryHorizBar;
  ZuzMsg_GalleryHorizBar = QStringLiteral("Barra");
  EXPECT_EQ(GetGallerySeriesName(&S), QStringLiteral("Barra"));
  // The message is a global shared with other tests, so the old text is put back.
  ZuzMsg_GalleryHorizBar = Old;
}

TEST_F(TypeRegistries, ToolsAndAnimations)
{
  RegisterZuzTools({Tool, Tool});
  EXPECT_EQ(ZuzToolTypes().Count(), 1);
  EXPECT_EQ(ZuzToolTypes().Items(0), Tool);
  EXPECT_EQ(GetClass(QStringLiteral("TZuzCustomTool")), Tool);
  // Unregistering a class never listed still takes it out of streaming.
  const TClassInfo* Anim = ClassInfoFor<TZuzCustomAnimation>();
  UnRegisterZuzTools({Anim});
  EXPECT_EQ(ZuzToolTypes().Count(), 1);
  EXPECT_EQ(GetClass(QStringLiteral("TZuzCustomAnimation")), nullptr);
  RegisterZuzAnimations({Anim});
  EXPECT_EQ(ZuzAnimationTypes().Count(), 1);
  EXPECT_EQ(GetClass(QStringLiteral("TZuzCustomAnimation")), Anim);
  UnRegisterZuzTools({Tool});
  EXPECT_EQ(ZuzToolTypes().Count(), 0);
  // Unregistering also ended the streaming registration, as with the animation above, so it is
  // made again for tests that run later.
  RegisterClass(Tool);
}

// The engine's own streamable classes leave the reader's reach with the
// library and come back with it.
TEST(EngineClasses, RegisteredForReadingWithTheLibrary)
{
  const char* const Names[] = {"TChartAxisTitle", "TChartAxis",    "TChartDepthAxis",
                               "TSeriesMarks",    "TThemedSeries", "TZuzPictureComponent"};
  for (const char* N : Names)
    EXPECT_NE(GetClass(QString::fromLatin1(N)), nullptr) << N;
  UnRegisterBasicClasses();
  for (const char* N : Names)
    EXPECT_EQ(GetClass(QString::fromLatin1(N)), nullptr) << N;
  // EXPECT lets the test go on after a failure, so the classes are registered again for later
  // tests even when a check above fails.
  RegisterBasicClasses();
  for (const char* N : Names)
    EXPECT_NE(GetClass(QString::fromLatin1(N)), nullptr) << N;
}

TEST(ColorPalettes, TheBuiltInPalettes)
{
  TColorPalettes& P = ColorPalettes();
  EXPECT_EQ(P.Count(), 23);
  // Case is ignored in the look-up but an accent is not: the next name is not found and gives -1.
  EXPECT_EQ(P.IndexOf(QStringLiteral("opera")), 13);
  EXPECT_EQ(P.IndexOf(QStringLiteral("Opéra")), -1);
  EXPECT_EQ(P.Name(0), ZuzMsg_ThemeFathomix);
  TColorArray A;
  P.GetPalette(13, A);
  ASSERT_EQ(A.size(), 12u);
  EXPECT_EQ(A[0], TColor(0xA36644));
  EXPECT_EQ(A[11], TColor(0xB4B4B4));
  const struct {
    int Index;
    size_t Colors;
  } Sizes[] = {{0, 0}, {1, 22}, {8, 25}, {16, 4}, {22, 10}};
  for (const auto& K : Sizes) {
    P.GetPalette(K.Index, A);
    EXPECT_EQ(A.size(), K.Colors) << K.Index;
  }
  // One past the last index, 22. A still holds that palette's 10 colours, so the empty result
  // shows that an index out of range clears the array.
  P.GetPalette(23, A);
  EXPECT_TRUE(A.empty());
  P.GetPalette(-1, A);
  EXPECT_TRUE(A.empty());
  TStringList L;
  P.AddTo(&L, true);
  EXPECT_EQ(L.Count(), 24);
  EXPECT_EQ(L.Strings(0), ZuzMsg_Default);
  L.Clear();
  P.AddTo(&L, false);
  EXPECT_EQ(L.Count(), 23);
}

TEST(ColorPalettes, RegisteringAndApplying)
{
  TColorPalettes& P = ColorPalettes();
  // A palette of this name exists at index 14, in whatever case, so its colours are replaced and
  // the count stays 23.
  P.RegisterPalette(QStringLiteral("WARM"), {0x01, 0x02});
  EXPECT_EQ(P.Count(), 23);
  TColorArray A;
  P.GetPalette(14, A);
  EXPECT_EQ(A, (TColorArray{0x01, 0x02}));
  // An unknown name is appended and gets the next free index, 23.
  P.RegisterPalette(QStringLiteral("Depths"), {0x0A});
  EXPECT_EQ(P.IndexOf(QStringLiteral("depths")), 23);

  TImageChart C;
  auto* S = new TChartSeries(&C);
  C.AddSeries(S);
  P.ApplyPalette(&C, 23);
  EXPECT_EQ(S->SeriesColor(), TColor(0x0A));
  // Palette 0 empties the chart's: the default palette applies, red first.
  P.ApplyPalette(&C, 0);
  EXPECT_TRUE(C.ColorPalette.empty());
  EXPECT_EQ(S->SeriesColor(), TColor(0x0000FF));
  // Drops the changed and added palettes; the next call of ColorPalettes() starts again with the
  // 23 built in. P is not used after this point, since it was obtained before the registry was
  // freed.
  FreeColorPalettes();
  EXPECT_EQ(ColorPalettes().Count(), 23);
}

TEST(ColorPalettes, TheDefaultPalette)
{
  // The second argument is the last index taken, not a count: with 1 the colours at 0 and 1 are
  // kept and 0x30 is left out.
  SetDefaultColorPalette({0x10, 0x20, 0x30}, 1);
  EXPECT_EQ(ZuzColorPalette, (std::vector<TColor>{0x10, 0x20}));
  // An empty list with -1 brings back the 20 standard colours, which also undoes the change for
  // later tests.
  SetDefaultColorPalette({}, -1);
  ASSERT_EQ(ZuzColorPalette.size(), 20u);
  EXPECT_EQ(ZuzColorPalette[0], TColor(0x0000FF));
  EXPECT_EQ(ZuzColorPalette[19], TColor(0xA4A0A0));
  TChartTheme T(nullptr);
  EXPECT_EQ(T.Description(), ZuzMsg_ThemeDefault);
}
