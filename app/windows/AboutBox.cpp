#include "app/windows/AboutBox.h"

#include "app/core/CoreData.h"
#include "app/windows/DialogParts.h"
#include "app/windows/DisplayHost.h"
#include "app/windows/SetupIcon.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

#include <algorithm>

TAboutBox* AboutBox = nullptr;

namespace {

// A label as wide as its place, as high as its text wrapped at that width:
// the texts come from the main window and may be of any length.
TLabel* MakeTextLabel(TPanel* Panel, const char* Name, int32_t Left, int32_t Width, const char* Caption)
{
  TLabel* L = MakeDialogLabel(Panel, Name, Left, 0, Width, Caption);
  L->SetWordWrap(true);
  L->SetWidth(Width);
  return L;
}

// The design's places: each text's top, and the panel's and the box's
// heights, for texts of one line.
struct TAboutPlaces {
  int32_t ProductName = 16, Version = 40, SerialNo = 64, CommentsCaption = 88, Comments = 104, Copyright = 136;
  int32_t PanelHeight = 161, ClientHeight = 209;
};

// Space kept between a text and the one below it, pixels.
constexpr int32_t TextGap = 3;
// Space between the last text and the panel's lower edge, and between the
// panel and the button, pixels.
constexpr int32_t PanelMargin = 12;
constexpr int32_t ButtonGap = 9;

} // namespace

// The picture beside the texts, stretched into its bounds.
class TProgramIcon : public TGraphicControl {
public:
  explicit TProgramIcon(TComponent* AOwner) : TGraphicControl(AOwner) {}
  TBitmap Picture;

protected:
  void Paint() override
  {
    if (!Picture.Empty())
      Canvas()->StretchDraw(ClientRect(), &Picture);
    TGraphicControl::Paint();
  }
};

TAboutBox::TAboutBox(TComponent* AOwner, IDisplayHost& Host) : TForm(AOwner), FHost(Host)
{
  MakeDialogForm(*this, "AboutBox", "About", 298, TAboutPlaces().ClientHeight);
  Font()->SetName(QStringLiteral("Arial"));
  Font()->SetSize(8);

  Panel1 = new TPanel(this);
  Panel1->SetName(QStringLiteral("Panel1"));
  Panel1->SetParent(this);
  Panel1->SetBounds(8, 8, 281, TAboutPlaces().PanelHeight);
  Panel1->SetBevelInner(bvRaised);
  Panel1->SetBevelOuter(bvLowered);
  Panel1->SetCaption(String());

  ProgramIcon = new TProgramIcon(this);
  ProgramIcon->SetName(QStringLiteral("ProgramIcon"));
  ProgramIcon->SetParent(Panel1);
  ProgramIcon->SetBounds(8, 8, 65, 57);

  ProductName = MakeTextLabel(Panel1, "ProductName", 88, 185, "Product Name: ");
  Version = MakeTextLabel(Panel1, "Version", 88, 185, "Version: ");
  SerialNo = MakeTextLabel(Panel1, "SerialNo", 88, 185, "Serial No:");
  CommentsCaption = MakeTextLabel(Panel1, "Label1", 8, 265, "Comments: ");
  Comments = MakeTextLabel(Panel1, "Comments", 8, 265, "Comments: ");
  Copyright = MakeTextLabel(Panel1, "Copyright", 8, 265, "Hydrographic survey data logger");

  OKButton = MakeDialogButton(this, "OKButton", 111, 178, "OK", TDialogButton::Default, mrOk);
  LayOut();

  OnShow = [this](TObject*) { FormShow(); };
}

TAboutBox::~TAboutBox()
{
  if (AboutBox == this)
    AboutBox = nullptr;
}

String TAboutBox::ClassName() const { return QStringLiteral("TAboutBox"); }

void TAboutBox::LayOut()
{
  const TAboutPlaces Design;
  // Each text at its design place, or lower when the one above it needs
  // more lines; the comments begin below the picture as well.
  int32_t Bottom = 0;
  const auto Place = [&Bottom](TLabel* L, int32_t Top) {
    L->SetTop(std::max(Top, Bottom + TextGap));
    Bottom = L->Top() + L->Height();
  };
  Place(ProductName, Design.ProductName);
  Place(Version, Design.Version);
  Place(SerialNo, Design.SerialNo);
  Bottom = std::max(Bottom, ProgramIcon->Top() + ProgramIcon->Height());
  Place(CommentsCaption, Design.CommentsCaption);
  Place(Comments, Design.Comments);
  Place(Copyright, Design.Copyright);
  const int32_t Grown = std::max(0, Bottom + PanelMargin - Design.PanelHeight);
  Panel1->SetHeight(Design.PanelHeight + Grown);
  OKButton->SetTop(Panel1->Top() + Panel1->Height() + ButtonGap);
  SetClientHeight(Design.ClientHeight + Grown);
}

const TBitmap& TAboutBox::Picture() const { return ProgramIcon->Picture; }

TRect TAboutBox::PictureBounds() const { return ProgramIcon->BoundsRect(); }

void TAboutBox::FormShow()
{
  const TProgramInfo Info = FHost.ProgramInfo();
  ProductName->SetCaption(Info.ProductName);
  Version->SetCaption(Info.Version);
  Comments->SetCaption(Info.Comments);
  SerialNo->SetCaption(Info.SerialNo);
  LayOut();
  if (!LoadSetupIcon(FHost.SetupFolder(), ProgramIcon->Picture))
    ProgramIcon->Picture.SetSize(0, 0);
  ProgramIcon->Invalidate();
}
