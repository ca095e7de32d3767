/*
 * Gives the display windows their common life: naming, item actions, pop-up menu, membership of
 * the host's children and the path of a sample to the screen. An item action runs ActionExecute,
 * then ToggleItem or ChooseItem; a toggle changes the check mark, DataNumberArray and the host's
 * mask together before ScreenSetup rebuilds the content. A sample enters at DataUpdate and is
 * shown later, when the pacer calls Refresh. The empty virtual methods are hooks that a kind
 * overrides where it needs them. FRegistered makes sure that the host is told only once that the
 * window leaves, whichever of FormClose, Close or the destructor comes first.
 */
#include "app/windows/DisplayWindow.h"

#include "app/core/CoreData.h"
#include "chart/editor/form/ChartActionEdit.h"
#include "app/windows/ChartScaleDlg.h"
#include "app/windows/DisplayHost.h"
#include "app/windows/DisplayRefresh.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/CustomChart.h"
#include "platform/ActnList.h"
#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/Messages.h"
#include "platform/StdActns.h"

#include <QDebug>

namespace {

// The items of "Sensor List k" are the actions 10(k-1)+1 .. 10k.
constexpr int32_t ItemsPerList = 10;

int32_t SensorCount(const TCoreData& C) { return static_cast<int32_t>(C.SensorName.size()); }

} // namespace

TDisplayWindow::TDisplayWindow(IDisplayHost& Host, TMdiChildKind Kind, const char* FormName, TItemChoice Choice,
                               int32_t ClientHeight)
    : TForm(Host.Frame()->Owner() ? Host.Frame()->Owner() : Host.Frame()), FHost(Host), FKind(Kind),
      FFormName(QString::fromLatin1(FormName)), FChoice(Choice)
{
  // The search runs over the owner's components: with MDIGraph and MDIGraph2 present the new
  // window becomes MDIGraph3, and a number given up by a closed window is taken again first.
  String Unique = FFormName;
  if (Owner())
    for (int32_t N = 2; Owner()->FindComponent(Unique); ++N)
      Unique = FFormName + IntToStr(N);
  SetName(Unique);
  SetFormStyle(fsMDIChild);
  SetPosition(poDefault);
  Font()->SetName(QStringLiteral("Arial"));
  Font()->SetHeight(-11);
  SetClientWidth(312);
  SetClientHeight(ClientHeight);

  PopupActionBar1 = new TPopupMenu(this);
  PopupActionBar1->SetName(QStringLiteral("PopupActionBar1"));
  // For TItemChoice::None the action list, the three sub-menus and the entries of FActions all
  // stay null.
  if (FChoice != TItemChoice::None)
    MakeItemActions();

  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  // The subclass is not constructed yet at this point, so a virtual call the host makes from here
  // reaches this class's version and not the kind's override.
  FHost.RegisterMdiChild(this);
  FRegistered = true;
}

// Covers a window freed without being closed. After a close, Forget finds nothing to remove and
// FRegistered is already false.
TDisplayWindow::~TDisplayWindow()
{
  TDisplayRefresh::Instance().Forget(this);
  if (FRegistered)
    FHost.UnregisterMdiChild(this);
}

String TDisplayWindow::ClassName() const { return QStringLiteral("TDisplayWindow"); }

TCoreData& TDisplayWindow::Core() const { return FHost.Core(); }

void TDisplayWindow::MakeItemActions()
{
  ActionManager1 = new TActionList(this);
  ActionManager1->SetName(QStringLiteral("ActionManager1"));
  TMenuItem* Lists[3] = {};
  const char* const ListNames[3] = {"SensorList11", "SensorList21", "SensorList31"};
  for (int32_t L = 0; L < 3; ++L) {
    auto* List = new TMenuItem(this);
    List->SetName(QString::fromLatin1(ListNames[L]));
    List->SetCaption(QStringLiteral("Sensor List %1").arg(L + 1));
    PopupActionBar1->Items()->Add(List);
    Lists[L] = List;
  }
  SensorList11 = Lists[0];
  SensorList21 = Lists[1];
  SensorList31 = Lists[2];
  // Integer division sorts the actions into lists: N = 10 gives (10 - 1) / 10 = 0, the first list,
  // and N = 11 gives 1, the second, where it is also the first action.
  for (int32_t N = 1; N <= DisplayItemCount; ++N) {
    auto* A = new TAction(this);
    A->SetName(QStringLiteral("Action%1").arg(N));
    A->SetCaption(QStringLiteral("Action%1").arg(N));
    A->SetCategory(QStringLiteral("Sensor List %1").arg((N - 1) / ItemsPerList + 1));
    A->SetActionList(ActionManager1);
    // The first action of each list is reachable before any sensor names
    // them; the others wait for the opening to name them.
    const bool First = (N - 1) % ItemsPerList == 0;
    A->SetEnabled(First);
    A->SetVisible(First);
    A->OnExecute = [this, N](TObject*) { ActionExecute(N); };
    auto* Item = new TMenuItem(this);
    Item->SetAction(A);
    Lists[(N - 1) / ItemsPerList]->Add(Item);
    FActions[static_cast<size_t>(N - 1)] = A;
  }
}

TMenuItem* TDisplayWindow::AddPopupItem(const char* Caption, const char* Name)
{
  auto* Item = new TMenuItem(this);
  Item->SetName(QString::fromLatin1(Name));
  Item->SetCaption(QString::fromLatin1(Caption));
  PopupActionBar1->Items()->Add(Item);
  return Item;
}

void TDisplayWindow::AddChartItem(TCustomChart* Chart, TChartActionEdit*& Edit, TChartActionCopy*& Copy,
                                  TChartActionSave*& Save)
{
  Edit = new TChartActionEdit(this);
  Edit->SetName(QStringLiteral("ChartActionEdit1"));
  Copy = new TChartActionCopy(this);
  Copy->SetName(QStringLiteral("ChartActionCopy1"));
  Save = new TChartActionSave(this);
  Save->SetName(QStringLiteral("ChartActionSave1"));
  TMenuItem* Menu = AddPopupItem("Chart", "Chart1Item");
  // This order is the order in the menu: Copy, Save, Edit. It differs from the order of the
  // parameters.
  for (TCustomChartAction* Action : {static_cast<TCustomChartAction*>(Copy), static_cast<TCustomChartAction*>(Save),
                                     static_cast<TCustomChartAction*>(Edit)}) {
    Action->SetCategory(QStringLiteral("Chart"));
    Action->SetChart(Chart);
    auto* Item = new TMenuItem(this);
    Item->SetAction(Action);
    Menu->Add(Item);
  }
}

void TDisplayWindow::NoDatesWhileEmpty(TCustomChart* Chart)
{
  // Assigned outright, so it replaces a handler the axis already has. KeepLabelsWhole wraps the
  // handler it finds, so on the same axis it must be called after this. The chart is held by
  // pointer and has to outlive the handler.
  Chart->BottomAxis()->OnDrawLabel = [Chart](TChartAxis* Axis, int32_t&, int32_t&, int32_t&, String&, bool& Draw) {
    if (!Axis->IsDateTime())
      return;
    // One point in one series is enough to leave the labels as they are.
    for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
      if (Chart->GetSeries(I)->Count() > 0)
        return;
    Draw = false;
  };
}

void TDisplayWindow::KeepLabelsWhole(TChartAxis* Axis)
{
  // Copied before the new handler is assigned; the lambda then owns the copy. Reading the axis's
  // handler inside the lambda would make it call itself.
  const TAxisDrawLabelEvent Before = Axis->OnDrawLabel;
  Axis->OnDrawLabel = [Before](TChartAxis* A, int32_t& X, int32_t& Y, int32_t& Z, String& Text, bool& Draw) {
    if (Before)
      Before(A, X, Y, Z, Text, Draw);
    // A turned label's bounds are not its box on the screen.
    if (!Draw || A->LabelsAngle() != 0)
      return;
    const TRect& Chart = A->ParentChart()->ChartBounds();
    const TAxisLabelsFormat* F = A->LabelsFormat();
    // Tested after the earlier handler, which may have moved X or Y. With Right = 300 and a width
    // of 30, a label at X = 270 just fits and one at 271 is left out.
    Draw = X >= Chart.Left && Y >= Chart.Top && X + F->Width() <= Chart.Right && Y + F->Height() <= Chart.Bottom;
  };
}

void TDisplayWindow::AddAppearanceItems()
{
  ColorSelect1 = new TColorSelect(this);
  ColorSelect1->SetName(QStringLiteral("ColorSelect1"));
  ColorSelect1->SetCaption(QStringLiteral("Select &Color..."));
  ColorSelect1->SetHint(QStringLiteral("Color Select"));
  ColorSelect1->OnAccept = [this](TObject*) { ColorSelect1Accept(); };
  FontEdit1 = new TFontEdit(this);
  FontEdit1->SetName(QStringLiteral("FontEdit1"));
  FontEdit1->SetCaption(QStringLiteral("Select &Font..."));
  FontEdit1->SetHint(QStringLiteral("Font Select"));
  FontEdit1->OnAccept = [this](TObject*) { FontEdit1Accept(); };
  const auto Entry = [this](TMenuItem* Parent, TAction* A) {
    auto* Item = new TMenuItem(this);
    Item->SetAction(A);
    Parent->Add(Item);
  };
  Entry(AddPopupItem("Background", "Background1"), ColorSelect1);
  Entry(AddPopupItem("Font", "Font1"), FontEdit1);
}

void TDisplayWindow::SetContent(TControl* Content)
{
  Content->SetParent(this);
  Content->SetAlign(alClient);
  Content->SetPopupMenu(PopupActionBar1);
}

TAction* TDisplayWindow::Action(int32_t N) const
{
  if (N < 1 || N > DisplayItemCount)
    return nullptr;
  return FActions[static_cast<size_t>(N - 1)];
}

bool TDisplayWindow::ItemSelectable(const String&) const { return true; }

int32_t* TDisplayWindow::ItemMaskEntry()
{
  if (FScreenNumber < 1)
    return nullptr;
  // The returned pointer leads into the host's vector and is good only until that vector grows, so
  // use it at once and do not keep it. Screen number 3 on an empty vector makes three entries of 0
  // and returns the last.
  std::vector<int32_t>& Masks = FHost.ItemMasks();
  const auto Index = static_cast<size_t>(FScreenNumber - 1);
  if (Index >= Masks.size())
    Masks.resize(Index + 1, 0);
  return &Masks[Index];
}

// Unlike ItemMaskEntry this never grows the host's vector: a number without an entry reads as 0.
int32_t TDisplayWindow::ItemMask() const
{
  const std::vector<int32_t>& Masks = FHost.ItemMasks();
  if (FScreenNumber < 1 || static_cast<size_t>(FScreenNumber) > Masks.size())
    return 0;
  return Masks[static_cast<size_t>(FScreenNumber - 1)];
}

std::vector<int32_t> TDisplayWindow::ShownItems() const
{
  std::vector<int32_t> Items;
  for (int32_t N = 1; N <= DisplayItemCount; ++N)
    if (DataNumberArray[static_cast<size_t>(N - 1)] != 0)
      Items.push_back(N);
  return Items;
}

// Item 4 is the slot whose index is 7. The first match is returned.
int32_t TDisplayWindow::ItemSlot(int32_t N) const
{
  const TCoreData& C = Core();
  for (int32_t Slot = 0; Slot < SlotCount; ++Slot)
    if (C.SlotIndex(Slot) == 2 * N - 1)
      return Slot;
  return -1;
}

String TDisplayWindow::ItemName(int32_t N) const
{
  const std::vector<String>& Names = Core().SensorName;
  if (N < 1 || static_cast<size_t>(N) > Names.size())
    return String();
  return Names[static_cast<size_t>(N - 1)];
}

// Stores the same font values that LayoutFont puts back. A value added to one must be added to the
// other, or it is lost between saving and reopening.
void TDisplayWindow::AppearanceOf(TColor Color, const TFont& Font, TLayoutAppearance& Out)
{
  Out.Color = static_cast<int32_t>(Color);
  Out.FontName = Font.Name();
  Out.FontCharSet = Font.Charset();
  Out.FontColor = static_cast<int32_t>(Font.Color());
  Out.FontSize = Font.Size();
  Out.FontStyle = Font.Style();
}

void TDisplayWindow::LayoutFont(const TLayoutWindow& Layout, TFont& Into)
{
  Into.SetName(Layout.Form_Font_Name);
  Into.SetCharset(static_cast<TFontCharset>(Layout.Form_Font_CharSet));
  Into.SetColor(static_cast<TColor>(Layout.Form_Font_Color));
  Into.SetSize(Layout.Form_Font_Size);
  Into.SetStyle(static_cast<TFontStyles>(Layout.Form_Font_Style));
}

// Changes the recorded mask only; check marks, DataNumberArray and the content are left to the
// caller.
void TDisplayWindow::SetItemMask(int32_t Value)
{
  if (int32_t* Entry = ItemMaskEntry())
    *Entry = Value;
}

void TDisplayWindow::ActionExecute(int32_t N)
{
  TAction* A = Action(N);
  // Numbers outside 1..30 end here too, because Action returns null for them, and so does every
  // number in a window without item actions.
  if (!A || !A->Enabled() || !A->Visible())
    return;
  // Without a sensor there is no item N: its name, value and history would
  // be read past the end of the core's tables.
  if (N > SensorCount(Core()))
    return;
  if (FChoice == TItemChoice::One)
    ChooseItem(N);
  else
    ToggleItem(N);
}

void TDisplayWindow::ToggleItem(int32_t N)
{
  TAction* A = Action(N);
  // Item 5 has bit 16 and the DataNumberArray value 9. The highest bit, 1 << 29 for item 30, still
  // fits the signed entry.
  const int32_t Bit = static_cast<int32_t>(1u << (N - 1));
  // Null before the window is numbered; the toggle then changes only the check mark and
  // DataNumberArray. The check mark alone decides the direction, so it must agree with the mask:
  // adding 16 to an entry that already holds it would give 32, the bit of item 6.
  int32_t* Entry = ItemMaskEntry();
  // Added and taken away rather than set: starting from 0 and toggling,
  // the entry is the mask.
  if (A->Checked()) {
    A->SetChecked(false);
    DataNumberArray[static_cast<size_t>(N - 1)] = 0;
    if (Entry)
      *Entry -= Bit;
  } else {
    A->SetChecked(true);
    DataNumberArray[static_cast<size_t>(N - 1)] = 2 * N - 1;
    if (Entry)
      *Entry += Bit;
  }
  ScreenSetup();
}

void TDisplayWindow::ChooseItem(int32_t) {}

void TDisplayWindow::ScreenSetup()
{
  // Comes first, since a picture still being drawn may read the content that the steps below
  // replace.
  WaitForPictures();
  DataUpdateFlag = ItemMask() >= 1 ? 1 : 0;
  // Dropped before the rebuild, not after it: a sample recorded while ContentSetup pumps messages
  // then stays for the next pass.
  DiscardSamples();
  ContentSetup();
}

void TDisplayWindow::ContentSetup() {}

void TDisplayWindow::ItemsPrepared() {}

// Request ignores a window that is already waiting, so ten samples before a pass make ten calls of
// RecordSample but a single refresh.
void TDisplayWindow::DataUpdate()
{
  RecordSample();
  TDisplayRefresh::Instance().Request(this);
}

void TDisplayWindow::Refresh() { ApplySamples(); }

// Called from the pacer's catch block, so one window's failure is reported and the pass goes on
// with the others.
void TDisplayWindow::RefreshFailed(const String& Error) { FHost.WindowUpdateFailed(*this, Error); }

void TDisplayWindow::RecordSample() {}

void TDisplayWindow::ApplySamples() {}

void TDisplayWindow::DiscardSamples() {}

// The flag stays 0 until a ScreenSetup finds an item in the mask.
void TDisplayWindow::FormShow() { DataUpdateFlag = 0; }

void TDisplayWindow::FormClose(TObject*, TCloseAction& Action)
{
  Action = caFree;
  // Freed later, from the message loop: no sample may reach it meanwhile.
  if (FRegistered) {
    // Cleared before the call, so that a nested close or the destructor does not unregister the
    // window a second time.
    FRegistered = false;
    FHost.UnregisterMdiChild(this);
  }
  // Its name is free at once for the next window of its kind (a settings
  // load reopens the layout's windows before these are freed).
  SetName(String());
  TDisplayRefresh::Instance().Forget(this);
}

int32_t TDisplayWindow::DefaultHeight() const { return 240; }

void TDisplayWindow::KindSetup() {}

void TDisplayWindow::ApplyLayoutAppearance(const TLayoutWindow&) {}

void TDisplayWindow::ColorSelect1Accept() {}

void TDisplayWindow::FontEdit1Accept() {}

void TDisplayWindow::Close()
{
  TDisplayRefresh::Instance().Forget(this);
  WaitForPictures();
  // FormClose asks for caFree, which frees the form later from the message loop, so the members
  // may still be read after this returns.
  TCustomForm::Close();
  // A close that did not free the window (none of the kinds refuses one)
  // must still leave the children, as the core expects of Close.
  if (FRegistered) {
    FRegistered = false;
    FHost.UnregisterMdiChild(this);
  }
}

void TDisplayWindow::Chart1ClickAxis(TChartAxis* Axis)
{
  if (!Axis)
    return;
  if (!ChartScaleDlg) {
    qWarning().noquote() << QStringLiteral("Fathomix: no chart-scale dialog; the axis keeps its scale");
    return;
  }
  // The dialog's loop lets passes draw the chart: its choice waits for them.
  ChartScaleAxisClick(*ChartScaleDlg, *Axis, [this] { WaitForPictures(); });
}

void TDisplayWindow::ProcessMessages()
{
  // Messages handled here can toggle items or close this window, so values read before the call,
  // such as the mask, must be read again after it.
  if (Application)
    Application->ProcessMessages();
  else
    ProcessPendingMessages();
}
