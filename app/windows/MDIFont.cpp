/*
 * Shows the latest text of one chosen item in a single label. Choosing an item stores its table
 * index and shows the value at once; later samples read the same index again, so DataNumber is the
 * state that links the two paths. The colour and font are held by the label itself: the operator's
 * dialogs and a restored layout write them there, and Appearance reads them back.
 */
#include "app/windows/MDIFont.h"

#include "app/core/CoreData.h"
#include "platform/ActnList.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"

#include <QDebug>

TMDIFont::TMDIFont(IDisplayHost& Host)
    : TDisplayWindow(Host, TMdiChildKind::SingleValue, "MDIFont", TItemChoice::One, 86)
{
  SetCaption(String());
  Label1 = new TLabel(this);
  Label1->SetName(QStringLiteral("Label1"));
  Label1->SetAutoSize(false);
  Label1->SetAlignment(taCenter);
  Label1->SetLayout(tlCenter);
  // An opaque label paints its own background, the colour that the operator and a saved layout
  // change.
  Label1->SetTransparent(false);
  Label1->SetColor(clBtnFace);
  Label1->Font()->SetName(QStringLiteral("Arial"));
  Label1->Font()->SetHeight(-64);
  Label1->SetCaption(QStringLiteral("-0000.000"));
  SetContent(Label1);
  AddAppearanceItems();
}

TMDIFont::~TMDIFont() = default;

String TMDIFont::ClassName() const { return QStringLiteral("TMDIFont"); }

int32_t TMDIFont::DefaultHeight() const { return 120; }

void TMDIFont::ChooseItem(int32_t N)
{
  SetCaption(Action(N)->Caption());
  // N counts from 1: item 3 reads entry 5 and sets mask 4 (bit 2). The index must be stored before
  // ShowValue, which reads it.
  DataNumber = 2 * N - 1;
  SetItemMask(static_cast<int32_t>(1u << (N - 1)));
  ShowValue();
}

void TMDIFont::ShowValue()
{
  // No item yet: the design text stays. Not entry 0 of the table, which
  // every unfitted item writes.
  if (DataNumber <= 0)
    return;
  const std::vector<String>& Data = Core().DataArray;
  // A table rebuilt by a settings load while this window still stands
  // may be shorter than the item's index.
  if (static_cast<size_t>(DataNumber) < Data.size())
    Label1->SetCaption(Data[static_cast<size_t>(DataNumber)]);
  else
    Label1->SetCaption(QStringLiteral("9.999"));
}

void TMDIFont::ApplySamples()
{
  if (DataNumber > 0)
    ShowValue();
}

bool TMDIFont::Appearance(TLayoutAppearance& Out) const
{
  AppearanceOf(Label1->Color(), *Label1->Font(), Out);
  return true;
}

void TMDIFont::ApplyLayoutAppearance(const TLayoutWindow& Layout)
{
  Label1->SetColor(static_cast<TColor>(Layout.Form_Color));
  // Works on a copy that starts from the label's font, so anything LayoutFont leaves alone keeps
  // its present setting.
  TFont F;
  F.Assign(Label1->Font());
  LayoutFont(Layout, F);
  Label1->SetFont(&F);
}

void TMDIFont::ColorSelect1Accept() { Label1->SetColor(ColorSelect1->Color()); }

void TMDIFont::FontEdit1Accept()
{
  Label1->SetFont(FontEdit1->DialogFont());
  ProcessMessages();
  Repaint();
}
