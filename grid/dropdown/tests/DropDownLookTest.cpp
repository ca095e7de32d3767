// What the drop-down edit looks like: colours after styles and tones, the
// selection looks, the label's places, and golden images of the closed
// edit and of an open window with header, footer and size grip.
#include "DropDownHost.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownStrips.h"

#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/tests/GoldenImage.h"

#include <QImage>
#include <QPixmap>

namespace {

QImage Grab(QWidget* W) { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

void Arial(TRurDropDown* E)
{
  E->Font()->SetName(QStringLiteral("Arial"));
  E->Font()->SetSize(9);
}

} // namespace

TEST(DropDownLook, ClosedEditGoldens)
{
  struct Case {
    const char* Golden;
    std::function<void(TRurDropDown*)> Set;
    bool Focus;
  };
  const Case Cases[] = {
      {"edit_bordered", [](TRurDropDown* E) { E->SetText(QStringLiteral("12.50")); E->SetBorderColor(0x0000FF); }, false},
      {"edit_flat", [](TRurDropDown* E) { E->SetText(QStringLiteral("flat")); E->SetFlat(true); }, false},
      {"edit_focused_list", [](TRurDropDown* E) { E->SetEditorEnabled(false); E->SetText(QStringLiteral("Choice")); }, true},
      {"edit_placeholder", [](TRurDropDown* E) { E->SetEmptyText(QStringLiteral("Type a depth")); }, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Golden);
    TDropDownHost H;
    Arial(H.Edit);
    C.Set(H.Edit);
    if (!C.Focus)
      H.Form->SetActiveControl(nullptr);
    H.EditWidget()->clearFocus();
    if (C.Focus)
      H.Edit->SetFocus();
    PumpDropDown();
    EXPECT_GOLDEN(Grab(H.EditWidget()), QString::fromLatin1(C.Golden), 24, 40);
  }
}

TEST(DropDownLook, OpenWindowGolden)
{
  TDropDownHost H;
  Arial(H.Edit);
  H.Edit->DropDownHeader()->SetCaption(QStringLiteral("<b>Sound</b> velocity"));
  H.Edit->DropDownFooter()->SetCaption(QStringLiteral("m/s"));
  H.Edit->DropDownFooter()->Buttons()->Add()->SetCaption(QStringLiteral("OK"));
  H.Edit->SetDropDownHeight(120);
  H.Edit->ShowDropDown();
  PumpDropDown();
  ASSERT_TRUE(H.Open());
  EXPECT_GOLDEN(Grab(H.Popup()), QStringLiteral("open_window"), 24, 60);
}
