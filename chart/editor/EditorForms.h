#pragma once
// What every chart editor form shares: how a form is made as a dialog or
// embedded as a page into another editor (with the object it edits in its
// Tag), centring, the editor-settings window sizes, confirmations, list
// moves and the file-size text.
//
// Embedding contract: an editor unit registers its form class by name at
// start-up (RegisterEditorForms), a chart element answers the name of its
// editor class, ZuzGetClass turns the name into a class (nullptr: no page),
// the page is made through the class's constructor with the host as owner,
// made client aligned when it fills its host and embedded with AddFormTo
// (form, host, edited object). Main thread only.
// The editors translate their forms with ZuzTranslateControl.
#include "chart/core/ZuzServices.h"
#include "platform/Controls.h"
#include "rtl/Types.h"

#include "platform/ModalResult.h"
#include "platform/WaitWatch.h"

#include <functional>
#include <initializer_list>
#include <memory>

class TComponent;
class TCustomForm;
class TForm;
class TStringList;
class TClassInfo;
class TCustomListBox;
class TGraphic;

// Centred on the owner's form when the form has an owner that is (or lies
// on) a form, its left and top edges kept on the desktop; else on the
// screen.
void PositionToCenter(TCustomForm* Form);

// A standalone editor dialog of FormClass (a registered TForm class): the
// owner is the form AOwner lies on when AOwner is a control on a form, else
// AOwner itself; not aligned, centred, sizeable. Shown by the caller, freed
// by the caller.
TForm* ZuzCreateForm(const TClassInfo* FormClass, TComponent* AOwner);
// The same for a form class known at compile time.
template <class F>
F* ZuzCreateForm(TComponent* AOwner);
TComponent* ZuzFormOwnerOf(TComponent* AOwner);

// Embeds Form as a page of AParent with the object (or integer) AObject as
// its edited object in Tag: no border, the parent's colour and font, left 4
// and top between 0 and 4 (unless aligned), scaled to the density of the
// form it lands on (ZuzScaleForm), shown while the parent is made visible
// for a moment. When AObject is a component freed while the page lives
// (by program code, with its chart), the page lets go of it
// (WatchEditedComponent).
void AddFormTo(TCustomForm* Form, TWinControl* AParent, TObject* AObject);
void AddFormTo(TCustomForm* Form, TWinControl* AParent, intptr_t ATag);
// With the form's own Tag.
void AddFormTo(TCustomForm* Form, TWinControl* AParent);

// An embedded Form made for another pixel density than the form it lies
// on (the first form up its parent chain) is scaled to that form's
// density (ScaleBy) and takes it as its own; otherwise nothing.
void ZuzScaleForm(TCustomForm* Form);

// How the editors show their modal dialogs (pen, brush, gradient, font
// and the other property dialogs); ShowModal by default, replaced by tests
// that answer the dialog themselves.
extern std::function<TModalResult(TForm* Dialog)> ZuzShowModalDialog;

// Shows Dialog (held by its caller, made with an owner) through
// ZuzShowModalDialog. The owner, a page the program may free while the
// dialog waits, frees the dialog with it: the caller then lets go of it
// without freeing it again, and the answer is mrCancel (nothing is left
// to read the user's choice from).
template <class T>
TModalResult ZuzShowOwnedDialog(std::unique_ptr<T>& Dialog)
{
  const TWaitWatch Lives(Dialog.get());
  const TModalResult Result = ZuzShowModalDialog(Dialog.get());
  if (!Lives.Freed())
    return Result;
  (void)Dialog.release();
  return mrCancel;
}

void ShowControls(bool Show, std::initializer_list<TControl*> Controls);

// A Yes/No question, at (client origin of AControl) + (20, 30) when given;
// true only for Yes. The screen's cursor goes back to the default first.
bool ZuzYesNo(const String& Message, TControl* AControl = nullptr);
// "Delete <AName> ?".
bool ZuzYesNoDelete(const String& AName, TControl* AControl = nullptr);

// The folder browser; true and the choice in Folder on OK.
bool ZuzSelectFolder(const String& Caption, const String& Root, String& Folder);

// Every item of Source (text and object), in order, appended to Dest;
// then Source is cleared.
void MoveListAll(TStringList* Source, TStringList* Dest);
// The selected items of Source (text and object), in list order, appended
// to Dest, then deleted from Source.
void MoveList(TCustomListBox* Source, TCustomListBox* Dest);

// A save-picture dialog for AGraphic's kind (asking before replacing a
// file); on OK the graphic is saved to the chosen file. False on Cancel.
bool ZuzSavePictureDialog(TComponent* AOwner, const TGraphic* AGraphic);

// "n bytes" up to 1048575, "n KB" (n div 1024) up to 0x3FFFFFFF, else
// "n MB" (n div 1048576).
String FileSizeToStr(uint32_t Size);

template <class F>
F* ZuzCreateForm(TComponent* AOwner)
{
  auto* Form = new F(ZuzFormOwnerOf(AOwner));
  Form->SetAlign(alNone);
  PositionToCenter(Form);
  Form->SetBorderStyle(bsSizeable);
  return Form;
}
