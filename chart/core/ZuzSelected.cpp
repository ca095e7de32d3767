/*
 * Keeps which item of a chart element is selected and which is under the mouse, with a format for
 * each. The two indexes change independently, and a change repaints the element only while the
 * matching format is visible. Repaints go through DoRepaint to the element, held by a plain
 * pointer that is not deleted here.
 */
#include "chart/core/ZuzSelected.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomChartElement.h"
#include "platform/Published.h"

namespace {
[[maybe_unused]] const TClassInfo& HoverClass = PublishClass<TZuzHover>(
    "TZuzHover", "TCustomTextShape",
    {PropBool("Visible", &TZuzHover::Visible, &TZuzHover::SetVisible).Stored(&TZuzHover::IsVisibleStored)});
[[maybe_unused]] const TClassInfo& SelectedClass = PublishClass<TZuzSelected>(
    "TZuzSelected", "TCustomTextShape", {PropObj("Hover", &TZuzSelected::Hover, &TZuzSelected::SetHover)});

// Red at half opacity: the high byte holds how much of the alpha to take.
constexpr TColor HalfRed = 0x7F0000FFu;
} // namespace

TZuzHover::TZuzHover(TCustomZuzPanel* AOwner) : TCustomTextShape(AOwner)
{
  Font()->InitColor(clRed);
  Pen()->InitColor(HalfRed);
  Pen()->SetWidth(3);
  Pen()->DefaultWidth = 3;
}

String TZuzHover::ClassName() const { return QStringLiteral("TZuzHover"); }

TZuzSelected::TZuzSelected(TObject* AElement)
    : TCustomTextShape(nullptr), FHover(std::make_unique<TZuzHover>(nullptr)), IElement(AElement)
{
  DefaultVisible = false;
  FVisible = false;
  Pen()->InitColor(clRed);
  Pen()->SetWidth(2);
  // Where the frame starts: a file then keeps a frame the user made 1 wide.
  Pen()->DefaultWidth = 2;
}

TZuzSelected::~TZuzSelected() = default;

String TZuzSelected::ClassName() const { return QStringLiteral("TZuzSelected"); }

void TZuzSelected::Assign(TPersistent* Source)
{
  // A source of another class leaves the hover format alone and goes to the base only; the indexes
  // and the element are not copied here.
  if (auto* S = dynamic_cast<TZuzSelected*>(Source))
    FHover->Assign(S->FHover.get());
  TCustomTextShape::Assign(Source);
}

void TZuzSelected::SetHover(TZuzHover* Value) { FHover->Assign(Value); }

void TZuzSelected::DoRepaint()
{
  // The first cast that matches repaints; a null or unrelated element matches none, and nothing
  // happens.
  if (auto* E = dynamic_cast<TCustomChartElement*>(IElement))
    E->Repaint();
  else if (auto* S = dynamic_cast<TZuzCustomShapeBrushPen*>(IElement))
    S->Repaint();
  else if (auto* P = dynamic_cast<TCustomZuzPanel*>(IElement))
    P->Invalidate();
}

void TZuzSelected::SetItemIndex(int32_t Value)
{
  if (FItemIndex == Value)
    return;
  // Stored even while the frame is hidden, so the index is current once it is shown.
  FItemIndex = Value;
  if (Visible())
    DoRepaint();
}

void TZuzSelected::SetHoverIndex(int32_t Value)
{
  if (FHoverIndex == Value)
    return;
  FHoverIndex = Value;
  if (FHover->Visible())
    DoRepaint();
}
