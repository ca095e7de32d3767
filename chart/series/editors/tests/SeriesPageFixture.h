#pragma once
// What the series page tests share: a chart holding one series of each
// standard kind (line, fast line, point, bar, horizontal bar, area, pie),
// and the series page embedded in a shown form with every series in its
// selector, driven as a user drives it.
#include "chart/editor/tests/EditorTestSupport.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class TChartSeries;
class TFormZuzSeries;
class TTabSheet;
class TEdit;

class SeriesPageTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The series of the chart whose class is ClassName.
  TChartSeries* Kind(const char* ClassName) const;
  // Selects S in the page's selector, as the user does; only S is drawn.
  void Open(TChartSeries* S);
  // The user clicks the tab of Tab.
  void OpenTab(TTabSheet* Tab);
  // The captions of the page's visible tabs, in order.
  QStringList VisibleTabs() const;
  // The form embedded on the "Format" tab (nullptr without one).
  template <class E>
  E* FormatEditor() const;
  // The chart drawn now.
  QImage Render();

  std::unique_ptr<TImageTChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzSeries* Page = nullptr;
};

// The user typing Text into an edit (its text replaced).
void TypeText(TEdit* E, const QString& Text);

TForm* FormatEditorOf(const TFormZuzSeries* Page);

template <class E>
E* SeriesPageTest::FormatEditor() const
{
  return dynamic_cast<E*>(FormatEditorOf(Page));
}
