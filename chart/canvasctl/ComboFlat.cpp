/*
 * Paints a flat frame over a native combo box and takes it away while the box is in use. The mouse
 * and focus handlers set Inside and call Invalidate; Paint then reads Inside and the focus to
 * choose the look. The item methods pass through to the list of the base class, and the two that
 * read the selection check the index first.
 */
#include "chart/canvasctl/ComboFlat.h"

#include "chart/canvas/ZuzFont.h"
#include "platform/Canvas.h"
#include "platform/Published.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace {
const TEnumInfo ComboBoxStyleInfo("TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                                     "csOwnerDrawVariable"});

// The variable exists for its initializer, which registers the class at program start. The
// defaults must equal the values set in the constructor, or a property left out of a stream would
// load with another value.
[[maybe_unused]] const TClassInfo& ComboFlatClass = PublishClass<TComboFlat>(
    "TComboFlat", "TWinControl",
    {
        PropInt("Height", &TComboFlat::Height, &TComboFlat::SetHeight, 21),
        PropInt("ItemHeight", &TComboFlat::ItemHeight, &TComboFlat::SetItemHeight, 13),
        PropInt("ItemIndex", &TComboFlat::ItemIndex, &TComboFlat::SetItemIndex, -1),
        PropEnum("Style", &TComboFlat::Style, &TComboFlat::SetStyle, ComboBoxStyleInfo, csDropDownList),
        PropInt("DropDownWidth", &TComboFlat::DropDownWidth, &TComboFlat::SetDropDownWidth)
            .Stored(&TComboFlat::IsDropDownWidthStored),
    });
} // namespace

TComboFlat::TComboFlat(TComponent* AOwner) : TComboBox(AOwner)
{
  SetStyle(csDropDownList);
  SetHeight(21);
  SetItemHeight(13);
  SetPaintsOverNative(true);
  // Japanese systems get the library's default font, which holds the
  // glyphs their menus need.
  if (ZuzSystemPrimaryLanguage() == 0x11 && !ZuzFontDefaultName.isEmpty()) {
    Font()->SetName(ZuzFontDefaultName);
    Font()->SetSize(ZuzFontDefaultSize);
  }
}

TComboFlat::~TComboFlat() = default;

String TComboFlat::ClassName() const { return QStringLiteral("TComboFlat"); }

void TComboFlat::Add(const String& Item) { Items()->Add(Item); }

void TComboFlat::AddObject(const String& Item, TObject* AObject) { Items()->AddObject(Item, AObject); }

String TComboFlat::CurrentItem() const
{
  // The index is -1 without a selection and must not reach the list.
  const int32_t I = ItemIndex();
  return I < 0 ? String() : Items()->Strings(I);
}

TObject* TComboFlat::SelectedObject() const
{
  const int32_t I = ItemIndex();
  return I < 0 ? nullptr : Items()->Objects(I);
}

void TComboFlat::Paint()
{
  // Painting nothing leaves the native look as it is.
  if (Inside || Focused())
    return;
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetColor(clBtnFace);
  const int32_t W = Width(), H = Height();
  // Two nested frames, because the border to be covered is two pixels wide.
  C->Rectangle(0, 0, W, H);
  C->Rectangle(1, 1, W - 1, H - 1);
  const QWidget* Box = WidgetOrNull();
  // As wide as a button of a window's title bar.
  const int32_t Button = Box ? Box->style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, Box) : 0;
  // For a box of 100 by 21 and a button of 18 this is the area from (84,1) to (100,20).
  const TRect Drop{W - Button + 2, 1, W, H - 1};
  C->Pen()->SetColor(clWindow);
  C->Rectangle(Drop.Left, Drop.Top, Drop.Right, Drop.Bottom);
  C->MoveTo(Drop.Right - 1, Drop.Top);
  C->LineTo(Drop.Right - 1, Drop.Bottom);
}

void TComboFlat::MouseEnter()
{
  TComboBox::MouseEnter();
  Inside = true;
  Invalidate();
}

void TComboFlat::MouseLeave()
{
  TComboBox::MouseLeave();
  Inside = false;
  Invalidate();
}

void TComboFlat::DoEnter()
{
  TComboBox::DoEnter();
  Inside = false;
  Invalidate();
}

void TComboFlat::DoExit()
{
  // Clearing Inside here makes the box flat once the focus goes, even with the mouse still over
  // it, until the mouse enters again.
  TComboBox::DoExit();
  Inside = false;
  Invalidate();
}
