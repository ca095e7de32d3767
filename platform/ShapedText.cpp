#include "platform/ShapedText.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

TShapedText::TShapedText(const QFont& Font, const QPaintDevice* Device) : FFont(Device ? QFont(Font, Device) : Font) {}

bool TShapedText::Takes(QStringView Text)
{
  if (Text.isEmpty())
    return false;
  // Only left-to-right and neutral characters: laid out left to right
  // whether the painter takes its direction from the text or is told it.
  for (const QChar C : Text) {
    if (!C.isPrint() || C.isSurrogate())
      return false;
    switch (C.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDF:
    case QChar::DirPDI:
      return false;
    default:
      break;
    }
  }
  return true;
}

const QList<QGlyphRun>& TShapedText::RunsOf(QStringView Text)
{
  const QString Key = Text.toString();
  auto It = FRuns.constFind(Key);
  if (It != FRuns.constEnd())
    return *It;
  if (FRuns.size() >= MaxKept)
    FRuns.clear();
  QTextLayout Layout(Key, FFont);
  QTextOption Option;
  Option.setWrapMode(QTextOption::NoWrap);
  Option.setTextDirection(Qt::LeftToRight);
  Layout.setTextOption(Option);
  Layout.beginLayout();
  QTextLine Line = Layout.createLine();
  Line.setPosition(QPointF(0, 0));
  Layout.endLayout();
  // The layout's runs stand on the line's baseline; the painter's drawText
  // takes its origin on the baseline.
  const double Baseline = Line.ascent();
  QList<QGlyphRun> Runs = Layout.glyphRuns();
  for (QGlyphRun& R : Runs) {
    QList<QPointF> At = R.positions();
    for (QPointF& P : At)
      P.ry() -= Baseline;
    R.setPositions(At);
  }
  return *FRuns.insert(Key, std::move(Runs));
}

void TShapedText::Draw(QPainter& P, const QPointF& Origin, QStringView Text)
{
  for (const QGlyphRun& R : RunsOf(Text))
    P.drawGlyphRun(Origin, R);
}
