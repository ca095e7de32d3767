// The three table windows over the test host, fed by the simulator's cast
// through the real core (CastFixture.h), checked against what the core
// computed and kept (value table, history, depth tables).
#include "CastFixture.h"

#include "app/windows/DisplayWindow.h"
#include "app/windows/DisplayWindows.h"
#include "app/windows/MDIDepthScroll.h"
#include "app/windows/MDILast.h"
#include "app/windows/MDIScroll.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/ActnList.h"
#include "platform/Colors.h"
#include "platform/FontFamilies.h"
#include "platform/Graphics.h"
#include "platform/StdActns.h"
#include "platform/StringGridCells.h"
#include "platform/tests/GoldenImage.h"
#include "rtl/DateTime.h"
#include "rtl/IniFile.h"
#include "rtl/Numbers.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <map>
#include <set>

namespace {

class TableWindowsTest : public TCastTest {
protected:
  static String Cell(TTableWindow& W, int32_t Col, int32_t Row) { return W.ZurEvoderOzod1->Cells(Col, Row); }

  // A row of the grid, ColCount cells.
  static QStringList Row(TTableWindow& W, int32_t R)
  {
    QStringList L;
    for (int32_t C = 0; C < W.ZurEvoderOzod1->ColCount(); ++C)
      L.append(Cell(W, C, R));
    return L;
  }
};

struct TItem {
  int N;
  int Slot;
};
const TItem Items[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 7}, {8, 10}};

} // namespace

TEST_F(TableWindowsTest, ACastFillsTheTablesWithWhatTheCoreComputed)
{
  StartWith(CastSlots);
  auto* Last = Open<TMDILast>(TMdiChildKind::LastData);
  auto* Scroll = Open<TMDIScroll>(TMdiChildKind::Scroll);
  auto* Depth = Open<TMDIDepthScroll>(TMdiChildKind::DepthScroll);
  ASSERT_TRUE(Last && Scroll && Depth);
  EXPECT_EQ(Last->Caption(), QStringLiteral("Last Data Window"));
  EXPECT_EQ(Scroll->Caption(), QStringLiteral("Scroll Window"));
  EXPECT_EQ(Depth->Caption(), QStringLiteral("Depth Scroll Window"));
  for (TTableWindow* W :
       {static_cast<TTableWindow*>(Last), static_cast<TTableWindow*>(Scroll), static_cast<TTableWindow*>(Depth)}) {
    EXPECT_EQ(W->BoundsRect(), (TRect{0, 0, 320, 240})) << W->Name().toStdString();
    for (const TItem& I : Items)
      W->Action(I.N)->Execute();
  }
  // Total depth before the salinity: the items' order, not the slots'.
  EXPECT_EQ(Row(*Scroll, 0),
            (QStringList{"Date", "Time", "Conductivity, mS/cm", "Pressure, dBar", "Temperature, degC", "Altimeter, m",
                         "SV, m/s", "Sound Speed, m/s", "Total Depth, m", "Salinity, PSU"}));
  EXPECT_EQ(Cell(*Depth, 0, 0), QStringLiteral("Depth, m"));
  EXPECT_EQ(Cell(*Depth, 8, 0), QStringLiteral("Salinity, PSU"));

  constexpr int Count = 30;
  Cast(Count);
  const TCoreData& C = Core();
  ASSERT_EQ(C.History.Time_Array_Index(), Count);

  // Latest values: each item's reading and stamp; the salinity is inside
  // the default range.
  ASSERT_EQ(Last->ZurEvoderOzod1->RowCount(), 9);
  for (const TItem& I : Items) {
    const auto Index = static_cast<size_t>(2 * I.N - 1);
    EXPECT_EQ(Row(*Last, I.N),
              (QStringList{C.SensorName[static_cast<size_t>(I.N - 1)], DateText(C.DataDateArray[Index]),
                           TimeText(C.DataTimeArray[Index]), C.DataArray[Index], QStringLiteral("0")}))
        << "item " << I.N;
  }
  EXPECT_EQ(Cell(*Last, 2, 1), QStringLiteral("09:00:30"));

  // Time scroll: newest on top, one row per sample, the history's texts;
  // the row emptied by the rebuild at the bottom.
  ASSERT_EQ(Scroll->ZurEvoderOzod1->RowCount(), Count + 2);
  for (int32_t R = 1; R <= Count; ++R) {
    const int32_t J = Count - R;
    QStringList Want{DateText(C.History.DateArray(J)), TimeText(C.History.TimeArray(J))};
    for (const TItem& I : Items)
      Want.append(C.History.Value(I.Slot, J));
    EXPECT_EQ(Row(*Scroll, R), Want) << "row " << R;
  }
  EXPECT_EQ(Row(*Scroll, 1).mid(2, 8),
            (QStringList{C.DataArray[1], C.DataArray[3], C.DataArray[5], C.DataArray[7], C.DataArray[9],
                         C.DataArray[11], C.DataArray[13], C.DataArray[15]}));
  EXPECT_EQ(Row(*Scroll, Count + 1).join(QString()), QString());

  // Depth scroll: every bin of every column, read page by page as the
  // operator scrolls through them, is the depth table of the item's slot in
  // the item's mask.
  const auto ExpectDepthTables = [&](const std::vector<TItem>& Shown) {
    int Seen = 0;
    TZurEvoderOzod* G = Depth->ZurEvoderOzod1;
    const int32_t Page = std::max(1, G->VisibleRowCount());
    for (int32_t Bin = 1; Bin <= 6000; ++Bin) {
      if ((Bin - 1) % Page == 0)
        G->SetTopRow(std::min(Bin, G->RowCount() - Page));
      ASSERT_EQ(Cell(*Depth, 0, Bin), IntToStr(C.Bins.TableDepthArray(Bin))) << "bin " << Bin;
      for (size_t K = 0; K < Shown.size(); ++K) {
        const TItem& I = Shown[K];
        const double V = C.DepthTables.Value(I.Slot, Bin);
        Seen += V != 0;
        ASSERT_EQ(Cell(*Depth, static_cast<int32_t>(K + 1), Bin),
                  FormatFloat(QString::fromLatin1(SlotSettings[I.Slot].Mask), V))
            << "bin " << Bin << ", item " << I.N;
      }
    }
    // The cast went through some twenty bins.
    EXPECT_GT(Seen, static_cast<int>(Shown.size()) * 15);
  };
  ExpectDepthTables(std::vector<TItem>(std::begin(Items), std::end(Items)));
  // Items 2 and 3 off: the columns from the second on show other items.
  Choose(*Depth, {2, 3});
  Cast(2);
  std::vector<TItem> Rest(std::begin(Items), std::end(Items));
  Rest.erase(Rest.begin() + 1, Rest.begin() + 3);
  ASSERT_EQ(Depth->ZurEvoderOzod1->ColCount(), 7);
  ExpectDepthTables(Rest);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The cell fonts the windows are designed with stay theirs once the window
// puts its grid on the form, whose own font is another.
TEST_F(TableWindowsTest, TheGridsKeepTheirDesignedFontsOnTheForm)
{
  StartWith(CastSlots);
  struct TCase {
    TTableWindow* Window;
    const char* CellFont;
  };
  const TCase Cases[] = {
      {Open<TMDILast>(TMdiChildKind::LastData), "Tahoma"},
      {Open<TMDIScroll>(TMdiChildKind::Scroll), "Arial"},
      {Open<TMDIDepthScroll>(TMdiChildKind::DepthScroll), "Arial"},
  };
  for (const TCase& C : Cases) {
    TFont* Cell = C.Window->ZurEvoderOzod1->Font();
    EXPECT_EQ(Cell->Name(), QString::fromLatin1(C.CellFont)) << C.Window->Name().toStdString();
    EXPECT_EQ(Cell->Height(), -11);
    EXPECT_FALSE(C.Window->ZurEvoderOzod1->ParentFont());
    TFont* Fixed = C.Window->ZurEvoderOzod1->FixedFont();
    EXPECT_EQ(Fixed->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(Fixed->Height(), -11);
    EXPECT_EQ(Fixed->Style(), FontStyleBit(fsBold));
  }
}

TEST_F(TableWindowsTest, NothingChosenNothingWritten)
{
  StartWith(CastSlots);
  auto* Last = Open<TMDILast>(TMdiChildKind::LastData);
  auto* Scroll = Open<TMDIScroll>(TMdiChildKind::Scroll);
  auto* Depth = Open<TMDIDepthScroll>(TMdiChildKind::DepthScroll);
  Cast(3);
  EXPECT_EQ(Last->ZurEvoderOzod1->RowCount(), 2);
  EXPECT_EQ(Row(*Last, 1).join(QString()), QString());
  EXPECT_EQ(Scroll->ZurEvoderOzod1->RowCount(), 2);
  EXPECT_EQ(Scroll->ZurEvoderOzod1->ColCount(), 1);
  EXPECT_EQ(Depth->ZurEvoderOzod1->RowCount(), 6001);
  EXPECT_EQ(Cell(*Depth, 0, 1), QString());

  // The last item switched off: the counts of an empty choice, the cells as
  // they were, and no further writing.
  Choose(*Scroll, {2});
  Choose(*Depth, {2});
  Cast(1);
  const QStringList Newest = Row(*Scroll, 1);
  const String Bin1 = Cell(*Depth, 1, 1);
  ASSERT_FALSE(Bin1.isEmpty());
  Choose(*Scroll, {2});
  Choose(*Depth, {2});
  Cast(2);
  EXPECT_EQ(Scroll->ZurEvoderOzod1->RowCount(), 2);
  EXPECT_EQ(Scroll->ZurEvoderOzod1->ColCount(), 3);
  EXPECT_EQ(Row(*Scroll, 1), Newest);
  EXPECT_EQ(Depth->ZurEvoderOzod1->ColCount(), 2);
  EXPECT_EQ(Cell(*Depth, 1, 1), Bin1);
}

// The depth window rewrites every bin at each sample, so a row that comes
// into view without a new sample shows what the last sample left in it:
// after the last item has gone off (no sample writes any more) and after a
// smaller font has brought more rows into view.
TEST_F(TableWindowsTest, EveryDepthBinShowsTheLastSampleWithoutAScrollOrANewSample)
{
  struct TCase {
    const char* Name;
    std::function<void(TMDIDepthScroll&)> Then;
  };
  const TCase Cases[] = {
      {"the last item switched off",
       [&](TMDIDepthScroll& D) {
         Choose(D, {1});
         Cast(2);
         EXPECT_EQ(D.DataUpdateFlag, 0);
         EXPECT_EQ(D.ZurEvoderOzod1->ColCount(), 2);
       }},
      {"a smaller font shows more rows",
       [&](TMDIDepthScroll& D) {
         TZurEvoderOzod* G = D.ZurEvoderOzod1;
         const int32_t Before = G->VisibleRowCount();
         TFont Small;
         Small.SetName(QStringLiteral("Arial"));
         Small.SetHeight(-6);
         D.FontEdit1->DialogFont()->Assign(&Small);
         D.FontEdit1Accept();
         EXPECT_GT(G->VisibleRowCount(), Before);
       }},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.Name);
    StartWith(CastSlots);
    auto* Depth = Open<TMDIDepthScroll>(TMdiChildKind::DepthScroll);
    ASSERT_TRUE(Depth);
    Choose(*Depth, {1});
    Cast(30);
    // What the last sample's rewrite leaves: each bin's depth, and slot 0's
    // depth table in its mask (0 where nothing was seen).
    const TCoreData& C = Core();
    const QString Mask = QString::fromLatin1(SlotSettings[0].Mask);
    std::vector<QStringList> Want;
    int Seen = 0;
    for (int32_t Bin = 1; Bin <= 6000; ++Bin) {
      const double V = C.DepthTables.Value(0, Bin);
      Seen += V != 0;
      Want.push_back({IntToStr(C.Bins.TableDepthArray(Bin)), FormatFloat(Mask, V)});
    }
    ASSERT_GT(Seen, 15);
    const int32_t Top = Depth->ZurEvoderOzod1->TopRow();
    K.Then(*Depth);
    ASSERT_EQ(Depth->ZurEvoderOzod1->TopRow(), Top) << "no scroll";
    int32_t Differs = 0;
    for (int32_t Bin = 1; Bin <= 6000 && Differs == 0; ++Bin)
      if (Row(*Depth, Bin) != Want[static_cast<size_t>(Bin - 1)])
        Differs = Bin;
    EXPECT_EQ(Differs, 0) << "bin " << Differs << " shows \"" << Row(*Depth, Differs).join('|').toStdString()
                          << "\", not \"" << Want[static_cast<size_t>(std::max(Differs, 1) - 1)].join('|').toStdString()
                          << "\"";
  }
}

TEST_F(TableWindowsTest, TheScrollWindowKeepsMaximumViewPointsRowsAndReplaysTheHistory)
{
  StartWith(CastSlots, "[Quorndeck]\r\nMaximum View Points=60\r\n");
  ASSERT_EQ(Core().Maximum_View_Points, 60);
  auto* Live = Open<TMDIScroll>(TMdiChildKind::Scroll);
  Choose(*Live, {2, 7});
  Cast(10);
  // A window opened before the history is full: the samples so far, and
  // the row its rebuild emptied at the bottom.
  auto* Early = Open<TMDIScroll>(TMdiChildKind::Scroll);
  Choose(*Early, {2, 7});
  ASSERT_EQ(Early->ZurEvoderOzod1->RowCount(), 12);
  for (int32_t R = 0; R <= 10; ++R)
    EXPECT_EQ(Row(*Early, R), Row(*Live, R)) << "row " << R;
  EXPECT_EQ(Row(*Early, 11).join(QString()), QString());
  Early->Close();
  Cast(60);
  // The header and the 59 newest samples.
  ASSERT_EQ(Live->ZurEvoderOzod1->RowCount(), 60);
  EXPECT_EQ(Cell(*Live, 1, 1), QStringLiteral("09:01:10"));
  EXPECT_EQ(Cell(*Live, 1, 59), QStringLiteral("09:00:12"));

  // A window opened now replays the same 59 samples.
  auto* Late = Open<TMDIScroll>(TMdiChildKind::Scroll);
  Choose(*Late, {2, 7});
  ASSERT_EQ(Late->ZurEvoderOzod1->RowCount(), 60);
  for (int32_t R = 0; R < 60; ++R)
    EXPECT_EQ(Row(*Late, R), Row(*Live, R)) << "row " << R;

  // Limits lowered while the windows stand: the next sample trims to them.
  struct TCase {
    int32_t Limit;
    int32_t Rows;
  };
  for (const TCase& K : {TCase{40, 40}, TCase{1, 2}}) {
    Core().Maximum_View_Points = K.Limit;
    Cast(1);
    EXPECT_EQ(Live->ZurEvoderOzod1->RowCount(), K.Rows) << "limit " << K.Limit;
    EXPECT_EQ(Late->ZurEvoderOzod1->RowCount(), K.Rows) << "limit " << K.Limit;
    EXPECT_EQ(Cell(*Live, 1, 1), TimeText(Core().DataTimeArray[3])) << "limit " << K.Limit;
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TableWindowsTest, AScrollWindowWhoseChoiceChangedHoldsOnlyTheRowsItShows)
{
  StartWith(CastSlots, "[Quorndeck]\r\nMaximum View Points=60\r\n");
  auto* W = Open<TMDIScroll>(TMdiChildKind::Scroll);
  Choose(*W, {2, 7});
  Cast(30);
  // Item 7 off: rebuilt from the history. The rows it showed before must
  // not linger in the grid under the ones it shows, each sample pushing
  // them further down.
  Choose(*W, {7});
  const TStringGridCells& Store = W->ZurEvoderOzod1->CellStore();
  for (const int32_t Samples : {10, 60, 100}) {
    Cast(Samples);
    EXPECT_LE(Store.RowExtent(), W->ZurEvoderOzod1->RowCount()) << "after " << Samples << " more";
  }
  EXPECT_EQ(W->ZurEvoderOzod1->RowCount(), 60);
  EXPECT_EQ(Row(*W, 1),
            (QStringList{DateText(Core().DataDateArray[3]), TimeText(Core().DataTimeArray[3]), Core().DataArray[3]}));
}

TEST_F(TableWindowsTest, TheScrollWindowsStampIsThatOfTheNewestReadingInTheRow)
{
  // Pressure modules only, no profiling instrument: slot 0 is not fitted
  // and entry 0 of the stamps was never set.
  StartWith({12, 16});
  ASSERT_EQ(Core().ConductivityIndex, 0);
  auto* W = Open<TMDIScroll>(TMdiChildKind::Scroll);
  Choose(*W, {1, 2});
  struct TCase {
    const char* What;
    TDateTime Stamp1, Stamp2;
    const char* Date;
    const char* Time;
  };
  const TDateTime Day = EncodeDate(2022, 3, 4);
  const TCase Cases[] = {
      {"second newer", Day + EncodeTime(10, 0, 0, 0), Day + EncodeTime(10, 0, 5, 0), "04/03/2022", "10:00:05"},
      {"first newer", Day + EncodeTime(11, 0, 0, 0), Day + EncodeTime(10, 59, 0, 0), "04/03/2022", "11:00:00"},
      {"across midnight", Day + EncodeTime(23, 59, 59, 0), Day + 1 + EncodeTime(0, 0, 1, 0), "05/03/2022", "00:00:01"},
  };
  for (const TCase& K : Cases) {
    Core().StoreValue(1, 10.5, DateOf(K.Stamp1), TimeOf(K.Stamp1));
    Core().StoreValue(3, 11.5, DateOf(K.Stamp2), TimeOf(K.Stamp2));
    Core().Hooks.UpdateWindows();
    EXPECT_EQ(Row(*W, 1), (QStringList{K.Date, K.Time, "10.500", "11.500"})) << K.What;
  }
}

TEST_F(TableWindowsTest, TheScrollWindowsStampIsTheProfilingInstrumentsWhileItIsFitted)
{
  // The profiling instrument's first item (slot 0) and a pressure module
  // whose readings carry stamps of their own.
  StartWith({0, 12, 16});
  ASSERT_EQ(Core().ConductivityIndex, 1);
  auto* W = Open<TMDIScroll>(TMdiChildKind::Scroll);
  // The instrument's own item not shown: its stamp all the same.
  Choose(*W, {2, 3});
  const TDateTime Day = EncodeDate(2022, 3, 4);
  const TDateTime Instrument = Day + EncodeTime(9, 30, 15, 0);
  const TDateTime Module = Day + 1 + EncodeTime(10, 0, 5, 0);
  Core().StoreValue(1, 40.25, DateOf(Instrument), TimeOf(Instrument));
  Core().StoreValue(3, 10.5, DateOf(Module), TimeOf(Module));
  Core().StoreValue(5, 11.5, DateOf(Module), TimeOf(Module));
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(Row(*W, 1), (QStringList{"04/03/2022", "09:30:15", "10.500", "11.500"}));
}

TEST_F(TableWindowsTest, TheQualityMarkJudgesTheSalinity)
{
  struct TCase {
    const char* What;
    std::set<int> Slots;
    const char* Salinity; // written into the salinity's entry; nullptr: none fitted
    const char* Mark;
  };
  const TCase Cases[] = {
      {"inside", CastSlots, "35.000", "0"},
      {"on the upper limit", CastSlots, "42.000", "0"},
      {"above", CastSlots, "42.010", "1"},
      {"on the lower limit", CastSlots, "0.000", "0"},
      {"below", CastSlots, "-0.500", "1"},
      // The shared entry 0 stands in, "0.000" after the load: inside.
      {"no salinity sensor", {0, 1, 2}, nullptr, "0"},
  };
  // The colour the window gives a cell of the mark column, or white.
  const auto MarkColour = [](TMDILast& W, int32_t Row) {
    TBrush Brush;
    TFont Font;
    Brush.SetColor(clWhite);
    Font.SetColor(clWhite);
    W.ZurEvoderOzod1->OnGetCellColor(W.ZurEvoderOzod1, Row, 4, TGridDrawState{}, &Brush, &Font);
    EXPECT_EQ(Font.Color(), Brush.Color()) << "row " << Row;
    return Brush.Color();
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(K.What);
    StartWith(K.Slots);
    auto* W = Open<TMDILast>(TMdiChildKind::LastData);
    Choose(*W, {1, 2});
    // Before the first sample the marks are empty, which counts as 0: green.
    EXPECT_EQ(Cell(*W, 4, 1), QString());
    EXPECT_EQ(MarkColour(*W, 1), TColor(32768));
    Core().DataArray[3] = QStringLiteral("12.34");
    if (K.Salinity)
      Core().DataArray[static_cast<size_t>(Core().SalinityIndex)] = QString::fromLatin1(K.Salinity);
    Core().Hooks.UpdateWindows();
    EXPECT_EQ(Cell(*W, 3, 2), QStringLiteral("12.34"));
    for (int32_t R = 1; R <= 2; ++R) {
      EXPECT_EQ(Cell(*W, 4, R), QString::fromLatin1(K.Mark)) << "row " << R;
      TBrush Brush;
      TFont Font;
      Brush.SetColor(clWhite);
      Font.SetColor(clBlack);
      W->ZurEvoderOzod1->OnGetCellColor(W->ZurEvoderOzod1, R, 4, TGridDrawState{}, &Brush, &Font);
      const TColor Want = *K.Mark == '1' ? TColor(255) : TColor(32768);
      EXPECT_EQ(Brush.Color(), Want) << "row " << R;
      EXPECT_EQ(Font.Color(), Want) << "row " << R;
      // Only the mark column is coloured.
      Brush.SetColor(clWhite);
      W->ZurEvoderOzod1->OnGetCellColor(W->ZurEvoderOzod1, R, 3, TGridDrawState{}, &Brush, &Font);
      EXPECT_EQ(Brush.Color(), clWhite);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
  }
  // The profiling instrument gone: no live salinity, empty marks in no
  // colour of their own.
  StartWith(CastSlots);
  auto* W = Open<TMDILast>(TMdiChildKind::LastData);
  Choose(*W, {1, 2});
  Core().InstrumentGone = true;
  Core().Hooks.UpdateWindows();
  EXPECT_EQ(Cell(*W, 4, 1), QString());
  EXPECT_EQ(MarkColour(*W, 1), clWhite);
  Core().InstrumentGone = false;
}

TEST_F(TableWindowsTest, ASalinityThatIsNoNumberEndsTheUpdateBeforeAnyRowIsWritten)
{
  for (const char* Text : {"-----", "", "nan"}) {
    SCOPED_TRACE(Text);
    StartWith(CastSlots);
    auto* W = Open<TMDILast>(TMdiChildKind::LastData);
    Choose(*W, {1, 2});
    Core().DataArray[3] = QStringLiteral("12.34");
    Core().DataArray[static_cast<size_t>(Core().SalinityIndex)] = QString::fromLatin1(Text);
    Errors.clear();
    Core().Hooks.UpdateWindows();
    // Reported as the window's failed update; the rows keep what they had.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("is not a valid floating point value"))) << Errors[0].toStdString();
    EXPECT_EQ(Row(*W, 2), (QStringList{Core().SensorName[1], "", "", "", ""}));
    // A number again: the rows are written.
    Core().DataArray[static_cast<size_t>(Core().SalinityIndex)] = QStringLiteral("35.000");
    Core().Hooks.UpdateWindows();
    EXPECT_EQ(Cell(*W, 3, 2), QStringLiteral("12.34"));
    EXPECT_EQ(Cell(*W, 4, 2), QStringLiteral("0"));
  }
}

TEST_F(TableWindowsTest, ARowThatTakesAnotherItemDropsTheOldReading)
{
  StartWith(CastSlots);
  auto* W = Open<TMDILast>(TMdiChildKind::LastData);
  Choose(*W, {1, 3});
  Cast(1);
  const QStringList Row1 = Row(*W, 1), Row2 = Row(*W, 2);
  ASSERT_EQ(Row2[3], Core().DataArray[5]);

  // Item 2 in between: row 2 is item 2's now, row 3 item 3's.
  Choose(*W, {2});
  EXPECT_EQ(Row(*W, 1), Row1);
  EXPECT_EQ(Row(*W, 2), (QStringList{Core().SensorName[1], "", "", "", ""}));
  EXPECT_EQ(Row(*W, 3), (QStringList{Core().SensorName[2], "", "", "", ""}));
  Cast(1);
  EXPECT_EQ(Cell(*W, 3, 2), Core().DataArray[3]);
  EXPECT_EQ(Cell(*W, 3, 3), Core().DataArray[5]);

  // Item 3 off: its row goes; item 2 keeps its row and reading.
  const QStringList Item2 = Row(*W, 2);
  Choose(*W, {3});
  EXPECT_EQ(W->ZurEvoderOzod1->RowCount(), 3);
  EXPECT_EQ(Row(*W, 2), Item2);
  // Item 1 off: item 2 moves up into a row that showed item 1.
  Choose(*W, {1});
  EXPECT_EQ(Row(*W, 1), (QStringList{Core().SensorName[1], "", "", "", ""}));
  // The last one off: the row keeps what it showed.
  Cast(1);
  const QStringList Shown = Row(*W, 1);
  Choose(*W, {2});
  EXPECT_EQ(W->ZurEvoderOzod1->RowCount(), 2);
  EXPECT_EQ(Row(*W, 1), Shown);
}

// The latest values size their columns to the names at a rebuild and to the
// first values after it, with AutoSize switched on for each fit and off
// again; between the fits the widths are the operator's.
TEST_F(TableWindowsTest, TheLatestValuesFitTheirColumnsAfterARebuildAndThenKeepTheOperatorsWidths)
{
  StartWith(CastSlots);
  auto* W = Open<TMDILast>(TMdiChildKind::LastData);
  TZurEvoderOzod* G = W->ZurEvoderOzod1;
  // Sized to its headers once as it opens, then the widths are the
  // operator's even before an item is chosen.
  EXPECT_FALSE(G->AutoSize());
  const int32_t Opened = G->ColWidths(0);
  G->SetColWidths(0, Opened + 40);
  G->Repaint();
  EXPECT_EQ(G->ColWidths(0), Opened + 40);
  Choose(*W, {1, 2});
  EXPECT_FALSE(G->AutoSize());
  EXPECT_EQ(W->ResizeFlag, 0);
  Cast(1);
  EXPECT_EQ(W->ResizeFlag, 1);
  EXPECT_FALSE(G->AutoSize());
  const int32_t Fitted = G->ColWidths(3);
  G->SetColWidths(3, Fitted + 50);
  Cast(2);
  EXPECT_EQ(G->ColWidths(3), Fitted + 50);
  // A rebuild fits them anew.
  Choose(*W, {3});
  EXPECT_LT(G->ColWidths(3), Fitted + 50);
  EXPECT_FALSE(G->AutoSize());
}

TEST_F(TableWindowsTest, TheOperatorsColumnWidthsAreKeptPerKind)
{
  StartWith(CastSlots);
  const String File = Folder() + QStringLiteral("/colsizes.ini");
  struct TCase {
    TMdiChildKind Kind;
    const char* Section;
    int32_t Col;
  };
  for (const TCase& K :
       {TCase{TMdiChildKind::Scroll, "Time Scroll", 2}, TCase{TMdiChildKind::DepthScroll, "Depth Scroll", 1}}) {
    SCOPED_TRACE(K.Section);
    auto* W = Open<TTableWindow>(K.Kind);
    ASSERT_NE(W, nullptr);
    Choose(*W, {1, 2});
    TZurEvoderOzod* G = W->ZurEvoderOzod1;
    G->SetColWidths(K.Col, 123);
    QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
    const TRect Header = G->CellRect(K.Col, 0);
    const QPoint Edge(Header.Right - 1, Header.Top + 5);
    // The mouse passing over a column edge sizes nothing, and writes
    // nothing: the grid asks at every move whether a press there may size.
    for (int Pass = 0; Pass < 3; ++Pass) {
      QTest::mouseMove(View, Edge + QPoint(0, Pass));
      QTest::mouseMove(View, Edge + QPoint(-20, Pass));
    }
    EXPECT_FALSE(TIniFile(File).SectionExists(QString::fromLatin1(K.Section)));
    // A column edge dragged in the header: the new width is saved as the
    // button is released.
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Edge);
    QTest::mouseMove(View, Edge + QPoint(-23, 0));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Edge + QPoint(-23, 0));
    EXPECT_EQ(G->ColWidths(K.Col), 100);
    EXPECT_EQ(TIniFile(File).ReadInteger(QString::fromLatin1(K.Section), QStringLiteral("Col%1").arg(K.Col), 0), 100);
    G->SetColWidths(K.Col, 123);
    // The last sizing is saved when the window goes.
    G->SetColWidths(K.Col + 1, 77);
    const int32_t Components = Host->ComponentCount();
    W->Close();
    ASSERT_TRUE(PumpUntil([&] { return Host->ComponentCount() == Components - 1; }));
    EXPECT_EQ(TIniFile(File).ReadInteger(QString::fromLatin1(K.Section), QStringLiteral("Col%1").arg(K.Col + 1), 0),
              77);

    // A new window of the kind takes them, also for columns it adds later.
    auto* Next = Open<TTableWindow>(K.Kind);
    Choose(*Next, {1, 2});
    EXPECT_EQ(Next->ZurEvoderOzod1->ColWidths(K.Col), 123);
    EXPECT_EQ(Next->ZurEvoderOzod1->ColWidths(K.Col + 1), 77);
    Next->Close();
  }
}

TEST_F(TableWindowsTest, AColumnSizeFileThatCannotBeWrittenCostsTheWidthsNotTheWindow)
{
  StartWith(CastSlots);
  // Something that is no file under the name: reads as empty, takes no
  // writing.
  ASSERT_TRUE(QDir().mkdir(Folder() + QStringLiteral("/colsizes.ini")));
  for (TMdiChildKind Kind : {TMdiChildKind::Scroll, TMdiChildKind::DepthScroll}) {
    auto* W = Open<TTableWindow>(Kind);
    ASSERT_NE(W, nullptr);
    Choose(*W, {1, 2});
    EXPECT_EQ(W->ItemMask(), 3);
    EXPECT_EQ(Cell(*W, W->ZurEvoderOzod1->ColCount() - 1, 0), Core().SensorName[1]);
    // A width set by the operator.
    W->ZurEvoderOzod1->SetColWidths(1, 90);
    W->ZurEvoderOzod1->OnEndColumnSize(W->ZurEvoderOzod1, 1);
  }
  Cast(2);
  auto* Scroll = Windows<TMDIScroll>().front();
  EXPECT_EQ(Scroll->ZurEvoderOzod1->RowCount(), 4);
  EXPECT_EQ(Cell(*Scroll, 3, 1), Core().DataArray[3]);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TableWindowsTest, EachTableWindowAfterAShortCastLooksAsItDid)
{
  StartWith(CastSlots, "[Quorndeck]\r\nSalinity High=34\r\n");
  auto* Last = Open<TMDILast>(TMdiChildKind::LastData);
  Choose(*Last, {2, 3, 8});
  auto* Scroll = Open<TMDIScroll>(TMdiChildKind::Scroll);
  Choose(*Scroll, {2, 3, 7});
  auto* Depth = Open<TMDIDepthScroll>(TMdiChildKind::DepthScroll);
  Choose(*Depth, {2, 7, 8});
  // Wide enough for the latest values' mark column.
  for (TTableWindow* W :
       {static_cast<TTableWindow*>(Last), static_cast<TTableWindow*>(Scroll), static_cast<TTableWindow*>(Depth)})
    W->SetBounds(0, 0, 440, 240);
  // The operator's choices from the pop-up menu: a font for the latest
  // values (whose own, Tahoma, is drawn with whatever a machine has in its
  // place), a background for the time scroll.
  const auto RestoreDialogs = qScopeGuard([] {
    ColorDialogExecute = nullptr;
    FontDialogExecute = nullptr;
  });
  FontDialogExecute = [](TFont& Font) {
    Font.SetName(QStringLiteral("Arial"));
    Font.SetSize(9);
    Font.SetColor(0x00800000);
    Font.SetStyle(0);
    return true;
  };
  Last->FontEdit1->Execute();
  ColorDialogExecute = [](TColor& C) {
    C = 0x00E0FFFF;
    return true;
  };
  Scroll->ColorSelect1->Execute();
  Cast(12);
  struct TCase {
    TTableWindow* Window;
    const char* Golden;
  };
  for (const TCase& K : {TCase{Last, "table_last"}, TCase{Scroll, "table_scroll"}, TCase{Depth, "table_depth"}}) {
    K.Window->ZurEvoderOzod1->SetTopRow(1);
    const QImage Shot = K.Window->Handle()->grab().toImage();
    EXPECT_GOLDEN(Shot, QString::fromLatin1(K.Golden), 16, 30);
  }
}
