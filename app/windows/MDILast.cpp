#include "app/windows/MDILast.h"

#include "app/core/CoreData.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Graphics.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"

#include <cmath>

namespace {

constexpr TColor MarkRed = 255;
constexpr TColor MarkGreen = 32768;
constexpr int32_t MarkColumn = 4;

// The stamp of DataArray entry Index in Stamps, 0 when the table has none.
TDateTime StampOf(const std::vector<TDateTime>& Stamps, int32_t Index)
{
  return Index >= 0 && static_cast<size_t>(Index) < Stamps.size() ? Stamps[static_cast<size_t>(Index)] : 0;
}

} // namespace

TMDILast::TMDILast(IDisplayHost& Host)
    : TTableWindow(Host, TMdiChildKind::LastData, "MDILast", "Last Data Window", "Tahoma", 5, 2)
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  const char* const Headers[] = {"Parameter", "Date", "Time", "Reading", "QA"};
  const int32_t Widths[] = {70, 36, 40, 56, 28};
  for (int32_t C = 0; C < 5; ++C) {
    G->SetCells(C, 0, QString::fromLatin1(Headers[C]));
    G->SetColWidths(C, Widths[C]);
  }
  G->SetAutoSize(true);
  G->OnGetCellColor = [this](TObject*, int32_t ARow, int32_t ACol, TGridDrawState, TBrush* ABrush, TFont* AFont) {
    ZurEvoderOzod1GetCellColor(ARow, ACol, ABrush, AFont);
  };
}

TMDILast::~TMDILast() = default;

String TMDILast::ClassName() const { return QStringLiteral("TMDILast"); }

void TMDILast::ItemsPrepared() { FitColumns(); }

void TMDILast::FormShow()
{
  TTableWindow::FormShow();
  DataNumberArray.fill(0);
}

void TMDILast::ContentSetup()
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  G->SetRowCount(2);
  NameItems(false);
  // A row that takes another item drops what it showed of the old one.
  const std::vector<int32_t> Items = ShownItems();
  for (size_t I = 0; I < Items.size(); ++I) {
    const auto Row = static_cast<int32_t>(I + 1);
    if (FRowItems.size() <= static_cast<size_t>(Row))
      FRowItems.resize(static_cast<size_t>(Row) + 1, 0);
    if (FRowItems[static_cast<size_t>(Row)] != Items[I]) {
      for (int32_t C = 1; C <= MarkColumn; ++C)
        G->SetCells(C, Row, String());
      FRowItems[static_cast<size_t>(Row)] = Items[I];
    }
  }
  FitColumns();
  ResizeFlag = 0;
  ProcessMessages();
}

String TMDILast::QualityMark() const
{
  const TCoreData& C = Core();
  // The last salinity of an instrument that has gone says nothing of the
  // water now.
  if (C.InstrumentGone)
    return String();
  // Entry 0 when no salinity sensor is fitted.
  const String& Text = C.Value(C.SalinityIndex);
  const double Salinity = StrToFloat(Text);
  if (!std::isfinite(Salinity))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
  return Salinity < C.Salinity_Low || Salinity > C.Salinity_High ? QStringLiteral("1") : QStringLiteral("0");
}

void TMDILast::ApplySamples()
{
  if (DataUpdateFlag == 1) {
    TZurEvoderOzod* G = ZurEvoderOzod1;
    const TCoreData& C = Core();
    const String Mark = QualityMark();
    // A cell is written only when its text changes: every write repaints
    // the cell, and from one sample to the next the date and the mark mostly
    // stay and the time moves once a second.
    const auto Show = [G](int32_t Col, int32_t Row, const String& Text) {
      if (G->Cells(Col, Row) != Text)
        G->SetCells(Col, Row, Text);
    };
    int32_t Row = 1;
    for (int32_t N : ShownItems()) {
      if (Row >= G->RowCount())
        break;
      const int32_t Index = 2 * N - 1;
      Show(1, Row, DateToStr(StampOf(C.DataDateArray, Index), C.Locale_Format));
      Show(2, Row, TimeToStr(StampOf(C.DataTimeArray, Index), C.Locale_Format));
      Show(3, Row, C.Value(Index));
      Show(MarkColumn, Row, Mark);
      ++Row;
    }
  }
  if (ResizeFlag == 0) {
    FitColumns();
    ResizeFlag = 1;
  }
}

void TMDILast::ZurEvoderOzod1GetCellColor(int32_t ARow, int32_t ACol, TBrush* ABrush, TFont* AFont)
{
  if (ARow < 1 || ACol != MarkColumn)
    return;
  const String Mark = ZurEvoderOzod1->Cells(ACol, ARow);
  // An empty mark counts as 0, but not while the instrument is gone: its
  // marks were emptied because there is no live salinity to call good.
  if (Mark.isEmpty() && Core().InstrumentGone)
    return;
  const TColor Colour = StrToIntDef(Mark, 0) != 0 ? MarkRed : MarkGreen;
  ABrush->SetColor(Colour);
  AFont->SetColor(Colour);
}
