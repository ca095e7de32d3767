/*
 * Builds the library's information dialog entirely in code and lets it look once for a newer
 * release. The constructor lays the controls out at fixed positions, paints the picture into the
 * image's bitmap and starts a timer. The timer's tick has UpdateAvailable fill UpdateURL, and that
 * field decides whether the update label gets a caption and whether a click on it opens anything.
 * Both show functions end in ZuzShowAboutBox; the one-time variant is guarded by a flag it shares
 * with the shut-down function.
 */
#include "chart/editor/form/ZuzAboutBox.h"

#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzExceptionForm.h"
#include "chart/core/ZuzServices.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Cursors.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "rtl/Streams.h"

#include <QStringList>
#include <QUrl>

#include <vector>

const char* const ZuzLibraryVersion = "2026.1.59";
const char* const ZuzLibraryMakerSite = "https://fathomix.invalid/chart";

std::function<void(TZuzAboutForm* Box)> ZuzShowAboutForm;

namespace ZuzAboutBoxLocal {

const String MakerSite = QString::fromLatin1(ZuzLibraryMakerSite);
const String ProductText = QStringLiteral("Fathomix Chart %1 (64 bit, Qt)");

// year.release.build compared part by part; a part that is no number
// counts as 0, a missing one too.
int CompareVersions(const String& A, const String& B)
{
  // Numbers, not text, are compared: 2026.1.6 is older than 2026.1.59, and 2026.2 is newer than
  // both, as its second part decides before the missing third one counts. A part too large for 64
  // bits also reads as 0.
  const QStringList PA = A.trimmed().split(u'.');
  const QStringList PB = B.trimmed().split(u'.');
  for (qsizetype I = 0; I < std::max(PA.size(), PB.size()); ++I) {
    const long long VA = I < PA.size() ? PA[I].toLongLong() : 0;
    const long long VB = I < PB.size() ? PB[I].toLongLong() : 0;
    if (VA != VB)
      return VA < VB ? -1 : 1;
  }
  return 0;
}

bool IsWebAddress(const String& Address)
{
  // An empty string has no scheme or host and fails here, which is what makes a click on the still
  // empty update label do nothing.
  const QUrl U(Address.trimmed(), QUrl::StrictMode);
  const String Scheme = U.scheme().toLower();
  return U.isValid() && !U.host().isEmpty() && (Scheme == QLatin1String("http") || Scheme == QLatin1String("https"));
}

// Goes from true to false once and is never set back. ZuzShowAboutBox neither reads nor changes
// it, so an explicit request still shows the box.
bool AboutBoxPending = true;

constexpr int32_t PictureWidth = 431;
constexpr int32_t PictureHeight = 257;

// The library's picture: a sounding line over a seabed below the product
// name, drawn rather than shipped so the box needs no image file.
void PaintLibraryPicture(TBitmap* Picture)
{
  Picture->SetSize(PictureWidth, PictureHeight);
  TCanvas* C = Picture->Canvas();
  constexpr int32_t Bands = 8;
  for (int32_t I = 0; I < Bands; ++I) {
    // Shade falls from 224 to 84 in steps of 20, so the green part runs from 144 to 74 and no
    // channel leaves 0 to 255.
    const int32_t Shade = 0xE0 - I * 0x14;
    C->Brush()->SetColor(RGBColor(Shade / 3, Shade / 2 + 0x20, Shade));
    // Multiplying before dividing lets the bands meet without gaps although 257 is no multiple of
    // 8: the first covers 0 to 32, the last 224 to 257.
    C->FillRect(TRect{0, I * PictureHeight / Bands, PictureWidth, (I + 1) * PictureHeight / Bands});
  }
  std::vector<TPoint> Seabed;
  for (int32_t X = 0; X <= PictureWidth; X += 16) {
    // The remainders give a jagged but repeatable line between 168 and 234, inside the picture's
    // height; at X = 16 it is 190 + 22 - 2 = 210.
    const int32_t Depth = 190 + ((X * 7) % 45) - ((X * 3) % 23);
    Seabed.push_back(TPoint{X, Depth});
  }
  C->Pen()->SetColor(clYellow);
  C->Pen()->SetWidth(2);
  C->Polyline(Seabed);
  C->SetBkMode(TRANSPARENT);
  C->Font()->SetName(QStringLiteral("Arial"));
  C->Font()->SetHeight(-36);
  C->Font()->SetStyle(FontStyleBit(fsBold));
  C->Font()->SetColor(clWhite);
  C->TextOut(24, 40, QStringLiteral("Fathomix Chart"));
}

} // namespace ZuzAboutBoxLocal

using namespace ZuzAboutBoxLocal;

TZuzAboutForm::TZuzAboutForm(TComponent* AOwner) : TForm(AOwner)
{
  const String Version = ProductText.arg(QLatin1String(ZuzLibraryVersion));
  SetCaption(QStringLiteral("About ") + Version);
  SetClientWidth(454);
  SetClientHeight(350);
  SetPosition(poScreenCenter);
  SetBorderStyle(bsDialog);
  SetKeyPreview(true);
  SetColor(clBtnFace);
  // Two pixels larger than the image on each side, so the bevel frames it; change both positions
  // together.
  Bevel1 = MakeControl<TBevel>(this, 10, 8, PictureWidth + 4, PictureHeight + 4);
  Image1 = MakeControl<TImage>(this, 12, 10, PictureWidth, PictureHeight);
  PaintLibraryPicture(Image1->Picture()->Bitmap());
  LabelVersion = MakeControl<TLabel>(this, 16, 274, 420, 16, Version);
  LabelVersion->Font()->SetName(QStringLiteral("Arial"));
  LabelVersion->Font()->SetHeight(-11);
  LabelCopy = MakeControl<TLabel>(this, 16, 292, 340, 13, ZuzMsg_Copyright);
  LabelRights = MakeControl<TLabel>(this, 16, 307, 340, 13, QStringLiteral("All rights reserved."));
  Labelwww = MakeControl<TLabel>(this, 16, 322, 300, 13, MakerSite);
  Labelwww->Font()->SetColor(clBlue);
  Labelwww->Font()->SetStyle(FontStyleBit(fsUnderline));
  Labelwww->SetCursor(crHandPoint);
  Labelwww->SetHint(QStringLiteral("Visit our Web site !"));
  Labelwww->SetShowHint(true);
  Labelwww->OnClick = [](TObject*) { ZuzGotoURL(MakerSite); };
  LabelUpdate = MakeControl<TLabel>(this, 16, 336, 300, 13);
  LabelUpdate->Font()->SetColor(clRed);
  LabelUpdate->Font()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsUnderline));
  LabelUpdate->SetCursor(crHandPoint);
  LabelUpdate->SetHint(QStringLiteral("Click to download"));
  LabelUpdate->SetShowHint(true);
  LabelUpdate->OnClick = [this](TObject*) {
    if (IsWebAddress(UpdateURL))
      ZuzGotoURL(UpdateURL);
  };
  BClose = MakeControl<TButton>(this, 368, 316, 75, 25, QStringLiteral("Close"));
  BClose->SetCancel(true);
  BClose->SetDefault(true);
  BClose->SetModalResult(mrCancel);
  Timer1 = new TTimer(this);
  Timer1->SetInterval(200);
  Timer1->OnTimer = [this](TObject*) { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

TZuzAboutForm::~TZuzAboutForm() = default;

String TZuzAboutForm::ClassName() const { return QStringLiteral("TZuzAboutForm"); }

void TZuzAboutForm::UpdateAvailable(String& Version, String& URL)
{
  // Cleared first, so that each early return below leaves no result of an earlier call behind.
  Version.clear();
  URL.clear();
  if (!ZuzDownloadHook)
    return;
  const String Server = TZuzExceptionForm::ServerAddress();
  if (Server.isEmpty())
    return;
  // Each value is percent-encoded, or an ampersand or space in a product name would break the
  // query apart.
  const auto V = [](const String& S) { return String::fromLatin1(QUrl::toPercentEncoding(S)); };
  const String Request = Server + QStringLiteral("/exceptions/latest.php?ide=") + V(TZuzExceptionForm::IDE()) +
                         QStringLiteral("&prod=") + V(TZuzExceptionForm::Product()) + QStringLiteral("&sub=") +
                         V(TZuzExceptionForm::SubProduct());
  TBytesStream Stream;
  if (ZuzDownloadHook(Request, &Stream, false, TZuzProgress()) != 0)
    return;
  const String Answer = String::fromUtf8(Stream.Bytes());
  if (!Answer.startsWith(QStringLiteral("OK")))
    return;
  const QStringList Lines = Answer.split(u'\n');
  if (Lines.size() < 2)
    return;
  Version = Lines[1].trimmed();
  // An answer of only two lines gives an empty address, which fails the check below: Version is
  // then filled but URL stays empty.
  const String Address = Lines.size() > 2 ? Lines[2].trimmed() : String();
  // The server may lag behind a build or name anything: only a newer
  // version at a web address is offered.
  if (CompareVersions(Version, QLatin1String(ZuzLibraryVersion)) <= 0 || !IsWebAddress(Address))
    return;
  URL = Address;
}

void TZuzAboutForm::Timer1Timer()
{
  // Stopped before the download, so a slow answer cannot bring a second tick and the check is not
  // repeated.
  Timer1->SetEnabled(false);
  String Version;
  UpdateAvailable(Version, UpdateURL);
  // The address is tested, not Version, which is also filled when the server names our own or an
  // older version.
  if (!UpdateURL.isEmpty())
    LabelUpdate->SetCaption(QStringLiteral("Update v") + Version + QStringLiteral(" available"));
}

void ZuzShowAboutBox(const String& Text1, const String& Text2, const String& Text3)
{
  TZuzAboutForm Box(nullptr);
  String Rights = Box.LabelRights->Caption();
  // The texts join the rights line itself, two spaces before each: "A", "" and "B" give "All
  // rights reserved.  A  B".
  for (const String& T : {Text1, Text2, Text3})
    if (!T.isEmpty())
      Rights += QStringLiteral("  ") + T;
  Box.LabelRights->SetCaption(Rights);
  // Box lives on this function's stack, so a hook must not keep the pointer after it returns.
  if (ZuzShowAboutForm)
    ZuzShowAboutForm(&Box);
  else
    Box.ShowModal();
}

void ZuzShowAboutBox2()
{
  if (!AboutBoxPending)
    return;
  // Cleared before the box shows, so a call arriving while the modal box is open returns at once.
  AboutBoxPending = false;
  ZuzShowAboutBox(String(), String(), String());
}

void FinalizeZuzAboutBox() { AboutBoxPending = false; }
