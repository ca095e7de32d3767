#include "MadePartCases.h"

#include <QString>
#include <QStringList>

#include <string>

namespace {

// The lines of Text that Base lacks, to name what a failed case streams.
QString LinesNotIn(const QString& Text, const QString& Base)
{
  const QStringList Known = Base.split(QLatin1Char('\n'));
  QStringList Extra;
  for (const QString& L : Text.split(QLatin1Char('\n')))
    if (!Known.contains(L))
      Extra << L.trimmed();
  return Extra.join(QStringLiteral("; "));
}

} // namespace

void RunMadePartCases(std::span<const TMadePartCase> Cases)
{
  for (const TMadePartCase& Case : Cases) {
    for (const bool ByAssign : {true, false}) {
      SCOPED_TRACE(std::string(Case.Name) + (ByAssign ? " by Assign" : " by setter nil"));
      TEditorChart Never;
      TEditorChart Chart;
      TEditorChart Source;
      for (TEditorChart* C : {&Never, &Chart, &Source})
        if (Case.Setup)
          Case.Setup(*C);
      Case.Holder(Never);
      const QString Untouched = ChartText(Never);

      TPersistent* Holder = Case.Holder(Chart);
      // What an editor page keeps while it shows the part.
      TPersistent* Shown = Case.Part(Holder);
      Case.Change(Shown);
      ASSERT_NE(ChartText(Chart), Untouched) << "the change must show in the stream";

      if (ByAssign)
        Holder->Assign(Case.Holder(Source));
      else
        Case.SetNil(Holder);
      EXPECT_EQ(LinesNotIn(ChartText(Chart), Untouched), QString());
      EXPECT_EQ(LinesNotIn(Untouched, ChartText(Chart)), QString());
      // The kept pointer is still the holder's part: a change through it
      // reaches the stream.
      EXPECT_EQ(Case.Part(Holder), Shown);
      Case.Change(Shown);
      EXPECT_NE(ChartText(Chart), Untouched);
    }
  }
}
