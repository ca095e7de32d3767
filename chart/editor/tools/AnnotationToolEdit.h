#pragma once
// The annotation tool's page (TAnnotationToolEdit): its text box (the
// embedded text-shape page), corner or custom position, size, depth and
// callout. It is also the base of the pages of the annotation-like tools,
// and lends its "Position" and "Size" sheets to the magnify tool's page,
// which fills it with RefreshControls without showing it. Every control
// writes the tool at once; filling the page writes nothing. Main thread
// only.
#include "platform/Forms.h"

#include <memory>

class TAnnotationTool;
class TCheckBox;
class TComboFlat;
class TDesignedValues;
class TEdit;
class TPageControl;
class TTabSheet;
class TTextShapeEditor;
class TTimer;
class TUpDown;
class TWinControl;

class TAnnotationToolEdit : public TForm {
public:
  explicit TAnnotationToolEdit(TComponent* AOwner);
  ~TAnnotationToolEdit() override;
  String ClassName() const override;

  // Fills the page from ATool and edits it from then on.
  void RefreshControls(TAnnotationTool* ATool);
  // A page for an annotation owned by another object, embedded into
  // AParent (owned by AParent's owner), with or without its "Position" tab.
  static TAnnotationToolEdit* InsertForm(TAnnotationTool* AAnnotation, TWinControl* AParent, bool ShowPositionTab);

  bool CanChangePos() const;
  bool CanChangeSize() const;
  // The callout's handlers write only while the page shows and is not
  // filling: a page kept hidden (another tool's tab, a page not yet shown)
  // leaves the callout as it is.
  bool CanChangeCallout() const;
  void EnableCustomPosition();
  void EnableCustomSize();

  bool CreatingForm = true;
  TTextShapeEditor* IShapeEditor = nullptr;
  TAnnotationTool* Tool = nullptr;
  TTabSheet* IMainTab = nullptr;
  // The embedded text-shape page hides its own "Text" sheet.
  bool HideTextTab = false;

  TPageControl* PageControl1;
  TTabSheet* TabShape;
  TTabSheet* TabPosition;
  TComboFlat* CBPos;
  TCheckBox* CBCustPos;
  TEdit* ECustLeft;
  TUpDown* UDLeft;
  TEdit* ECustTop;
  TUpDown* UDTop;
  TComboFlat* CBUnits;
  TCheckBox* CBDraw3D;
  TEdit* EPosZ;
  TUpDown* UDZPos;
  TTabSheet* TabSize;
  TCheckBox* CBAutoSize;
  TEdit* ECustWidth;
  TUpDown* UDWidth;
  TEdit* ECustHeight;
  TUpDown* UDHeight;
  TTabSheet* TabCallout;
  TPageControl* PageControl3;
  TTabSheet* TabOptions;
  TTabSheet* TabBorder;
  TTabSheet* TabPointer;
  TEdit* EX;
  TEdit* EY;
  TEdit* EZ;
  TComboFlat* CBHead;
  TEdit* Edit1;
  TUpDown* UDHeadSize;
  TEdit* EArrowDist;
  TUpDown* UDArrowDist;
  TTimer* Timer1;

  // Derived pages replace what the first timer tick does.
  virtual void Timer1Timer();
  virtual void PageControl1Change();
  void PageControl3Change();
  // Z follows EPosZ's text, strictly converted.
  void EPosZChange();

protected:
  void DoShow() override;
  // A freed tool is forgotten, and the pages built on its parts go with it:
  // the controls then write nothing.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Run once the page has let go of its tool (freed, or the page shown
  // again with no tool or another one): a derived page forgets its own
  // typed reference to it and the pages it built on its parts.
  virtual void ToolForgotten() {}

private:
  // Frees the pages built on the parts of the tool the page let go of
  // (text shape, arrow pen, pointer, and a derived page's own), which
  // would otherwise go on editing that tool, and enables the position and
  // size controls as the page opened without a tool does.
  void LetGoOfTool();
  // The left and top edits with their up-downs (a custom position's), and
  // the width and height edits with theirs (a custom size's).
  void EnablePositionControls(bool Value);
  void EnableSizeControls(bool Value);
  void SetCalloutCoordinate(TEdit* Edit, void (*Write)(TAnnotationTool*, int32_t));

  // What the page's controls (a derived page's too) show with no tool.
  std::unique_ptr<TDesignedValues> FDesigned;
};
