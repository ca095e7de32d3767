#include "chart/editor/FramedBorderEditor.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorLayout.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/series/CircledSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

namespace {

[[maybe_unused]] const TClassInfo& FramedBorderEditorClass =
    PublishClass<TFramedBorderEditor>("TFramedBorderEditor", "TForm");

} // namespace

// ---------------------------------------------------------------------------
// TFramedBorderEditor

TFramedBorderEditor::TFramedBorderEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(446);
  SetClientHeight(326);
  SetColor(clBtnFace);
  PageControl2 = new TPageControl(this);
  PageControl2->SetParent(this);
  PageControl2->SetAlign(alClient);
  auto Sheet = [this](const char* Caption) {
    auto* S = new TTabSheet(this);
    S->SetCaption(QString::fromLatin1(Caption));
    S->SetPageControl(PageControl2);
    return S;
  };
  TabSheet8 = Sheet("General");
  TabSheet4 = Sheet("Outer");
  TabSheet5 = Sheet("Middle");
  TabSheet6 = Sheet("Inner");
  TabShadow = Sheet("Shadow");
  TabEmboss = Sheet("Emboss");
  TabPattern = Sheet("Pattern");
  TabPattern->OnShow = [this](TObject*) {
    if (Frame && TabPattern->ControlCount() == 0)
      TBrushDialog::AddDialog(Frame->Brush(), TabPattern);
  };
  CBFrameVisible = MakeControl<TCheckBox>(TabSheet8, 8, 8, 90, 17, QStringLiteral("&Visible"));
  CBFrameVisible->OnClick = [this](TObject*) {
    if (Frame && !FFilling)
      Frame->SetVisible(CBFrameVisible->Checked());
  };
  MakeLabel(TabSheet8, 8, 40, QStringLiteral("&Width:"));
  EWidth = MakeControl<TEdit>(TabSheet8, 60, 36, 50, 21);
  UDWidth = MakeControl<TUpDown>(TabSheet8, 110, 36, 17, 21);
  UDWidth->SetMax(100);
  UDWidth->SetAssociate(EWidth);
  EWidth->OnChange = [this](TObject*) {
    if (Frame && Showing() && !FFilling)
      Frame->SetWidth(std::clamp(StrToIntDef(EWidth->Text().trimmed(), Frame->Width()), 0, 100));
  };
  RGStyle = MakeControl<TRadioGroup>(TabSheet8, 8, 66, 120, 64, QStringLiteral("&Style:"));
  RGStyle->Items()->Add(QStringLiteral("Circle"));
  RGStyle->Items()->Add(QStringLiteral("Rectangle"));
  RGStyle->OnClick = [this](TObject*) {
    if (Frame && !FFilling)
      Frame->SetCircled(RGStyle->ItemIndex() == 0);
  };
}

TFramedBorderEditor::~TFramedBorderEditor() = default;

String TFramedBorderEditor::ClassName() const { return QStringLiteral("TFramedBorderEditor"); }

TFramedBorderEditor* TFramedBorderEditor::InsertDialog(TWinControl* AParent, TFramedBorder* AFrame)
{
  auto* E = new TFramedBorderEditor(AParent->Owner());
  E->Frame = AFrame;
  E->SetAlign(alClient);
  ZuzTranslateControl(E);
  AddFormTo(E, AParent);
  return E;
}

void TFramedBorderEditor::DoShow()
{
  if (Frame && !FBuilt) {
    FBuilt = true;
    TBrushDialog::AddDialog(Frame->OuterBrush(), TabSheet4);
    TBrushDialog::AddDialog(Frame->MiddleBrush(), TabSheet5);
    TBrushDialog::AddDialog(Frame->InnerBrush(), TabSheet6);
    TZuzShadowEditor::InsertForm(Frame->Shadow(), TabShadow);
    TZuzShadowEditor::InsertForm(Frame->Emboss(), TabEmboss);
  }
  if (Frame) {
    FFilling = true;
    CBFrameVisible->SetChecked(Frame->Visible());
    UDWidth->SetPosition(Frame->Width());
    RGStyle->SetItemIndex(Frame->Circled() ? 0 : 1);
    FFilling = false;
    TabPattern->SetTabVisible(!Frame->INoBrush);
  }
  TForm::DoShow();
}
