#include "chart/editor/EditorForms.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzStrings.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/Memo.h"
#include "platform/StdCtrls.h"
#include "platform/ClassRegistry.h"
#include "platform/Dialogs.h"
#include "platform/Bitmap.h"
#include "platform/Metafile.h"
#include "platform/Forms.h"
#include "platform/GraphicExtension.h"
#include "platform/ListBox.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"

#include <QImage>

#include <algorithm>

void PositionToCenter(TCustomForm* Form)
{
  if (!Form)
    return;
  auto* OwnerControl = dynamic_cast<TControl*>(Form->Owner());
  TCustomForm* OwnerForm = OwnerControl ? GetParentForm(OwnerControl) : nullptr;
  if (OwnerForm && OwnerForm != Form) {
    const TPoint O = OwnerForm->ClientOrigin();
    // An owner near the desktop's edge must not push the dialog off it:
    // its left and top edges stay on the desktop.
    const TRect D = Screen->DesktopRect();
    const int32_t X = O.X + (OwnerForm->Width() - Form->Width()) / 2;
    const int32_t Y = O.Y + (OwnerForm->Height() - Form->Height()) / 2;
    Form->SetPosition(poDesigned);
    Form->SetBounds(std::max(D.Left, std::min(X, D.Right - Form->Width())),
                    std::max(D.Top, std::min(Y, D.Bottom - Form->Height())), Form->Width(), Form->Height());
    return;
  }
  Form->SetPosition(poScreenCenter);
  Form->SetBounds((Screen->Width() - Form->Width()) / 2, (Screen->Height() - Form->Height()) / 2, Form->Width(),
                  Form->Height());
}

TComponent* ZuzFormOwnerOf(TComponent* AOwner)
{
  if (auto* C = dynamic_cast<TControl*>(AOwner))
    if (TCustomForm* F = GetParentForm(C))
      return F;
  return AOwner;
}

TForm* ZuzCreateForm(const TClassInfo* FormClass, TComponent* AOwner)
{
  if (!FormClass || !FormClass->CanCreate())
    return nullptr;
  auto* Form = dynamic_cast<TForm*>(FormClass->CreateComponent(ZuzFormOwnerOf(AOwner)));
  if (!Form)
    return nullptr;
  Form->SetAlign(alNone);
  PositionToCenter(Form);
  Form->SetBorderStyle(bsSizeable);
  return Form;
}

void AddFormTo(TCustomForm* Form, TWinControl* AParent, intptr_t ATag)
{
  Form->SetControlStyle(Form->ControlStyle() | csParentBackground);
  Form->SetPosition(poDesigned);
  Form->SetBorderStyle(bsNone);
  Form->SetBorderIcons(0);
  Form->SetParentColor(true);
  Form->SetTag(ATag);
  // A page larger than the room it is given (a small editor window, pages
  // nested in pages) scrolls its controls into reach.
  Form->SetAutoScroll(true);
  Form->SetParent(AParent);
  const bool WasVisible = AParent->Visible();
  AParent->SetVisible(true);
  if (Form->Align() == alNone) {
    Form->SetLeft(4);
    Form->SetTop(std::min(4, std::abs(AParent->ClientHeight() - Form->ClientHeight()) / 2));
  }
  ZuzScaleForm(Form);
  if (Form->ParentFont())
    Form->SetFont(AParent->Font());
  Form->Show();
  AParent->SetVisible(WasVisible);
}

void AddFormTo(TCustomForm* Form, TWinControl* AParent, TObject* AObject)
{
  // Watched before the page shows: a page asking for the notification while
  // it fills is told before the watch.
  WatchEditedComponent(Form, dynamic_cast<TComponent*>(AObject));
  AddFormTo(Form, AParent, reinterpret_cast<intptr_t>(AObject));
  // Shown, the page has its widget: the watch hears its later shows. What
  // it edits is what its Tag holds now (nothing, had the show freed it).
  WatchEditedComponent(Form, dynamic_cast<TComponent*>(ObjectInTag(Form)));
}

void AddFormTo(TCustomForm* Form, TWinControl* AParent) { AddFormTo(Form, AParent, Form->Tag()); }

std::function<TModalResult(TForm*)> ZuzShowModalDialog = [](TForm* D) { return D->ShowModal(); };

void ZuzScaleForm(TCustomForm* Form)
{
  if (!Form)
    return;
  TWinControl* Host = Form->Parent();
  while (Host && !dynamic_cast<TCustomForm*>(Host))
    Host = Host->Parent();
  const auto* HostForm = dynamic_cast<TForm*>(Host);
  if (!HostForm || HostForm->PixelsPerInch() == Form->PixelsPerInch())
    return;
  Form->ScaleBy(HostForm->PixelsPerInch(), Form->PixelsPerInch());
  Form->SetPixelsPerInch(HostForm->PixelsPerInch());
}

void ShowControls(bool Show, std::initializer_list<TControl*> Controls)
{
  for (TControl* C : Controls)
    if (C)
      C->SetVisible(Show);
}

bool ZuzYesNo(const String& Message, TControl* AControl)
{
  Screen->SetCursor(crDefault);
  int32_t X = -1;
  int32_t Y = -1;
  if (AControl) {
    const TPoint O = AControl->ClientOrigin();
    X = O.X + 20;
    Y = O.Y + 30;
  }
  return YesNoDialogExecute && YesNoDialogExecute(Message, X, Y);
}

bool ZuzYesNoDelete(const String& AName, TControl* AControl)
{
  return ZuzYesNo(Format(ZuzMsg_SureToDelete, {AName}), AControl);
}

bool ZuzSelectFolder(const String& Caption, const String& Root, String& Folder)
{
  return FolderDialogExecute && FolderDialogExecute(Caption, Root, Folder);
}

void MoveListAll(TStringList* Source, TStringList* Dest)
{
  for (int32_t I = 0; I < Source->Count(); ++I)
    Dest->AddObject(Source->Strings(I), Source->Objects(I));
  Source->Clear();
}

void MoveList(TCustomListBox* Source, TCustomListBox* Dest)
{
  for (int32_t I = 0; I < Source->Count(); ++I)
    if (Source->Selected(I))
      Dest->Items()->AddObject(Source->Items()->Strings(I), Source->Items()->Objects(I));
  for (int32_t I = Source->Count() - 1; I >= 0; --I)
    if (Source->Selected(I))
      Source->Items()->Delete(I);
}

bool ZuzSavePictureDialog(TComponent* AOwner, const TGraphic* AGraphic)
{
  if (!AGraphic || AGraphic->Empty() || !FileDialogExecute)
    return false;
  TFileDialogRequest R;
  R.Owner = AOwner;
  R.Save = true;
  R.OverwritePrompt = true;
  R.Filter = GraphicFilter(*AGraphic);
  R.DefaultExt = GraphicDefaultExtension(*AGraphic);
  // Program code may free the picture (with what holds it) while the user
  // chooses the file: nothing is left to save then.
  const TWaitWatch Picture(const_cast<TGraphic*>(AGraphic));
  const String File = FileDialogExecute(R);
  if (File.isEmpty() || Picture.Freed())
    return false;
  if (const auto* Metafile = dynamic_cast<const TMetafile*>(AGraphic)) {
    // The form the name asks for; a read file of that form goes out as it
    // was read.
    TMetafile Copy;
    Copy.Assign(const_cast<TMetafile*>(Metafile));
    Copy.SetEnhanced(!SameText(ExtractFileExt(File), QStringLiteral(".wmf")));
    Copy.SaveToFile(File);
    return true;
  }
  AGraphic->SaveToFile(File);
  return true;
}

String FileSizeToStr(uint32_t Size)
{
  if (Size <= 0xFFFFF)
    return Format(ZuzMsg_FileSize, {static_cast<int64_t>(Size)});
  if (Size <= 0x3FFFFFFF)
    return Format(QStringLiteral("%d KB"), {static_cast<int64_t>(Size / 1024)});
  return Format(QStringLiteral("%d MB"), {static_cast<int64_t>(Size / 1048576)});
}
