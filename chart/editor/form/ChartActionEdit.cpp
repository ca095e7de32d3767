/*
 * Publishes the edit action to the class registry and runs it by resolving the target to a chart
 * first, so that a wrong target raises before an editor is made, then opening the editor without
 * an owner.
 */
#include "chart/editor/form/ChartActionEdit.h"

#include "chart/core/CustomChart.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/form/ChartEditForm.h"
#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& ChartActionEditClass =
    PublishClass<TChartActionEdit>("TChartActionEdit", "TChartAction");
} // namespace

TChartActionEdit::TChartActionEdit(TComponent* AOwner) : TChartAction(AOwner)
{
  SetHint(ZuzMsg_ActionEditHint);
  SetCaption(ZuzMsg_ActionEdit);
}

TChartActionEdit::~TChartActionEdit() = default;
String TChartActionEdit::ClassName() const { return QStringLiteral("TChartActionEdit"); }

void TChartActionEdit::ExecuteTarget(TObject* Target) { EditChart(nullptr, &ActionTargetChart(Target)); }
