/*
 * Edits one chart brush on five pages whose controls write to it at once, so there is no apply
 * step and Cancel works by assigning back a copy. Showing the dialog takes that copy and runs
 * RefreshBrush, which picks the page, links the colour buttons to the brush and sets the boxes and
 * the bar. From then on the handlers change TheBrush and call small methods that bring the
 * controls and the previews back in line with it. TheBrush is null while nothing is edited. The
 * free functions at the end wrap the picture and font dialogs.
 */
#include "chart/editor/BrushDialog.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "platform/WaitWatch.h"
#include "platform/FormLayout.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GradientEditor.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/Graphics.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdActns.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"

#include <QImage>

#include <cmath>

namespace {

[[maybe_unused]] const TClassInfo& BrushDialogClass = PublishClass<TBrushDialog>("TBrushDialog", "TForm");

// Entries 0 to 17 caption the hatch gallery, 18 to 28 the textures.
const char* const BrushGalleryCaptions[29] = {"Horizontal",
                                              "Vertical",
                                              "Diagonal",
                                              "Back Diagonal",
                                              "Cross",
                                              "Diagonal Cross",
                                              "Fill 80%",
                                              "Fill 60%",
                                              "Fill 40%",
                                              "Fill 20%",
                                              "Fill 10%",
                                              "Zig zag",
                                              "Vertical small",
                                              "Horiz. small",
                                              "Diag. small",
                                              "Back Diag. small",
                                              "Cross small",
                                              "Diag. Cross small",
                                              "Metal",
                                              "Wood",
                                              "Stone",
                                              "Clouds",
                                              "Grass",
                                              "Fire",
                                              "Snow",
                                              "Carbon",
                                              "Carbon 2",
                                              "Paper",
                                              "Me"};

// Both bitmaps have the same size and every pixel equal.
bool SamePicture(const TBitmap& A, const TBitmap& B)
{
  // The size test comes first because the loops run over A's size and read both images at the same
  // coordinates.
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return false;
  const QImage* IA = A.ImageData();
  const QImage* IB = B.ImageData();
  // The mask keeps the three colour bytes, so pixels that differ in alpha alone count as equal:
  // 0xFF102030 matches 0x00102030.
  for (int32_t Y = 0; Y < A.Height(); ++Y)
    for (int32_t X = 0; X < A.Width(); ++X)
      if ((IA->pixel(X, Y) & 0xFFFFFF) != (IB->pixel(X, Y) & 0xFFFFFF))
        return false;
  return true;
}

} // namespace

// ---------------------------------------------------------------------------
// TBrushDialog

TBrushDialog::TBrushDialog(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Pattern Editor"));
  SetBorderIcons(BorderIconBit(biSystemMenu) | BorderIconBit(biMaximize));
  SetPosition(poScreenCenter);
  SetBounds(Left(), Top(), 428, 349);
  SetColor(clBtnFace);

  PanelOk = MakeEdgePanel(this, this, alBottom, 36);
  Button2 = MakeOkButton(PanelOk, 260, 6);
  Button3 = MakeCancelButton(PanelOk, 342, 6);
  Button3->SetModalResult(mrCancel);
  Button3->OnClick = [this](TObject*) { Button3Click(); };

  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->SetDoubleBuffered(true);
  PageControl1->SetHotTrack(true);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabSolid = AddTabSheet(PageControl1, QStringLiteral("Solid"));
  TabHatch = AddTabSheet(PageControl1, QStringLiteral("Hatch"));
  TabGradient = AddTabSheet(PageControl1, QStringLiteral("Gradient"));
  TabTexture = AddTabSheet(PageControl1, QStringLiteral("Texture"));
  TabCustom = AddTabSheet(PageControl1, QStringLiteral("Custom"));

  // Solid
  BColor = MakeControl<TButtonColor>(TabSolid, 12, 12, 90, 25, QStringLiteral("&Color..."));
  BColor->OnClick = [this](TObject*) {
    // The colour dialog gives an opaque colour: the bar shows its alpha,
    // not the one of the colour before.
    ShowColourState();
    RedrawShape();
    RefreshHatchGallery();
  };
  CBDefColor = MakeControl<TCheckBox>(TabSolid, 120, 16, 100, 17, QStringLiteral("&Default"));
  CBDefColor->OnClick = [this](TObject*) {
    // The last test lets PrepareDefColor tick the box for a brush that already has the default
    // colour without writing the brush again.
    if (!TheBrush || !CBDefColor->Checked() || TheBrush->Color() == clDefault)
      return;
    TheBrush->SetColor(clDefault);
    BColor->Invalidate();
    CBDefColor->SetEnabled(false);
    // The default colour has no transparency of its own; the bar writes
    // nothing over it.
    TBTransp->SetPosition(0);
  };
  CBClear = MakeControl<TCheckBox>(TabSolid, 12, 48, 120, 17, QStringLiteral("&Transparent"));
  CBClear->OnClick = [this](TObject*) {
    if (!TheBrush)
      return;
    const TBrushStyle S = CBClear->Checked() ? bsClear : bsSolid;
    // Ticking clears a brush of whatever style, but unticking writes bsSolid just to a brush that
    // is clear. A hatched brush with the box unticked therefore keeps its hatch.
    if (TheBrush->Style() != S && (CBClear->Checked() || TheBrush->Style() == bsClear))
      TheBrush->SetStyle(S);
    PrepareDefColor();
    // A clear brush has no colour to choose; the owner hears nothing, as
    // no colour changed.
    EnableColourButtons();
  };
  Label1 = MakeLabel(TabSolid, 12, 84, QStringLiteral("T&ransparency:"));
  TBTransp = MakeTrackBar(TabSolid, 100, 78, 200, 30, 0, 255, 10);
  Label1->SetFocusControl(TBTransp);
  LTransp = MakeControl<TLabel>(TabSolid, 306, 84, 40, 13, QStringLiteral("0%"));
  TBTransp->OnChange = [this](TObject*) {
    // The default colour has no transparency of its own: the bar writes
    // nothing over it (that would make it black) and stays at 0.
    if (TheBrush && TheBrush->Color() == clDefault && TBTransp->Position() != 0) {
      TBTransp->SetPosition(0);
      return;
    }
    SetLTransp();
    if (!TheBrush || TheBrush->Color() == clDefault)
      return;
    const TColor C = TZuzCanvas::ColorFrom(TheBrush->Color(), static_cast<uint8_t>(TBTransp->Position()));
    // The colour is written through BColor, which RefreshBrush links to the brush's Color. Nothing
    // is written when the position gives the colour the brush already has, as when ShowColourState
    // sets the bar from the brush.
    if (C != TheBrush->Color())
      BColor->SetSymbolColor(C);
    PrepareDefColor();
  };

  // Hatch
  auto* Top = MakeEdgePanel(this, TabHatch, alTop, 36);
  // Wide enough that each caption stays clear of the colour symbol.
  BColor2 = MakeControl<TButtonColor>(Top, 4, 6, 86, 25, QStringLiteral("&Color..."));
  BColor2->OnClick = BColor->OnClick;
  BBackColor = MakeControl<TButtonColor>(Top, 94, 6, 86, 25, QStringLiteral("&Back..."));
  BBackColor->OnClick = [this](TObject*) {
    // The box's handler writes clNone only when the box is ticked, so clearing it here leaves the
    // back colour just chosen alone.
    CBTransp->SetChecked(false);
    CBTransp->SetEnabled(true);
    RefreshHatchGallery();
    if (LinkedColor && TheBrush)
      LinkedColor(TheBrush->BackColor());
  };
  CBTransp = MakeControl<TCheckBox>(Top, 186, 10, 100, 17, QStringLiteral("&Transparent"));
  CBTransp->OnClick = [this](TObject*) {
    if (!TheBrush)
      return;
    // The second test keeps the brush and LinkedColor out of it when ShowBackTransparent ticks the
    // box for a back colour that is clNone already.
    if (CBTransp->Checked() && TheBrush->BackColor() != clNone) {
      TheBrush->SetBackColor(clNone);
      BBackColor->Invalidate();
      if (LinkedColor)
        LinkedColor(clNone);
    }
    CBTransp->SetEnabled(!CBTransp->Checked());
    RefreshHatchGallery();
  };
  Button4 = MakeControl<TButton>(Top, 290, 6, 60, 25, QStringLiteral("&Swap"));
  Button4->OnClick = [this](TObject*) {
    if (!TheBrush)
      return;
    // Kept before SetColor overwrites it. With red on white, Color becomes white, BackColor red,
    // and LinkedColor hears red, the new back colour.
    const TColor C = TheBrush->Color();
    TheBrush->SetColor(TheBrush->BackColor());
    TheBrush->SetBackColor(C);
    if (LinkedColor)
      LinkedColor(TheBrush->BackColor());
    BColor2->Invalidate();
    BBackColor->Invalidate();
    // Either colour may have been or become the default or none: the boxes
    // and the bar show the swapped colours, not the ones before.
    ShowColourState();
    ShowBackTransparent();
    RefreshHatchGallery();
  };
  // Embedded in a narrow sheet, Transparent and Swap move to a second row
  // rather than past its edge.
  WrapGroupsInWidth(Top, {{BColor2}, {BBackColor}, {CBTransp}, {Button4}}, 30);
  HatchGallery = MakeControl<TChartGalleryPanel>(TabHatch, 0, 36, 400, 200);
  HatchGallery->SetAlign(alClient);
  HatchGallery->SetColor(clWhite);
  HatchGallery->SetView3D(false);
  HatchGallery->OnChangeChart = [this](TObject*) { HatchGalleryChangeChart(); };

  // Texture
  TextureGallery = MakeControl<TChartGalleryPanel>(TabTexture, 0, 0, 400, 240);
  TextureGallery->SetAlign(alClient);
  TextureGallery->SetColor(clWhite);
  TextureGallery->SetView3D(false);
  TextureGallery->OnChangeChart = [this](TObject*) { TextureGalleryChangeChart(); };
  TextureGallery->OnSelectedChart = [this](TObject*) {
    // AddDialog hides the OK panel, so a visible panel means the dialog runs modally and can close
    // on the chosen texture. Embedded, the choice just stays on the page.
    if (PanelOk->Visible())
      SetModalResult(mrOk);
  };

  // Custom
  Button1 = MakeControl<TButton>(TabCustom, 12, 12, 90, 25, ZuzMsg_BrowseImage);
  Button1->OnClick = [this](TObject*) { Button1Click(); };
  auto* Frame = MakeControl<TBevel>(TabCustom, 118, 10, 80, 85);
  Frame->SetShape(bsBox);
  Image1 = MakeControl<TImage>(TabCustom, 120, 12, 76, 81);
  Image1->SetStretch(true);
  LImage = MakeControl<TLabel>(TabCustom, 120, 100, 80, 13);

  PageControl1->SetActivePage(TabSolid);
}

TBrushDialog::~TBrushDialog() = default;

String TBrushDialog::ClassName() const { return QStringLiteral("TBrushDialog"); }

// The form belongs to AParent's owner, so the caller does not own the result. TheBrush is set
// before the form is added, so that DoShow finds a brush to back up and display.
TBrushDialog* TBrushDialog::AddDialog(TZuzBrush* ABrush, TWinControl* AParent)
{
  auto* D = new TBrushDialog(AParent->Owner());
  D->SetAlign(alClient);
  D->TheBrush = ABrush;
  D->PanelOk->SetVisible(false);
  AddFormTo(D, AParent);
  ZuzTranslateControl(D);
  return D;
}

void TBrushDialog::GetInternalTexture(int32_t Index, TBitmap* ABitmap) { GetZuzTexture(Index, ABitmap); }

// TheBrush stays null here: DoShow then leaves the active page alone, and
// TextureGalleryChangeChart writes nothing. The choice lives in the gallery's selection until it
// is read after OK.
bool TBrushDialog::ImageGallery(TComponent* AOwner, TZuzPicture* APicture)
{
  std::unique_ptr<TBrushDialog> D(ZuzCreateForm<TBrushDialog>(AOwner));
  for (TTabSheet* S : {D->TabSolid, D->TabGradient, D->TabHatch, D->TabCustom})
    S->SetTabVisible(false);
  D->PageControl1->SetActivePage(D->TabTexture);
  // PageControl1Change fills this gallery just while it has no charts, so filling it here does not
  // lead to a second set.
  D->AddTextureCharts();
  // The picture's owner may go while the gallery waits.
  const TWaitWatch Picture(APicture);
  const bool Ok = ZuzShowOwnedDialog(D) == mrOk && !Picture.Freed();
  // Only the texture's graphic: the picture keeps its own filters.
  if (Ok && D->TextureGallery->SelectedChart())
    APicture->SetGraphic(D->TextureGallery->SelectedChart()->BackWall()->Brush()->Image()->Graphic());
  return Ok;
}

// Each show renews the backup, so Cancel goes back to the brush as last shown. The copy must come
// before RefreshBrush, which may ask the brush for its gradient and so make one it did not have.
void TBrushDialog::DoShow()
{
  if (!BackupBrush)
    BackupBrush = std::make_unique<TZuzBrush>();
  if (TheBrush) {
    BackupBrush->Assign(TheBrush);
    RefreshBrush(TheBrush);
  }
  TForm::DoShow();
}

void TBrushDialog::RefreshBrush(TZuzBrush* ABrush)
{
  TheBrush = ABrush;
  // When the watched brush goes, this method runs again with null, which clears TheBrush and
  // disables the pages.
  WatchEditedObject(FBrushWatch, ABrush, [this] { RefreshBrush(nullptr); });
  PageControl1->SetEnabled(ABrush != nullptr);
  if (!ABrush) {
    // No brush: the brush before is going with its owner. The buttons
    // read their colour when they paint, the gradient editor its gradient
    // when its page shows: neither may touch it again.
    for (TButtonColor* B : {BColor, BColor2, BBackColor})
      B->LinkProperty(nullptr, String());
    if (FGradientEditor)
      FGradientEditor->RefreshGradient(nullptr);
    return;
  }
  // The gradient editor reads its gradient again whenever its page shows,
  // before the page change reaches it: it must leave the brush before at
  // once, which may go with its owner meanwhile.
  if (FGradientEditor)
    FGradientEditor->RefreshGradient(ABrush->Gradient());
  // A graphic decides the page before a gradient does, so a brush with both opens on Hatch or
  // Custom. A graphic that IsHatch does not recognise opens Custom.
  if (ABrush->HasGraphic())
    PageControl1->SetActivePage(IsHatch() ? TabHatch : TabCustom);
  else
    PageControl1->SetActivePage(ABrush->HasGradient() ? TabGradient : TabSolid);
  // Called directly so that the page gets its gallery or gradient editor even when the active page
  // did not change. A second call does no harm, as a filled gallery is not built again.
  PageControl1Change();
  BColor->LinkProperty(ABrush, QStringLiteral("Color"));
  PrepareDefColor();
  BColor2->LinkProperty(ABrush, QStringLiteral("Color"));
  BBackColor->LinkProperty(ABrush, QStringLiteral("BackColor"));
  ShowColourState();
  // A gallery built for the brush before previews in its colours, and
  // shows nothing chosen: a pattern or texture shown chosen was chosen for
  // that brush, and clicked again it would not be heard.
  RefreshHatchGallery();
  HatchGallery->SetSelectedChart(nullptr);
  TextureGallery->SetSelectedChart(nullptr);
  // Setting the box leaves the brush as it is, even if the handler runs: a clear brush already has
  // bsClear, and unticking over a solid or hatched one writes nothing.
  CBClear->SetChecked(ABrush->Style() == bsClear);
  CheckImageButton();
  RedrawShape();
}

// The style decides first; a solid or clear brush is then judged by its picture. Which pattern was
// picked in the gallery is not remembered, so the picture is compared pixel by pixel with the
// patterns the gallery offers.
bool TBrushDialog::IsHatch()
{
  if (!TheBrush)
    return false;
  if (TheBrush->Style() != bsSolid && TheBrush->Style() != bsClear)
    return true;
  const TBitmap* Pattern = TheBrush->Bitmap();
  TBitmap FromPicture;
  // Without a bitmap of its own, the brush's graphic is converted into a local one, which must
  // live as long as Pattern points to it.
  if (!Pattern && TheBrush->HasGraphic()) {
    TZuzPicture::AssignGraphic(&FromPicture, TheBrush->Image()->Graphic());
    Pattern = &FromPicture;
  }
  if (!Pattern)
    return false;
  // These twelve are the patterns behind gallery entries 6 to 17: I = 0 belongs to entry 6, I = 11
  // to entry 17.
  for (int32_t I = 0; I < 12; ++I) {
    TBitmap B;
    GetZuzBrush(I, &B);
    if (SamePicture(*Pattern, B))
      return true;
  }
  return false;
}

void TBrushDialog::RedrawShape()
{
  if (!TheBrush)
    return;
  EnableColourButtons();
  ShowBackTransparent();
  if (LinkedColor)
    LinkedColor(TheBrush->BackColor());
}

// Expects a brush, and so does ShowBackTransparent; their callers test TheBrush first.
void TBrushDialog::EnableColourButtons()
{
  BColor->SetEnabled(TheBrush->Style() != bsClear);
  BBackColor->SetEnabled(BColor->Enabled());
}

void TBrushDialog::ShowBackTransparent()
{
  CBTransp->SetChecked(TheBrush->BackColor() == clNone);
  CBTransp->SetEnabled(!CBTransp->Checked());
}

void TBrushDialog::ShowColourState()
{
  PrepareDefColor();
  // The default colour shows as 0, whatever its bits would give as alpha. Another colour sets the
  // bar to its alpha: 51 of 255 reads as 20%.
  TBTransp->SetPosition(TheBrush->Color() == clDefault ? 0 : TZuzCanvas::ColorAlpha(TheBrush->Color()));
  SetLTransp();
}

void TBrushDialog::PrepareDefColor()
{
  const bool IsDefault = TheBrush && TheBrush->Color() == clDefault;
  CBDefColor->SetChecked(IsDefault);
  CBDefColor->SetEnabled(!IsDefault);
}

void TBrushDialog::SetLTransp()
{
  // The bar counts alpha steps, not percent: position 128 gives 50.2 and shows 50%, position 1
  // gives 0.4 and shows 0%.
  LTransp->SetCaption(IntToStr(std::lround(TBTransp->Position() * 100.0 / 255)) + QStringLiteral("%"));
}

// The chart count tells whether a gallery was built already. The gradient editor is pointed at the
// gradient again on each visit, and asking for Gradient() can make one on a brush that has none,
// which is why Button3Click uses GradientIfAny after restoring.
void TBrushDialog::PageControl1Change()
{
  TTabSheet* P = PageControl1->ActivePage();
  if (P == TabHatch && HatchGallery->ChartCount() == 0)
    AddHatchCharts();
  else if (P == TabTexture && TextureGallery->ChartCount() == 0)
    AddTextureCharts();
  else if (P == TabGradient && TheBrush) {
    if (!FGradientEditor)
      FGradientEditor = TZuzGradientEditor::InsertForm(TheBrush->Gradient(), TabGradient);
    else
      FGradientEditor->RefreshGradient(TheBrush->Gradient());
  }
}

// Returns a chart with auto repaint still off. The caller sets its wall brush, adds it to
// Charts(), calls FinishAdd and then turns auto repaint on, so the chart does not repaint for each
// step.
TGalleryChart* TBrushDialog::MakePatternChart(TChartGalleryPanel* Gallery, const String& Caption)
{
  auto* C = new TGalleryChart(Gallery);
  C->SetAutoRepaint(false);
  C->SetView3D(false);
  C->BackWall()->SetTransparent(false);
  C->Axes().Hide();
  C->SetHint(Caption);
  C->SetShowHint(true);
  C->Title()->SetCaption(Caption);
  return C;
}

// A choice is later known by its index alone: entries 0 to 5 are style values 2 to 7, entries 6 to
// 17 are patterns 0 to 11. HatchGalleryChangeChart undoes this numbering, so both methods must
// change together.
void TBrushDialog::AddHatchCharts()
{
  for (int32_t I = 0; I < 18; ++I) {
    TGalleryChart* C = MakePatternChart(HatchGallery, QString::fromLatin1(BrushGalleryCaptions[I]));
    TZuzBrush* B = C->BackWall()->Brush();
    if (TheBrush) {
      B->SetColor(TheBrush->Color());
      B->SetBackColor(TheBrush->BackColor());
    }
    if (I < 6) {
      B->SetStyle(static_cast<TBrushStyle>(I + 2));
    } else {
      TBitmap Pattern;
      GetZuzBrush(I - 6, &Pattern);
      B->Image()->SetGraphic(&Pattern);
    }
    HatchGallery->Charts().push_back(C);
    HatchGallery->FinishAdd(C, false);
    C->SetAutoRepaint(true);
  }
  HatchGallery->ResizeCharts();
}

// Texture captions start at 18 in a table of 29, so ZuzTextureCount can be at most 11 unless
// captions are added.
void TBrushDialog::AddTextureCharts()
{
  for (int32_t I = 0; I < ZuzTextureCount; ++I) {
    TGalleryChart* C = MakePatternChart(TextureGallery, QString::fromLatin1(BrushGalleryCaptions[18 + I]));
    TBitmap Texture;
    GetInternalTexture(I, &Texture);
    C->BackWall()->Brush()->Image()->SetGraphic(&Texture);
    TextureGallery->Charts().push_back(C);
    TextureGallery->FinishAdd(C, false);
    C->SetAutoRepaint(true);
  }
  TextureGallery->ResizeCharts();
}

void TBrushDialog::HatchGalleryChangeChart()
{
  TGalleryChart* C = HatchGallery->SelectedChart();
  if (!TheBrush || !C || !Showing())
    return;
  const int32_t K = HatchGallery->IndexOfChart(C);
  if (K < 6) {
    // The picture goes as well, because RefreshBrush and CheckImageButton treat a brush with a
    // graphic as a picture brush whatever its style. Entry 2 then becomes style value 4.
    TheBrush->SetImage(nullptr);
    TheBrush->SetStyle(static_cast<TBrushStyle>(K + 2));
    // A hatched brush is no clear one: the Solid page's box says so (its
    // handler writes nothing when the box is cleared over a hatch).
    CBClear->SetChecked(false);
  } else {
    TBitmap Pattern;
    GetZuzBrush(K - 6, &Pattern);
    TheBrush->Image()->SetGraphic(&Pattern);
  }
  CheckImageButton();
  RedrawShape();
}

// Before the first visit of the Hatch page the gallery is empty and this does nothing;
// AddHatchCharts later takes the colours from the brush itself.
void TBrushDialog::RefreshHatchGallery()
{
  if (!TheBrush)
    return;
  for (TGalleryChart* C : HatchGallery->Charts()) {
    C->BackWall()->Brush()->SetColor(TheBrush->Color());
    C->BackWall()->Brush()->SetBackColor(TheBrush->BackColor());
  }
}

void TBrushDialog::TextureGalleryChangeChart()
{
  TGalleryChart* C = TextureGallery->SelectedChart();
  if (!TheBrush || !C || !Showing())
    return;
  // The graphic comes from the preview's own brush, so neither the texture's index nor a second
  // GetInternalTexture is needed.
  TheBrush->Image()->SetGraphic(C->BackWall()->Brush()->Image()->Graphic());
  CheckImageButton();
  RedrawShape();
}

void TBrushDialog::Button1Click()
{
  if (!TheBrush)
    return;
  // The tag tells which of two jobs the button has: SetImage sets 1 for clearing, CheckImageButton
  // sets 0 for browsing.
  if (Button1->Tag() == 1) {
    // Both places are emptied because CheckImageButton looks at the picture and then at the
    // bitmap; one left over would show as the image again.
    TheBrush->Image()->SetGraphic(nullptr);
    TheBrush->SetBitmap(nullptr);
    LImage->SetCaption(String());
  } else {
    // The brush's owner may go while the file dialog waits: the page built
    // on it then frees or disables this one, or points it at another brush.
    const TZuzBrush* Asked = TheBrush;
    const TWaitWatch Watch(this);
    const String Name = ZuzGetPictureFileName(this);
    // Lost is tested first: when this dialog is gone, TheBrush may not be read either.
    if (Watch.Lost() || TheBrush != Asked)
      return;
    if (!Name.isEmpty()) {
      TZuzPicture* P = TheBrush->Image();
      P->LoadFromFile(Name);
      // A graphic of another kind is drawn on a bitmap of its own size, which then takes its
      // place. The drawing must come before SetGraphic, which replaces the graphic being drawn.
      if (P->Graphic() && !dynamic_cast<TBitmap*>(P->Graphic())) {
        TBitmap B(P->Width(), P->Height());
        B.Canvas()->Draw(0, 0, P->Graphic());
        P->SetGraphic(&B);
      }
    }
  }
  CheckImageButton();
}

void TBrushDialog::CheckImageButton()
{
  if (TheBrush && TheBrush->HasGraphic())
    SetImage(TheBrush->Image()->Graphic());
  else if (TheBrush && TheBrush->Bitmap())
    SetImage(TheBrush->Bitmap());
  else {
    Button1->SetTag(0);
    Button1->SetCaption(ZuzMsg_BrowseImage);
    Image1->Picture()->SetGraphic(nullptr);
    LImage->SetCaption(String());
  }
}

// Source must not be null, as its size is read for the label: 64 by 48 pixels show as "64x48".
void TBrushDialog::SetImage(const TGraphic* Source)
{
  Button1->SetTag(1);
  Button1->SetCaption(ZuzMsg_ClearImage);
  Image1->Picture()->SetGraphic(Source);
  LImage->SetCaption(IntToStr(Source->Width()) + QStringLiteral("x") + IntToStr(Source->Height()));
}

void TBrushDialog::Button3Click()
{
  if (TheBrush && BackupBrush) {
    TheBrush->Assign(BackupBrush.get());
    // A brush that had no gradient gets none back: the one made on the
    // Gradient page is freed with it.
    if (FGradientEditor)
      FGradientEditor->RefreshGradient(TheBrush->GradientIfAny());
  }
  SetModalResult(mrCancel);
}

// The brush is set before the dialog shows, because DoShow takes the backup from TheBrush. Edits
// reach ABrush while the dialog is open, not on return.
bool EditChartBrush(TComponent* AOwner, TZuzBrush* ABrush)
{
  std::unique_ptr<TBrushDialog> D(ZuzCreateForm<TBrushDialog>(AOwner));
  D->TheBrush = ABrush;
  ZuzTranslateControl(D.get());
  return ZuzShowOwnedDialog(D) == mrOk;
}

String ZuzGetPictureFileName(TComponent*)
{
  TFileDialogRequest R;
  R.Filter = GraphicFilter();
  // FileDialogExecute may be unset; the empty name then reads to the callers like a cancelled
  // dialog.
  return FileDialogExecute ? FileDialogExecute(R) : String();
}

bool ZuzLoadChosenPicture(TComponent* AOwner, TPicture* APicture)
{
  const TWaitWatch Picture(APicture);
  // The lambda refers to the local watch, which works because the other overload calls it before
  // returning.
  return ZuzLoadChosenPicture(AOwner, [&Picture, APicture] { return Picture.Freed() ? nullptr : APicture; });
}

bool ZuzLoadChosenPicture(TComponent* AOwner, const std::function<TPicture*()>& PictureNow)
{
  const String Name = ZuzGetPictureFileName(AOwner);
  // PictureNow is asked after the dialog has closed, and not at all for an empty name.
  TPicture* Picture = Name.isEmpty() ? nullptr : PictureNow();
  if (!Picture)
    return false;
  Picture->LoadFromFile(Name);
  return true;
}

void ZuzLoadClearImage(TComponent* AOwner, TPicture* APicture)
{
  if (APicture->Graphic())
    APicture->SetGraphic(nullptr);
  else
    ZuzLoadChosenPicture(AOwner, APicture);
}

bool EditZuzFont(TComponent*, TFont* AFont)
{
  // The dialog works on the copy, so AFont stays unchanged while it is open and after Cancel.
  TFont Copy;
  Copy.Assign(AFont);
  // The font's owner may be freed while the dialog waits.
  const TWaitWatch Font(AFont);
  // The order counts: the hook is tested before it is called, and Freed is asked after the dialog
  // has returned.
  if (!FontDialogExecute || !FontDialogExecute(Copy) || Font.Freed())
    return false;
  AFont->Assign(&Copy);
  return true;
}
