#pragma once
// Texts of one font laid out once by the shaping engine and kept as glyph
// runs, to be drawn again without shaping them again: a chart draws the
// same legend entries and titles at every paint, and shaping a text costs
// more than drawing its glyphs. The runs are the engine's own layout of the
// text, drawn at the same places as the painter's drawText puts them.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

class QPainter;
class QPaintDevice;

class TShapedText {
public:
  // For the font as Device (none: the screen) resolves it.
  TShapedText(const QFont& Font, const QPaintDevice* Device);

  // Whether Text can be drawn from a kept layout: one line of printable
  // characters (no tabs nor breaks, whose places depend on the layout's
  // options rather than on the text), none of them right to left.
  static bool Takes(QStringView Text);
  // Draws a text Takes() accepted with the painter's pen, its baseline
  // starting at Origin, laid out left to right. The painter must be on a
  // device of the same resolution, its transform no more than a
  // translation, its layout direction not right to left.
  void Draw(QPainter& P, const QPointF& Origin, QStringView Text);
  // Texts kept at most; all are dropped when one more comes.
  static constexpr qsizetype MaxKept = 1024;
  qsizetype Kept() const { return FRuns.size(); }

private:
  const QList<QGlyphRun>& RunsOf(QStringView Text);

  QFont FFont; // resolved for the device
  QHash<QString, QList<QGlyphRun>> FRuns;
};
