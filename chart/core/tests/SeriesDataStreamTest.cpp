// The series "Data" and "Detail" values: their layout byte for byte, what
// the flags say is stored, the older label form, horizontal series, when
// the data are stored at all; round trips with every flag; and damaged
// values (cut short at every byte, counts and lengths larger than the
// bytes, bytes left over, unknown flags) refused with the series left as
// it was.
#include "CoreTestSupport.h"

#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesDetail.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzPictureList.h"
#include "platform/Bitmap.h"
#include "platform/Filer.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

QByteArray DataOf(TChartSeries& S)
{
  TBytesStream Out;
  S.WriteData(Out);
  return Out.Bytes();
}

// An error from ReadData passes straight through to the caller, which the test of damaged values
// relies on to see what was refused.
void ReadInto(TChartSeries& S, const QByteArray& Bytes)
{
  TBytesStream In(Bytes);
  S.ReadData(In);
}

// Little-endian pieces of a hand-made value.
QByteArray I32(int32_t V)
{
  QByteArray B(4, 0);
  // Lowest byte first, whatever the machine's own order. Going through the unsigned type makes
  // negative numbers give their two's complement bytes: I32(-2) is FE FF FF FF, I32(1000) is E8 03
  // 00 00.
  for (int I = 0; I < 4; ++I)
    B[I] = static_cast<char>(static_cast<uint32_t>(V) >> (8 * I));
  return B;
}
QByteArray F64(double V)
{
  // The bits of the double are copied into an integer because a double cannot be shifted. The
  // shifts then give the same byte order as I32.
  uint64_t U;
  std::memcpy(&U, &V, 8);
  QByteArray B(8, 0);
  for (int I = 0; I < 8; ++I)
    B[I] = static_cast<char>(U >> (8 * I));
  return B;
}
QByteArray U8(uint8_t V) { return QByteArray(1, static_cast<char>(V)); }

// A series holding every kind of stored point data.
void FillEverything(TChartSeries& S)
{
  // The three points differ on purpose: point 0 has a colour of its own, point 1 a label outside
  // ASCII and a mark position, point 2 is null and carries the picture. Tests below look these up
  // by index, or find point 2 by its X of 7.
  S.AddXY(0.5, 10, QStringLiteral("first"), static_cast<TColor>(0x0000FF));
  S.AddXY(1.5, 20, QStringLiteral("z\u00e9"));
  S.AddNullXY(7, 30);
  TSeriesMarkPosition P;
  P.ArrowFrom = TPoint{1, 2};
  P.ArrowFix = true;
  P.ArrowTo = TPoint{3, -4};
  P.Height = 12;
  P.LeftTop = TPoint{5, 6};
  P.Width = 30;
  P.Custom = true;
  S.Marks()->Positions().Put(1, P);
  auto* Pic = new TZuzPicture();
  TBitmap B;
  // The width of 3 is what the tests look for to know this picture again after reading.
  B.SetSize(3, 2);
  Pic->SetGraphic(&B);
  S.Pictures()->Put(2, Pic);
}

} // namespace

TEST(SeriesDataStream, LayoutFollowsWhatThePointsCarry)
{
  struct Case {
    const char* Name;
    std::function<void(TChartSeries&)> Fill;
    uint8_t Flags;
    // Length of the whole value. The 5 in each sum is the flag byte and the four-byte point count;
    // the rest is what the points take.
    int32_t Size;
  };
  const Case Cases[] = {
      {"positions 0, 1, 2 by Add",
       [](TChartSeries& S) {
         // Positions that equal the index are left out, so each point takes only the 8 bytes of
         // its value: 29 in all.
         S.AddArray({5, 6, 7});
       },
       0, 5 + 3 * 8},
      {"one position moved",
       [](TChartSeries& S) {
         S.AddArray({5, 6, 7});
         // One position off its index makes every point store its position, not just the moved
         // one: 16 bytes a point, 53 in all.
         S.SetXValue(2, 7.5);
       },
       1, 5 + 3 * 16},
      {"own colours equal to the series colour",
       [](TChartSeries& S) {
         // The series colour is set first, so that the point's explicit colour equals it and needs
         // no storing: 13 bytes, flag 0.
         S.SetSeriesColor(static_cast<TColor>(0x123456));
         S.Add(1, String(), static_cast<TColor>(0x123456));
       },
       0, 5 + 8},
      {"a colour of its own",
       [](TChartSeries& S) {
         S.Add(1);
         // Point 0 has no colour of its own but still takes 4 bytes for one, since a flag holds
         // for all points: 12 bytes each, 29 in all.
         S.Add(2, String(), static_cast<TColor>(0x00FF00));
       },
       2, 5 + 2 * 12},
      {"a label", [](TChartSeries& S) { S.Add(1, QStringLiteral("abc")); }, 4, 5 + 8 + 1 + 4 + 3},
      // Every point is looked at, not the first 101 labels or 10001 colours
      // and positions only: later points would lose what they carry.
      {"a label after the 101st point",
       [](TChartSeries& S) {
         // The 149 empty labels still cost 5 bytes each, a marker byte and a length of zero. Only
         // "late" adds its 4 characters: 5 + 150 * 13 + 4 = 1959.
         for (int I = 0; I < 150; ++I)
           S.Add(I, I == 120 ? QStringLiteral("late") : String());
       },
       4, 5 + 150 * (8 + 5) + 4},
      {"a colour after the 10001st point",
       [](TChartSeries& S) {
         for (int I = 0; I < 10005; ++I)
           S.Add(I);
         S.SetValueColor(10003, static_cast<TColor>(0x00FF00));
       },
       2, 5 + 10005 * 12},
      {"a position moved after the 10001st point but the last in place",
       [](TChartSeries& S) {
         for (int I = 0; I < 10005; ++I)
           S.Add(I);
         // The value is written straight into the list, and the last point stays at 10004. A test
         // of the first and last positions alone would take the series for evenly numbered.
         S.XValues()->Value[10002] = 10002.5;
       },
       1, 5 + 10005 * 16},
  };
  for (const Case& K : Cases) {
    TChartSeries S(nullptr);
    K.Fill(S);
    const QByteArray D = DataOf(S);
    // Must hold before the flag byte and the count are picked out of the value below.
    ASSERT_GE(D.size(), 5) << K.Name;
    EXPECT_EQ(static_cast<uint8_t>(D[0]), K.Flags) << K.Name;
    EXPECT_EQ(D.mid(1, 4), I32(S.Count())) << K.Name;
    EXPECT_EQ(D.size(), K.Size) << K.Name;
    // And it reads back to the same points.
    TChartSeries Back(nullptr);
    ReadInto(Back, D);
    ASSERT_EQ(Back.Count(), S.Count()) << K.Name;
    for (int32_t I = 0; I < S.Count(); ++I) {
      ASSERT_EQ(Back.XValue(I), S.XValue(I)) << K.Name << " " << I;
      ASSERT_EQ(Back.YValue(I), S.YValue(I)) << K.Name << " " << I;
      ASSERT_EQ(Back.XLabel(I), S.XLabel(I)) << K.Name << " " << I;
      // Without the colour flag the points read back have the default colour, even where the
      // original held an explicit one equal to the series colour.
      ASSERT_EQ(Back.InternalColor(I), (K.Flags & 2) ? S.InternalColor(I) : clDefault) << K.Name << " " << I;
    }
    // Writing the copy again must give the same bytes, so that saving and loading repeatedly does
    // not change the value.
    EXPECT_EQ(DataOf(Back), D) << K.Name;
  }
}

// The flags by name: each is the bit its number in the stored byte gives
// (1 positions, 2 colours, 4 labels, 8 mark positions, 16 pictures), and a
// series holding only that kind of data answers it alone.
TEST(SeriesDataStream, EachContentFlagNamesItsBit)
{
  struct Case {
    ZuzFormatFlags Flag;
    ZuzFormatFlag Bit;
    std::function<void(TChartSeries&)> Fill;
  };
  const Case Cases[] = {
      {tfNoMandatory, 1, [](TChartSeries& S) { S.AddXY(3, 1); }},
      {tfColor, 2, [](TChartSeries& S) { S.Add(1, String(), static_cast<TColor>(0x00FF00)); }},
      {tfLabel, 4, [](TChartSeries& S) { S.Add(1, QStringLiteral("a")); }},
      {tfMarkPosition, 8,
       [](TChartSeries& S) {
         S.Add(1);
         TSeriesMarkPosition P;
         P.Custom = true;
         S.Marks()->Positions().Put(0, P);
       }},
      {tfPictures, 16,
       [](TChartSeries& S) {
         S.Add(1);
         auto* Pic = new TZuzPicture();
         TBitmap B;
         B.SetSize(2, 2);
         Pic->SetGraphic(&B);
         S.Pictures()->Put(0, Pic);
       }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(static_cast<int>(K.Flag));
    EXPECT_EQ(ZuzFormatBit(K.Flag), K.Bit);
    TChartSeries S(nullptr);
    K.Fill(S);
    // The guess is compared as a whole, so a bit set for data the series lacks fails as well as a
    // missing one.
    EXPECT_EQ(SeriesGuessContents(&S), K.Bit);
  }
  TChartSeries All(nullptr);
  FillEverything(All);
  EXPECT_EQ(SeriesGuessContents(&All), 1 + 2 + 4 + 8 + 16);
}

TEST(SeriesDataStream, EverythingStoredComesBack)
{
  TChartSeries S(nullptr);
  FillEverything(S);
  const QByteArray D = DataOf(S);
  EXPECT_EQ(static_cast<uint8_t>(D[0]), 1 | 2 | 4 | 8 | 16);
  TChartSeries Back(nullptr);
  // Cleared first, so that finding it true afterwards shows that reading the data set it.
  Back.ManualData = false;
  ReadInto(Back, D);
  EXPECT_TRUE(Back.ManualData);
  ASSERT_EQ(Back.Count(), 3);
  EXPECT_EQ(Back.XValue(2), 7);
  EXPECT_EQ(Back.XLabel(1), QStringLiteral("z\u00e9"));
  EXPECT_EQ(Back.InternalColor(0), static_cast<TColor>(0x0000FF));
  // None of the five flags is for null points; the null state has to survive within the data that
  // are stored.
  EXPECT_TRUE(Back.IsNull(2));
  const TSeriesMarkPosition* P = Back.Marks()->Positions().Get(1);
  ASSERT_NE(P, nullptr);
  // A negative coordinate shows that the sign is kept.
  EXPECT_EQ(P->ArrowTo.Y, -4);
  EXPECT_TRUE(P->ArrowFix);
  EXPECT_TRUE(P->Custom);
  EXPECT_EQ(P->Width, 30);
  ASSERT_NE(Back.Pictures()->Get(2), nullptr);
  ASSERT_NE(Back.Pictures()->Get(2)->Graphic(), nullptr);
  EXPECT_EQ(Back.Pictures()->Get(2)->Graphic()->Width(), 3);
  EXPECT_EQ(Back.Pictures()->Get(0), nullptr);
  EXPECT_EQ(DataOf(Back), D);
}

TEST(SeriesDataStream, PicturesAreStoredWithTheirPoints)
{
  // Points move under the picture (at X 7): two added before it, one
  // deleted before it; the stored picture belongs to the point it stood at.
  TChartSeries S(nullptr);
  FillEverything(S);
  S.AddXY(-1, 5);
  S.AddXY(-2, 5);
  // In order of X the points are now -2, -1, 0.5, 1.5, 7, so this deletes the one at 0.5. The
  // picture's index goes from 2 to 4 and then back to 3.
  S.Delete(2);
  ASSERT_EQ(S.Count(), 4);
  TChartSeries Back(nullptr);
  ReadInto(Back, DataOf(S));
  ASSERT_EQ(Back.Count(), 4);
  for (int32_t I = 0; I < 4; ++I) {
    const TZuzPicture* P = Back.Pictures()->Get(I);
    // Checked both ways: the point at X 7 must have a picture and the other three must have none.
    EXPECT_EQ(P != nullptr, Back.XValue(I) == 7) << Back.XValue(I);
    if (P && P->Graphic()) {
      EXPECT_EQ(P->Graphic()->Width(), 3);
    }
  }
}

TEST(SeriesDataStream, LabelsReadInTheOlderAndTheLongForm)
{
  // The byte 255 announces a four-byte length, here 3. The "z" also ends the hex escape before it;
  // a hex digit in its place would be read as part of the escape.
  const QByteArray Long = U8(4) + I32(1) + F64(5) + U8(255) + I32(3) + QByteArray("a\xe9z");
  // In the older form the byte before the text is the length itself.
  const QByteArray Short = U8(4) + I32(1) + F64(5) + U8(3) + QByteArray("a\xe9z");
  for (const QByteArray& D : {Long, Short}) {
    TChartSeries S(nullptr);
    ReadInto(S, D);
    ASSERT_EQ(S.Count(), 1);
    EXPECT_EQ(S.XLabel(0), QStringLiteral("a\u00e9z"));
    // The position flag is not set, so the point gets its index as X.
    EXPECT_EQ(S.XValue(0), 0);
    EXPECT_EQ(S.YValue(0), 5);
  }
}

TEST(SeriesDataStream, AHorizontalSeriesReadsTheMandatoryValueAsX)
{
  TChartSeries S(nullptr);
  // Has to come before the read, which decides by it where the two numbers go: the first, 3,
  // becomes Y and the second, 40, becomes X.
  S.SetHorizontal();
  ReadInto(S, U8(1) + I32(1) + F64(3) + F64(40));
  ASSERT_EQ(S.Count(), 1);
  EXPECT_EQ(S.XValue(0), 40);
  EXPECT_EQ(S.YValue(0), 3);
}

TEST(SeriesDataStream, DataAreStoredOnlyForPointsOfTheSeriesOwn)
{
  TChartSeries S(nullptr);
  S.Add(1);
  EXPECT_TRUE(S.IsDataStored());
  S.DontSaveData = true;
  EXPECT_FALSE(S.IsDataStored());
  // DontSaveData is still set here, so this shows that ForceSaveData wins over it.
  S.ForceSaveData = true;
  EXPECT_TRUE(S.IsDataStored());
  S.ForceSaveData = false;
  S.DontSaveData = false;
  // The two switches above are back to false, so ManualData alone decides the answer.
  S.ManualData = false;
  EXPECT_FALSE(S.IsDataStored());
  // Written against an ancestor with the same points: nothing to write.
  TChartSeries A(nullptr);
  A.Add(1);
  S.ManualData = true;
  EXPECT_TRUE(S.SameData(&A));
  A.Add(2);
  EXPECT_FALSE(S.SameData(&A));
}

TEST(SeriesDataStream, DamagedDataAreRefusedAndChangeNothing)
{
  TChartSeries Full(nullptr);
  FillEverything(Full);
  const QByteArray Good = DataOf(Full);
  // A complete value of 13 bytes, so that the single byte added to it below is the only thing
  // wrong.
  const QByteArray OnePoint = U8(0) + I32(1) + F64(5);
  struct Case {
    String Name;
    QByteArray Bytes;
  };
  // Each value is well formed up to the one field its name tells of. The count 0x7FFFFFFF would
  // need about 17 GB of points, so it has to be held against the bytes left. In the mark case the
  // switch 7 follows a point of two zeros, and the 25 zero bytes complete the 34 of a position:
  // three points of 8, two sizes of 4 and two switches of 1. Only the switch can then be the cause
  // of the refusal.
  std::vector<Case> Cases = {
      {QStringLiteral("empty"), QByteArray()},
      {QStringLiteral("negative count"), U8(0) + I32(-1)},
      {QStringLiteral("count beyond the bytes"), U8(0) + I32(0x7FFFFFFF) + F64(1)},
      {QStringLiteral("one point too many"), U8(0) + I32(2) + F64(5)},
      {QStringLiteral("bytes after the last point"), OnePoint + U8(0)},
      {QStringLiteral("unknown flag"), U8(32) + I32(0)},
      {QStringLiteral("label longer than the bytes"), U8(4) + I32(1) + F64(5) + U8(255) + I32(1000) + "ab"},
      {QStringLiteral("negative label length"), U8(4) + I32(1) + F64(5) + U8(255) + I32(-2)},
      {QStringLiteral("short label longer than the bytes"), U8(4) + I32(1) + F64(5) + U8(9) + "ab"},
      {QStringLiteral("mark switch neither 0 nor 1"),
       U8(8) + I32(1) + F64(5) + I32(0) + I32(0) + U8(7) + QByteArray(25, 0)},
      {QStringLiteral("picture switch neither 0 nor 1"), U8(16) + I32(1) + F64(5) + U8(2)},
      {QStringLiteral("picture that is no component stream"), U8(16) + I32(1) + F64(5) + U8(1) + "TPF0\x05"},
  };
  // Cut short at every byte.
  for (qsizetype N = 0; N < Good.size(); ++N)
    Cases.push_back({QStringLiteral("cut at %1").arg(N), Good.left(N)});
  // A picture component of a class that is not a picture carrier.
  TChartSeries Other(nullptr);
  // This component is written correctly, so the refusal must come from its class and not from
  // broken bytes.
  Other.Add(3);
  TBytesStream Nested;
  WriteComponentToStream(Nested, &Other);
  Cases.push_back(
      {QStringLiteral("series where a picture belongs"), U8(16) + I32(1) + F64(5) + U8(1) + Nested.Bytes()});

  for (const Case& K : Cases) {
    TChartSeries S(nullptr);
    S.AddXY(1, 2, QStringLiteral("kept"));
    // Reading good data sets this to true, so a refused read that sets it too early shows up
    // below.
    S.ManualData = false;
    const QByteArray Before = DataOf(S);
    try {
      ReadInto(S, K.Bytes);
      ADD_FAILURE() << K.Name.toStdString() << ": no error";
    } catch (const EReadError& E) {
      EXPECT_FALSE(E.Message().isEmpty());
    } catch (const EClassNotFound&) {
      // The component reader's own refusal of a class it may not make.
    }
    // The bytes hold the position, value and label of the kept point, so one comparison covers
    // them all.
    EXPECT_EQ(DataOf(S), Before) << K.Name.toStdString();
    EXPECT_FALSE(S.ManualData) << K.Name.toStdString();
  }
}

TEST(SeriesDataStream, DetailSeriesComeBackAndDamagedDetailIsRefused)
{
  TChartSeries Master(nullptr);
  Master.Detail()->SetAggregate(daMax);
  Master.Detail()->CreateNew(&Master)->AddArray({1, 5});
  Master.Detail()->CreateNew(&Master)->AddArray({2});
  TBytesStream Out;
  Master.WriteDetail(Out);
  const QByteArray D = Out.Bytes();
  EXPECT_EQ(static_cast<uint8_t>(D[0]), daMax);
  EXPECT_EQ(D.mid(1, 4), I32(2));

  TChartSeries Back(nullptr);
  TBytesStream In(D);
  Back.ReadDetail(In);
  ASSERT_EQ(Back.Detail()->Count(), 2);
  EXPECT_EQ(Back.Detail()->Aggregate(), daMax);
  EXPECT_EQ(Back.Detail()->Items(0)->Count(), 2);
  EXPECT_EQ(Back.Detail()->Items(0)->YValue(1), 5);
  EXPECT_EQ(Back.Detail()->Items(1)->YValue(0), 2);

  // In turn: the last byte missing, a byte too many, an unknown aggregate, a count of 1000 and a
  // negative count. D.mid(5) skips the aggregate byte and the count, so the 1000 is followed by
  // the bytes of just two series.
  const QByteArray Damaged[] = {D.left(D.size() - 1), D + "x", U8(9) + I32(0), U8(0) + I32(1000) + D.mid(5),
                                U8(0) + I32(-1)};
  for (const QByteArray& Bad : Damaged) {
    TBytesStream BadIn(Bad);
    EXPECT_ANY_THROW(Back.ReadDetail(BadIn));
    // Back is used for all the damaged values, so each refusal must leave it whole for the next;
    // the test stops here if one does not.
    ASSERT_EQ(Back.Detail()->Count(), 2);
    EXPECT_EQ(Back.Detail()->Aggregate(), daMax);
  }
}

// Written as a difference from an ancestor (an inherited form), a series
// whose points equal the ancestor's leaves them to the ancestor.
TEST(SeriesDataStream, PointsEqualToTheAncestorsAreNotWrittenAgain)
{
  const auto Written = [](TChartSeries& S, TChartSeries& Ancestor) {
    TBytesStream Out;
    {
      // The writer lives in a block of its own, so it is gone before the bytes are taken and can
      // hold nothing back.
      TWriter W(Out);
      W.WriteDescendent(&S, &Ancestor);
    }
    return Out.Bytes();
  };
  TChartSeries Ancestor(nullptr), Same(nullptr), Other(nullptr);
  for (TChartSeries* S : {&Ancestor, &Same, &Other})
    S->AddArray({1, 2, 3});
  // The count stays equal and only one value differs, so comparing the number of points would not
  // be enough.
  Other.SetYValue(1, 9);
  // This searches the raw bytes for the letters, not for a property of that exact name: any
  // written name containing "Data" would count as a match.
  EXPECT_FALSE(Written(Same, Ancestor).contains("Data"));
  EXPECT_TRUE(Written(Other, Ancestor).contains("Data"));
}
