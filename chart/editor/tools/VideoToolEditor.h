#pragma once
// The video recording tool's editor form: frame duration, compressor and
// quality, the file, Start and Stop, and the count of frames recorded,
// for the tool in its Tag. While recording, the form hears each new frame.
#include "platform/Events.h"
#include "platform/Forms.h"

#include <memory>

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TScrollBar;
class TSpeedButton;
class TVideoTool;

class TVideoToolEditor : public TForm {
public:
  explicit TVideoToolEditor(TComponent* AOwner);
  // Gives the tool its previous OnNewFrame back.
  ~TVideoToolEditor() override;
  String ClassName() const override;

  TVideoTool* Tool() const;
  void StartRecording();
  void StopRecording();

  TScrollBar* SBMsec;
  TLabel* Label2;
  TComboBox* CBCompress;
  TButton* BEdit;
  TComboBox* CBQuality;
  TEdit* EFile;
  TSpeedButton* SpeedButton1;
  TButton* BStart;
  TButton* BStop;
  TLabel* LFrame;

protected:
  // Shown for another tool, the form lets go of the one it heard.
  void DoShow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void EnableButtons();
  // Hears T's frames, giving up the tool heard before.
  void Chain(TVideoTool* T);
  void Unchain();

  TVideoTool* FChained = nullptr;
  TNotifyEvent FOldFrame;
  // Gone with the form: a frame count queued from another thread finds out.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  bool FFilled = false;
  bool CreatingForm = false;
};
