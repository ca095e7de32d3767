#pragma once
// The two-list picker: the items available on the left, the ones chosen on
// the right, buttons between them to move the selected items (">", "<")
// or all of them (">>", "<<"), and up and down buttons that order the
// chosen list. Every move and reorder ends in OnChange. The data-source
// page uses it to choose a series' source series. Main thread only.
#include "platform/Forms.h"

class TButton;
class TLabel;
class TListBox;
class TPanel;
class TSpeedButton;
class TSplitter;

class TSelectListForm : public TForm {
public:
  // Client aligned; the up and down buttons take the arrow glyphs.
  explicit TSelectListForm(TComponent* AOwner);
  ~TSelectListForm() override;
  String ClassName() const override;

  // Each button enabled only when it can do something.
  void EnableButtons();
  // EnableButtons, then OnChange.
  void Changed();

  void BRightOneClick();
  void BRightAllClick();
  void BLeftOneClick();
  void BLeftAllClick();
  // Moves the selected chosen item up (Up) or down one place.
  void MoveSelected(bool Up);
  void FromListDblClick();
  void ToListDblClick();

  TListBox* FromList;
  TListBox* ToList;
  TLabel* LFrom;
  TLabel* LTo;
  TPanel* PanelButtons;
  TButton* BRightOne;
  TButton* BRightAll;
  TButton* BLeftOne;
  TButton* BLeftAll;
  TPanel* PanelUpDown;
  TSpeedButton* BMoveUP;
  TSpeedButton* BMoveDown;
  TSplitter* Splitter1;
  TNotifyEvent OnChange;

protected:
  // The buttons; the focus on the available list, or on the chosen one
  // when nothing is left to choose.
  void DoShow() override;
};
