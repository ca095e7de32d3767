// Routines the editor pages of other libraries use: the axis names a list
// offers, the delete question, cursors by name and the shadow page made
// anew at every call.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartAxes.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ShadowFontEditors.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "rtl/StringList.h"
#include "rtl/tests/RtlTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorServices, AxisNamesWithAllDepthAndCustomAxes)
{
  TEditorChart Chart;
  Chart.CustomAxes()->Add();
  Chart.CustomAxes()->Add();
  TStringList L;
  // Neither expected list holds this entry, so ZuzAddAxes must replace what the list held, not
  // append to it.
  L.Add(QStringLiteral("left over"));
  ZuzAddAxes(&Chart, &L, true, true);
  EXPECT_EQ(Items(L), (QStringList{"(all)", "Left Axis", "Right Axis", "Top Axis", "Bottom Axis", "Depth Right",
                                   "Depth Top", "Custom 0", "Custom 1"}));
  // With the third argument false and the fourth left out, the nine names shrink to six: "(all)"
  // and both depth axes go, the custom axes stay.
  ZuzAddAxes(&Chart, &L, false);
  EXPECT_EQ(Items(L), (QStringList{"Left Axis", "Right Axis", "Top Axis", "Bottom Axis", "Custom 0", "Custom 1"}));
}

TEST(EditorServices, TheDeleteQuestionNamesTheObject)
{
  String Asked;
  const auto Old = YesNoDialogExecute;
  for (const bool Answer : {true, false}) {
    // The lambda refers to Asked and to this pass's Answer, so it must not stay installed once
    // they go out of scope.
    YesNoDialogExecute = [&](const String& M, int32_t, int32_t) {
      Asked = M;
      return Answer;
    };
    // EXPECT, unlike ASSERT, lets a failing test run on to the line that restores the hook.
    EXPECT_EQ(ZuzYesNoDelete(QStringLiteral("Series1")), Answer);
    EXPECT_EQ(Asked, QStringLiteral("Delete Series1 ?"));
  }
  YesNoDialogExecute = Old;
}

TEST(EditorServices, ACursorByItsNameOrTheGivenOne)
{
  EXPECT_EQ(ZuzSetCursor(crDefault, QStringLiteral("Cross")), crCross);
  // An unknown name gives back the first argument.
  EXPECT_EQ(ZuzSetCursor(crHandPoint, QStringLiteral("NoSuchCursor")), crHandPoint);
}

TEST(EditorServices, EachCallEmbedsANewShadowPage)
{
  TEditorHost Host(300, 300);
  TZuzShadow Shadow;
  TPanel* Parent = Host.AddClientPage();
  TZuzShadowEditor* A = TZuzShadowEditor::InsertForm(&Shadow, Parent);
  TZuzShadowEditor* B = TZuzShadowEditor::InsertForm(&Shadow, Parent);
  EXPECT_NE(A, B);
  // The panel's owner is the host's form, which frees the page with Host.
  EXPECT_EQ(A->Owner(), Parent->Owner());
  EXPECT_EQ(B->Align(), alClient);
}

} // namespace
