#include "EditorTestSupport.h"

#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartCoreInit.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ZuzGallery.h"
#include "platform/tests/QtTestApp.h"

#include <gtest/gtest.h>
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "rtl/Streams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <QTabBar>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <algorithm>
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
TColorDialogProc PlatformDialog;
} // namespace

TColorDialogAnswer::TColorDialogAnswer(TColor Color)
{
  PlatformDialog = ZuzColorDialog;
  AnsweredColor = Color;
  AnswerCalls = &Calls;
  ZuzColorDialog = [](TComponent*, TColor& C, TColorDialogOptions, std::vector<TColor>&) {
    ++*AnswerCalls;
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

bool StillOn(TWinControl* Page, TControl* C)
{
  const std::vector<TControl*> Now = ControlsOf(Page);
  return std::find(Now.begin(), Now.end(), C) != Now.end();
}
} // namespace

void UseEveryControl(TWinControl* Page)
{
  // Tabs first: opening a sheet builds the pages on it, whose controls the
  // second walk then reaches.
  for (std::size_t I = 0; I < ControlsOf(Page).size(); ++I) {
    auto* Tabs = dynamic_cast<TPageControl*>(ControlsOf(Page)[I]);
    if (!Tabs)
      continue;
    for (int32_t Tab = 0; Tab < Tabs->TabCount() && StillOn(Page, Tabs); ++Tab)
      Tabs->ClickTab(Tab);
  }
  for (TControl* C : ControlsOf(Page)) {
    if (!StillOn(Page, C) || !C->Enabled())
      continue;
    if (auto* Box = dynamic_cast<TCheckBox*>(C))
      ToggleCheck(Box);
    else if (auto* List = dynamic_cast<TComboBox*>(C); List && List->Items()->Count() > 0)
      ChooseItem(List, List->Items()->Count() - 1);
  }
}

void TypeIntoEdit(TEdit* Edit, const QString& Text)
{
  QWidget* W = Edit->Handle();
  W->setFocus();
  QTest::keyClick(W, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(W, Qt::Key_Delete);
  QTest::keyClicks(W, Text);
}

QPoint TabPoint(TPageControl* Pages, const QString& Caption)
{
  for (QTabBar* Bar : Pages->Handle()->findChildren<QTabBar*>())
    for (int I = 0; I < Bar->count(); ++I)
      if (Bar->tabText(I).remove(QLatin1Char('&')) == Caption && Bar->isVisible())
        return Bar->mapToGlobal(Bar->tabRect(I).center());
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
