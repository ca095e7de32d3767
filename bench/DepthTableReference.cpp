/*
 * Builds a table model with its view and times full rewrites of it. The text maker hands each cell
 * to a callback, so it knows nothing of the model; the timed round supplies one that writes there.
 */
#include "bench/DepthTableReference.h"

#include "app/core/CoreData.h"
#include "rtl/Numbers.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>
#include <chrono>

TModelView MakeModelView(int Cols, const QFont& Font, int W, int H)
{
  constexpr int Bins = TDepthBins::BinCount;
  TModelView V;
  V.Model = std::make_unique<QStandardItemModel>(Bins, Cols);
  // Items exist before any timed round, so a round only changes their text. The model owns them.
  for (int R = 0; R < Bins; ++R)
    for (int K = 0; K < Cols; ++K)
      V.Model->setItem(R, K, new QStandardItem());
  V.View = std::make_unique<QTableView>();
  V.View->setModel(V.Model.get());
  V.View->setFont(Font);
  V.View->verticalHeader()->hide();
  V.View->verticalHeader()->setMinimumSectionSize(1);
  V.View->verticalHeader()->setDefaultSectionSize(21);
  V.View->resize(W, H);
  V.View->show();
  QApplication::processEvents();
  // Moving the pointers leaves the model where the view expects it.
  return V;
}

void WriteDepthTexts(const TCoreData& C, int Cols, const std::function<void(int Row, int Col, const String&)>& Write)
{
  for (int B = 1; B <= TDepthBins::BinCount; ++B) {
    Write(B, 0, IntToStr(C.Bins.TableDepthArray(B)));
    for (int K = 1; K < Cols; ++K) {
      // Columns past the last slot start over: with 20 slots, column 20 shows slot 19 and column
      // 21 slot 0.
      const int Slot = (K - 1) % SlotCount;
      Write(B, K, FormatFloat(C.DataFormatArray[static_cast<size_t>(2 * Slot + 1)], C.DepthTables.Value(Slot, B)));
    }
  }
}

double ModelRound(TModelView& V, const TCoreData& C, int Cols)
{
  return Ms([&] {
    WriteDepthTexts(C, Cols, [&](int Row, int Col, const String& Text) {
      // Bins count from 1, model rows from 0: bin 1 goes to row 0.
      V.Model->setData(V.Model->index(Row - 1, Col), Text, Qt::DisplayRole);
    });
    // Repaints wait in the event queue; handled here, they count in the measured time.
    QApplication::processEvents();
  });
}

double Ms(const std::function<void()>& F)
{
  const auto T0 = std::chrono::steady_clock::now();
  F();
  const auto T1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(T1 - T0).count();
}
