#pragma once
// The video player tool's editor form: the file, Play / Stop, the frame
// filters, looping, the delay, and the chart picture the video plays into
// (the back image, or a picture of an annotation, image tool, the legend,
// a title or a wall), for the tool in its Tag. While playing, the form
// hears each frame and shows the position.
#include "platform/Events.h"
#include "platform/Forms.h"

#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPicture;
class TRadioButton;
class TSpeedButton;
class TUpDown;
class TVideoPlayerTool;

class TVideoPlayerEditor : public TForm {
public:
  explicit TVideoPlayerEditor(TComponent* AOwner);
  // Gives the tool its previous OnFrame back (so does closing the form).
  ~TVideoPlayerEditor() override;
  String ClassName() const override;

  TVideoPlayerTool* Tool() const;
  // Play, or Stop while playing.
  void PlayClick();
  // The pictures CBItem lists for the CBDisplay entry Kind (0 annotation,
  // 1 image tool, 2 legend, 3 title, 4 wall), with their names.
  std::vector<std::pair<String, TPicture*>> PicturesOf(int32_t Kind) const;

  TEdit* EName;
  TSpeedButton* SpeedButton1;
  TButton* BPlay;
  TButton* Button1;
  TCheckBox* CBLoop;
  TEdit* EDelay;
  TUpDown* UDDelay;
  TRadioButton* RBBack;
  TRadioButton* RBOther;
  TComboBox* CBDisplay;
  TComboBox* CBItem;
  TLabel* LFrame;

protected:
  void DoShow() override;
  // A closed form no longer shows the position: the video may play on.
  void DoClose(TCloseAction& Action) override;
  // A tool freed while the form lives is not given its OnFrame back.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void FillItems();
  void ChooseItem();
  // The picture of item I of the chosen display entry.
  void UsePicture(int32_t I);
  void Unchain();

  TVideoPlayerTool* FChained = nullptr;
  TNotifyEvent FOldFrame;
  bool CreatingForm = false;
};
