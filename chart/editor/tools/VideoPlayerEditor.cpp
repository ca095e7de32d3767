/*
 * Edits a video player tool, writing changes straight to the tool that Tool() finds. DoShow fills
 * the controls with CreatingForm set, and the handlers that write to the tool test that flag, so
 * filling changes nothing in it. A picture choice runs from CBDisplay through FillItems to CBItem
 * and ends in UsePicture, while DoShow searches the same PicturesOf lists in the other direction.
 * PlayClick puts a handler in front of the tool's OnFrame and keeps the earlier one in FOldFrame;
 * Unchain puts that one back.
 */
#include "chart/editor/tools/VideoPlayerEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/VideoPlayerTool.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"

#include <tuple>

namespace {

// Nothing reads this reference; its initialiser is what publishes the class under its name.
[[maybe_unused]] const TClassInfo& VideoPlayerEditorClass =
    PublishClass<TVideoPlayerEditor>("TVideoPlayerEditor", "TForm");

// The values are the places of the entries in CBDisplay and are compared with its ItemIndex, so
// both orders must change together: "Title" is entry 3, vdkTitle.
enum TVideoDisplayKind : int32_t { vdkAnnotation, vdkImageTool, vdkLegend, vdkTitle, vdkWall };

} // namespace

TVideoPlayerEditor::TVideoPlayerEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(210);
  SetColor(clBtnFace);
  TLabel* LENameCaption = MakeLabel(this, 8, 12, QStringLiteral("&File name:"));
  EName = MakeControl<TEdit>(this, 80, 8, 200, 21);
  LENameCaption->SetFocusControl(EName);
  EName->OnChange = [this](TObject*) {
    if (Tool() && !CreatingForm)
      Tool()->SetFileName(EName->Text().trimmed());
    // Outside the test above, so the button follows the text during filling too; a name of blanks
    // counts as empty.
    BPlay->SetEnabled(!EName->Text().trimmed().isEmpty());
  };
  SpeedButton1 = MakeControl<TSpeedButton>(this, 286, 8, 24, 21, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    TFileDialogRequest R;
    R.Filter = ZuzMsg_AVIFile + QStringLiteral("|*.avi|") + ZuzMsg_MPEGFile + QStringLiteral("|*.mpg");
    R.FileName = EName->Text();
    // The page goes with its tool, which program code may free while the
    // dialog waits.
    const TWaitWatch Page(this);
    const String Name = FileDialogExecute(R);
    if (!Name.isEmpty() && !Page.Freed())
      EName->SetText(Name);
  };
  BPlay = MakeControl<TButton>(this, 8, 40, 75, 25, ZuzMsg_Play);
  BPlay->OnClick = [this](TObject*) { PlayClick(); };
  Button1 = MakeControl<TButton>(this, 90, 40, 75, 25, QStringLiteral("F&ilters..."));
  Button1->OnClick = [this](TObject*) {
    if (TVideoPlayerTool* T = Tool()) {
      // Before the tool has a frame bitmap, a 1 x 1 bitmap takes its place, so the filters editor
      // is given an object and not null.
      TBitmap Empty(1, 1);
      ShowFiltersEditor(this, T->FrameBitmap() ? static_cast<TGraphic*>(T->FrameBitmap()) : &Empty, T->Filters());
    }
  };
  CBLoop = MakeControl<TCheckBox>(this, 180, 44, 70, 17, QStringLiteral("&Loop"));
  CBLoop->OnClick = [this](TObject*) {
    if (Tool() && !CreatingForm)
      Tool()->SetLoop(CBLoop->Checked());
  };
  TLabel* LEDelayCaption = MakeLabel(this, 8, 80, QStringLiteral("&Delay:"));
  std::tie(EDelay, UDDelay) = MakeEditUpDown(this, 60, 76, 60, 0, 32767);
  LEDelayCaption->SetFocusControl(EDelay);
  EDelay->OnChange = [this](TObject*) {
    // Showing() is tested as well, so a change made before the form is on show does not reach the
    // tool.
    if (Tool() && Showing() && !CreatingForm)
      Tool()->SetDelay(TypedUpDownValue(EDelay, UDDelay));
  };
  LFrame = MakeLabel(this, 180, 80, QString());
  auto* Display = MakeControl<TGroupBox>(this, 8, 108, 310, 90, QStringLiteral("Display:"));
  RBBack = MakeControl<TRadioButton>(Display, 8, 20, 100, 17, QStringLiteral("&Background"));
  RBBack->OnClick = [this](TObject*) {
    CBDisplay->SetEnabled(false);
    CBItem->SetEnabled(false);
    TVideoPlayerTool* T = Tool();
    if (!T || CreatingForm || !T->ParentChart())
      return;
    // Cleared before the back image becomes the tool's picture, because DoShow reads an inside
    // back image, when the tool has no picture, as the back wall.
    T->ParentChart()->BackImage()->SetInside(false);
    T->SetPicture(T->ParentChart()->BackImage());
  };
  RBOther = MakeControl<TRadioButton>(Display, 8, 44, 70, 17, QStringLiteral("&Other:"));
  // Opens the two lists but leaves the tool's picture alone until an entry or item is chosen.
  RBOther->OnClick = [this](TObject*) {
    CBDisplay->SetEnabled(true);
    CBItem->SetEnabled(true);
  };
  CBDisplay =
      MakeListControl<TComboBox>(Display, 80, 40, 100, 21, {"Annotation", "Image Tool", "Legend", "Title", "Wall"});
  CBDisplay->SetStyle(csDropDownList);
  CBDisplay->OnChange = [this](TObject*) {
    // The earlier picture is dropped first, so an entry without items, such as "Annotation" on a
    // chart without annotation tools, leaves the tool with none.
    if (Tool() && !CreatingForm)
      Tool()->SetPicture(nullptr);
    FillItems();
    if (CreatingForm)
      return;
    // The legend lists no items, so its single picture is taken by index and not through CBItem.
    if (CBDisplay->ItemIndex() == vdkLegend)
      UsePicture(0);
    else if (CBItem->Items()->Count() > 0) {
      CBItem->SetItemIndex(0);
      ChooseItem();
    }
  };
  CBItem = MakeControl<TComboBox>(Display, 190, 40, 110, 21);
  CBItem->SetStyle(csDropDownList);
  CBItem->OnChange = [this](TObject*) { ChooseItem(); };
}

TVideoPlayerEditor::~TVideoPlayerEditor() { Unchain(); }

void TVideoPlayerEditor::DoClose(TCloseAction& Action)
{
  TForm::DoClose(Action);
  Unchain();
}

String TVideoPlayerEditor::ClassName() const { return QStringLiteral("TVideoPlayerEditor"); }

// Looked up at each call and not kept, so callers test the result for null.
TVideoPlayerTool* TVideoPlayerEditor::Tool() const { return EditedObject<TVideoPlayerTool>(this); }

void TVideoPlayerEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FChained) {
    FChained = nullptr;
    FOldFrame = nullptr;
  }
}

// With nothing chained this merely clears two empty fields, so the destructor may call it again
// after DoClose has.
void TVideoPlayerEditor::Unchain()
{
  if (FChained)
    FChained->OnFrame = FOldFrame;
  FChained = nullptr;
  FOldFrame = nullptr;
}

// The position in the result is the item's index in CBItem, on which UsePicture and DoShow rely:
// kind 3, index 2 is the foot. Without a tool or chart, or for an unknown kind such as -1, the
// list is empty.
std::vector<std::pair<String, TPicture*>> TVideoPlayerEditor::PicturesOf(int32_t Kind) const
{
  std::vector<std::pair<String, TPicture*>> Result;
  TVideoPlayerTool* T = Tool();
  auto* Chart = T ? dynamic_cast<TCustomChart*>(T->ParentChart()) : nullptr;
  if (!Chart)
    return Result;
  switch (Kind) {
  case vdkAnnotation:
  case vdkImageTool:
    for (TZuzCustomTool* Other : Chart->Tools().Items()) {
      // Tools keep the chart's order and others are skipped: with an annotation, a cursor and
      // another annotation, item 1 is the third tool. The casts accept derived classes too.
      if (auto* A = dynamic_cast<TAnnotationTool*>(Other); A && Kind == vdkAnnotation)
        Result.emplace_back(A->Name(), A->Shape()->Brush()->Image());
      else if (auto* I = dynamic_cast<TChartImageTool*>(Other); I && Kind == vdkImageTool)
        Result.emplace_back(I->Name(), I->Picture());
    }
    break;
  case vdkLegend:
    Result.emplace_back(String(), Chart->Legend()->Brush()->Image());
    break;
  case vdkTitle:
    Result.emplace_back(ZuzMsg_Title, Chart->Title()->Brush()->Image());
    Result.emplace_back(ZuzMsg_SubTitle, Chart->SubTitle()->Brush()->Image());
    Result.emplace_back(ZuzMsg_Foot, Chart->Foot()->Brush()->Image());
    Result.emplace_back(ZuzMsg_SubFoot, Chart->SubFoot()->Brush()->Image());
    break;
  case vdkWall:
    Result.emplace_back(ZuzTranslateString(QStringLiteral("Back")), Chart->BackWall()->Brush()->Image());
    Result.emplace_back(ZuzTranslateString(QStringLiteral("Bottom")), Chart->BottomWall()->Brush()->Image());
    Result.emplace_back(ZuzTranslateString(QStringLiteral("Left")), Chart->LeftWall()->Brush()->Image());
    Result.emplace_back(ZuzTranslateString(QStringLiteral("Right")), Chart->RightWall()->Brush()->Image());
    break;
  default:
    break;
  }
  return Result;
}

void TVideoPlayerEditor::FillItems()
{
  CBItem->Items()->Clear();
  // The chart has one legend: nothing to choose among.
  if (CBDisplay->ItemIndex() == vdkLegend)
    return;
  for (const auto& [Name, Picture] : PicturesOf(CBDisplay->ItemIndex()))
    CBItem->Items()->Add(Name);
}

void TVideoPlayerEditor::ChooseItem() { UsePicture(CBItem->ItemIndex()); }

void TVideoPlayerEditor::UsePicture(int32_t I)
{
  TVideoPlayerTool* T = Tool();
  if (!T || CreatingForm)
    return;
  // Fetched anew, so no picture pointer is held from the time the items were filled. An index of
  // -1, no item chosen, is ignored by the range test below.
  const auto Pictures = PicturesOf(CBDisplay->ItemIndex());
  if (I >= 0 && I < int32_t(Pictures.size()))
    T->SetPicture(Pictures[size_t(I)].second);
}

void TVideoPlayerEditor::PlayClick()
{
  TVideoPlayerTool* T = Tool();
  if (!T)
    return;
  if (T->Playing()) {
    // Unhooked before stopping, so a frame reported during Stop cannot write to the label that is
    // cleared below.
    Unchain();
    T->Stop();
    BPlay->SetCaption(ZuzMsg_Play);
    LFrame->SetCaption(QString());
    return;
  }
  // The text shown is written once more before playing, so the tool plays the file named in the
  // edit box.
  T->SetFileName(EName->Text().trimmed());
  T->Play();
  BPlay->SetCaption(ZuzMsg_Stop);
  // Given another tool, the form shows that one's frames from now on.
  if (FChained != T) {
    Unchain();
    FChained = T;
    // Makes the tool tell this form when it is freed, which is what lets Notification drop
    // FChained in time.
    T->FreeNotification(this);
    // Saved before it is replaced. The test for the same tool above matters here: chaining twice
    // would save the form's own handler as its predecessor, and it would then call itself without
    // end.
    FOldFrame = T->OnFrame;
    T->OnFrame = [this](TObject* Sender) {
      if (FOldFrame)
        FOldFrame(Sender);
      // The second number is the length of the played range: position 12 with frames 50 to 300
      // reads "12 / 250".
      LFrame->SetCaption(QString::number(FChained->Position()) + QStringLiteral(" / ") +
                         QString::number(FChained->EndFrame() - FChained->StartFrame()));
    };
  }
}

void TVideoPlayerEditor::DoShow()
{
  TForm::DoShow();
  TVideoPlayerTool* T = Tool();
  if (!T)
    return;
  // Keeps CreatingForm set until the method returns, so the handlers run by the settings below
  // write nothing back.
  const TPageFilling Filling(CreatingForm);
  EName->SetText(T->FileName());
  BPlay->SetEnabled(!T->FileName().isEmpty());
  CBLoop->SetChecked(T->Loop());
  UDDelay->SetPosition(T->Delay());
  EDelay->SetText(QString::number(T->Delay()));
  // The entry and item that hold the tool's picture.
  int32_t Kind = -1, Item = -1;
  TPicture* P = T->Picture();
  auto* Chart = T->ParentChart();
  if (P && Chart && P != Chart->BackImage()) {
    // The first match wins, since Kind stops being negative and ends the later searches. If the
    // picture is the left wall's, Kind becomes 4 and Item 2.
    for (const int32_t K : {vdkLegend, vdkWall, vdkTitle, vdkAnnotation, vdkImageTool}) {
      const auto Pictures = PicturesOf(K);
      for (size_t I = 0; I < Pictures.size() && Kind < 0; ++I)
        if (Pictures[I].second == P) {
          Kind = K;
          Item = int32_t(I);
        }
    }
  } else if (!P && Chart && Chart->BackImage()->Inside()) {
    // With no picture of its own and the back image drawn inside, the tool is shown as playing on
    // the back wall, the first wall item.
    Kind = vdkWall;
    Item = 0;
  }
  if (Kind >= 0) {
    RBOther->SetChecked(true);
    CBDisplay->SetItemIndex(Kind);
    // Must follow the choice of the entry, which FillItems reads, and precede the choice of the
    // item, which needs the list filled.
    FillItems();
    if (Kind != vdkLegend)
      CBItem->SetItemIndex(Item);
  } else {
    RBBack->SetChecked(true);
  }
  CBDisplay->SetEnabled(Kind >= 0);
  CBItem->SetEnabled(Kind >= 0);
  BPlay->SetCaption(T->Playing() ? ZuzMsg_Stop : ZuzMsg_Play);
}
