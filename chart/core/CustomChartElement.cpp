/*
 * Turns a change to an element's state into a repaint of the chart it sits in. The typed setters
 * pass through StoreIfChanged and call Repaint when it reports a change, while the element's own
 * brush and pen reach the same Repaint through CanvasChanged. Repaint needs FParent, so an element
 * without a chart just stores its values. FParent is set through StoreParent, whether the call
 * comes from SetParentChart or from SetParentComponent.
 */
#include "chart/core/CustomChartElement.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& ElementClass = PublishClass<TCustomChartElement>(
    "TCustomChartElement", "TComponent",
    {
        PropBool("ShowInEditor", &TCustomChartElement::ShowInEditor, &TCustomChartElement::SetShowInEditor, true),
    });
} // namespace

// Both handlers capture this and call the virtual CanvasChanged, so a kind that overrides it hears
// brush and pen changes as well.
TCustomChartElement::TCustomChartElement(TComponent* AOwner)
    : TComponent(AOwner), FBrush(std::make_unique<TZuzBrush>([this](TObject* S) { CanvasChanged(S); })),
      FPen(CreateChartPen())
{
}

// The qualified name makes plain that no override runs here: the derived part is already
// destroyed, so a kind must undo its own attachment in its own destructor.
TCustomChartElement::~TCustomChartElement() { TCustomChartElement::SetParentChart(nullptr); }

String TCustomChartElement::ClassName() const { return QStringLiteral("TCustomChartElement"); }

void TCustomChartElement::Assign(TPersistent* Source)
{
  auto* E = dynamic_cast<TCustomChartElement*>(Source);
  if (!E) {
    TComponent::Assign(Source);
    return;
  }
  FActive = E->FActive;
  FBrush->Assign(E->FBrush.get());
  // Goes through the virtual SetPen, so a kind that overrides it also takes part in Assign; the
  // brush is copied directly.
  SetPen(E->FPen.get());
  SetTag(E->Tag());
  FTagObject = E->FTagObject;
}

void TCustomChartElement::CanvasChanged(TObject*) { Repaint(); }

String TCustomChartElement::GetEditorClass() const { return String(); }

void TCustomChartElement::Repaint()
{
  if (FParent)
    FParent->Invalidate();
}

void TCustomChartElement::SetActive(bool Value) { SetBooleanProperty(FActive, Value); }

void TCustomChartElement::SetBrush(TZuzBrush* Value) { FBrush->Assign(Value); }

void TCustomChartElement::SetPen(TZuzPen* Value) { FPen->Assign(Value); }

void TCustomChartElement::SetParentChart(TCustomAxisPanel* Value) { StoreParent(Value); }

std::unique_ptr<TZuzPen> TCustomChartElement::CreateChartPen()
{
  return std::make_unique<TZuzPen>([this](TObject* S) { CanvasChanged(S); });
}

void TCustomChartElement::SetBooleanProperty(bool& Variable, bool Value)
{
  if (StoreIfChanged(Variable, Value))
    Repaint();
}

void TCustomChartElement::SetColorProperty(TColor& Variable, TColor Value)
{
  if (StoreIfChanged(Variable, Value))
    Repaint();
}

void TCustomChartElement::SetIntegerProperty(int32_t& Variable, int32_t Value)
{
  if (StoreIfChanged(Variable, Value))
    Repaint();
}

void TCustomChartElement::SetStringProperty(String& Variable, const String& Value)
{
  if (StoreIfChanged(Variable, Value))
    Repaint();
}

void TCustomChartElement::SetDoubleProperty(double& Variable, double Value)
{
  if (StoreIfChanged(Variable, Value))
    Repaint();
}

void TCustomChartElement::SetSingleProperty(float& Variable, float Value)
{
  if (StoreIfChanged(Variable, Value))
    Repaint();
}

bool TCustomChartElement::HasParent() const { return true; }

TComponent* TCustomChartElement::GetParentComponent() const { return FParent; }

TCustomZuzPanel* TCustomChartElement::PanelOf(TCustomAxisPanel* Chart) { return Chart; }

void TCustomChartElement::SetParentComponent(TComponent* Value)
{
  if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(Value))
    SetParentChart(Chart);
}
