/*
 * Passes an editor's change notice to its OnDirty callback; redrawing a block is left to derived
 * forms.
 */
#include "chart/canvasctl/VisualEditor.h"

TVisualEditor::TVisualEditor(TComponent* AOwner) : TForm(AOwner) {}

TVisualEditor::~TVisualEditor() = default;

String TVisualEditor::ClassName() const { return QStringLiteral("TVisualEditor"); }

void TVisualEditor::MarkDirty()
{
  if (OnDirty)
    OnDirty(this);
}

void TVisualEditor::RefreshBlock(TVisualBlock*) {}
