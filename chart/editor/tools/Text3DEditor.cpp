/*
 * Moves the settings of one 3D text tool between the tool and a tabbed form. DoShow reads the tool
 * into the controls, and each control's change handler writes its own value straight back, with no
 * apply step. CreatingForm is up while DoShow fills the controls, which keeps the handlers from
 * writing those values back to the tool. The pages on the tool's font can't exist before a tool is
 * known, so DoShow builds them and remembers for which tool.
 */
#include "chart/editor/tools/Text3DEditor.h"

#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/SmallEditors.h"
#include "chart/tools/Text3DTool.h"
#include "platform/FormLayout.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <cmath>
#include <tuple>

namespace {

[[maybe_unused]] const TClassInfo& Text3DEditorClass = PublishClass<TText3DEditor>("TText3DEditor", "TForm");

} // namespace

// Leaves the font, pattern and border sheets empty for DoShow. The handlers ask Tool() at each
// change instead of keeping a pointer, so the same controls can serve another tool later.
TText3DEditor::TText3DEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(420);
  SetClientHeight(300);
  SetColor(clBtnFace);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabFont = AddTabSheet(PageControl1, QStringLiteral("Font"));
  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabRotation = AddTabSheet(PageControl1, QStringLiteral("Rotation"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));

  TLabel* LMemoTextCaption = MakeLabel(TabFormat, 8, 8, QStringLiteral("&Text:"));
  MemoText = MakeControl<TMemo>(TabFormat, 8, 26, 300, 120);
  LMemoTextCaption->SetFocusControl(MemoText);
  MemoText->OnChange = [this](TObject*) { TextChanged(); };
  Button2 = MakeControl<TButton>(TabFormat, 316, 26, 75, 25, QStringLiteral("&Edit..."));
  // The dialog works on the memo's own lines, so its result reaches the tool by the same path as
  // typing.
  Button2->OnClick = [this](TObject*) {
    if (ZuzEditStrings(this, MemoText->Lines(), false))
      TextChanged();
  };

  const auto PositionEdit = [this](int32_t Top, const char* Caption, TEdit*& E, TUpDown*& U, auto Set) {
    std::tie(E, U) = MakeLabelledEditUpDown(TabPosition, 8, Top, QString::fromLatin1(Caption), 50, -32000, 32000, 5);
    // E and U are captured by value, so the std::tie above must already have filled them.
    E->OnChange = [this, E, U, Set](TObject*) {
      if (Tool() && Showing() && !CreatingForm)
        Set(Tool()->Position(), float(TypedUpDownValue(E, U)));
    };
  };
  PositionEdit(8, "&Left:", ECustLeft, UDLeft, [](TFloatXYZ* P, float V) { P->SetX(V); });
  PositionEdit(40, "&Top:", ECustTop, UDTop, [](TFloatXYZ* P, float V) { P->SetY(V); });
  PositionEdit(72, "&Z:", Edit1, UDZ, [](TFloatXYZ* P, float V) { P->SetZ(V); });

  const auto RotationBar = [this](int32_t Top, const char* Caption, TTrackBar*& B, TLabel*& L, auto Set) {
    TLabel* LBCaption = MakeLabel(TabRotation, 8, Top + 4, QString::fromLatin1(Caption));
    B = MakeTrackBar(TabRotation, 80, Top, 240, 28, 0, 360, 30);
    LBCaption->SetFocusControl(B);
    L = MakeLabel(TabRotation, 330, Top + 4, QStringLiteral("0"));
    // The caption follows the bar even during filling; only the write to the tool is held back
    // then.
    B->OnChange = [this, B, L, Set](TObject*) {
      L->SetCaption(QString::number(B->Position()));
      if (Tool() && !CreatingForm)
        Set(Tool()->Rotation(), float(B->Position()));
    };
  };
  // The X, Y, Z order here must match the one DoShow reads back, or the bars would swap angles.
  RotationBar(8, "&Rotation:", TBRotation, LRotation, [](TFloatXYZ* P, float V) { P->SetX(V); });
  RotationBar(44, "&Elevation:", TBElevation, LElevation, [](TFloatXYZ* P, float V) { P->SetY(V); });
  RotationBar(80, "&Tilt:", TBTilt, LTilt, [](TFloatXYZ* P, float V) { P->SetZ(V); });
}

TText3DEditor::~TText3DEditor() = default;

String TText3DEditor::ClassName() const { return QStringLiteral("TText3DEditor"); }

TText3DTool* TText3DEditor::Tool() const { return EditedObject<TText3DTool>(this); }

// Memo lines "AB" and "CD" reach the tool as "AB", CR, "CD", CR.
void TText3DEditor::TextChanged()
{
  // Before the first show the memo holds nothing of the tool's yet.
  if (!Tool() || CreatingForm || !FShown)
    return;
  // The memo's text without its line feeds: every line ends with CR.
  Tool()->SetText(MemoText->Lines()->Text().remove(QChar(10)));
}

void TText3DEditor::DoShow()
{
  TForm::DoShow();
  TText3DTool* T = Tool();
  if (!T)
    return;
  {
    const TPageFilling Filling(CreatingForm);
    // Shown again for another tool, the pages built on the font of the
    // one edited before (hidden when it went) are built again on this
    // tool's font.
    if (FBuiltFor && (FBuiltFor != T || !FontEditor || !FontEditor->Visible())) {
      // Also reached when the address matches but the font page is hidden, since a new tool may
      // sit where a freed one was. FontEditor points into the pages freed here, so it must be
      // cleared with them.
      FreeSheetPages({TabFont, TabPattern, TabBorder}, TSheetReach::EmbeddedForms);
      FontEditor = nullptr;
      FBuiltFor = nullptr;
    }
    if (!FBuiltFor) {
      FBuiltFor = T;
      FontEditor = InsertZuzFontEditor(TabFont);
      FontEditor->RefreshControls(T->Font());
      TBrushDialog::AddDialog(T->Font()->Brush(), TabPattern);
      TPenDialog::InsertForm(T->Font()->OutLine(), TabBorder);
    }
    // The CR ending the last line adds no empty line.
    MemoText->Lines()->SetText(T->Text());
    // Shows whole numbers: a position of 12.6 appears as 13, while the tool keeps 12.6 until the
    // box is edited.
    const auto SetEdit = [](TEdit* E, TUpDown* U, double V) {
      U->SetPosition(RoundInt32(V));
      E->SetText(QString::number(RoundInt32(V)));
    };
    SetEdit(ECustLeft, UDLeft, T->Position()->X());
    SetEdit(ECustTop, UDTop, T->Position()->Y());
    SetEdit(Edit1, UDZ, T->Position()->Z());
    TBRotation->SetPosition(RoundInt32(T->Rotation()->X()));
    TBElevation->SetPosition(RoundInt32(T->Rotation()->Y()));
    TBTilt->SetPosition(RoundInt32(T->Rotation()->Z()));
    // Set directly because a bar already at its value may report no change. Reading the bar shows
    // the position it really took.
    for (auto [B, L] : {std::pair{TBRotation, LRotation}, {TBElevation, LElevation}, {TBTilt, LTilt}})
      L->SetCaption(QString::number(B->Position()));
  }
  // Set only after a filling with a tool, and not reset; from here on TextChanged may write.
  FShown = true;
}
