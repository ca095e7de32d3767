// Pictures of the cursors the screen shows. Qt hands out the picture of a
// cursor made from a pixmap, but not of its own cursor shapes, whose
// pictures live in the window system: each shape is therefore drawn here,
// white with a black outline as the system draws its cursors, from a table
// of outlines on the 32 x 32 grid of a system cursor at 96 dots per inch.
#include "platform/Cursors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QTransform>

#include <vector>

namespace CursorPicturesLocal {

// The grid the outlines are written on: a system cursor at 96 dots per inch.
constexpr double GridSize = 32;

enum TPartKind {
  pkShape, // a closed outline, filled white
  pkLine,  // an open line through the points
  pkRing,  // a circle: the first point its centre, the second's x its radius
};

// One outline of a picture, placed by turning it by Angle degrees about
// the grid's centre, then scaling it by Scale and moving it by (Dx, Dy).
struct TPart {
  TPartKind Kind;
  std::vector<QPointF> Points;
  double Angle = 0;
  double Scale = 1;
  double Dx = 0;
  double Dy = 0;
};

struct TPicturePlan {
  Qt::CursorShape Shape;
  std::vector<TPart> Parts;
};

const std::vector<QPointF> Arrow = {{1, 1}, {1, 23}, {6, 18}, {10, 27}, {13, 26}, {9, 17}, {16, 17}};
const std::vector<QPointF> Hourglass = {{8, 3},   {24, 3}, {24, 6}, {18, 16}, {24, 26},
                                        {24, 29}, {8, 29}, {8, 26}, {14, 16}, {8, 6}};
// Left and right, narrow enough to turn into the up-and-down and slanted ones.
const std::vector<QPointF> DoubleArrow = {{3, 16},  {8, 11},  {8, 14},  {24, 14}, {24, 11},
                                          {29, 16}, {24, 21}, {24, 18}, {8, 18},  {8, 21}};
const std::vector<QPointF> FourArrow = {{16, 2},  {21, 7},  {18, 7},  {18, 14}, {25, 14}, {25, 11}, {30, 16}, {25, 21},
                                        {25, 18}, {18, 18}, {18, 25}, {21, 25}, {16, 30}, {11, 25}, {14, 25}, {14, 18},
                                        {7, 18},  {7, 21},  {2, 16},  {7, 11},  {7, 14},  {14, 14}, {14, 7},  {11, 7}};
const std::vector<QPointF> UpArrow = {{16, 2}, {22, 10}, {18, 10}, {18, 30}, {14, 30}, {14, 10}, {10, 10}};
const std::vector<QPointF> Sheet = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
const std::vector<QPointF> Hand = {{12, 2},  {15, 2},  {15, 12}, {17, 11}, {19, 12}, {21, 11}, {23, 12}, {25, 12},
                                   {26, 14}, {26, 22}, {23, 29}, {13, 29}, {7, 20},  {7, 17},  {9, 16},  {12, 19}};
const std::vector<QPointF> Question = {{19, 13}, {21, 10}, {25, 10}, {27, 12}, {27, 15}, {23, 18}, {23, 22}};

const std::vector<TPicturePlan>& Plans()
{
  static const std::vector<TPicturePlan> Table = {
      {Qt::ArrowCursor, {{pkShape, Arrow}}},
      {Qt::BlankCursor, {}},
      {Qt::CrossCursor, {{pkLine, {{16, 3}, {16, 29}}}, {pkLine, {{3, 16}, {29, 16}}}}},
      {Qt::IBeamCursor, {{pkLine, {{12, 5}, {20, 5}}}, {pkLine, {{16, 5}, {16, 27}}}, {pkLine, {{12, 27}, {20, 27}}}}},
      {Qt::SizeHorCursor, {{pkShape, DoubleArrow}}},
      {Qt::SizeVerCursor, {{pkShape, DoubleArrow, 90}}},
      {Qt::SizeFDiagCursor, {{pkShape, DoubleArrow, 45}}},
      {Qt::SizeBDiagCursor, {{pkShape, DoubleArrow, -45}}},
      {Qt::SizeAllCursor, {{pkShape, FourArrow}}},
      {Qt::UpArrowCursor, {{pkShape, UpArrow}}},
      {Qt::WaitCursor, {{pkShape, Hourglass}}},
      {Qt::BusyCursor, {{pkShape, Arrow}, {pkShape, Hourglass, 0, 0.5, 15, 14}}},
      {Qt::DragMoveCursor, {{pkShape, Arrow}, {pkShape, Sheet, 0, 1, 15, 21}}},
      {Qt::DragCopyCursor, {{pkShape, Arrow}, {pkShape, Sheet, 0, 1, 18, 18}, {pkShape, Sheet, 0, 1, 15, 22}}},
      {Qt::ForbiddenCursor, {{pkRing, {{16, 16}, {11, 0}}}, {pkLine, {{8, 8}, {24, 24}}}}},
      {Qt::SplitHCursor,
       {{pkLine, {{14, 5}, {14, 27}}},
        {pkLine, {{18, 5}, {18, 27}}},
        {pkShape, {{2, 16}, {8, 11}, {8, 21}}},
        {pkShape, {{30, 16}, {24, 11}, {24, 21}}}}},
      {Qt::SplitVCursor,
       {{pkLine, {{5, 14}, {27, 14}}},
        {pkLine, {{5, 18}, {27, 18}}},
        {pkShape, {{16, 2}, {11, 8}, {21, 8}}},
        {pkShape, {{16, 30}, {11, 24}, {21, 24}}}}},
      {Qt::WhatsThisCursor, {{pkShape, Arrow}, {pkLine, Question}, {pkLine, {{23, 25}, {23, 27}}}}},
      {Qt::PointingHandCursor, {{pkShape, Hand}}},
  };
  return Table;
}

const TPicturePlan& PlanOf(Qt::CursorShape Shape)
{
  for (const TPicturePlan& P : Plans())
    if (P.Shape == Shape)
      return P;
  return Plans().front();
}

QPolygonF Placed(const TPart& Part)
{
  QTransform T;
  T.translate(Part.Dx, Part.Dy);
  T.scale(Part.Scale, Part.Scale);
  T.translate(GridSize / 2, GridSize / 2);
  T.rotate(Part.Angle);
  T.translate(-GridSize / 2, -GridSize / 2);
  return T.map(QPolygonF(QList<QPointF>(Part.Points.begin(), Part.Points.end())));
}

void DrawPart(QPainter& P, const TPart& Part)
{
  const QPolygonF Points = Placed(Part);
  switch (Part.Kind) {
  case pkShape:
    P.setPen(QPen(Qt::black, 1));
    P.setBrush(Qt::white);
    P.drawPolygon(Points);
    break;
  case pkLine:
    // A white edge keeps the black line visible on a dark background.
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    P.drawPolyline(Points);
    P.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    P.drawPolyline(Points);
    break;
  case pkRing: {
    const double Radius = Part.Points.size() > 1 ? Part.Points[1].x() * Part.Scale : 0;
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(Qt::white, 5));
    P.drawEllipse(Points.value(0), Radius, Radius);
    P.setPen(QPen(Qt::black, 3));
    P.drawEllipse(Points.value(0), Radius, Radius);
    break;
  }
  }
}

} // namespace CursorPicturesLocal

int32_t CursorSize()
{
  const QScreen* Primary = QGuiApplication::primaryScreen();
  const double Dpi = Primary ? Primary->logicalDotsPerInch() : 96;
  return static_cast<int32_t>(CursorPicturesLocal::GridSize) * static_cast<int32_t>(Dpi) / 96;
}

QImage CursorShapePicture(Qt::CursorShape Shape, int32_t Size)
{
  QImage Image(Size, Size, QImage::Format_ARGB32_Premultiplied);
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing, false);
  P.scale(Size / CursorPicturesLocal::GridSize, Size / CursorPicturesLocal::GridSize);
  for (const CursorPicturesLocal::TPart& Part : CursorPicturesLocal::PlanOf(Shape).Parts)
    CursorPicturesLocal::DrawPart(P, Part);
  return Image;
}

QImage CursorPicture(TCursor Cursor)
{
  if (!HasCursor(Cursor))
    return QImage();
  const QCursor Shown = CursorOf(Cursor);
  const QPixmap Own = Shown.pixmap();
  if (!Own.isNull())
    return Own.toImage();
  return CursorShapePicture(Shown.shape(), CursorSize());
}
