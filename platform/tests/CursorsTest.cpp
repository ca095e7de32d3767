// The cursor table: names both ways, added cursors shown by number, and
// cursor files read with their hot spot (an animated one by its first
// frame) while damaged bytes give no cursor.
#include "platform/Cursors.h"

#include "QtTestApp.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

void Put16(QByteArray& D, uint16_t V)
{
  char B[2];
  qToLittleEndian(V, B);
  D.append(B, 2);
}
void Put32(QByteArray& D, uint32_t V)
{
  char B[4];
  qToLittleEndian(V, B);
  D.append(B, 4);
}

// A 16 x 16 cursor file, all red, with its hot spot at (HotX, HotY).
QByteArray CurFile(uint16_t HotX, uint16_t HotY)
{
  QByteArray Dib;
  Put32(Dib, 40);
  Put32(Dib, 16);
  Put32(Dib, 32); // XOR and AND masks
  Put16(Dib, 1);
  Put16(Dib, 32);
  for (int I = 0; I < 6; ++I)
    Put32(Dib, 0);
  for (int I = 0; I < 16 * 16; ++I)
    Put32(Dib, 0xFFFF0000u);
  for (int I = 0; I < 16; ++I)
    Put32(Dib, 0); // opaque
  QByteArray D;
  Put16(D, 0);
  Put16(D, 2);
  Put16(D, 1);
  D.append(char(16)).append(char(16)).append(char(0)).append(char(0));
  Put16(D, HotX);
  Put16(D, HotY);
  Put32(D, static_cast<uint32_t>(Dib.size()));
  Put32(D, 22);
  return D + Dib;
}

QByteArray Chunk(const char* Id, const QByteArray& Body)
{
  QByteArray D(Id, 4);
  Put32(D, static_cast<uint32_t>(Body.size()));
  D += Body;
  if (Body.size() & 1)
    D.append(char(0));
  return D;
}

TEST(CursorsTest, NamesMapBothWays)
{
  TCursor C = 0;
  EXPECT_TRUE(IdentToCursor(QStringLiteral("crHandPoint"), C));
  EXPECT_EQ(C, crHandPoint);
  String Name;
  EXPECT_TRUE(CursorToIdent(crSizeAll, Name));
  EXPECT_EQ(Name, QStringLiteral("crSizeAll"));
  EXPECT_FALSE(IdentToCursor(QStringLiteral("crNothing"), C));
  EXPECT_FALSE(CursorToIdent(2020, Name));
  int Count = 0;
  GetCursorValues([&](const String&) { ++Count; });
  EXPECT_EQ(Count, 22);
}

TEST(CursorsTest, AddedCursorsShowByNumber)
{
  EnsureQtApplication();
  EXPECT_FALSE(HasCursor(2021));
  EXPECT_EQ(CursorOf(crHandPoint).shape(), Qt::PointingHandCursor);
  SetScreenCursor(2021, QCursor(Qt::CrossCursor));
  EXPECT_TRUE(HasCursor(2021));
  EXPECT_EQ(CursorOf(2021).shape(), Qt::CrossCursor);
  RemoveScreenCursor(2021);
  EXPECT_FALSE(IsAddedCursor(2021));
}

TEST(CursorsTest, CursorFilesKeepTheirHotSpotAndAnimatedOnesTheirFirstFrame)
{
  EnsureQtApplication();
  const std::optional<QCursor> Cur = CursorFromData(CurFile(5, 7));
  ASSERT_TRUE(Cur.has_value());
  EXPECT_EQ(Cur->hotSpot(), QPoint(5, 7));
  EXPECT_EQ(Cur->pixmap().width(), 16);

  QByteArray Frames = QByteArray("fram") + Chunk("icon", CurFile(3, 2)) + Chunk("icon", CurFile(9, 9));
  QByteArray Body = QByteArray("ACON") + Chunk("anih", QByteArray(36, '\0')) + Chunk("LIST", Frames);
  const QByteArray Ani = Chunk("RIFF", Body);
  const std::optional<QCursor> First = CursorFromData(Ani);
  ASSERT_TRUE(First.has_value());
  EXPECT_EQ(First->hotSpot(), QPoint(3, 2));
}

// A cursor's picture: a file cursor its own pixels, a cursor of a standard
// shape the picture of that shape (also when added under a number of its
// own), crNone a picture with nothing on it, an unknown number none.
TEST(CursorsTest, PicturesShowWhatTheScreenShows)
{
  EnsureQtApplication();
  SetScreenCursor(2021, *CursorFromData(CurFile(5, 7)));
  SetScreenCursor(2022, QCursor(Qt::IBeamCursor));
  const QImage File = CursorPicture(2021);
  ASSERT_EQ(File.size(), QSize(16, 16));
  EXPECT_EQ(File.pixel(8, 8), 0xFFFF0000u);
  EXPECT_EQ(CursorPicture(2022), CursorPicture(crIBeam));
  EXPECT_NE(CursorPicture(crIBeam), CursorPicture(crArrow));
  const QImage Blank = CursorPicture(crNone);
  ASSERT_EQ(Blank.size(), QSize(CursorSize(), CursorSize()));
  bool Clear = true;
  for (int Y = 0; Y < Blank.height(); ++Y)
    for (int X = 0; X < Blank.width(); ++X)
      Clear = Clear && qAlpha(Blank.pixel(X, Y)) == 0;
  EXPECT_TRUE(Clear);
  EXPECT_TRUE(CursorPicture(3000).isNull());
  RemoveScreenCursor(2021);
  RemoveScreenCursor(2022);
}

TEST(CursorsTest, DamagedBytesGiveNoCursor)
{
  EnsureQtApplication();
  QByteArray Cut = CurFile(1, 1);
  Cut.truncate(40);
  const QByteArray Cases[] = {QByteArray(), QByteArray("RIFF"), QByteArray(22, '\0'), Cut,
                              Chunk("RIFF", QByteArray("ACON") + Chunk("icon", QByteArray(8, 'x')))};
  for (const QByteArray& D : Cases)
    EXPECT_FALSE(CursorFromData(D).has_value()) << D.size();
}

} // namespace
