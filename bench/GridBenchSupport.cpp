/*
 * Builds a filled, shown string grid and times a full paint of a widget into an image by the wall
 * clock.
 */
#include "GridBenchSupport.h"

#include "grid/core/ZurEvoderOzod.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"

#include <QApplication>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <chrono>

double PaintMs(QWidget* Widget, QImage& Into)
{
  const auto T0 = std::chrono::steady_clock::now();
  Widget->render(&Into);
  const auto T1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(T1 - T0).count();
}

TBenchGrid MakeBenchGrid(int W, int H, int Rows, int Cols, int ColWidth, int RowHeight,
                         const std::function<QString(int Row, int Col)>& Text, bool RightAligned)
{
  TBenchGrid V;
  V.Form = std::make_unique<TForm>(nullptr);
  V.Form->SetBounds(0, 0, W + 40, H + 60);
  // Grid is a plain pointer beside the form's unique_ptr, made with that form as its owner; use it
  // only while the form lives.
  V.Grid = new TZurEvoderOzod(V.Form.get());
  TZurEvoderOzod* G = V.Grid;
  G->SetParent(V.Form.get());
  G->SetBounds(0, 0, W, H);
  G->SetLook(glStandard);
  G->ControlLook()->SetControlStyle(csClassic);
  G->SetHideFocusRect(true);
  G->Font()->SetName(QStringLiteral("Arial"));
  G->Font()->SetSize(9);
  G->FixedFont()->SetName(QStringLiteral("Arial"));
  G->FixedFont()->SetSize(9);
  // One more column and row for the headings, so Text(0, 0) lands in cell (1, 1).
  G->SetColCount(Cols + 1);
  G->SetRowCount(Rows + 1);
  G->SetDefaultColWidth(ColWidth);
  G->SetDefaultRowHeight(RowHeight);
  if (RightAligned)
    G->SetDefaultAlignment(taRightJustify);
  for (int C = 0; C < Cols; ++C)
    G->SetCells(C + 1, 0, QStringLiteral("Param %1").arg(C));
  for (int R = 0; R < Rows; ++R) {
    G->SetCells(0, R + 1, QString::number(R + 1));
    for (int C = 0; C < Cols; ++C)
      G->SetCells(C + 1, R + 1, Text(R, C));
  }
  V.Form->Show();
  G->SetTopRow(Rows / 2);
  // With 1000 rows the view starts at row 500 and row 505 is selected; the selected row exists
  // from 9 data rows up.
  G->SetRow(Rows / 2 + 5);
  // Handles the events pending after the show, so that they do not fall into the first timed
  // paint.
  QApplication::processEvents();
  return V;
}
