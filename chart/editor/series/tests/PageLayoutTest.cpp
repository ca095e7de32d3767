// The controls a series page places on its own sheets cover none of one
// another: a check box laid over a combo's arrow takes the clicks meant
// for the combo, and a combo laid over a value label hides the value; a
// part editor a page embeds (pen, brush, pointer, palette pages) leaves the
// sheet's own controls in sight. The part editors lay out their own
// controls and are left to their own tests.
#include "chart/editor/series/tests/SeriesPageFixture.h"
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvasctl/ZuzButton.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Where two controls of the same parent meet, both showing, each as
// "caption (left,top,right,bottom)". Controls aligned to a side or the
// client area are laid out by their parent and left out.
QStringList Overlaps(TWinControl* Parent, const QString& Path)
{
  QStringList Found;
  std::vector<TControl*> Placed;
  for (int32_t I = 0; I < Parent->ControlCount(); ++I)
    if (TControl* C = Parent->Controls(I); C->Showing() && C->Align() == alNone)
      Placed.push_back(C);
  const auto Name = [](const TControl* C) {
    const TRect R = C->BoundsRect();
    return QStringLiteral("%1 '%2' (%3,%4,%5,%6)")
        .arg(C->ClassName(), C->Caption())
        .arg(R.Left)
        .arg(R.Top)
        .arg(R.Right)
        .arg(R.Bottom);
  };
  for (std::size_t A = 0; A < Placed.size(); ++A)
    for (std::size_t B = A + 1; B < Placed.size(); ++B) {
      const TRect RA = Placed[A]->BoundsRect(), RB = Placed[B]->BoundsRect();
      if (RA.Left < RB.Right && RB.Left < RA.Right && RA.Top < RB.Bottom && RB.Top < RA.Bottom)
        Found << Path + QStringLiteral(": ") + Name(Placed[A]) + QStringLiteral(" over ") + Name(Placed[B]);
    }
  // A part editor embedded beside the sheet's own controls, however it is
  // aligned, leaves them in sight.
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    auto* Part = dynamic_cast<TCustomForm*>(Parent->Controls(I));
    if (!Part || !Part->Showing())
      continue;
    const TRect RP = Part->BoundsRect();
    for (int32_t J = 0; J < Parent->ControlCount(); ++J)
      if (TControl* C = Parent->Controls(J); C != Part && C->Showing() && !dynamic_cast<TCustomForm*>(C)) {
        const TRect RC = C->BoundsRect();
        if (RP.Left < RC.Right && RC.Left < RP.Right && RP.Top < RC.Bottom && RC.Top < RP.Bottom)
          Found << Path + QStringLiteral(": ") + Name(Part) + QStringLiteral(" over ") + Name(C);
      }
  }
  for (int32_t I = 0; I < Parent->ControlCount(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I)); W && W->Showing() && !dynamic_cast<TCustomForm*>(W))
      Found += Overlaps(W, Path);
  return Found;
}

// The check boxes, radio items and chart buttons, showing, whose caption is
// cut short by their width (or runs under a button's symbol), each as
// "caption (width < wanted)"; the part editors a page embeds are left out,
// as for Overlaps.
QStringList CutCaptions(TWinControl* Parent, const QString& Path)
{
  QStringList Found;
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I));
    if (!W || !W->Showing() || dynamic_cast<TCustomForm*>(W))
      continue;
    QWidget* Widget = W->WidgetOrNull();
    QList<QAbstractButton*> Boxes = Widget->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (auto* B = qobject_cast<QAbstractButton*>(Widget))
      Boxes << B;
    for (QAbstractButton* B : Boxes)
      if ((qobject_cast<QCheckBox*>(B) || qobject_cast<QRadioButton*>(B)) && B->isVisible() &&
          B->width() < B->sizeHint().width())
        Found << QStringLiteral("%1: '%2' (%3 < %4)").arg(Path, B->text()).arg(B->width()).arg(B->sizeHint().width());
    // A chart button paints its symbol over its right end, where a
    // centred caption longer than the rest would run under it.
    if (auto* Z = dynamic_cast<TZuzButton*>(W); Z && Z->SymbolVisible() && !Z->Caption().isEmpty()) {
      const int32_t Text = Widget->fontMetrics().horizontalAdvance(String(Z->Caption()).remove(QLatin1Char('&')));
      const int32_t Room = Z->Width() - 2 * (Z->Width() - Z->SymbolRectangle().Left);
      if (Text > Room)
        Found << QStringLiteral("%1: '%2' (%3 < %4)").arg(Path, Z->Caption()).arg(Room).arg(Text);
    }
    Found += CutCaptions(W, Path);
  }
  return Found;
}

// What Find reports on every sheet of the page of Kind, each sheet opened
// in turn as a user opens them.
QStringList FoundOnEverySheet(const char* Kind, const std::function<QStringList(TWinControl*, const QString&)>& Find)
{
  EnsureQtApplication();
  auto Chart = std::make_unique<TEditorChart>();
  TEditorHost Host(640, 480);
  TCustomForm* P = EmbedKindsPage(Kind, *Chart, Host.AddClientPage());
  if (!P)
    return {QStringLiteral("no page")};
  QTest::qWait(5);
  QStringList Found = Find(P, QStringLiteral("(as opened)"));
  ClickEveryTab(P, [&](const String& Path) { Found += Find(P, Path); });
  Found.removeDuplicates();
  delete P;
  return Found;
}

class PageLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PageLayoutTest, ThePagesOwnControlsCoverNoneOfOneAnother)
{
  const QStringList Found = FoundOnEverySheet(GetParam(), Overlaps);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The captions of the page's check boxes, radio items and chart buttons
// show whole, on every sheet.
TEST_P(PageLayoutTest, ThePagesCaptionsShowWhole)
{
  const QStringList Found = FoundOnEverySheet(GetParam(), CutCaptions);
  EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
}

// The surface family's pages, the point 3D, colour grid, tower, vector and
// bubble cloud pages, the gauges' pages, the polar family and Smith pages,
// the financial pages, the pages of the series that extend a bar, pie or
// point series, and the organisation chart and tree map pages.
const char* const LaidOutKinds[] = {
    "TSurfaceSeries",   "TWaterFallSeries",  "TIsoSurfaceSeries", "TTriSurfaceSeries",  "TNumericGauge",
    "TLinearGauge",     "TCircularGauge",    "TClockGauge",       "TKnobGauge",         "TPoint3DSeries",
    "TColorGridSeries", "TTowerSeries",      "TVector3DSeries",   "TBubbleCloudSeries", "TPolarSeries",
    "TPolarGridSeries", "TClockSeries",      "TWindRoseSeries",   "TRoseSeries",        "TPolarContourSeries",
    "TSmithSeries",     "TCandleSeries",     "TVolumeSeries",     "TPointFigureSeries", "TKagiSeries",
    "TRenkoSeries",     "TEquiVolumeSeries", "THighLowSeries",    "THighLowLineSeries", "TGaugeSeries",
    "TErrorSeries",     "TErrorBarSeries",   "TImageBarSeries",   "TBarJoinSeries",     "TMyPointSeries",
    "TEqualizerSeries", "TDonutSeries",      "TActivityGauge",    "TErrorPointSeries",  "TErrorPoint3DSeries",
    "TBoxSeries",       "TOrgSeries",        "TTreeMapSeries"};

INSTANTIATE_TEST_SUITE_P(Kind, PageLayoutTest, ::testing::ValuesIn(LaidOutKinds),
                         [](const ::testing::TestParamInfo<const char*>& Info) { return std::string(Info.param + 1); });

} // namespace
