#include "EditorTestSupport.h"
#include "OpenerHost.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/ToolsEditor.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/ZuzGallery.h"
#include "chart/io/BMPExportFormat.h"
#include "chart/io/ChartFile.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "platform/FormLayout.h"

#include <gtest/gtest.h>
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/StdActns.h"
#include "platform/PageControl.h"
#include "platform/ScrollBar.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/Collection.h"
#include "platform/TypInfo.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"
#include "rtl/Strings.h"
#include "rtl/StringList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

TEditorChart::TEditorChart() : TImageTChart(400, 250)
{
  SetName(QStringLiteral("Chart1"));
  Line = new TLineSeries(this);
  Line->SetName(QStringLiteral("Series1"));
  AddSeries(Line);
  Bar = new TBarSeries(this);
  Bar->SetName(QStringLiteral("Series2"));
  AddSeries(Bar);
  const double Values[] = {3, 7, 4, 9, 6, 8};
  for (double V : Values) {
    Line->Add(V);
    Bar->Add(V / 2);
  }
  Line->SetSeriesColor(0x0000C0);
  Bar->SetSeriesColor(0x00A000);
}

QImage TEditorChart::Render()
{
  Invalidate();
  Paint();
  return Image.copy();
}

QByteArray TEditorChart::Stream()
{
  TBytesStream S;
  WriteComponentToStream(S, this);
  return S.Bytes();
}

std::unique_ptr<TEditorChart> TEditorChart::ReadBack()
{
  TMemoryStream File;
  SaveChartToStream(this, File);
  File.SetPosition(0);
  auto Read = std::make_unique<TEditorChart>();
  Read->FreeAllSeries();
  LoadChartFromStream(Read.get(), File);
  return Read;
}

TGalleryAnswer::TGalleryAnswer(std::function<TModalResult(TZuzGallery*)> Answer) : FOld(ZuzShowModalDialog)
{
  ZuzShowModalDialog = [Answer = std::move(Answer)](TForm* F) {
    F->Show();
    QApplication::processEvents();
    return Answer(static_cast<TZuzGallery*>(F));
  };
}

TGalleryAnswer::~TGalleryAnswer() { ZuzShowModalDialog = FOld; }

TShownModalDialog::TShownModalDialog() : FOld(ZuzShowModalDialog)
{
  ZuzShowModalDialog = [this](TForm* F) {
    FShown = F;
    const TModalResult R = F->ShowModal();
    FShown = nullptr;
    return R;
  };
}

TShownModalDialog::~TShownModalDialog() { ZuzShowModalDialog = FOld; }

TOpenerHost::TOpenerHost(const QString& Caption, const QString& ButtonCaption) : TForm(nullptr)
{
  SetCaption(Caption);
  SetBounds(40, 40, 240, 120);
  Button = MakeControl<TButton>(this, 20, 20, 150, 30, ButtonCaption);
}

QPoint TOpenerHost::ButtonOnScreen(TXUser& User)
{
  if (!User.WaitFor([&] { return XFramed(Handle()); }, "the host on the screen"))
    return QPoint();
  return User.OnMain([&] { return Button->Handle()->mapToGlobal(QPoint(75, 15)); });
}

TEditorHost::TEditorHost(int32_t Width, int32_t Height) : FForm(std::make_unique<TForm>(nullptr))
{
  if (Width > 0 || Height > 0)
    FForm->SetBounds(0, 0, Width, Height);
  FForm->Show();
}

TEditorHost::~TEditorHost() = default;

TPanel* TEditorHost::AddPage()
{
  auto* Page = new TPanel(FForm.get());
  Page->SetParent(FForm.get());
  return Page;
}

TPanel* TEditorHost::AddPage(int32_t Width, int32_t Height)
{
  TPanel* Page = AddPage();
  Page->SetBounds(0, 0, Width, Height);
  return Page;
}

TPanel* TEditorHost::AddClientPage()
{
  TPanel* Page = AddPage();
  Page->SetAlign(alClient);
  return Page;
}

namespace {
TColor AnsweredColor = clNone;
int* AnswerCalls = nullptr;
TColor* AnswerStarted = nullptr;
TColorDialogProc PlatformDialog;
} // namespace

TColorDialogAnswer::TColorDialogAnswer(TColor Color)
{
  PlatformDialog = ZuzColorDialog;
  AnsweredColor = Color;
  AnswerCalls = &Calls;
  AnswerStarted = &Started;
  ZuzColorDialog = [](TComponent*, TColor& C, TColorDialogOptions, std::vector<TColor>&) {
    ++*AnswerCalls;
    *AnswerStarted = C;
    if (AnsweredColor == clNone)
      return false;
    C = AnsweredColor;
    return true;
  };
}

TColorDialogAnswer::~TColorDialogAnswer()
{
  ZuzColorDialog = PlatformDialog;
  AnswerCalls = nullptr;
  AnswerStarted = nullptr;
}

TFileAnswer::TFileAnswer(const String& AFileName) : FileName(AFileName), FOld(FileDialogExecute)
{
  FileDialogExecute = [this](const TFileDialogRequest& R) {
    ++Calls;
    Asked = R;
    return FileName;
  };
}

TFileAnswer::~TFileAnswer() { FileDialogExecute = FOld; }

TGoldenLook::TGoldenLook()
{
  FOldStyle = QApplication::style()->name();
  FOldFont = QApplication::font();
  FOldPalette = QApplication::palette();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Tests before may have left another palette behind.
  QApplication::setPalette(QApplication::style()->standardPalette());
  QFont F(QStringLiteral("Liberation Sans"));
  F.setPixelSize(12);
  F.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(F);
}

TGoldenLook::~TGoldenLook()
{
  QApplication::setStyle(QStyleFactory::create(FOldStyle));
  QApplication::setFont(FOldFont);
  QApplication::setPalette(FOldPalette);
}

void EmbedEditorPage(TEditorHost& Host, TCustomForm* Page, TObject* Element)
{
  AddFormTo(Page, Host.AddClientPage(), Element);
}

void TEditorPagesGolden::SetUp()
{
  EnsureQtApplication();
  Look = std::make_unique<TGoldenLook>();
  TEditorPagesTest::SetUp();
}

void TEditorPagesGolden::TearDown()
{
  TEditorPagesTest::TearDown();
  Look.reset();
}

void TEditorPagesGolden::Embed(TCustomForm* Page, TObject* Element)
{
  Page->SetAlign(alClient);
  EmbedEditorPage(*Host, Page, Element);
}

QImage TEditorPagesGolden::Shot() const
{
  QCoreApplication::processEvents();
  return Host->Form()->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

// Visit runs on every published value of Obj and of its nested objects
// and collection items (each reached once).
void WalkPublished(TPersistent* Obj, int32_t Depth, std::vector<const TPersistent*>& Seen,
                   const std::function<void(TPersistent*, const TPropInfo*)>& Visit)
{
  // Deeper than any settings object nests; a guard against a getter that
  // hands out a new object on every read.
  if (!Obj || Depth > 10 || std::find(Seen.begin(), Seen.end(), Obj) != Seen.end())
    return;
  Seen.push_back(Obj);
  for (const TPropInfo* P : GetPropList(Obj)) {
    if (P->NeverStored)
      continue;
    try {
      if (P->Kind != tkClass) {
        Visit(Obj, P);
        continue;
      }
      TPersistent* Sub = GetObjectProp(Obj, P);
      if (!Sub || (dynamic_cast<TComponent*>(Sub) && !P->SubComponent))
        continue;
      WalkPublished(Sub, Depth + 1, Seen, Visit);
      if (auto* Coll = dynamic_cast<TCollection*>(Sub))
        for (int32_t I = 0; I < Coll->Count(); ++I)
          WalkPublished(Coll->Items(I), Depth + 1, Seen, Visit);
    } catch (const std::exception&) {
      // The setter refused the value; the one before stays.
    }
  }
}

} // namespace

String StreamText(const QByteArray& Stream)
{
  TBytesStream Binary(Stream);
  TStringStream Text;
  ObjectBinaryToText(Binary, Text);
  return Text.DataString();
}

String HeldText(TEditorChart& Chart, TObject* Edited)
{
  QByteArray All = Chart.Stream();
  if (auto* Component = dynamic_cast<TComponent*>(Edited)) {
    TBytesStream S;
    WriteComponentToStream(S, Component);
    All += S.Bytes();
  }
  return StreamText(All);
}

String ChangedLines(const String& Before, const String& After)
{
  const QStringList Old = Before.split(QLatin1Char('\n'));
  const QStringList New = After.split(QLatin1Char('\n'));
  String Lines;
  QStringList Left = New;
  for (const QString& L : Old)
    if (!Left.removeOne(L))
      Lines += QStringLiteral("- ") + L.trimmed() + QLatin1Char('\n');
  Left = Old;
  for (const QString& L : New)
    if (!Left.removeOne(L))
      Lines += QStringLiteral("+ ") + L.trimmed() + QLatin1Char('\n');
  return Lines;
}

int32_t StretchPublishedNumbers(TPersistent* Root)
{
  std::vector<const TPersistent*> Seen;
  int32_t Changed = 0;
  WalkPublished(Root, 0, Seen, [&](TPersistent* Obj, const TPropInfo* P) {
    if (!P->IsWritable())
      return;
    if ((P->Kind == tkInteger || P->Kind == tkInt64) && !P->Idents && !P->Wraps32) {
      const int64_t Old = GetOrdProp(Obj, P);
      SetOrdProp(Obj, P, 150);
      Changed += GetOrdProp(Obj, P) != Old ? 1 : 0;
    } else if (P->Kind == tkFloat && P->FloatType() != ftDateTime) {
      const double Old = GetFloatProp(Obj, P);
      SetFloatProp(Obj, P, 150.5678);
      Changed += GetFloatProp(Obj, P) != Old ? 1 : 0;
    }
  });
  return Changed;
}

void MakeLazyParts(TComponent* Root)
{
  std::vector<const TPersistent*> Seen;
  const auto Nothing = [](TPersistent*, const TPropInfo*) {};
  WalkPublished(Root, 0, Seen, Nothing);
  for (int32_t I = 0; I < Root->ComponentCount(); ++I)
    WalkPublished(Root->Components(I), 1, Seen, Nothing);
}

namespace {
// What the chart holds: its stream, and what Unstreamed tells of it.
QByteArray Held(TEditorChart& Chart, const std::function<String(TEditorChart&)>& Unstreamed)
{
  QByteArray Result = Chart.Stream();
  if (Unstreamed)
    Result += Unstreamed(Chart).toUtf8();
  return Result;
}

// Whether either of two changes reached the chart.
bool ChangesWrite(TEditorChart& Chart, const std::function<void(TForm*, int)>& Change, TForm* F, int First, int Second,
                  const std::function<String(TEditorChart&)>& Unstreamed)
{
  const QByteArray Start = Held(Chart, Unstreamed);
  Change(F, First);
  const QByteArray Between = Held(Chart, Unstreamed);
  Change(F, Second);
  return Between != Start || Held(Chart, Unstreamed) != Between;
}

// A host form not yet shown with a client panel for a page.
TPanel* HostPanel(TForm& Host)
{
  Host.SetBounds(0, 0, 520, 420);
  auto* Parent = new TPanel(&Host);
  Parent->SetParent(&Host);
  Parent->SetAlign(alClient);
  return Parent;
}
} // namespace

void ExpectWritesBeforeAndAfterTheShow(const std::function<TForm*(TEditorChart&, TPanel*)>& Make,
                                       const std::function<void(TForm*, int)>& Change, bool WritesWhileHidden,
                                       const std::function<String(TEditorChart&)>& Unstreamed)
{
  TEditorChart Chart;
  MakeLazyParts(&Chart);
  TForm Host(nullptr);
  TPanel* Parent = HostPanel(Host);
  TForm* Page = Make(Chart, Parent);
  ASSERT_FALSE(Page->Showing());
  EXPECT_EQ(ChangesWrite(Chart, Change, Page, 1, 3, Unstreamed), WritesWhileHidden) << "built, not shown";
  Host.Show();
  ASSERT_TRUE(Page->Showing());
  EXPECT_TRUE(ChangesWrite(Chart, Change, Page, 2, 4, Unstreamed)) << "shown";
}

void ExpectWritesWhileShownThenHidden(const std::function<TForm*(TEditorChart&, TPanel*)>& Make,
                                      const std::function<void(TForm*, int)>& Change, bool WritesWhileHidden,
                                      const std::function<String(TEditorChart&)>& Unstreamed)
{
  TEditorChart Chart;
  TForm Host(nullptr);
  TPanel* Parent = HostPanel(Host);
  TForm* Page = Make(Chart, Parent);
  Host.Show();
  ASSERT_TRUE(Page->Showing());
  EXPECT_TRUE(ChangesWrite(Chart, Change, Page, 1, 3, Unstreamed)) << "shown";
  Parent->Hide();
  ASSERT_FALSE(Page->Showing());
  EXPECT_EQ(ChangesWrite(Chart, Change, Page, 2, 4, Unstreamed), WritesWhileHidden) << "hidden after the show";
}

void CatchUpAsTheEventLoopWould()
{
  // Every kind at once: only a delivery of all of them takes the
  // delivered ones out of Qt's list, so that it stays short.
  QCoreApplication::sendPostedEvents();
}

void ClickEveryTab(TWinControl* Root, const std::function<void(const String& Path)>& After, const String& Path,
                   const std::function<bool(TPageControl*)>& Takes)
{
  std::vector<TPageControl*> Pages;
  std::function<void(TWinControl*)> Find = [&](TWinControl* W) {
    for (int32_t I = 0; I < W->ControlCount(); ++I) {
      auto* C = dynamic_cast<TWinControl*>(W->Controls(I));
      if (!C || !C->Showing())
        continue;
      if (auto* P = dynamic_cast<TPageControl*>(C))
        Pages.push_back(P);
      else
        Find(C);
    }
  };
  if (auto* P = dynamic_cast<TPageControl*>(Root))
    Pages.push_back(P);
  else
    Find(Root);
  for (TPageControl* P : Pages) {
    if (Takes && !Takes(P))
      continue;
    for (int32_t T = 0; T < P->TabCount(); ++T) {
      P->ClickTab(T);
      CatchUpAsTheEventLoopWould();
      TTabSheet* Sheet = P->TabSheetOfTab(T);
      if (!Sheet || P->ActivePage() != Sheet)
        continue;
      const String Here = Path + QLatin1Char('/') + Sheet->Caption();
      After(Here);
      ClickEveryTab(Sheet, After, Here, Takes);
    }
  }
}

// Where two controls of the same parent meet, both showing, each as
// "caption (left,top,right,bottom)". Controls aligned to a side or the
// client area are laid out by their parent and left out.
QStringList ControlsCoveringOneAnother(TWinControl* Parent, const QString& Path)
{
  QStringList Found;
  std::vector<TControl*> Placed;
  for (int32_t I = 0; I < Parent->ControlCount(); ++I)
    if (TControl* C = Parent->Controls(I); C->Showing() && C->Align() == alNone)
      Placed.push_back(C);
  const auto Name = [](const TControl* C) {
    const TRect R = C->BoundsRect();
    return QStringLiteral("%1 '%2' (%3,%4,%5,%6)")
        .arg(C->ClassName(), C->Caption())
        .arg(R.Left)
        .arg(R.Top)
        .arg(R.Right)
        .arg(R.Bottom);
  };
  for (std::size_t A = 0; A < Placed.size(); ++A)
    for (std::size_t B = A + 1; B < Placed.size(); ++B) {
      const TRect RA = Placed[A]->BoundsRect(), RB = Placed[B]->BoundsRect();
      if (RA.Left < RB.Right && RB.Left < RA.Right && RA.Top < RB.Bottom && RB.Top < RA.Bottom)
        Found << Path + QStringLiteral(": ") + Name(Placed[A]) + QStringLiteral(" over ") + Name(Placed[B]);
    }
  // A part editor embedded beside the sheet's own controls, however it is
  // aligned, leaves them in sight.
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    auto* Part = dynamic_cast<TCustomForm*>(Parent->Controls(I));
    if (!Part || !Part->Showing())
      continue;
    const TRect RP = Part->BoundsRect();
    for (int32_t J = 0; J < Parent->ControlCount(); ++J)
      if (TControl* C = Parent->Controls(J); C != Part && C->Showing() && !dynamic_cast<TCustomForm*>(C)) {
        const TRect RC = C->BoundsRect();
        if (RP.Left < RC.Right && RC.Left < RP.Right && RP.Top < RC.Bottom && RC.Top < RP.Bottom)
          Found << Path + QStringLiteral(": ") + Name(Part) + QStringLiteral(" over ") + Name(C);
      }
  }
  for (int32_t I = 0; I < Parent->ControlCount(); ++I)
    if (auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I)); W && W->Showing() && !dynamic_cast<TCustomForm*>(W))
      Found += ControlsCoveringOneAnother(W, Path);
  return Found;
}

namespace {

// Check on every windowed control inside Parent that shows, depth first;
// the part editors a page embeds, and what they hold, are left out, as for
// ControlsCoveringOneAnother.
QStringList FoundOnOwnControls(TWinControl* Parent, const std::function<void(TWinControl*, QStringList&)>& Check)
{
  QStringList Found;
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    auto* W = dynamic_cast<TWinControl*>(Parent->Controls(I));
    if (!W || !W->Showing() || dynamic_cast<TCustomForm*>(W))
      continue;
    Check(W, Found);
    Found += FoundOnOwnControls(W, Check);
  }
  return Found;
}

} // namespace

// The check boxes, radio items and chart buttons, showing, whose caption is
// cut short by their width (or runs under a button's symbol), each as
// "caption (width < wanted)".
QStringList CutShortCaptions(TWinControl* Parent, const QString& Path)
{
  return FoundOnOwnControls(Parent, [&Path](TWinControl* W, QStringList& Found) {
    QWidget* Widget = W->WidgetOrNull();
    QList<QAbstractButton*> Boxes = Widget->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (auto* B = qobject_cast<QAbstractButton*>(Widget))
      Boxes << B;
    for (QAbstractButton* B : Boxes)
      if ((qobject_cast<QCheckBox*>(B) || qobject_cast<QRadioButton*>(B)) && B->isVisible() &&
          B->width() < B->sizeHint().width())
        Found << QStringLiteral("%1: '%2' (%3 < %4)").arg(Path, B->text()).arg(B->width()).arg(B->sizeHint().width());
    // A chart button paints its symbol over its right end, where a
    // centred caption longer than the rest would run under it; one ending
    // right at the symbol reads as part of it ("Trend...-"), so it must
    // leave a space's width clear on each side of its centre.
    if (auto* Z = dynamic_cast<TZuzButton*>(W); Z && Z->SymbolVisible() && !Z->Caption().isEmpty()) {
      const QFontMetrics Metrics = Widget->fontMetrics();
      const int32_t Text =
          Metrics.horizontalAdvance(WithoutAccelerator(Z->Caption())) + 2 * Metrics.horizontalAdvance(QLatin1Char(' '));
      const int32_t Room = Z->Width() - 2 * (Z->Width() - Z->SymbolRectangle().Left);
      if (Text > Room)
        Found << QStringLiteral("%1: '%2' (%3 < %4)").arg(Path, Z->Caption()).arg(Room).arg(Text);
    }
  });
}

QStringList ItemsOf(const TStringList* Items)
{
  QStringList L;
  for (int32_t I = 0; I < Items->Count(); ++I)
    L << Items->Strings(I);
  return L;
}

QStringList TabCaptions(const TPageControl* Pages)
{
  QStringList L;
  for (int32_t I = 0; I < Pages->PageCount(); ++I)
    L << Pages->Pages(I)->Caption();
  return L;
}

void ExpectListItems(const std::vector<TListItems>& Rows)
{
  for (const TListItems& Row : Rows)
    EXPECT_EQ(Row.Expected, ItemsOf(Row.Items)) << Row.Name;
}

QStringList CutShortListItems(TWinControl* Parent, const QString& Path)
{
  return FoundOnOwnControls(Parent, [&Path](TWinControl* W, QStringList& Found) {
    if (auto* Tree = qobject_cast<QTreeWidget*>(W->WidgetOrNull())) {
      // A node's room is its row beside its indent (the tree scrolls
      // sideways to it); the text keeps the style's margin on each side.
      const int32_t Margins = 2 * (Tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Tree) + 1);
      for (QTreeWidgetItemIterator It(Tree); *It; ++It) {
        QTreeWidgetItem* Item = *It;
        if (Item->isHidden() || (Item->parent() && !Item->parent()->isExpanded()))
          continue;
        const int32_t Room = Tree->visualItemRect(Item).width();
        if (const int32_t Text = Tree->fontMetrics().horizontalAdvance(Item->text(0)) + Margins; Text > Room)
          Found << QStringLiteral("%1: '%2' (%3 < %4)").arg(Path, Item->text(0)).arg(Room).arg(Text);
      }
      return;
    }
    auto* Box = qobject_cast<QComboBox*>(W->WidgetOrNull());
    if (!Box)
      return;
    // The room is what the style leaves the text beside the arrow and
    // inside the frame.
    QStyleOptionComboBox Option;
    Option.initFrom(Box);
    Option.editable = Box->isEditable();
    Option.frame = Box->hasFrame();
    const int32_t Room =
        Box->style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxEditField, Box).width();
    for (int32_t Item = 0; Item < Box->count(); ++Item)
      if (const int32_t Text = Box->fontMetrics().horizontalAdvance(Box->itemText(Item)); Text > Room)
        Found << QStringLiteral("%1: '%2' (%3 < %4)").arg(Path, Box->itemText(Item)).arg(Room).arg(Text);
  });
}

QStringList ControlsOutOfTheirGroups(TWinControl* Parent, const QString& Path)
{
  return FoundOnOwnControls(Parent, [&Path](TWinControl* W, QStringList& Found) {
    auto* Group = qobject_cast<QGroupBox*>(W->WidgetOrNull());
    if (!Group)
      return;
    // What the style leaves inside the frame and under the caption: this
    // style draws the frame's top line under the caption, so a control
    // placed as on a frame whose caption sits on its line covers the line.
    const QRect Inside = Group->contentsRect();
    for (int32_t J = 0; J < W->ControlCount(); ++J)
      if (TControl* C = W->Controls(J);
          C->Showing() && !Inside.contains(QRect(C->Left(), C->Top(), C->Width(), C->Height())))
        Found << QStringLiteral("%1: '%2': %3 '%4' at %5,%6 %7x%8, inside is %9,%10 %11x%12")
                     .arg(Path, W->Caption(), C->ClassName(), C->Caption())
                     .arg(C->Left())
                     .arg(C->Top())
                     .arg(C->Width())
                     .arg(C->Height())
                     .arg(Inside.left())
                     .arg(Inside.top())
                     .arg(Inside.width())
                     .arg(Inside.height());
  });
}

namespace {

TRect WindowRect(TWinControl* Window, TControl* C, int32_t Width, int32_t Height, bool Client)
{
  const TPoint O = Window->ClientToScreen(TPoint{0, 0});
  const TPoint At = Client ? dynamic_cast<TWinControl*>(C)->ClientToScreen(TPoint{0, 0})
                           : C->Parent()->ClientToScreen(TPoint{C->Left(), C->Top()});
  return TRect{At.X - O.X, At.Y - O.Y, At.X - O.X + Width, At.Y - O.Y + Height};
}

TRect ClientInWindow(TWinControl* Window, TWinControl* W)
{
  return WindowRect(Window, W, W->ClientWidth(), W->ClientHeight(), true);
}

TRect Meet(const TRect& A, const TRect& B)
{
  return TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
               std::min(A.Bottom, B.Bottom)};
}

// Scrolls Window (a sheet or a form that scrolls) so that a control lies
// in its sight, and puts it back where it stood once the search is done.
class TWindowScroll {
public:
  explicit TWindowScroll(TWinControl* Window)
      : FSheet(dynamic_cast<TTabSheet*>(Window)), FForm(dynamic_cast<TCustomForm*>(Window))
  {
    if (FForm && !FForm->AutoScroll())
      FForm = nullptr;
    FStart = FSheet ? FSheet->ScrollPosition() : FForm ? FForm->ScrollPosition() : TPoint{0, 0};
  }
  ~TWindowScroll()
  {
    if (FSheet)
      FSheet->SetScrollPosition(FStart);
    else if (FForm)
      FForm->SetScrollPosition(FStart);
  }
  TWindowScroll(const TWindowScroll&) = delete;
  TWindowScroll& operator=(const TWindowScroll&) = delete;
  void BringIntoView(TControl* C)
  {
    if (FSheet)
      FSheet->ScrollInView(C);
    else if (FForm)
      FForm->ScrollInView(C);
  }

private:
  TTabSheet* FSheet;
  TCustomForm* FForm;
  TPoint FStart;
};

struct TSightSearch {
  TWinControl* Window;
  TWinControl* Page;
  const QString& Path;
  const TOutOfSightRule& Rule;
  QStringList Found;

  bool Strict() const { return Rule.Scrolling == TScrolling::Nothing; }
  // The page's own controls and those of the forms it lets in are
  // searched; a part editor lays out its own.
  bool Searched(TControl* Form) const { return Form == Page || (Rule.Enter && Rule.Enter(Form)); }

  // What Window shows of C's holder: strictly, each holder up to Window
  // cuts it; else only Window does, what lies inside scrolling into sight.
  TRect ShownAround(TControl* C) const
  {
    TRect Shown = ClientInWindow(Window, Window);
    if (Strict())
      for (TWinControl* Up = C->Parent(); Up && Up != Window; Up = Up->Parent())
        Shown = Meet(Shown, ClientInWindow(Window, Up));
    return Shown;
  }

  void Measure(TControl* C, TWindowScroll& Scroll)
  {
    if (Rule.Scrolling == TScrolling::TheWindowToo)
      Scroll.BringIntoView(C);
    const TRect R = WindowRect(Window, C, C->Width(), C->Height(), false);
    const TRect Shown = ShownAround(C);
    if (R.Left < Shown.Left || R.Top < Shown.Top || R.Right > Shown.Right || R.Bottom > Shown.Bottom)
      Found << QStringLiteral("%1: %2 '%3' %4 at (%5,%6,%7,%8), shown (%9,%10,%11,%12)")
                   .arg(Path, C->ClassName(), C->Caption(), C->Name())
                   .arg(R.Left)
                   .arg(R.Top)
                   .arg(R.Right)
                   .arg(R.Bottom)
                   .arg(Shown.Left)
                   .arg(Shown.Top)
                   .arg(Shown.Right)
                   .arg(Shown.Bottom);
  }

  void Search(TWinControl* Holder, TWindowScroll& Scroll)
  {
    for (int32_t I = 0; I < Holder->ControlCount(); ++I) {
      TControl* C = Holder->Controls(I);
      // A piece a part editor lends the page (the axis editor's title
      // sheets) is laid out by that editor, as the part editors are.
      auto* Lender = dynamic_cast<TCustomForm*>(C->Owner());
      if (!C->Showing() || (Lender && !Searched(Lender)) || (Rule.Skip && Rule.Skip(C)))
        continue;
      // A form let in is searched control by control: its frame may reach
      // beyond what shows as long as its controls do not.
      const bool Entered = dynamic_cast<TCustomForm*>(C) && Searched(C);
      if (!Entered)
        Measure(C, Scroll);
      // A gallery scrolls its own pictures into sight.
      auto* W = dynamic_cast<TWinControl*>(C);
      if (!W || (dynamic_cast<TCustomForm*>(W) && !Entered) || dynamic_cast<TChartGalleryPanel*>(W))
        continue;
      if (auto* Pages = dynamic_cast<TPageControl*>(W)) {
        // Counting scrolling, a tab control inside is a holder of its own,
        // whose sheets the callers open and search one by one.
        if (TTabSheet* Sheet = Pages->ActivePage(); Sheet && Strict())
          Search(Sheet, Scroll);
        continue;
      }
      if (Strict()) {
        Search(W, Scroll);
        continue;
      }
      // A scroll box brings what it holds into reach only by its bar.
      if (auto* Box = dynamic_cast<TScrollBox*>(W)) {
        for (int32_t J = 0; J < Box->ControlCount(); ++J)
          if (TControl* In = Box->Controls(J); In->Showing() && In->Top() + In->Height() > Box->ClientHeight() &&
                                               !Box->VertScrollBar()->IsScrollBarVisible())
            Found << QStringLiteral("%1: %2 below its scroll box, no bar").arg(Path, In->ClassName());
      } else
        Search(W, Scroll);
    }
  }
};

} // namespace

bool EveryEmbeddedForm(TControl* C) { return dynamic_cast<TCustomForm*>(C) != nullptr; }

QStringList ControlsOutOfSight(TWinControl* Window, TWinControl* Page, const QString& Path, const TOutOfSightRule& Rule)
{
  TSightSearch S{Window, Page, Path, Rule, {}};
  TWindowScroll Scroll(Window);
  S.Search(Page, Scroll);
  return S.Found;
}

QStringList OutOfSightOnEverySheet(TWinControl* Window, TWinControl* Page, const QString& Path,
                                   const TOutOfSightRule& Rule)
{
  return FoundOnEverySheet(Page, [&](TWinControl*, const QString& Sheets) {
    QTest::qWait(5);
    return ControlsOutOfSight(Window, Page, Path + Sheets, Rule);
  });
}

QStringList ControlsNotWholeIn(TWinControl* Window, TWinControl* Holder, const QString& Path)
{
  QStringList Found = ControlsOutOfSight(Window, Holder, Path, {EveryEmbeddedForm, {}, TScrolling::InsideTheWindow});
  Found += ControlsCoveringOneAnother(Holder, Path);
  Found += CutShortCaptions(Holder, Path);
  Found += CutShortListItems(Holder, Path);
  return Found;
}

QStringList AcceleratorsLeadingNowhere(TWinControl* Parent, const QString& Path)
{
  QStringList Found;
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    // Forms a page embeds (pen, brush, font pages) are searched too: their
    // captions are on the page the user sees.
    TControl* C = Parent->Controls(I);
    if (!C->Showing())
      continue;
    if (auto* L = dynamic_cast<TCustomLabel*>(C);
        L && L->ShowAccelChar() && !L->FocusControl() && AcceleratorOf(L->Caption()))
      Found << QStringLiteral("%1: '%2'").arg(Path, L->Caption());
    if (auto* W = dynamic_cast<TWinControl*>(C))
      Found += AcceleratorsLeadingNowhere(W, Path);
  }
  return Found;
}

QStringList FoundOnEverySheet(TWinControl* Page, const std::function<QStringList(TWinControl*, const QString&)>& Find)
{
  QStringList Found = Find(Page, QStringLiteral("(as opened)"));
  ClickEveryTab(Page, [&](const String& Path) { Found += Find(Page, Path); });
  Found.removeDuplicates();
  return Found;
}

void ChooseItem(TComboBox* Box, int32_t Index)
{
  Box->SetItemIndex(Index);
  if (Box->OnChange)
    Box->OnChange(Box);
}

void ToggleCheck(TCheckBox* Box) { Box->SetChecked(!Box->Checked()); }

namespace {
void CollectControls(TWinControl* Parent, std::vector<TControl*>& Into)
{
  for (int32_t I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    Into.push_back(C);
    if (auto* W = dynamic_cast<TWinControl*>(C))
      CollectControls(W, Into);
  }
}

std::vector<TControl*> ControlsOf(TWinControl* Page)
{
  std::vector<TControl*> All;
  CollectControls(Page, All);
  return All;
}

// The controls of a walk, heard as they are freed: a change may free
// controls the walk has yet to reach, and looking for each again in the
// whole tree before every step made the walks over every page quadratic
// in its controls. Each listener hears a few controls only, since a freed
// control takes itself out of its listener's list one entry at a time.
class TControlsWatch {
public:
  explicit TControlsWatch(const std::vector<TControl*>& Controls)
  {
    constexpr std::size_t PerListener = 16;
    for (std::size_t I = 0; I < Controls.size(); ++I) {
      if (I % PerListener == 0)
        FListeners.push_back(std::make_unique<TListener>(FGone));
      Controls[I]->FreeNotification(FListeners.back().get());
    }
  }
  bool Freed(const TControl* C) const { return FGone.count(C) > 0; }

private:
  class TListener : public TComponent {
  public:
    explicit TListener(std::unordered_set<const TComponent*>& Gone) : TComponent(nullptr), FGone(Gone) {}

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
      TComponent::Notification(AComponent, Operation);
      if (Operation == opRemove)
        FGone.insert(AComponent);
    }

  private:
    std::unordered_set<const TComponent*>& FGone;
  };
  std::unordered_set<const TComponent*> FGone;
  std::vector<std::unique_ptr<TListener>> FListeners;
};

// Whether C, a control the walk Watch hears, is still on Page: not freed,
// and Page still holds it.
bool StillOn(TWinControl* Page, TControl* C, const TControlsWatch& Watch)
{
  if (Watch.Freed(C))
    return false;
  for (TControl* Up = C->Parent(); Up; Up = Up->Parent())
    if (Up == Page)
      return true;
  return false;
}

// Whether a user reaches C, still on Page: C and every control holding it,
// Page included, enabled (a disabled page takes every control on it out of
// reach).
bool UserReaches(TWinControl* Page, TControl* C, const TControlsWatch& Watch)
{
  if (!StillOn(Page, C, Watch))
    return false;
  for (TControl* Up = C; Up; Up = Up == Page ? nullptr : Up->Parent())
    if (!Up->Enabled())
      return false;
  return true;
}

// Whether C, a control of Page, lies in a control Skip picks.
bool Skipped(TWinControl* Page, TControl* C, const std::function<bool(TControl*)>& Skip)
{
  if (!Skip)
    return false;
  for (TControl* Up = C; Up && Up != Page; Up = Up->Parent())
    if (Skip(Up))
      return true;
  return false;
}

// Every tab of every tab control on Page opened, as far as a user reaches
// it, but in controls Skip picks: opening a sheet builds the pages on it,
// whose controls (the tab controls among them, which follow it in the
// walk) a walk after this reaches.
void OpenEveryTab(TWinControl* Page, const std::function<bool(TControl*)>& Skip = {})
{
  std::vector<TControl*> All = ControlsOf(Page);
  auto Watch = std::make_unique<TControlsWatch>(All);
  for (std::size_t I = 0; I < All.size(); ++I) {
    if (Watch->Freed(All[I]))
      continue;
    auto* Tabs = dynamic_cast<TPageControl*>(All[I]);
    if (!Tabs || Skipped(Page, Tabs, Skip))
      continue;
    bool Opened = false;
    for (int32_t Tab = 0; Tab < Tabs->TabCount() && UserReaches(Page, Tabs, *Watch); ++Tab) {
      Tabs->ClickTab(Tab);
      CatchUpAsTheEventLoopWould();
      Opened = true;
    }
    if (Opened) {
      All = ControlsOf(Page);
      Watch = std::make_unique<TControlsWatch>(All);
    }
  }
}
// A check box toggled, or a combo's item chosen (the last one, then on by
// Pass); false for any other control.
bool ToggleOrChoose(TControl* C, int32_t Pass)
{
  if (auto* Box = dynamic_cast<TCheckBox*>(C)) {
    ToggleCheck(Box);
    return true;
  }
  auto* List = dynamic_cast<TComboBox*>(C);
  if (!List)
    return false;
  if (const int32_t Count = List->Items()->Count(); Count > 0)
    ChooseItem(List, (Count - 1 + Pass) % Count);
  return true;
}
} // namespace

void UseEveryControl(TWinControl* Page)
{
  OpenEveryTab(Page);
  const std::vector<TControl*> All = ControlsOf(Page);
  const TControlsWatch Watch(All);
  for (TControl* C : All)
    if (UserReaches(Page, C, Watch) && ToggleOrChoose(C, 0))
      CatchUpAsTheEventLoopWould();
}

void ChangeEveryControl(TWinControl* Page, int32_t Pass)
{
  OpenEveryTab(Page);
  TColorDialogAnswer Colour(Pass % 2 == 0 ? clLime : clFuchsia);
  // The dialogs the buttons open go back to the platform on every way out.
  struct TModalHook {
    std::function<TModalResult(TForm*)> Old = ZuzShowModalDialog;
    ~TModalHook() { ZuzShowModalDialog = Old; }
  } Hook;
  ZuzShowModalDialog = [](TForm* Dialog) {
    UseEveryControl(Dialog);
    return mrOk;
  };
  const std::vector<TControl*> All = ControlsOf(Page);
  const TControlsWatch Watch(All);
  for (TControl* C : All) {
    if (!UserReaches(Page, C, Watch) || ToggleOrChoose(C, Pass))
      continue;
    if (auto* Bar = dynamic_cast<TTrackBar*>(C))
      Bar->SetPosition(Bar->Min() + (Bar->Max() - Bar->Min()) * (1 + Pass % 2) / 3);
    else if (auto* Arrows = dynamic_cast<TUpDown*>(C))
      Arrows->ClickButton(btNext);
    else if (auto* Edit = dynamic_cast<TEdit*>(C))
      Edit->SetText(QString::number(11 + Pass));
    else if (auto* Button = dynamic_cast<TZuzButton*>(C))
      Button->Click();
    CatchUpAsTheEventLoopWould();
  }
}

struct TEveryDialogWaits::TState {
  std::function<void()> Wait;
  bool Ok;
  // A picture for the dialogs that open one, a name beside it for those
  // that save.
  QTemporaryDir Folder;
  String PictureFile = Folder.filePath(QStringLiteral("picture.bmp"));
  String SavedFile = Folder.filePath(QStringLiteral("saved.png"));
  int32_t Shown = 0;
  QTimer ModalWatch;
  decltype(ZuzShowModalDialog) Modal = ZuzShowModalDialog;
  TColorDialogProc ZuzColor = ZuzColorDialog;
  decltype(ColorDialogExecute) Color = ColorDialogExecute;
  decltype(FontDialogExecute) Font = FontDialogExecute;
  decltype(FileDialogExecute) File = FileDialogExecute;
  decltype(FilterFileDialogExecute) FilterFile = FilterFileDialogExecute;
  decltype(YesNoDialogExecute) YesNo = YesNoDialogExecute;
  decltype(YesNoCancelDialogExecute) YesNoCancel = YesNoCancelDialogExecute;
  decltype(ShowMessageExecute) Message = ShowMessageExecute;
  decltype(InputQueryExecute) Input = InputQueryExecute;
  decltype(PrintRangeDialogExecute) Print = PrintRangeDialogExecute;

  void Waits()
  {
    if (Shown++ == 0)
      Wait();
  }
  String FileAnswer(const TFileDialogRequest& R) const
  {
    if (!Ok)
      return String();
    return R.Save ? SavedFile : PictureFile;
  }
};

TEveryDialogWaits::TEveryDialogWaits(std::function<void()> Wait, bool Ok) : F(std::make_unique<TState>())
{
  F->Wait = std::move(Wait);
  F->Ok = Ok;
  QImage Dots(4, 4, QImage::Format_RGB32);
  Dots.fill(Qt::blue);
  EXPECT_TRUE(Dots.save(F->PictureFile, "BMP"));
  TState* S = F.get();
  ZuzShowModalDialog = [S](TForm*) {
    S->Waits();
    return S->Ok ? mrOk : mrCancel;
  };
  ZuzColorDialog = [S](TComponent*, TColor& C, TColorDialogOptions, std::vector<TColor>&) {
    S->Waits();
    C = clLime;
    return S->Ok;
  };
  ColorDialogExecute = [S](TColor& C) {
    S->Waits();
    C = clLime;
    return S->Ok;
  };
  FontDialogExecute = [S](TFont& Font) {
    S->Waits();
    Font.SetSize(Font.Size() + 3);
    return S->Ok;
  };
  FileDialogExecute = [S](const TFileDialogRequest& R) {
    S->Waits();
    return S->FileAnswer(R);
  };
  FilterFileDialogExecute = [S](const TFileDialogRequest& R) {
    S->Waits();
    return TFileDialogAnswer{S->FileAnswer(R), 1};
  };
  YesNoDialogExecute = [S](const String&, int32_t, int32_t) {
    S->Waits();
    return S->Ok;
  };
  YesNoCancelDialogExecute = [S](const String&) {
    S->Waits();
    return S->Ok ? mrYes : mrCancel;
  };
  ShowMessageExecute = [S](const String&) { S->Waits(); };
  InputQueryExecute = [S](const String&, const String&, String& Value) {
    S->Waits();
    Value += QStringLiteral("1");
    return S->Ok;
  };
  PrintRangeDialogExecute = [S](TComponent*, int32_t, int32_t, int32_t&, int32_t&) {
    S->Waits();
    return S->Ok;
  };
  // A form shown modally by itself, not through a hook: the program frees
  // what the page edits while it waits, and the user closes it.
  S->ModalWatch.setInterval(1);
  QObject::connect(&S->ModalWatch, &QTimer::timeout, [S] {
    if (QWidget* Modal = QApplication::activeModalWidget()) {
      S->Waits();
      Modal->close();
    }
  });
  S->ModalWatch.start();
}

TEveryDialogWaits::~TEveryDialogWaits()
{
  ZuzShowModalDialog = F->Modal;
  ZuzColorDialog = F->ZuzColor;
  ColorDialogExecute = F->Color;
  FontDialogExecute = F->Font;
  FileDialogExecute = F->File;
  FilterFileDialogExecute = F->FilterFile;
  YesNoDialogExecute = F->YesNo;
  YesNoCancelDialogExecute = F->YesNoCancel;
  ShowMessageExecute = F->Message;
  InputQueryExecute = F->Input;
  PrintRangeDialogExecute = F->Print;
}

int32_t TEveryDialogWaits::Shown() const { return F->Shown; }

int32_t DialogsShownWhile(const std::function<void()>& Ask, std::function<void()> Wait, bool Ok)
{
  const TEveryDialogWaits Dialogs(std::move(Wait), Ok);
  Ask();
  return Dialogs.Shown();
}

void ShowPageAgainFor(TCustomForm* Page, TObject* Edited)
{
  Page->SetVisible(false);
  Page->SetTag(reinterpret_cast<intptr_t>(Edited));
  Page->SetVisible(true);
}

const void* PartEditedOnSheet(const TWinControl* Sheet)
{
  const TCustomForm* Other = nullptr;
  for (int32_t I = 0; I < Sheet->ControlCount(); ++I) {
    TControl* C = Sheet->Controls(I);
    if (!C->Visible())
      continue;
    if (auto* D = dynamic_cast<TPenDialog*>(C))
      return D->ThePen;
    if (auto* D = dynamic_cast<TBrushDialog*>(C))
      return D->TheBrush;
    if (auto* D = dynamic_cast<TFormZuzShape*>(C))
      return D->TheShape;
    if (auto* D = dynamic_cast<TZuzFontEditor*>(C))
      return D->TheFont;
    if (auto* D = dynamic_cast<TTextShapeEditor*>(C))
      return D->Shape;
    if (auto* D = dynamic_cast<TZuzGradientEditor*>(C))
      return D->TheGradient;
    if (auto* D = dynamic_cast<TFramedBorderEditor*>(C))
      return D->Frame;
    if (auto* D = dynamic_cast<TCustomForm*>(C); D && !Other)
      Other = D;
  }
  return Other ? reinterpret_cast<const TObject*>(Other->Tag()) : nullptr;
}

namespace {
// Whether the user sees and reaches C, a control of Page: C and every
// control holding it enabled and not hidden (a sheet behind another tab
// counts as shown: its tab is there to click), none of them one Skip
// picks.
bool ButtonReached(TWinControl* Page, TControl* C, const TDialogWaitButtons& Which)
{
  for (TControl* Up = C; Up; Up = Up == Page ? nullptr : Up->Parent())
    if (!Up->Enabled() || (Up != Page && !Up->Visible() && !dynamic_cast<TTabSheet*>(Up)))
      return false;
  return !Skipped(Page, C, Which.Skip);
}

std::vector<TControl*> ButtonsOf(TWinControl* Page, const TDialogWaitButtons& Which)
{
  std::vector<TControl*> Buttons;
  for (TControl* C : ControlsOf(Page))
    if ((dynamic_cast<TButton*>(C) || dynamic_cast<TSpeedButton*>(C)) && ButtonReached(Page, C, Which) &&
        (Which.Owners.isEmpty() || (C->Owner() && Which.Owners.contains(C->Owner()->ClassName()))))
      Buttons.push_back(C);
  return Buttons;
}
} // namespace

bool InASharedPartEditor(TControl* C)
{
  static const QStringList Shared = {
      QStringLiteral("TPenDialog"),       QStringLiteral("TBrushDialog"),   QStringLiteral("TZuzGradientEditor"),
      QStringLiteral("TFiltersEditor"),   QStringLiteral("TZuzFontEditor"), QStringLiteral("TZuzShadowEditor"),
      QStringLiteral("TBackImageEditor"), QStringLiteral("TFormZuzShape"),  QStringLiteral("TFormZuzAxis")};
  return dynamic_cast<TCustomForm*>(C) && Shared.contains(C->ClassName());
}

QStringList ExpectDialogsOutliveWhatTheyEdit(const std::function<void(TDialogWaitWorld&, TPanel*)>& Make, bool Ok,
                                             const TDialogWaitButtons& Which)
{
  QStringList Waited;
  // The buttons as the page opens (every tab opened), then as the user
  // leaves it after using every control.
  for (bool Used : {false, true}) {
    if (Used && !Which.AlsoAfterUse)
      break;
    for (std::size_t I = 0;; ++I) {
      TDialogWaitWorld World;
      TEditorHost Host(560, 420);
      Make(World, Host.AddClientPage());
      if (!World.Page)
        break;
      const auto FreePage = qScopeGuard([&World] { delete World.Page; });
      if (Used)
        UseEveryControl(World.Page);
      else
        OpenEveryTab(World.Page, Which.Skip);
      const std::vector<TControl*> Buttons = ButtonsOf(World.Page, Which);
      if (I >= Buttons.size())
        break;
      TControl* Button = Buttons[I];
      const String Name = Button->Owner()->ClassName() + QLatin1Char(' ') + Button->Name() + QLatin1Char(' ') +
                          Button->Caption() + QLatin1Char(' ') + Button->Hint();
      SCOPED_TRACE(Name.toStdString());
      QByteArray Left;
      // Dialogs the further steps open are answered too.
      TEveryDialogWaits Dialogs(
          [&World, &Left] {
            World.Free(World);
            if (World.Chart)
              Left = World.Chart->Stream();
          },
          Ok);
      try {
        if (auto* Push = dynamic_cast<TButton*>(Button))
          Push->Click();
        else
          static_cast<TSpeedButton*>(Button)->Click();
        QApplication::processEvents();
      } catch (const std::exception& E) {
        ADD_FAILURE() << "the click raised: " << E.what();
      }
      if (Dialogs.Shown() == 0)
        continue;
      Waited << Name;
      if (World.Chart && World.OnlyWhatIsFreed) {
        EXPECT_EQ(Left, World.Chart->Stream()) << "the chart left changed";
      }
      // The page went with what it edits: nothing of it is left to use.
      if (!World.Page)
        continue;
      if (World.Check)
        World.Check(World);
      UseEveryControl(World.Page);
      World.Page->Hide();
      World.Page->Show();
      QApplication::processEvents();
      UseEveryControl(World.Page);
      if (World.Check)
        World.Check(World);
      if (World.Chart)
        World.Chart->Render();
    }
  }
  Waited.removeDuplicates();
  return Waited;
}

void TypeIntoEdit(TEdit* Edit, const QString& Text)
{
  QWidget* W = Edit->Handle();
  W->setFocus();
  QTest::keyClick(W, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(W, Qt::Key_Delete);
  QTest::keyClicks(W, Text);
}

void ExpectControlRanges(const std::vector<TControlRange>& Rows)
{
  for (const TControlRange& R : Rows) {
    SCOPED_TRACE(R.Name);
    if (const auto* Bar = dynamic_cast<const TTrackBar*>(R.Control)) {
      EXPECT_EQ(Bar->Min(), R.Min);
      EXPECT_EQ(Bar->Max(), R.Max);
      EXPECT_EQ(Bar->Frequency(), R.Step);
    } else if (const auto* UpDown = dynamic_cast<const TUpDown*>(R.Control)) {
      EXPECT_EQ(UpDown->Min(), R.Min);
      EXPECT_EQ(UpDown->Max(), R.Max);
      EXPECT_EQ(UpDown->Increment(), R.Step);
    } else if (const auto* Scroll = dynamic_cast<const TScrollBar*>(R.Control)) {
      EXPECT_EQ(Scroll->Min(), R.Min);
      EXPECT_EQ(Scroll->Max(), R.Max);
      EXPECT_EQ(Scroll->SmallChange(), R.Step);
    } else {
      ADD_FAILURE() << "neither a track bar, an up-down nor a scroll bar";
    }
  }
}

QPoint TabPoint(TPageControl* Pages, const QString& Caption)
{
  for (QTabBar* Bar : Pages->Handle()->findChildren<QTabBar*>())
    for (int I = 0; I < Bar->count(); ++I)
      if (WithoutAccelerator(Bar->tabText(I)) == Caption && Bar->isVisible())
        return Bar->mapToGlobal(Bar->tabRect(I).center());
  return QPoint();
}

QPoint RadioItemPoint(const TControl* Group, const QString& Caption)
{
  for (QRadioButton* R : Group->WidgetOrNull()->findChildren<QRadioButton*>())
    if (R->text() == Caption && R->isVisible())
      return R->mapToGlobal(QPoint(8, R->height() / 2));
  ADD_FAILURE() << "no radio button " << Caption.toStdString();
  return QPoint();
}

namespace {

// The editor library started once for every editor test, after the chart
// core (starting either again does nothing, whichever environment runs
// first).
class TEditorEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    EnsureQtApplication();
    InitializeChartCore();
    InitializeChartEditor();
  }
};
const auto* EditorEnvironment = ::testing::AddGlobalTestEnvironment(new TEditorEnvironment);

} // namespace

struct TEditorHooksKept::TKept {
  decltype(ZuzAddGalleryHook) Add = ZuzAddGalleryHook;
  decltype(ZuzChangeGalleryHook) Change = ZuzChangeGalleryHook;
  decltype(ZuzEditToolHook) EditTool = ZuzEditToolHook;
  decltype(BMPShowFiltersEditor) BitmapFilters = BMPShowFiltersEditor;
};

TEditorHooksKept::TEditorHooksKept() : F(std::make_unique<TKept>()) {}

TEditorHooksKept::~TEditorHooksKept()
{
  ZuzAddGalleryHook = F->Add;
  ZuzChangeGalleryHook = F->Change;
  ZuzEditToolHook = F->EditTool;
  BMPShowFiltersEditor = F->BitmapFilters;
}
