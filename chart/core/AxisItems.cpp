/*
 * Keeps the labels of a chart axis as a list of items, along with the axis title and the shape
 * behind the labels, and publishes these classes for streaming. An automatic list is emptied by
 * Recycle and refilled through InternalAdd with the same objects, while Add, ReadItems and
 * CopyFrom can turn it into a custom list. An item uses its own format once it has one, otherwise
 * the list's. Listeners hear of an item before it leaves, so they can drop their pointers.
 * IRemoving marks deletions done by the list itself, during which an item's destructor leaves the
 * list alone.
 */
#include "chart/core/AxisItems.h"

#include "platform/CanvasTypeInfo.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/AxisLabelsOwner.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzSelected.h"
#include "chart/canvas/ZuzFont.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Names stand in the order of the enum's values. Must stay above ChartAxisTitleClass, which uses
// it while being initialised in order of definition.
const TEnumInfo TitlePositionInfo("TAxisTitlePosition", {"tpStart", "tpCenter", "tpEnd"});

[[maybe_unused]] const TClassInfo& LabelsFormatClass =
    PublishClass<TAxisLabelsFormat>("TAxisLabelsFormat", "TCustomTextShape");

[[maybe_unused]] const TClassInfo& AxisItemClass = PublishClass<TAxisItem>(
    "TAxisItem", "TPersistent",
    {
        PropObj("Format", &TAxisItem::Format, &TAxisItem::SetFormat).Stored(&TAxisItem::IsFormatStored),
        PropStr("Text", &TAxisItem::Text, &TAxisItem::SetText),
        PropFloat("Value", &TAxisItem::Value, &TAxisItem::SetValue),
    });

using ChartAxisTitle = TChartAxisTitle;
[[maybe_unused]] const TClassInfo& ChartAxisTitleClass = PublishClass<ChartAxisTitle>(
    "TChartAxisTitle", "TCustomTextShape",
    {
        PropInt("Angle", &ChartAxisTitle::Angle, &ChartAxisTitle::SetAngle).Stored(&ChartAxisTitle::IsAngleStored),
        PropStr("Caption", &ChartAxisTitle::Caption, &ChartAxisTitle::SetCaption),
        PropEnum("Position", &ChartAxisTitle::Position, &ChartAxisTitle::SetPosition, TitlePositionInfo, tpCenter),
        PropEnum("TextAlignment", &ChartAxisTitle::TextAlignment, &ChartAxisTitle::SetTextAlignment, AlignmentInfo,
                 taCenter),
    });

[[maybe_unused]] const TClassInfo& BackShapeClass = PublishClass<TAxisBackShape>("TAxisBackShape", "TZuzShape");

} // namespace

// ---------------------------------------------------------------------------

TAxisLabelsFormat::TAxisLabelsFormat(TCustomZuzPanel* AOwner) : TCustomTextShape(AOwner) {}

String TAxisLabelsFormat::ClassName() const { return QStringLiteral("TAxisLabelsFormat"); }

// ---------------------------------------------------------------------------

TAxisItem::TAxisItem(TAxisItems* AOwner) : IAxisItems(AOwner) {}

// Listeners are told first, while the item is still in the list and its own format still exists.
// With IRemoving set the list sees to telling and removal itself, so neither is done here.
TAxisItem::~TAxisItem()
{
  if (IAxisItems && !IAxisItems->IRemoving)
    IAxisItems->FLeaveListeners.Tell(this);
  FFormat.reset();
  if (IAxisItems && !IAxisItems->IRemoving) {
    IAxisItems->Forget(this);
    Repaint();
  }
}

String TAxisItem::ClassName() const { return QStringLiteral("TAxisItem"); }

void TAxisItem::Repaint()
{
  if (TCustomZuzPanel* Panel = IAxisItems ? IAxisItems->IAxis->OwnerPanel() : nullptr)
    Panel->Invalidate();
}

std::unique_ptr<TAxisLabelsFormat> TAxisItem::MakeFormat() const
{
  auto Made = std::make_unique<TAxisLabelsFormat>(IAxisItems ? IAxisItems->IAxis->OwnerPanel() : nullptr);
  Made->InitTransparent(true);
  return Made;
}

TAxisLabelsFormat* TAxisItem::Format()
{
  return FFormat.Get([this] { return MakeFormat(); });
}

void TAxisItem::SetFormat(TAxisLabelsFormat* Value)
{
  FFormat.Set(Value, [this] { return MakeFormat(); });
}

// Makes no format: going through Format() would give each item asked a shape of its own and cut it
// off from later changes to the shared one.
TAxisLabelsFormat* TAxisItem::ActiveFormat() const
{
  return FFormat ? FFormat.get() : (IAxisItems ? IAxisItems->Format() : nullptr);
}

bool TAxisItem::Contains(int32_t X, int32_t Y) const { return FHasBounds && PointInPolygon(TPoint{X, Y}, FBounds, 3); }

void TAxisItem::SetText(const String& Value)
{
  if (FText != Value) {
    FText = Value;
    Repaint();
  }
}

void TAxisItem::SetValue(double Value)
{
  if (FValue != Value) {
    FValue = Value;
    Repaint();
  }
}

// ---------------------------------------------------------------------------

TAxisItems::TAxisItems(IAxisLabelsOwner* AAxis)
    : FFormat(std::make_unique<TAxisLabelsFormat>(AAxis->OwnerPanel())), IAxis(AAxis)
{
  FFormat->InitTextAlignment(taCenter);
  FFormat->InitTransparent(true);
}

// Tells the listeners nullptr once and drops them, so the Clear below reports no single items. The
// spare items are deleted under IRemoving too, or each destructor would search the list and
// repaint the chart.
TAxisItems::~TAxisItems()
{
  FLeaveListeners.Tell(nullptr);
  FLeaveListeners = {};
  FSelected.reset();
  FFormat.reset();
  Clear();
  IRemoving = true;
  for (TAxisItem* I : FSpare)
    delete I;
  IRemoving = false;
}

// Takes the spare put away last, or makes an item when there is none. Text, picture and value are
// set here, the other fields are reset by Recycle; a field added to TAxisItem needs one of the
// two, or a reused item shows its old value. FAuto is left alone.
TAxisItem* TAxisItems::InternalAdd(const String& AText, TZuzPicture* APicture, double AValue)
{
  TAxisItem* I;
  if (FSpare.empty())
    I = new TAxisItem(this);
  else {
    I = FSpare.back();
    FSpare.pop_back();
  }
  I->FText = AText;
  I->FPicture = APicture;
  I->FValue = AValue;
  FItems.push_back(I);
  return I;
}

TAxisItem* TAxisItems::Add(const String& AText, double AValue)
{
  TAxisItem* I = InternalAdd(AText, nullptr, AValue);
  FAuto = false;
  return I;
}

TAxisItem* TAxisItems::Get(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return FItems[Index];
}

void TAxisItems::Forget(TAxisItem* Item)
{
  const auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It != FItems.end())
    FItems.erase(It);
}

// Get raises for a bad index before anything has changed. IRemoving keeps the destructor from
// erasing the entry through Forget, after which the erase by Index would hit the following item.
void TAxisItems::Delete(int32_t Index)
{
  TAxisItem* I = Get(Index);
  FLeaveListeners.Tell(I);
  IRemoving = true;
  delete I;
  IRemoving = false;
  FItems.erase(FItems.begin() + Index);
  if (TCustomZuzPanel* Panel = IAxis->OwnerPanel())
    Panel->Invalidate();
}

void TAxisItems::Clear()
{
  // Loops over a copy, as a listener may change FItems while it is told.
  for (TAxisItem* I : std::vector<TAxisItem*>(FItems))
    FLeaveListeners.Tell(I);
  std::vector<TAxisItem*> Items;
  Items.swap(FItems);
  IRemoving = true;
  for (TAxisItem* I : Items)
    delete I;
  IRemoving = false;
}

// Deletes nothing, unlike Clear. With no spares at first, recycling five labels and adding three
// leaves two in FSpare. An old pointer may soon stand for another label, so the listeners are told
// here too.
void TAxisItems::Recycle()
{
  for (TAxisItem* I : std::vector<TAxisItem*>(FItems))
    FLeaveListeners.Tell(I);
  for (TAxisItem* I : FItems) {
    I->FFormat.reset();
    I->FLabelPos = 0;
    I->FBounds = TFourPoints{};
    I->FHasBounds = false;
  }
  FSpare.insert(FSpare.end(), FItems.begin(), FItems.end());
  FItems.clear();
}

void TAxisItems::SetAutomatic(bool Value)
{
  if (TCustomZuzPanel* Panel = IAxis->OwnerPanel())
    Panel->SetBooleanProperty(FAuto, Value);
  else
    FAuto = Value;
}

TChartAxis* TAxisItems::Axis() const { return IAxis->OwnerAxis(); }

void TAxisItems::AddLeaveListener(const void* Key, std::function<void(TAxisItem*)> Listener)
{
  FLeaveListeners.Add(Key, std::move(Listener));
}

void TAxisItems::RemoveLeaveListener(const void* Key) { FLeaveListeners.Remove(Key); }

void TAxisItems::SetFormat(TAxisLabelsFormat* Value) { FFormat->Assign(Value); }

std::unique_ptr<TZuzSelected> TAxisItems::MakeSelected() const
{
  TCustomZuzPanel* Chart = IAxis->OwnerPanel();
  auto Made = std::make_unique<TZuzSelected>(Chart);
  TZuzHover* H = Made->Hover();
  H->SetParent(Chart);
  H->Assign(FFormat.get());
  H->Font()->SetStyle(H->Font()->Style() | FontStyleBit(fsBold));
  return Made;
}

TZuzSelected* TAxisItems::Selected()
{
  if (!FSelected)
    FSelected = MakeSelected();
  return FSelected.get();
}

void TAxisItems::SetSelected(TZuzSelected* Value)
{
  AssignMadePart(FSelected, Value, [this] { return MakeSelected(); });
}

int32_t TAxisItems::ItemAt(int32_t X, int32_t Y) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (FItems[static_cast<size_t>(I)]->Contains(X, Y))
      return I;
  return -1;
}

void TAxisItems::CopyFrom(TAxisItems* Source)
{
  FFormat->Assign(Source->FFormat.get());
  if (Source->FSelected)
    Selected()->Assign(Source->FSelected.get());
  if (Source->FAuto)
    return;
  Clear();
  // Add clears the flag as well, but is not reached when Source is a custom list without items.
  FAuto = false;
  for (const TAxisItem* I : Source->FItems)
    Add(I->Text(), I->Value());
}

// For a horizontal axis both edges are set: with P = 100 and IHeight = 13 the band is 87 to 100 on
// the other side, else 100 to 113. For a vertical axis only the edge at P is set and the others
// keep their values.
void TAxisItems::InitCalcRect()
{
  TCustomZuzPanel* Chart = IAxis->OwnerPanel();
  if (!Chart)
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  C->AssignFont(FFormat->Font());
  IHeight = C->TextHeight(QStringLiteral("W"));
  const int32_t P = IAxis->OwnerPosLabels();
  if (IAxis->OwnerHorizontal()) {
    if (IAxis->OwnerOtherSide()) {
      IRect.Bottom = P;
      IRect.Top = P - IHeight;
    } else {
      IRect.Top = P;
      IRect.Bottom = P + IHeight;
    }
  } else if (IAxis->OwnerOtherSide())
    IRect.Left = P;
  else
    IRect.Right = P;
}

void TAxisItems::ReadItems(TStream& Stream)
{
  int32_t Count = 0;
  // Read straight from the stream before the reader exists, since the reader buffers ahead and
  // would move the stream past the count.
  Stream.ReadBuffer(&Count, sizeof Count);
  Count = qFromLittleEndian(Count);
  if (Count <= 0)
    return;
  Clear();
  FAuto = false;
  TReader Reader(Stream, 1024);
  for (int32_t N = 0; N < Count; ++N) {
    // The item joins the list before its properties are read, so it has an owner even if the
    // reader raises.
    TAxisItem* I = InternalAdd(String(), nullptr, 0);
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
      Reader.ReadProperty(I);
    Reader.ReadListEnd();
  }
}

void TAxisItems::WriteItems(TStream& Stream)
{
  const int32_t Count = qToLittleEndian(static_cast<int32_t>(FItems.size()));
  Stream.WriteBuffer(&Count, sizeof Count);
  TWriter Writer(Stream, 1024);
  for (TAxisItem* I : FItems) {
    Writer.WriteListBegin();
    Writer.WriteProperties(I);
    Writer.WriteListEnd();
  }
}

// ---------------------------------------------------------------------------

TChartAxisTitle::TChartAxisTitle(TCustomZuzPanel* AOwner) : TCustomTextShape(AOwner)
{
  InitTextAlignment(taCenter);
  InitTransparent(true);
}

String TChartAxisTitle::ClassName() const { return QStringLiteral("TChartAxisTitle"); }

// Another kind of text shape leaves the position as it is. IDefaultAngle is not copied, since it
// belongs to this title's own axis.
void TChartAxisTitle::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TChartAxisTitle*>(Source))
    FPosition = T->FPosition;
  TCustomTextShape::Assign(Source);
}

// For the text Sales, a break and 2020, the break is at index 5 and the first five characters are
// returned. A text that starts with a break has an empty caption.
String TChartAxisTitle::Caption() const
{
  const qsizetype Break = Text().indexOf(ZuzTextLineBreak);
  return Break < 0 ? Text() : Text().left(Break);
}

void TChartAxisTitle::SetPosition(TAxisTitlePosition Value)
{
  if (FPosition != Value) {
    FPosition = Value;
    Repaint();
  }
}

bool TChartAxisTitle::Clicked(int32_t X, int32_t Y) const
{
  return Visible() && !Caption().isEmpty() && ClickedShape(TPoint{X, Y}, ShapeBounds);
}

// ---------------------------------------------------------------------------

TAxisBackShape::TAxisBackShape(TCustomZuzPanel* AOwner) : TZuzShape(AOwner)
{
  DefaultVisible = false;
  SetVisible(false);
  // Hidden at the start, and so a shadow the user shows is written.
  TZuzShadow* S = Shadow();
  S->InitValues(false, S->Color(), S->Size());
  SetDraw3D(true);
}

String TAxisBackShape::ClassName() const { return QStringLiteral("TAxisBackShape"); }
