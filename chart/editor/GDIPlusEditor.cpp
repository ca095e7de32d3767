#include "chart/editor/GDIPlusEditor.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzGDIPlus.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/View3DEditor.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/GDIPlusGraphics.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"

namespace GDIPlusEditorLocal {

[[maybe_unused]] const TClassInfo& GDIPlusEditorClass = PublishClass<TGDIPlusEditor>("TGDIPlusEditor", "TForm");

// The scale bar's position for a scale factor, and back.
int32_t ScalePosition(float Scale) { return RoundInt32((double(Scale) - 1.0) * 100.0); }
float ScaleOfPosition(int32_t Position) { return 1.0f + float(Position) / 100.0f; }

} // namespace GDIPlusEditorLocal

using namespace GDIPlusEditorLocal;

TGDIPlusEditor::TGDIPlusEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("GDI+ Editor"));
  SetClientWidth(300);
  SetClientHeight(200);
  SetPosition(poOwnerFormCenter);
  CBActive = MakeControl<TCheckBox>(this, 8, 8, 120, 17, QStringLiteral("&Active"));
  CBActive->OnClick = [this](TObject*) { CBActiveClick(); };
  CBAntiAlias = MakeControl<TCheckBox>(this, 8, 32, 120, 17, QStringLiteral("A&nti alias"));
  CBAntiAlias->OnClick = [this](TObject*) { CBAntiAliasClick(); };
  // Each caption's accelerator leads into its control.
  TLabel* LTextQuality = MakeLabel(this, 8, 60, QStringLiteral("&Text Quality:"));
  CBTextQuality = MakeListControl<TComboFlat>(this, 90, 56, 100, 21, {"Best", "Default", "ClearType", "Normal"});
  LTextQuality->SetFocusControl(CBTextQuality);
  CBTextQuality->OnChange = [this](TObject*) { CBTextQualityChange(); };
  TLabel* LScaleCaption = MakeLabel(this, 8, 92, QStringLiteral("&Scale:"));
  TBScale = MakeTrackBar(this, 60, 84, 170, 30, 0, 600, 50);
  LScaleCaption->SetFocusControl(TBScale);
  TBScale->SetLineSize(10);
  TBScale->SetPageSize(200);
  LScale = MakeLabel(this, 236, 92, QStringLiteral("100%"));
  TBScale->OnChange = [this](TObject*) { TBScaleChange(); };
  CBBuffered = MakeControl<TCheckBox>(this, 8, 122, 140, 17, QStringLiteral("Buffered display"));
  CBBuffered->OnClick = [this](TObject*) { CBBufferedClick(); };
  GroupDPI = MakeControl<TGroupBox>(this, 8, 146, 200, 48, QStringLiteral("Dots per inch:"));
  MakeLabel(GroupDPI, 8, 22, QStringLiteral("Horizontal:"));
  XDPI = MakeLabel(GroupDPI, 70, 22, String());
  MakeLabel(GroupDPI, 104, 22, QStringLiteral("Vertical:"));
  YDPI = MakeLabel(GroupDPI, 156, 22, String());
}

TGDIPlusEditor::~TGDIPlusEditor() { SetReference(GDIPlus, static_cast<TZuzGDIPlus*>(nullptr)); }

String TGDIPlusEditor::ClassName() const { return QStringLiteral("TGDIPlusEditor"); }

void TGDIPlusEditor::DoShow()
{
  const TPageFilling Filling(ICreating);
  GDIPlusCanvas = nullptr;
  // Shown again, the page edits only what its Tag holds now.
  SetReference(GDIPlus, static_cast<TZuzGDIPlus*>(nullptr));
  TObject* Edited = EditedObject(this);
  if (auto* Component = dynamic_cast<TZuzGDIPlus*>(Edited)) {
    SetReference(GDIPlus, Component);
  } else if (auto* Canvas = dynamic_cast<TGDIPlusCanvas*>(Edited)) {
    GDIPlusCanvas = Canvas;
    SetReference(GDIPlus, dynamic_cast<TZuzGDIPlus*>(Canvas->Tag));
  }
  CBActive->SetVisible(GDIPlus != nullptr);
  if (GDIPlus) {
    CBActive->SetChecked(GDIPlus->Active());
    // What ticking the box does: an active component's chart draws on the
    // component's canvas, whose buffering and resolution the page shows.
    if (GDIPlus->Active())
      GDIPlusCanvas = GDIPlus->Canvas();
    CBAntiAlias->SetChecked(GDIPlus->Antialias());
    CBTextQuality->SetItemIndex(GDIPlus->AntiAliasText());
    TBScale->SetPosition(ScalePosition(GDIPlus->Scale()));
    if (Parent())
      Parent()->SetEnabled(true);
  } else if (GDIPlusCanvas) {
    CBAntiAlias->SetChecked(GDIPlusCanvas->AntiAlias());
    CBTextQuality->SetItemIndex(GDIPlusCanvas->AntiAliasText());
    TBScale->SetPosition(ScalePosition(GDIPlusCanvas->Scale()));
  } else {
    // Editing nothing, the page shows what it was designed with, not the
    // settings of what it edited before.
    CBAntiAlias->SetChecked(false);
    CBTextQuality->SetItemIndex(-1);
    TBScale->SetPosition(0);
  }
  LScale->SetCaption(IntToStr(TBScale->Position() + 100) + QLatin1Char('%'));
  ShowCanvas();
  ZuzTranslateControl(this);
  TForm::DoShow();
}

void TGDIPlusEditor::ShowCanvas()
{
  const TPageFilling Filling(ICreating, TPageFilling::RestoreAtEnd);
  const bool HasCanvas = GDIPlusCanvas != nullptr;
  if (HasCanvas) {
    CBBuffered->SetChecked(GDIPlusCanvas->UseBuffer());
    TGPGraphics* G = GDIPlusCanvas->Graphics();
    XDPI->SetCaption(FloatToStr(G ? G->DpiX() : 96.0));
    YDPI->SetCaption(FloatToStr(G ? G->DpiY() : 96.0));
  } else {
    // The resolution and buffering shown were those of a canvas let go of
    // (switched off, or edited before the page was shown for something
    // else).
    CBBuffered->SetChecked(false);
    XDPI->SetCaption(String());
    YDPI->SetCaption(String());
  }
  XDPI->SetEnabled(HasCanvas);
  YDPI->SetEnabled(HasCanvas);
  CBBuffered->SetEnabled(HasCanvas);
}

void TGDIPlusEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // With a component the page only ever edits the component's canvas, which
  // goes with it (the chart draws on its own canvas again): the Tag, which
  // holds one or the other, is cleared too.
  if (ForgetFreedObject(this, GDIPlus, AComponent, Operation))
    GDIPlusCanvas = nullptr;
}

TCustomZuzPanel* TGDIPlusEditor::CanvasPanel() const
{
  if (GDIPlus && GDIPlus->ZuzPanel())
    return GDIPlus->ZuzPanel();
  // A chart that drew through the canvas left it its 3D options, whose
  // parent is that chart; a page opened by itself has no 3D page to ask.
  if (GDIPlusCanvas && GDIPlusCanvas->View3DOptions())
    if (auto* Drawn = dynamic_cast<TCustomZuzPanel*>(GDIPlusCanvas->View3DOptions()->Parent()))
      return Drawn;
  if (auto* Page = dynamic_cast<TFormZuz3D*>(Owner()))
    return Page->ThePanel;
  return nullptr;
}

void TGDIPlusEditor::CBActiveClick()
{
  if (Inert() || !GDIPlus)
    return;
  GDIPlus->SetActive(CBActive->Checked());
  GDIPlusCanvas = GDIPlus->Active() ? GDIPlus->Canvas() : nullptr;
  // Buffering and the resolution belong to the canvas just made or let go.
  ShowCanvas();
}

void TGDIPlusEditor::CBAntiAliasClick()
{
  if (Inert())
    return;
  ForceGDIPLUSComponent();
  if (GDIPlus)
    GDIPlus->SetAntialias(CBAntiAlias->Checked());
  else if (GDIPlusCanvas)
    GDIPlusCanvas->SetAnti(CBAntiAlias->Checked());
}

void TGDIPlusEditor::CBTextQualityChange()
{
  if (Inert() || CBTextQuality->ItemIndex() < 0)
    return;
  ForceGDIPLUSComponent();
  const auto Quality = static_cast<TGDIPlusFontQuality>(CBTextQuality->ItemIndex());
  if (GDIPlus)
    GDIPlus->SetAntialiasText(Quality);
  else if (GDIPlusCanvas)
    GDIPlusCanvas->SetAntiText(Quality);
}

void TGDIPlusEditor::TBScaleChange()
{
  LScale->SetCaption(IntToStr(TBScale->Position() + 100) + QLatin1Char('%'));
  if (Inert())
    return;
  ForceGDIPLUSComponent();
  const float Scale = ScaleOfPosition(TBScale->Position());
  if (GDIPlus)
    GDIPlus->SetScale(Scale);
  else if (GDIPlusCanvas)
    GDIPlusCanvas->SetScale(Scale);
}

TGDIPlusCanvas* TGDIPlusEditor::EditedCanvas() const
{
  if (!GDIPlusCanvas || !GDIPlus)
    return GDIPlusCanvas;
  return GDIPlus->Canvas();
}

void TGDIPlusEditor::CBBufferedClick()
{
  TGDIPlusCanvas* Canvas = Inert() ? nullptr : EditedCanvas();
  if (!Canvas || CBBuffered->Checked() == Canvas->UseBuffer())
    return;
  Canvas->SetUseBuffer(CBBuffered->Checked());
  if (TCustomZuzPanel* Panel = CanvasPanel())
    Panel->Invalidate();
}

void TGDIPlusEditor::ForceGDIPLUSComponent()
{
  if (Inert() || GDIPlus || !GDIPlusCanvas)
    return;
  TCustomZuzPanel* Panel = CanvasPanel();
  if (!Panel || !(Panel->ComponentState() & csDesigning) || !Panel->Owner())
    return;
  auto* C = new TZuzGDIPlus(Panel->Owner());
  C->SetName(ZuzGetUniqueName(Panel->Owner(), QStringLiteral("ZuzGDIPlus")));
  C->SetZuzPanel(Panel);
  C->SetAntialias(CBAntiAlias->Checked());
  C->SetAntialiasText(static_cast<TGDIPlusFontQuality>(std::max(0, CBTextQuality->ItemIndex())));
  C->SetScale(ScaleOfPosition(TBScale->Position()));
  C->SetActive(true);
  SetReference(GDIPlus, C);
  GDIPlusCanvas = C->Canvas();
}

bool TGDIPlusEditor::ModalShow(TComponent* AOwner, TZuzGDIPlus* AComponent)
{
  // Held, not on the stack: its owner frees it with itself, which program
  // code may do while it waits.
  std::unique_ptr<TGDIPlusEditor> Page(new TGDIPlusEditor(AOwner));
  Page->SetBorderStyle(bsDialog);
  Page->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(AComponent)));
  return ZuzShowOwnedDialog(Page) == mrOk;
}
