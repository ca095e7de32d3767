/*
 * Sets up a video tool and runs its recording: frame time, compression and quality go to the tool
 * when changed, while the file name is read from EFile at the start of a recording. Chain puts a
 * frame counter in front of the tool's OnNewFrame, and Unchain restores the earlier handler.
 * DoShow fills the controls with CreatingForm set, so that nothing is written back, and joins a
 * recording already under way. Frames may come from another thread, so the counter reaches its
 * label by way of the main thread.
 */
#include "chart/editor/tools/VideoToolEditor.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/tools/VideoTool.h"
#include "platform/Buttons.h"
#include "platform/Cursors.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/Thread.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

namespace {

[[maybe_unused]] const TClassInfo& VideoToolEditorClass = PublishClass<TVideoToolEditor>("TVideoToolEditor", "TForm");

// The quality items' values, in the order of the combo box.
constexpr int32_t VideoQualities[] = {10000, 9000, 8000, 6000, 4000};

} // namespace

TVideoToolEditor::TVideoToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(320);
  SetClientHeight(196);
  SetColor(clBtnFace);
  SetAlign(alClient);
  MakeLabel(this, 8, 12, QStringLiteral("Msec per frame:"));
  SBMsec = MakeControl<TScrollBar>(this, 100, 10, 150, 17);
  SBMsec->SetParams(50, 1, 1000);
  Label2 = MakeLabel(this, 260, 12, QString());
  SBMsec->OnChange = [this](TObject*) {
    Label2->SetCaption(QString::number(SBMsec->Position()));
    if (Tool() && !CreatingForm)
      Tool()->SetFrameDuration(SBMsec->Position());
  };
  TLabel* LCBCompressCaption = MakeLabel(this, 8, 40, QStringLiteral("&Compression:"));
  CBCompress = MakeControl<TComboBox>(this, 100, 36, 170, 21);
  LCBCompressCaption->SetFocusControl(CBCompress);
  CBCompress->SetStyle(csDropDownList);
  CBCompress->OnChange = [this](TObject*) {
    if (!Tool() || CreatingForm)
      return;
    const int32_t I = CBCompress->ItemIndex();
    // Item 0 stands for no compression and gives an empty string; from the others the first four
    // characters are taken, so "ABCD codec" gives "ABCD".
    Tool()->SetCompression(I <= 0 ? String() : CBCompress->Items()->Strings(I).left(4));
    BEdit->SetEnabled(I > 0);
  };
  BEdit = MakeControl<TButton>(this, 276, 36, 24, 21, QStringLiteral("..."));
  BEdit->OnClick = [this](TObject*) {
    if (Tool())
      Tool()->ShowCompressorOptions(this);
  };
  TLabel* LCBQualityCaption = MakeLabel(this, 8, 68, QStringLiteral("&Quality:"));
  CBQuality = MakeListControl<TComboBox>(this, 100, 64, 110, 21, {"Highest", "Very High", "High", "Medium", "Low"});
  LCBQualityCaption->SetFocusControl(CBQuality);
  CBQuality->SetStyle(csDropDownList);
  CBQuality->OnChange = [this](TObject*) {
    const int32_t I = CBQuality->ItemIndex();
    // The index picks from VideoQualities, so "Very High", item 1, writes 9000; the range test
    // also turns away -1, no item chosen.
    if (Tool() && !CreatingForm && I >= 0 && I < int32_t(std::size(VideoQualities)))
      Tool()->SetCompressionQuality(VideoQualities[I]);
  };
  TLabel* LEFileCaption = MakeLabel(this, 8, 96, QStringLiteral("&File:"));
  EFile = MakeControl<TEdit>(this, 100, 92, 170, 21);
  LEFileCaption->SetFocusControl(EFile);
  EFile->OnChange = [this](TObject*) { EnableButtons(); };
  SpeedButton1 = MakeControl<TSpeedButton>(this, 276, 92, 24, 21, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    TFileDialogRequest R;
    R.Title = ZuzMsg_SelectAVIFile;
    R.Filter = ZuzMsg_AVIFile + QStringLiteral("|*.avi");
    R.DefaultExt = QStringLiteral("avi");
    R.FileName = EFile->Text();
    R.Save = true;
    // The page goes with its tool, which program code may free while the
    // dialog waits.
    const TWaitWatch Page(this);
    const String Name = FileDialogExecute(R);
    if (!Name.isEmpty() && !Page.Freed())
      EFile->SetText(Name);
  };
  auto* Group = MakeControl<TGroupBox>(this, 8, 122, 300, 66, QStringLiteral("Record"));
  BStart = MakeControl<TButton>(Group, 8, 20, 75, 25, QStringLiteral("Start"));
  BStart->OnClick = [this](TObject*) { StartRecording(); };
  BStop = MakeControl<TButton>(Group, 90, 20, 75, 25, QStringLiteral("Stop"));
  BStop->OnClick = [this](TObject*) { StopRecording(); };
  MakeLabel(Group, 180, 26, QStringLiteral("Frame:"));
  LFrame = MakeLabel(Group, 224, 26, QStringLiteral("0"));
}

TVideoToolEditor::~TVideoToolEditor() { Unchain(); }

String TVideoToolEditor::ClassName() const { return QStringLiteral("TVideoToolEditor"); }

TVideoTool* TVideoToolEditor::Tool() const { return EditedObject<TVideoTool>(this); }

void TVideoToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The freed tool is forgotten without restoring its handler, so a later Unchain does not write
  // to it.
  if (Operation == opRemove && AComponent == FChained) {
    FChained = nullptr;
    FOldFrame = nullptr;
  }
}

void TVideoToolEditor::Unchain()
{
  if (FChained)
    FChained->OnNewFrame = FOldFrame;
  FChained = nullptr;
  FOldFrame = nullptr;
}

void TVideoToolEditor::Chain(TVideoTool* T)
{
  // Chaining the same tool again would save the form's own handler as FOldFrame, and it would call
  // itself without end.
  if (FChained == T)
    return;
  Unchain();
  FChained = T;
  T->FreeNotification(this);
  FOldFrame = T->OnNewFrame;
  // The handler holds a weak reference, which does not keep FAlive alive; a queued update finds it
  // expired once the form has let go of it.
  T->OnNewFrame = [this, Alive = std::weak_ptr<bool>(FAlive)](TObject* Sender) {
    if (FOldFrame)
      FOldFrame(Sender);
    // A chart drawn on a thread of its own records there: the label is
    // the main thread's, and the form may be gone by the time it runs.
    const QString Count = QString::number(FChained->FrameCount());
    // The count is copied as text, so a queued update shows the frame it was made for without
    // asking the tool again.
    const auto Show = [this, Alive, Count] {
      if (!Alive.expired())
        LFrame->SetCaption(Count);
    };
    if (IsMainThread())
      Show();
    else
      TThread::Queue(Show);
  };
}

void TVideoToolEditor::EnableButtons()
{
  // Without a tool this is false: Stop is disabled and Start depends on the file name alone.
  const bool Recording = Tool() && Tool()->IsRecording();
  BStart->SetEnabled(!Recording && !EFile->Text().trimmed().isEmpty());
  BStop->SetEnabled(Recording);
}

void TVideoToolEditor::StartRecording()
{
  TVideoTool* T = Tool();
  if (!T)
    return;
  T->StartRecording(EFile->Text().trimmed());
  // The tool is asked whether recording really began; if it did not, its handler stays untouched
  // and Start remains available.
  if (T->IsRecording())
    Chain(T);
  EnableButtons();
}

void TVideoToolEditor::StopRecording()
{
  // Done first and even without a tool, so frames reported while the tool stops no longer reach
  // the label.
  Unchain();
  if (TVideoTool* T = Tool())
    T->StopRecording();
  EnableButtons();
}

void TVideoToolEditor::DoShow()
{
  TForm::DoShow();
  TVideoTool* T = Tool();
  // Shown for another tool or for none, the form gives the earlier tool its handler back before
  // anything else.
  if (FChained && FChained != T)
    Unchain();
  if (!T)
    return;
  if (T->IsRecording())
    Chain(T);
  {
    const TPageFilling Filling(CreatingForm);
    // The compressors are listed once per form, under an hourglass cursor; later showings reuse
    // the items and just select again.
    if (!FFilled) {
      FFilled = true;
      const TCursor Old = Screen->Cursor();
      Screen->SetCursor(crHourGlass);
      T->GetCompressors(CBCompress->Items());
      Screen->SetCursor(Old);
    }
    // Stays 0, no compression, when the tool names none or one that is not listed. The comparison
    // ignores letter case, so "abcd" selects an item starting with "ABCD".
    int32_t Item = 0;
    for (int32_t I = 1; I < CBCompress->Items()->Count(); ++I)
      if (!T->Compression().isEmpty() &&
          CBCompress->Items()->Strings(I).left(4).compare(T->Compression(), Qt::CaseInsensitive) == 0)
        Item = I;
    CBCompress->SetItemIndex(Item);
    BEdit->SetEnabled(Item > 0);
    // A quality missing from the table is shown as "Highest", item 0, and the tool keeps its
    // value; 6000 selects item 3, "Medium".
    int32_t Quality = 0;
    for (int32_t I = 0; I < int32_t(std::size(VideoQualities)); ++I)
      if (VideoQualities[I] == T->CompressionQuality())
        Quality = I;
    CBQuality->SetItemIndex(Quality);
    SBMsec->SetPosition(T->FrameDuration());
    // Set directly, so the label is right even when the position was already the same and no
    // change is reported.
    Label2->SetCaption(QString::number(SBMsec->Position()));
    EFile->SetText(T->FileName());
    LFrame->SetCaption(QString::number(T->FrameCount()));
  }
  // Runs last, because it depends on the file name just filled in.
  EnableButtons();
}
