#pragma once
// What the tests of the grid's files share: grids made from rows of texts,
// their cells read back as rows, and a fixture with a folder of its own.
#include "grid/core/ZurEvoderOzod.h"
#include "platform/tests/LeastTime.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TCellRows = std::vector<std::vector<std::string>>;

// A grid of Rows (UTF-8 texts), as wide as the first row.
inline std::unique_ptr<TZurEvoderOzod> GridOfRows(const TCellRows& Rows, int32_t FixedCols = 0, int32_t FixedRows = 0)
{
  auto G = std::make_unique<TZurEvoderOzod>(nullptr);
  G->SetRowCount(static_cast<int32_t>(Rows.size()) + 1);
  G->SetFixedCols(FixedCols);
  G->SetFixedRows(FixedRows);
  G->SetRowCount(static_cast<int32_t>(Rows.size()));
  G->SetColCount(static_cast<int32_t>(Rows.empty() ? 1 : Rows[0].size()));
  for (size_t R = 0; R < Rows.size(); ++R) {
    for (size_t C = 0; C < Rows[R].size(); ++C)
      G->SetCells(static_cast<int32_t>(C), static_cast<int32_t>(R), QString::fromStdString(Rows[R][C]));
  }
  return G;
}

// Every cell of the grid from FirstRow on, as UTF-8.
inline TCellRows RowsOf(TZurEvoderOzod& G, int32_t FirstRow = 0)
{
  TCellRows Rows;
  for (int32_t R = FirstRow; R < G.RowCount(); ++R) {
    Rows.emplace_back();
    for (int32_t C = 0; C < G.ColCount(); ++C)
      Rows.back().push_back(G.Cells(C, R).toStdString());
  }
  return Rows;
}

// Rows of texts from a JSON array of arrays of strings (what the Python
// readers of the tests print).
inline TCellRows RowsFromJson(const QString& Json)
{
  TCellRows Rows;
  for (const QJsonValue Row : QJsonDocument::fromJson(Json.toUtf8()).array()) {
    Rows.emplace_back();
    for (const QJsonValue Cell : Row.toArray())
      Rows.back().push_back(Cell.toString().toStdString());
  }
  return Rows;
}

// A loader's time grows with its input: each shape of file (Make(N) gives
// a file of size N) is loaded (Load(file name)) at sizes Small and ten
// times Small, by turns and several times (LeastCpuTimes), and the larger
// may take at most 30 times as long; a cost quadratic in the input would
// take about 100 times. Times below ten milliseconds count as ten: the
// clock's grain, and a sanitizer's fixed costs at start, cannot fail it,
// while a quadratic load of the larger file takes far longer than 0.3 s.
struct TLoadShape {
  const char* Name;
  std::function<QByteArray(int32_t N)> Make;
  int32_t Small;
};
inline void ExpectLinearLoads(const QString& File, const std::vector<TLoadShape>& Shapes,
                              const std::function<void(const QString& File)>& Load)
{
  for (const TLoadShape& Shape : Shapes) {
    SCOPED_TRACE(Shape.Name);
    const QString Files[2] = {File + QStringLiteral(".small"), File + QStringLiteral(".large")};
    for (int K = 0; K < 2; ++K) {
      QFile F(Files[K]);
      ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
      F.write(Shape.Make(K == 0 ? Shape.Small : Shape.Small * 10));
    }
    const TLeastTimes Took = LeastCpuTimes([&] { Load(Files[0]); }, [&] { Load(Files[1]); });
    std::printf("%s: %.4f s, ten times the input %.4f s\n", Shape.Name, Took.Small, Took.Large);
    EXPECT_LT(Took.Large, 30 * std::max(Took.Small, 0.01));
  }
}

class TGridFileTest : public ::testing::Test {
protected:
  // Grids measure text with the application's fonts, so a suite run alone
  // makes its own application.
  void SetUp() override
  {
    EnsureQtApplication();
    ASSERT_TRUE(Tmp.isValid());
  }
  QString Path(const char* Name) const { return Tmp.path() + u'/' + QString::fromLatin1(Name); }
  void Write(const char* Name, const QByteArray& Bytes) const
  {
    QFile F(Path(Name));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
  }
  QByteArray Read(const char* Name) const
  {
    QFile F(Path(Name));
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
  }
  QTemporaryDir Tmp;
};
