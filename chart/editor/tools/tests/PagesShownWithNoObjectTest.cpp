// Every page the chart editor finds by class name for a series, function,
// tool or animation, shown again with nothing in its Tag after it edited an
// object: a page shown with no object edits none. The user going over it
// then changes nothing the chart holds, neither through the page's own
// controls nor through the buttons and nested pages it had linked to the
// parts of the object it edited before.
#include "chart/editor/tests/EditorTestSupport.h"
#include "chart/editor/tools/tests/EditorPageKinds.h"

#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "rtl/Streams.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace {

// Pages that, shown with no object, go on editing the one they edited
// before: the user's changes reach it.
const char* const KeepTheirObject[] = {
    // The colour grid page takes its series from Tag only when Tag is not
    // nil: "a nil Tag keeps the previous one".
    "TColorGridEditor",
};

bool Listed(const String& PageClass, const char* const* Begin, const char* const* End)
{
  return std::any_of(Begin, End, [&](const char* Name) { return PageClass == QLatin1String(Name); });
}

bool KeepsItsObject(const String& PageClass)
{
  return Listed(PageClass, std::begin(KeepTheirObject), std::end(KeepTheirObject));
}

// What the chart holds: its stream, and the stream of the edited object
// itself, which the chart's does not hold for every kind (animations).
String Held(TEditorChart& Chart, TObject* Edited)
{
  QByteArray All = Chart.Stream();
  if (auto* Component = dynamic_cast<TComponent*>(Edited)) {
    TBytesStream S;
    WriteComponentToStream(S, Component);
    All += S.Bytes();
  }
  return StreamText(All);
}

class PagesShownWithNoObject : public testing::TestWithParam<TFamily> {};

// Each kind's page embedded on a fresh object of the kind and gone over
// (every sheet opened, so that its nested pages are built on the object's
// parts), then shown again with Tag 0 and gone over once more, each control
// given another value. Kinds that share a page class are alike to it: the
// first kind of each class stands for the rest.
TEST_P(PagesShownWithNoObject, WriteIntoNone)
{
  int32_t Pages = 0;
  std::set<const TClassInfo*> Seen;
  for (const TKind& Kind : GetParam().Kinds()) {
    SCOPED_TRACE(Kind.Name.toStdString());
    TEditorChart Chart;
    TObject* Edited = Kind.Make(&Chart);
    ASSERT_NE(nullptr, Edited);
    const TClassInfo* PageClass = ZuzGetClass(EditorClassOf(Edited));
    if (!PageClass || !Seen.insert(PageClass).second)
      continue;
    const String PageName = PageClass->ClassName();
    SCOPED_TRACE(PageName.toStdString());
    ++Pages;
    TEditorHost Host(520, 440);
    TPanel* Parent = Host.AddClientPage();
    std::unique_ptr<TCustomForm> Page(dynamic_cast<TCustomForm*>(PageClass->CreateComponent(Parent)));
    ASSERT_NE(nullptr, Page);
    AddFormTo(Page.get(), Parent, Edited);
    // The pages' one-shot timers (their first sheet's nested page) tick.
    QTest::qWait(30);
    ChangeEveryControl(Page.get(), 0);

    Page->SetTag(0);
    Page->Hide();
    Page->Show();
    QTest::qWait(30);
    const String Before = Held(Chart, Edited);
    ChangeEveryControl(Page.get(), 1);
    const String After = Held(Chart, Edited);
    if (KeepsItsObject(PageName))
      EXPECT_NE(Before, After) << "the page goes on editing the object it edited before";
    else
      EXPECT_TRUE(Before == After) << "what the page changed with no object:\n"
                                   << ChangedLines(Before, After).toStdString();
  }
  EXPECT_GT(Pages, 0);
  RecordProperty("PageClasses", Pages);
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, PagesShownWithNoObject, testing::ValuesIn(PageFamilies),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
