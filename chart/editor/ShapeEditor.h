#pragma once
// The shape editor edits a framed box of the chart (legend, titles, axis
// titles, mark boxes, walls): visibility, colour and transparency, the
// frame pen, round frame and corners, the callout, the bevel, the font,
// the pattern, shadow, emboss, picture and the child boxes inside it. Its
// pages embed the property editors, each made on the first visit of its
// page. Embedded whole (CreateForm with a parent), or with its tab sheets
// moved into another editor's page control (InsertZuzObjectForm): then
// that page control's changes go to PC1Change with itself as sender.
#include "platform/Forms.h"

#include <memory>
#include <vector>

class TButton;
class TButtonColor;
class TCheckBox;
class TComboBox;
class TComboFlat;
class TEdit;
class TGroupBox;
class TLabel;
class TListBox;
class TPanel;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZuzCustomShape;
class TPenDialog;
class TBrushDialog;
class TZuzFontEditor;
class TZuzShadowEditor;
class TBackImageEditor;
class TItemsLeaveWatch;
class TZuzShapeItem;

class TFormZuzShape : public TForm {
public:
  explicit TFormZuzShape(TComponent* AOwner);
  ~TFormZuzShape() override;
  String ClassName() const override;

  static TFormZuzShape* CreateForm(TComponent* AOwner, TZuzCustomShape* AShape, TWinControl* AParent);
  // The form owning Source loses its border, becomes a client-aligned
  // child of Dest and gives it all of Source's sheets.
  static void InsertZuzForm(TPageControl* Source, TPageControl* Dest);

  // Also starts the children list and the child editor again when the
  // shape is another one or its children were replaced.
  void RefreshControls(TZuzCustomShape* AShape);
  void PC1Change(TPageControl* Sender);

  TZuzCustomShape* TheShape = nullptr;
  bool CreatingForm = true;
  // Set only while RefreshControls loads the controls: the controls no
  // guard holds back (the callout's bars, the default font box) write at
  // any other time, also before the first show, but never the values the
  // bars clamp while they are filled.
  bool IFilling = false;
  TPenDialog* FBorderEditor = nullptr;
  TBrushDialog* FBrushEditor = nullptr;
  TZuzFontEditor* FFontEditor = nullptr;
  TZuzShadowEditor* FShadowEditor = nullptr;
  TZuzShadowEditor* FEmbossEditor = nullptr;
  TBackImageEditor* FImageEditor = nullptr;
  TForm* IChildEditor = nullptr;

  TPageControl* PC1;
  TPageControl* PageBorder;
  TTabSheet* TabFormat;
  TTabSheet* TabBorder;
  TTabSheet* TabText;
  TTabSheet* TabPattern;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TTabSheet* TabImage;
  TTabSheet* TabChildren;
  TTabSheet* TabBorderPen;
  TTabSheet* TabSheet4;
  TTabSheet* TabSheet3;
  TTabSheet* TabSheet2;
  TButtonColor* BBackColor;
  TCheckBox* CBVisible;
  TCheckBox* CBTransparent;
  TTrackBar* TBTransp;
  TLabel* LTransp;
  TCheckBox* CBRound;
  TEdit* ERoundSize;
  TUpDown* UDRoundSize;
  TGroupBox* GroupCorners;
  TComboFlat* CBLeftTop;
  TComboFlat* CBLeftBottom;
  TComboFlat* CBRightTop;
  TComboFlat* CBRightBottom;
  TComboFlat* CBSide;
  TTrackBar* TBSize;
  TLabel* LSize;
  TTrackBar* TBPosition;
  TLabel* LPosition;
  TTrackBar* TBWidth;
  TLabel* LWidth;
  TRadioGroup* RGBevel;
  TEdit* EBevWidth;
  TUpDown* UDBevW;
  TCheckBox* CBDefaultFont;
  TPanel* PanelFont;
  TComboFlat* CBLayout;
  TButton* BAdd;
  TButton* BDelete;
  TListBox* LBChildren;
  TPanel* PanelChild;

protected:
  void DoShow() override;

private:
  void EnableBevel();
  // Selects the row of the child whose ID is ShowID, else the first row.
  void TryFillChildren(int32_t ShowID = -1);
  void ForgetChildren();
  // Whether the list still holds the shape's children, row by row.
  bool ChildrenAsListed() const;
  // The child listed at Row; nullptr when it left the shape.
  TZuzShapeItem* ListedChild(int32_t Row) const;
  // The program took children away (or put others in their place): the
  // list is made again from the children there are.
  void ChildrenSettled();
  void LBChildrenClick();
  void BAddClick();
  void BDeleteClick();
  // "Item" and Index, as the children are listed and asked about.
  static String ChildItemName(int32_t Index);
  void AddChildItem(int32_t Index);
  // The collection IDs of the children listed, row by row: an Assign of
  // the shape frees its children and makes new ones with new IDs.
  std::vector<int32_t> FListedChildren;
  // The ID of the child IChildEditor edits; -1 without one.
  int32_t FShownChild = -1;
  std::unique_ptr<TItemsLeaveWatch> FChildrenWatch;
};

// CreateForm without owner and parent, its sheets moved into Dest.
TFormZuzShape* InsertZuzObjectForm(TPageControl* Dest, TZuzCustomShape* AShape);
