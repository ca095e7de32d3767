#include "platform/ListBox.h"

#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

// ---------------------------------------------------------------------------
// TCustomListBox

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>())
{
  SetControlStyle(csClickEvents | csSetCaption | csDoubleClicks);
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
  FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TCustomListBox::~TCustomListBox() = default;

String TCustomListBox::ClassName() const { return QStringLiteral("TCustomListBox"); }

int32_t TCustomListBox::Count() const { return FItems->Count(); }

void TCustomListBox::ItemsChanged()
{
  FSelected.resize(static_cast<size_t>(FItems->Count()), false);
  if (FItemIndex >= FItems->Count())
    FItemIndex = -1;
  FillWidget();
}

void TCustomListBox::SetItemIndex(int32_t Value)
{
  if (Value < -1 || Value >= Count())
    Value = -1;
  FItemIndex = Value;
  if (!FMultiSelect)
    std::fill(FSelected.begin(), FSelected.end(), false);
  if (Value >= 0)
    FSelected[static_cast<size_t>(Value)] = true;
  ApplySelection();
}

void TCustomListBox::SetMultiSelect(bool Value)
{
  FMultiSelect = Value;
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()))
    L->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TCustomListBox::Selected(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FSelected[static_cast<size_t>(Index)];
}

void TCustomListBox::SetSelected(int32_t Index, bool Value)
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  if (!FMultiSelect && Value)
    std::fill(FSelected.begin(), FSelected.end(), false);
  FSelected[static_cast<size_t>(Index)] = Value;
  if (Value)
    FItemIndex = Index;
  else if (!FMultiSelect && FItemIndex == Index)
    FItemIndex = -1;
  ApplySelection();
}

int32_t TCustomListBox::SelCount() const
{
  return static_cast<int32_t>(std::count(FSelected.begin(), FSelected.end(), true));
}

void TCustomListBox::ClearSelection()
{
  std::fill(FSelected.begin(), FSelected.end(), false);
  if (!FMultiSelect)
    FItemIndex = -1;
  ApplySelection();
}

void TCustomListBox::Clear() { FItems->Clear(); }

void TCustomListBox::SetSorted(bool Value)
{
  FSorted = Value;
  FItems->SetSorted(Value);
}

void TCustomListBox::ClickItem(int32_t Index, TShiftState Shift)
{
  if (Index < 0 || Index >= Count())
    return;
  if (FMultiSelect && (Shift & (ssCtrl | ssShift))) {
    FSelected[static_cast<size_t>(Index)] = !(Shift & ssCtrl) || !FSelected[static_cast<size_t>(Index)];
    FItemIndex = Index;
    ApplySelection();
  } else {
    std::fill(FSelected.begin(), FSelected.end(), false);
    SetItemIndex(Index);
  }
  Click();
}

QWidget* TCustomListBox::CreateWidget(QWidget* ParentWidget)
{
  auto* L = new QListWidget(ParentWidget);
  L->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  QObject::connect(L, &QListWidget::itemSelectionChanged, L, [this, L] {
    if (FFilling)
      return;
    for (int32_t I = 0; I < L->count() && I < Count(); ++I)
      FSelected[static_cast<size_t>(I)] = L->item(I)->isSelected();
    FItemIndex = L->currentRow();
    Click();
  });
  return L;
}

void TCustomListBox::CreateWnd()
{
  TWinControl::CreateWnd();
  ItemsChanged();
}

void TCustomListBox::FillWidget()
{
  auto* L = qobject_cast<QListWidget*>(WidgetOrNull());
  if (!L)
    return;
  FFilling = true;
  const QSignalBlocker Quiet(L);
  L->clear();
  for (int32_t I = 0; I < Count(); ++I)
    L->addItem(FItems->Strings(I));
  FFilling = false;
  ApplySelection();
}

void TCustomListBox::ApplySelection()
{
  auto* L = qobject_cast<QListWidget*>(WidgetOrNull());
  if (!L)
    return;
  FFilling = true;
  const QSignalBlocker Quiet(L);
  for (int32_t I = 0; I < L->count() && I < Count(); ++I)
    L->item(I)->setSelected(FSelected[static_cast<size_t>(I)]);
  L->setCurrentRow(FItemIndex, QItemSelectionModel::NoUpdate);
  FFilling = false;
}

TListBox::TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
TListBox::~TListBox() = default;
String TListBox::ClassName() const { return QStringLiteral("TListBox"); }

// ---------------------------------------------------------------------------
// TCheckListBox

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
TCheckListBox::~TCheckListBox() = default;
String TCheckListBox::ClassName() const { return QStringLiteral("TCheckListBox"); }

void TCheckListBox::ItemsChanged()
{
  FChecked.resize(static_cast<size_t>(Count()), false);
  TCustomListBox::ItemsChanged();
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull())) {
    FFilling = true;
    const QSignalBlocker Quiet(L);
    for (int32_t I = 0; I < L->count(); ++I) {
      L->item(I)->setFlags(L->item(I)->flags() | Qt::ItemIsUserCheckable);
      L->item(I)->setCheckState(FChecked[static_cast<size_t>(I)] ? Qt::Checked : Qt::Unchecked);
    }
    FFilling = false;
  }
}

bool TCheckListBox::Checked(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FChecked[static_cast<size_t>(Index)];
}

void TCheckListBox::SetChecked(int32_t Index, bool Value)
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  FChecked[static_cast<size_t>(Index)] = Value;
  if (auto* L = qobject_cast<QListWidget*>(WidgetOrNull()); L && Index < L->count()) {
    FFilling = true;
    const QSignalBlocker Quiet(L);
    L->item(Index)->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
  }
}

void TCheckListBox::ClickCheck(int32_t Index)
{
  if (Index < 0 || Index >= Count())
    return;
  SetChecked(Index, !FChecked[static_cast<size_t>(Index)]);
  FireNotify(OnClickCheck, this);
}

QWidget* TCheckListBox::CreateWidget(QWidget* ParentWidget)
{
  QWidget* W = TCustomListBox::CreateWidget(ParentWidget);
  auto* L = qobject_cast<QListWidget*>(W);
  QObject::connect(L, &QListWidget::itemChanged, L, [this, L](QListWidgetItem* Item) {
    if (FFilling)
      return;
    const int32_t I = L->row(Item);
    if (I < 0 || I >= Count())
      return;
    const bool On = Item->checkState() == Qt::Checked;
    if (On == FChecked[static_cast<size_t>(I)])
      return;
    FChecked[static_cast<size_t>(I)] = On;
    FireNotify(OnClickCheck, this);
  });
  return W;
}
