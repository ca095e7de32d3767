#pragma once
// The chart library's information box: its product and version text, its
// maker's notice, a link to the maker's site and, when the maker's server
// publishes a newer version, a link to download it.
//
// The update check runs once, 200 ms after the box is made, through the
// download hook (ZuzDownloadHook); without the hook, or without a server
// in the editor options ("ExceptionServer"), it asks nobody. Only a
// version newer than the library's own is offered, and only an http or
// https address is ever opened. Main thread only.
#include "platform/Forms.h"

#include <functional>

class TBevel;
class TButton;
class TImage;
class TLabel;
class TTimer;

// The library's own version, year.release.build.
extern const char* const ZuzLibraryVersion;
// The web address of the library's maker, which the box links to.
extern const char* const ZuzLibraryMakerSite;

class TZuzAboutForm : public TForm {
public:
  explicit TZuzAboutForm(TComponent* AOwner);
  ~TZuzAboutForm() override;
  String ClassName() const override;

  // The latest version the server names (line 2 of an answer starting
  // with "OK"), and its download address when that version is newer than
  // ours and the address is http or https. A failed download or an answer
  // not starting with "OK" give neither.
  void UpdateAvailable(String& Version, String& URL);
  void Timer1Timer();

  String UpdateURL;

  TBevel* Bevel1;
  TImage* Image1; // the library's picture, inside Bevel1
  TLabel* LabelVersion;
  TLabel* LabelCopy;
  TLabel* LabelRights;
  TLabel* Labelwww;
  TLabel* LabelUpdate;
  TButton* BClose;
  TTimer* Timer1;
};

// The box shown modally with three texts below the version (empty ones
// leave their line out) and freed.
void ZuzShowAboutBox(const String& Text1, const String& Text2, const String& Text3);
// The box with no texts the first time after start-up; nothing afterwards.
void ZuzShowAboutBox2();
// At shut-down: ZuzShowAboutBox2 shows nothing any more.
void FinalizeZuzAboutBox();

// How the box is shown: ShowModal unless a test sets it.
extern std::function<void(TZuzAboutForm* Box)> ZuzShowAboutForm;
