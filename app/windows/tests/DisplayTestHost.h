#pragma once
// The display windows' host in their own tests: what the main window is to
// them, without the main window. An MDI frame, a real acquisition core
// loaded from settings text by the core's own reader (no ports: samples are
// handed to the sample road directly), the children every sample updates,
// the item-mask record, the screen numbers and the chart-scale dialog.
//
// Main thread only.
#include "app/core/CoreData.h"
#include "app/windows/DisplayHost.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDisplayWindow;
class TDisplayWindows;
class TForm;

class TDisplayTestHost : public IDisplayHost {
public:
  // Folder: the set-up folder (the icon, the column sizes, the settings
  // text LoadSettings reads back).
  explicit TDisplayTestHost(const String& Folder);
  ~TDisplayTestHost() override;

  // ---- IDisplayHost -------------------------------------------------------
  TCustomForm* Frame() override;
  TCoreData& Core() override { return FCore; }
  const String& SetupFolder() const override { return FFolder; }
  void RegisterMdiChild(IMdiChild* Child) override;
  void UnregisterMdiChild(IMdiChild* Child) override;
  std::vector<int32_t>& ItemMasks() override { return ActionArray; }
  int32_t NextScreenNumber() override { return ++CreateNumber; }
  bool MenuOpen() const override { return Menu_Open_Flag != 0; }
  TLayoutWindow& OpeningLayout() override { return LayoutValues; }
  void SetUserDisplayCaption(int32_t N, const String& Caption) override { Captions[N] = Caption; }
  void RequestLayoutSave() override { SaveDisplayFlag = 1; }
  TProgramInfo ProgramInfo() const override { return Info; }
  void WindowUpdateFailed(const IMdiChild& Child, const String& Error) override;

  // ---- The core -----------------------------------------------------------
  // The core as the first settings load leaves it (with the data reset):
  // Settings, a settings file's text, read by the core's reader, every
  // fitted slot's port taken as present.
  void LoadSettings(const QByteArray& Settings);

  // ---- The windows --------------------------------------------------------
  // The windows' Open actions over this host.
  TDisplayWindows& DisplayWindows() { return *FDisplayWindows; }
  // A Display Type menu click: the window of Kind at the default place,
  // showing no item yet; nullptr when the kind cannot be opened.
  TDisplayWindow* OpenFromMenu(TMdiChildKind Kind);
  // The registered children, index 0 the newest.
  int32_t MDIChildCount() const { return static_cast<int32_t>(FChildren.size()); }
  IMdiChild* MDIChildren(int32_t Index) const;
  // The frame's components: a closed window leaves them once it is freed.
  int32_t ComponentCount() const;
  // DataUpdate of every child, from the oldest to the newest, as each
  // sample does it. A child closed on the way is skipped; one that fails
  // costs the others nothing, its error goes to OnUpdateError.
  void UpdateChildren();
  std::function<void(const IMdiChild& Child, const String& Error)> OnUpdateError;

  int32_t CreateNumber = 0;
  std::vector<int32_t> ActionArray;
  int32_t Menu_Open_Flag = 0;
  TLayoutWindow LayoutValues;
  std::map<int32_t, String> Captions;
  int32_t SaveDisplayFlag = 0;
  // What the About box shows.
  TProgramInfo Info{QStringLiteral("Product Name: Fathomix"), QStringLiteral("Version: 2.1"), QStringLiteral("Tested"),
                    QStringLiteral("4711")};

private:
  String FFolder;
  TCoreData FCore;
  std::vector<IMdiChild*> FChildren;
  // The frame owns the windows, and they leave this host as they go: it is
  // freed first, by the destructor.
  std::unique_ptr<TForm> FFrame;
  std::unique_ptr<TDisplayWindows> FDisplayWindows;
};
