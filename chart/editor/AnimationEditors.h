#pragma once
// The two small forms that edit one animation each, embedded by the
// animations page in its "Animation" and "Options" tabs (the animation in
// Tag) and found by class name from the animation's EditorClass:
//
//   TAnimationEditor   the settings every animation has (duration, start
//                      time, switches, title) and a gallery of the eight
//                      timing curves with a dot running along the chosen
//                      one while the Timing tab shows;
//   TAnimationEditors  a property animation: start and end values or
//                      colours, and the tree of the chart's objects with
//                      their properties, from which the animated property
//                      path (such as Title.Font.Size) is built.
//
// Filling the controls never writes back. Main thread only.
#include "platform/Forms.h"

#include <memory>
#include <vector>

class TButtonColor;
class TChartGalleryPanel;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TPageControl;
class TPersistent;
class TPointSeries;
class TTabSheet;
class TTreeNode;
class TTreeView;
class TZuzAnimation;
struct TPropInfo;

// The published properties of one object, sorted by name.
class TProperties {
public:
  explicit TProperties(const TPersistent* AInstance);
  int32_t Count() const { return static_cast<int32_t>(Properties.size()); }
  bool IsKind(int32_t Index, uint8_t Kind /* TTypeKind */) const;
  // An integer property of type TColor.
  bool IsColorProperty(int32_t Index) const;
  // Integer, 64-bit integer or floating-point.
  bool IsNumberProperty(int32_t Index) const;
  std::vector<const TPropInfo*> Properties;
};

class TAnimationEditor : public TForm {
public:
  explicit TAnimationEditor(TComponent* AOwner);
  ~TAnimationEditor() override;
  String ClassName() const override;

  // Shows AAnimation's settings (the title box is not filled from it).
  void RefreshAnimation(TZuzAnimation* AAnimation);
  // (Re)builds the eight timing samples for the easing chosen.
  void CreateTimingGallery();
  // Moves the dot along the selected curve.
  void PointerAnimFrame(TZuzAnimation* Sender, float Fraction);

  TZuzAnimation* Animation = nullptr;
  // After an edit of duration, start time or title, with the animation.
  TNotifyEvent FOnChanged;
  // The dot's own animation and player, made with the gallery.
  std::unique_ptr<TZuzAnimation> IPointerAnim;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabTiming;
  TEdit* EDuration;
  TEdit* EStartTime;
  TCheckBox* CBEnabled;
  TCheckBox* CBLoop;
  TEdit* ETitle;
  TCheckBox* CBTwoWay;
  TCheckBox* CBInverted;
  TComboBox* CBTiming;
  TComboBox* CBEasing;
  TChartGalleryPanel* Gallery;

protected:
  void DoShow() override;

private:
  void GalleryChange();
  TPointSeries* DotOf(int32_t Index) const;
  bool CreatingForm = false;
  bool FTagTaken = false;
  int32_t FDotIndex = -1;
};

class TAnimationEditors : public TForm {
public:
  explicit TAnimationEditors(TComponent* AOwner);
  ~TAnimationEditors() override;
  String ClassName() const override;

  // (Re)builds the object tree from the chart the animation works on.
  void FillProperties();
  // The property list of the selected node.
  void TreeView1Change();
  // Instance and path from the selected node and property.
  void LPropsClick();

  TZuzAnimation* Animation = nullptr;
  bool IChanging = false;

  TPageControl* PageControl1;
  TTabSheet* TabNumber;
  TTabSheet* TabColor;
  TTabSheet* TabProperty;
  TTabSheet* TabToggle;
  TPageControl* PageNumber;
  TEdit* EStart;
  TCheckBox* CBUseStart;
  TEdit* EEnd;
  TCheckBox* CBUseEnd;
  TCheckBox* CBKeepEnd;
  TButtonColor* BStartColor;
  TButtonColor* BEndColor;
  TCheckBox* CBKeepEnd2;
  TComboBox* CBMethod;
  TTreeView* TreeView1;
  TListBox* LProps;

protected:
  void DoShow() override;

private:
  TPersistent* RootObject() const;
  void FillNode(TTreeNode* Node, TPersistent* Object);
  bool IsValidObject(TPersistent* Object) const;
  bool WantsProperty(const TProperties& P, int32_t Index) const;
  String PathPrefix(TTreeNode* Node) const;
};
