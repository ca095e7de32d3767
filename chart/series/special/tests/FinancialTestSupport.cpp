#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/tests/RecordingCanvas.h"

QStringList DrawnRectangles(const TPixelChart& C)
{
  QStringList R = C.Canvas->Calls(QStringLiteral("Rectangle("));
  R.removeIf([](const QString& S) { return S.startsWith(QStringLiteral("Rectangle(0,0,")); });
  return R;
}
