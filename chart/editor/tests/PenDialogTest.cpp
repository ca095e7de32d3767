// The pen dialog on a real chart's line pen: each control writes its part
// of the pen and the chart draws differently; Cancel restores the pen so
// that the chart's component stream is byte for byte what it was; the
// pen button draws and opens the dialog.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/LineSeries.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/tests/GoldenImage.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TypInfo.h"
#include "platform/tests/XSession.h"

#include <QScopeGuard>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using PenRow = TEditorRow<TPenDialog, TZuzPen>;

class PenDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Pen = Chart->Line->LinePen();
    Pen->SetWidth(2);
    Dialog.reset(CreatePenDialog(nullptr, Pen));
    Dialog->Show();
  }
  void TearDown() override
  {
    Dialog.reset();
    Chart.reset();
  }
  std::unique_ptr<TEditorChart> Chart;
  TZuzPen* Pen = nullptr;
  std::unique_ptr<TPenDialog> Dialog;
};

const PenRow PenRows[] = {
    {"width", [](TPenDialog& D) { D.TBSize->SetPosition(7); }, [](TZuzPen& P) { return P.Width() == 7; }},
    {"style dash", [](TPenDialog& D) { ChooseItem(D.CBStyle, 1); }, [](TZuzPen& P) { return P.Style() == psDash; }},
    {"small dots", [](TPenDialog& D) { ChooseItem(D.CBStyle, 5); }, [](TZuzPen& P) { return P.SmallDots(); }},
    {"hidden", [](TPenDialog& D) { ToggleCheck(D.CBVisible); }, [](TZuzPen& P) { return !P.Visible(); }},
    {"colour",
     [](TPenDialog& D) {
       TColorDialogAnswer Red(clRed);
       D.BColor->Click();
     },
     [](TZuzPen& P) { return P.Color() == clRed; }},
    {"ends flat",
     [](TPenDialog& D) {
       D.TBSize->SetPosition(12);
       ChooseItem(D.CBEndStyle, esFlat);
     },
     [](TZuzPen& P) { return P.EndStyle() == esFlat; }},
    {"joins bevel",
     [](TPenDialog& D) {
       D.TBSize->SetPosition(12);
       ChooseItem(D.CBJoinStyle, jsBevel);
     },
     [](TZuzPen& P) { return P.JoinStyle() == jsBevel; }},
};

TEST_F(PenDialogTest, EachControlWritesThePenAndTheChartDrawsDifferently)
{
  for (const PenRow& Row : PenRows) {
    SCOPED_TRACE(Row.Name);
    TearDown();
    SetUp();
    const QImage Before = Chart->Render();
    Row.Input(*Dialog);
    EXPECT_TRUE(Row.Holds(*Pen));
    EXPECT_TRUE(Dialog->ModifiedPen);
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(PenDialogTest, CancelAfterEveryChangeLeavesTheChartStreamAsItWas)
{
  const QByteArray Before = Chart->Stream();
  const QImage Picture = Chart->Render();
  Dialog->TBTransp->SetPosition(128);
  for (const PenRow& Row : PenRows)
    Row.Input(*Dialog);
  ASSERT_NE(Chart->Stream(), Before);
  Dialog->BCancel->Click();
  EXPECT_EQ(Dialog->ModalResult(), mrCancel);
  EXPECT_EQ(Chart->Stream(), Before);
  EXPECT_EQ(Chart->Render(), Picture);
}

// The transparency bar, the default-colour box and the Gradient tab write
// the pen (the chart draws it) without counting as a change: no
// notification, and Cancel after only such a change keeps it.
TEST_F(PenDialogTest, UncountedChangesStayAfterCancel)
{
  const struct {
    const char* Name;
    std::function<void(TPenDialog&)> Input;
    std::function<bool(TZuzPen&)> Holds;
  } Rows[] = {
      {"transparency", [](TPenDialog& D) { D.TBTransp->SetPosition(200); },
       [](TZuzPen& P) { return P.Color() == TColor(0xC8000000u | 0x0000C0); }},
      {"default colour", [](TPenDialog& D) { ToggleCheck(D.CBDefColor); },
       [](TZuzPen& P) { return P.Color() == clDefault; }},
      {"gradient",
       [](TPenDialog& D) {
         D.PageControl1->ClickTab(D.TabGradient->TabIndex());
         ASSERT_NE(D.IGradient, nullptr);
         ToggleCheck(D.IGradient->CBVisible);
       },
       [](TZuzPen& P) { return P.IsGradientVisible(); }},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    TearDown();
    SetUp();
    // Wide enough for the gradient to show in the line.
    Pen->SetWidth(8);
    Pen->SetColor(0x0000C0);
    Dialog->RefreshPen(Pen);
    int Notified = 0;
    Dialog->OnChangedPen = [&Notified](TObject*) { ++Notified; };
    // The pen's own change event is what repaints the chart that owns it.
    int PenChanges = 0;
    const TNotifyEvent OwnersEvent = Pen->OnChange;
    Pen->OnChange = [&](TObject* Sender) {
      ++PenChanges;
      if (OwnersEvent)
        OwnersEvent(Sender);
    };
    const QImage Before = Chart->Render();
    Row.Input(*Dialog);
    EXPECT_TRUE(Row.Holds(*Pen));
    EXPECT_GT(PenChanges, 0);
    EXPECT_NE(Chart->Render(), Before);
    EXPECT_FALSE(Dialog->ModifiedPen);
    EXPECT_EQ(Notified, 0);
    Dialog->BCancel->Click();
    EXPECT_EQ(Dialog->ModalResult(), mrCancel);
    EXPECT_TRUE(Row.Holds(*Pen));
    Pen->OnChange = OwnersEvent;
  }
}

TEST_F(PenDialogTest, CancelWithoutChangesSendsNoNotification)
{
  int Changes = 0;
  Pen->OnChange = [&](TObject*) { ++Changes; };
  Dialog->BCancel->Click();
  EXPECT_EQ(Changes, 0);
}

TEST_F(PenDialogTest, SmallDotsSwapWidthForSpacingControls)
{
  ChooseItem(Dialog->CBStyle, 5);
  EXPECT_FALSE(Dialog->TBSize->Enabled());
  EXPECT_TRUE(Dialog->ESpace->Enabled());
  EXPECT_TRUE(Dialog->UDSpace->Enabled());
  Dialog->UDSpace->ClickButton(btNext);
  EXPECT_EQ(Pen->SmallSpace(), 1);
  ChooseItem(Dialog->CBStyle, 0);
  EXPECT_FALSE(Pen->SmallDots());
  EXPECT_TRUE(Dialog->TBSize->Enabled());
  EXPECT_FALSE(Dialog->ESpace->Enabled());
}

// Typed spacing stays within the up-down's range (0 to 100); a text that is
// no whole number leaves the spacing as it was; the arrows go on from what
// was typed.
TEST_F(PenDialogTest, TypedSpacingStaysWithinTheUpDownsRange)
{
  ChooseItem(Dialog->CBStyle, 5);
  const struct {
    const char* Text;
    int32_t Expected;
  } Cases[] = {{"7", 7}, {"500", 100}, {"-3", 0}, {"12", 12}, {"abc", 12}, {"", 12}, {"40", 40}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TypeIntoEdit(Dialog->ESpace, QString::fromLatin1(C.Text));
    EXPECT_EQ(Pen->SmallSpace(), C.Expected);
  }
  Dialog->UDSpace->ClickButton(btNext);
  EXPECT_EQ(Pen->SmallSpace(), 41);
}

// A plain platform pen: no Gradient tab, and Cancel gives back its width
// and style.
TEST_F(PenDialogTest, CancelRestoresAPlainPen)
{
  TPen Plain;
  Plain.SetWidth(1);
  std::unique_ptr<TPenDialog> D(CreatePenDialog(nullptr, nullptr));
  D->ThePen = &Plain;
  D->Show();
  EXPECT_FALSE(D->TabGradient->TabVisible());
  ChooseItem(D->CBStyle, 2);
  D->TBSize->SetPosition(4);
  ASSERT_EQ(Plain.Width(), 4);
  ASSERT_EQ(Plain.Style(), psDot);
  D->BCancel->Click();
  EXPECT_EQ(Plain.Width(), 1);
  EXPECT_EQ(Plain.Style(), psSolid);
}

// Each showing takes a new backup and forgets earlier changes: Cancel goes
// back to the pen as it was at the last showing.
TEST_F(PenDialogTest, EachShowingTakesANewBackup)
{
  Dialog->TBSize->SetPosition(5);
  ASSERT_TRUE(Dialog->ModifiedPen);
  Dialog->Hide();
  Dialog->Show();
  EXPECT_FALSE(Dialog->ModifiedPen);
  Dialog->TBSize->SetPosition(9);
  Dialog->BCancel->Click();
  EXPECT_EQ(Pen->Width(), 5);
}

// No pen: the colour button lets go and the content is disabled, and the
// style list and its previews are the dialog's own five (Small Dots was
// the chart pen's); a pen again enables it and lists its kind's styles.
TEST_F(PenDialogTest, NoPenDisablesTheContent)
{
  Dialog->PageControl1->SetActivePage(Dialog->TabStyle);
  ASSERT_EQ(Dialog->StyleCount(), 6);
  Dialog->RefreshPen(nullptr);
  EXPECT_FALSE(Dialog->PageControl1->Enabled());
  EXPECT_EQ(Dialog->BColor->Instance, nullptr);
  EXPECT_EQ(Dialog->StyleCount(), 5);
  EXPECT_EQ(Dialog->Styles->ChartCount(), 5);
  Dialog->RefreshPen(Pen);
  EXPECT_TRUE(Dialog->PageControl1->Enabled());
  EXPECT_EQ(Dialog->BColor->Instance, Pen);
  EXPECT_EQ(Dialog->StyleCount(), 6);
  EXPECT_EQ(Dialog->Styles->ChartCount(), 6);
}

// A pen wider than the track bar goes shows its own width in the label;
// a small-dots pen shows the last style entry with the spacing controls
// enabled instead of the width.
TEST_F(PenDialogTest, FillingShowsWideAndSmallDottedPens)
{
  Pen->SetWidth(150);
  Pen->SetSmallDots(true);
  Pen->SetSmallSpace(3);
  Dialog->RefreshPen(Pen);
  EXPECT_EQ(Dialog->LSize->Caption(), QStringLiteral("150"));
  EXPECT_EQ(Pen->Width(), 150);
  EXPECT_EQ(Dialog->CBStyle->ItemIndex(), Dialog->StyleCount() - 1);
  EXPECT_FALSE(Dialog->TBSize->Enabled());
  EXPECT_FALSE(Dialog->LSize->Enabled());
  EXPECT_TRUE(Dialog->ESpace->Enabled());
  EXPECT_TRUE(Dialog->UDSpace->Enabled());
  EXPECT_EQ(Dialog->UDSpace->Position(), 3);
}

TEST_F(PenDialogTest, DefaultColourBoxIsCheckedOnlyByTheUserAndFreedByAColour)
{
  // A see-through colour: the default colour has no transparency of its own.
  Pen->SetColor(TZuzCanvas::ColorFrom(clGreen, 120));
  Dialog->RefreshPen(Pen);
  ASSERT_EQ(Dialog->TBTransp->Position(), 120);
  ToggleCheck(Dialog->CBDefColor);
  EXPECT_EQ(Pen->Color(), clDefault);
  EXPECT_FALSE(Dialog->CBDefColor->Enabled());
  EXPECT_EQ(Dialog->TBTransp->Position(), 0);
  TColorDialogAnswer Blue(clBlue);
  Dialog->BColor->Click();
  EXPECT_EQ(Pen->Color(), clBlue);
  EXPECT_FALSE(Dialog->CBDefColor->Checked());
  EXPECT_TRUE(Dialog->CBDefColor->Enabled());
}

// The owner's default colour has no transparency to set: the bar is
// out of reach while the pen has it (moved, it would leave the pen as it
// was and show a transparency the pen has not), and in reach again with
// a colour of the pen's own, however the colour came.
TEST_F(PenDialogTest, TransparencyIsOutOfReachWhileThePenHasTheDefaultColour)
{
  Pen->SetColor(clGreen);
  Dialog->RefreshPen(Pen);
  EXPECT_TRUE(Dialog->TBTransp->Enabled());
  ToggleCheck(Dialog->CBDefColor);
  ASSERT_EQ(Pen->Color(), clDefault);
  EXPECT_FALSE(Dialog->TBTransp->Enabled());
  TColorDialogAnswer Blue(clBlue);
  Dialog->BColor->Click();
  ASSERT_EQ(Pen->Color(), clBlue);
  EXPECT_TRUE(Dialog->TBTransp->Enabled());
  TZuzPen Default;
  Default.SetColor(clDefault);
  Dialog->RefreshPen(&Default);
  EXPECT_FALSE(Dialog->TBTransp->Enabled());
  Dialog->RefreshPen(Pen);
  EXPECT_TRUE(Dialog->TBTransp->Enabled());
}

// An embedded page its host points at another pen, after every tab was
// visited: each control shows the new pen and edits it, the first pen
// stays as it was.
TEST_F(PenDialogTest, APagePointedAtAnotherPenShowsAndEditsThatPen)
{
  Pen->SetWidth(5);
  Pen->SetStyle(psDash);
  Pen->SetColor(TZuzCanvas::ColorFrom(clRed, 100));
  Pen->SetVisible(false);
  Pen->SetEndStyle(esFlat);
  Pen->SetJoinStyle(jsBevel);
  TZuzPen Other;
  Other.SetWidth(1);
  Other.SetSmallDots(true);
  Other.SetSmallSpace(4);
  Other.SetColor(clDefault);
  Other.SetEndStyle(esSquare);
  Other.SetJoinStyle(jsMitter);
  TEditorHost Host(400, 400);
  TPenDialog* Page = TPenDialog::InsertForm(Pen, Host.AddClientPage());
  for (TTabSheet* Tab : {Page->TabStyle, Page->TabConnections, Page->TabGradient, Page->TabFormat})
    Page->PageControl1->ClickTab(Tab->TabIndex());
  ASSERT_NE(Page->IGradient, nullptr);
  ASSERT_GT(Page->Styles->ChartCount(), 5);
  Page->RefreshPen(&Other);
  EXPECT_TRUE(Page->CBVisible->Checked());
  EXPECT_EQ(Page->CBStyle->ItemIndex(), 5) << "Small Dots";
  EXPECT_EQ(Page->Styles->SelectedChart(), Page->Styles->Chart(5));
  EXPECT_FALSE(Page->TBSize->Enabled());
  EXPECT_TRUE(Page->ESpace->Enabled());
  EXPECT_EQ(Page->UDSpace->Position(), 4);
  EXPECT_EQ(Page->TBSize->Position(), 1);
  EXPECT_EQ(Page->LSize->Caption(), QStringLiteral("1"));
  EXPECT_EQ(Page->TBTransp->Position(), 0);
  EXPECT_TRUE(Page->CBDefColor->Checked());
  EXPECT_FALSE(Page->CBDefColor->Enabled());
  EXPECT_EQ(Page->CBEndStyle->ItemIndex(), esSquare);
  EXPECT_EQ(Page->CBJoinStyle->ItemIndex(), jsMitter);
  EXPECT_EQ(Page->IGradient->TheGradient, Other.Fill()->Gradient());
  ChooseItem(Page->CBStyle, psDot);
  Page->TBSize->SetPosition(9);
  ChooseItem(Page->CBEndStyle, esRound);
  ToggleCheck(Page->CBVisible);
  EXPECT_EQ(Other.Style(), psDot);
  EXPECT_FALSE(Other.SmallDots());
  EXPECT_EQ(Other.Width(), 9);
  EXPECT_EQ(Other.EndStyle(), esRound);
  EXPECT_FALSE(Other.Visible());
  EXPECT_EQ(Pen->Style(), psDash);
  EXPECT_EQ(Pen->Width(), 5);
  EXPECT_EQ(Pen->EndStyle(), esFlat);
  EXPECT_EQ(Pen->Color(), TZuzCanvas::ColorFrom(clRed, 100));
}

TEST_F(PenDialogTest, APlainPenHasFiveStylesAndNoVisibility)
{
  TPen Plain;
  Dialog->RefreshPen(&Plain);
  EXPECT_EQ(Dialog->StyleCount(), 5);
  EXPECT_FALSE(Dialog->CBVisible->Visible());
  ChooseItem(Dialog->CBStyle, 2);
  EXPECT_EQ(Plain.Style(), psDot);
}

// A plain pen has no ends or joins: shown after a chart pen, the page's
// end and join lists show nothing of that pen and cannot be chosen from;
// a chart pen again brings its own.
TEST_F(PenDialogTest, APlainPenShownAfterAChartPenOffersNoEndsOrJoins)
{
  Pen->SetEndStyle(esFlat);
  Pen->SetJoinStyle(jsBevel);
  Dialog->RefreshPen(Pen);
  ASSERT_TRUE(Dialog->CBEndStyle->Visible()) << "the platform draws wide styled pens";
  TPen Plain;
  Dialog->RefreshPen(&Plain);
  for (TComboBox* Box : {Dialog->CBEndStyle, Dialog->CBJoinStyle}) {
    EXPECT_FALSE(Box->Enabled());
    EXPECT_EQ(Box->ItemIndex(), -1);
  }
  Dialog->RefreshPen(Pen);
  EXPECT_TRUE(Dialog->CBEndStyle->Enabled());
  EXPECT_TRUE(Dialog->CBJoinStyle->Enabled());
  EXPECT_EQ(Dialog->CBEndStyle->ItemIndex(), esFlat);
  EXPECT_EQ(Dialog->CBJoinStyle->ItemIndex(), jsBevel);
}

TEST_F(PenDialogTest, WithoutGeometricPensOnlyAOnePixelPenHasAStyle)
{
  const bool Old = ZuzGeometricPens;
  const auto Restore = qScopeGuard([Old] { ZuzGeometricPens = Old; });
  ZuzGeometricPens = false;
  TZuzPen Wide;
  Wide.SetWidth(2);
  std::unique_ptr<TPenDialog> D(CreatePenDialog(nullptr, &Wide));
  D->Show();
  EXPECT_EQ(D->StyleCount(), 5) << "no Small Dots";
  EXPECT_FALSE(D->CBEndStyle->Visible());
  EXPECT_FALSE(D->CBJoinStyle->Visible());
  EXPECT_FALSE(D->CBStyle->Enabled());
  D->TBSize->SetPosition(1);
  EXPECT_TRUE(D->CBStyle->Enabled());
  D->TBSize->SetPosition(3);
  EXPECT_FALSE(D->CBStyle->Enabled());
}

TEST_F(PenDialogTest, AsADialogItOffersOnlyTheSystemMenuEmbeddedNone)
{
  EXPECT_EQ(Dialog->BorderIcons(), BorderIconBit(biSystemMenu));
  TEditorHost Host(300, 300);
  TPenDialog* Page = TPenDialog::InsertForm(Pen, Host.AddClientPage());
  EXPECT_EQ(Page->BorderIcons(), 0);
  EXPECT_FALSE(Page->PanelButtons->Visible());
}

TEST_F(PenDialogTest, StyleGalleryHasOneChartPerEntryAndChoosesTheStyle)
{
  Dialog->PageControl1->SetActivePage(Dialog->TabStyle);
  ASSERT_EQ(Dialog->Styles->ChartCount(), Dialog->StyleCount());
  EXPECT_EQ(Dialog->Styles->NumCols(), 3);
  EXPECT_EQ(Dialog->Styles->SelectedChart(), Dialog->Styles->Chart(0));
  Dialog->Styles->SelectChart(Dialog->Styles->Chart(3));
  EXPECT_EQ(Pen->Style(), psDashDot);
  EXPECT_EQ(Dialog->CBStyle->ItemIndex(), 3);
  ChooseItem(Dialog->CBStyle, 1);
  EXPECT_EQ(Dialog->Styles->SelectedChart(), Dialog->Styles->Chart(1));
}

// One page shown in turn for a plain pen (five styles) and a chart pen
// (six, with Small Dots): the previews, built on the first visit of the
// Style tab, follow the entries of the pen shown now, so that each preview
// chooses its own entry and the Small Dots preview is there only when its
// entry is.
TEST_F(PenDialogTest, StylePreviewsFollowTheEntriesOfEachPenShownInTurn)
{
  TPen Plain;
  TEditorHost Host(400, 400);
  TPenDialog* Page = TPenDialog::InsertForm(&Plain, Host.AddClientPage());
  Page->PageControl1->ClickTab(Page->TabStyle->TabIndex());
  ASSERT_EQ(Page->Styles->ChartCount(), 5);
  Page->RefreshPen(Pen);
  ASSERT_EQ(Page->StyleCount(), 6);
  ASSERT_EQ(Page->Styles->ChartCount(), 6);
  Page->Styles->SelectChart(Page->Styles->Chart(5));
  EXPECT_TRUE(Pen->SmallDots());
  EXPECT_EQ(Page->CBStyle->ItemIndex(), 5);
  Page->RefreshPen(&Plain);
  ASSERT_EQ(Page->StyleCount(), 5);
  EXPECT_EQ(Page->Styles->ChartCount(), 5);
  EXPECT_EQ(Page->Styles->SelectedChart(), Page->Styles->Chart(Page->CBStyle->ItemIndex()));
}

// Hears every component of its owner's that is freed or taken out.
class TRemovalEar : public TComponent {
public:
  using TComponent::TComponent;
  int32_t Removed = 0;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override
  {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove)
      ++Removed;
  }
};

// A chart pen freed (with the tool or series owning it) while its page
// shows the style previews: the page lets go of it, but frees and builds
// no previews meanwhile, for every component of the page's owner (the
// editor page hosting it) would hear of them while the pen's owner is
// half freed. Shown again, the previews match the list once more.
TEST_F(PenDialogTest, APenFreedUnderItsPreviewsFreesNothingUntilThePageShowsAgain)
{
  auto Going = std::make_unique<TZuzPen>();
  TEditorHost Host(400, 400);
  TPenDialog* Page = TPenDialog::InsertForm(Going.get(), Host.AddClientPage());
  auto* Ear = new TRemovalEar(Page->Owner());
  Page->PageControl1->ClickTab(Page->TabStyle->TabIndex());
  ASSERT_EQ(Page->StyleCount(), 6);
  ASSERT_EQ(Page->Styles->ChartCount(), 6);
  Going.reset();
  EXPECT_EQ(Ear->Removed, 0);
  EXPECT_FALSE(Page->PageControl1->Enabled());
  EXPECT_EQ(Page->StyleCount(), 5);
  Page->Hide();
  Page->Show();
  EXPECT_EQ(Page->Styles->ChartCount(), 5);
  EXPECT_EQ(Page->Styles->SelectedChart(), Page->Styles->Chart(Page->CBStyle->ItemIndex()));
}

// Pixels of colour C on row Y between X0 and X1.
int InkOnRow(const QImage& I, int Y, int X0, int X1, TColor C)
{
  int N = 0;
  for (int X = X0; X <= X1; ++X)
    N += PixelOf(I, X, Y) == ColorToRGB(C) ? 1 : 0;
  return N;
}

// Each style preview is titled by its entry and draws, in its back wall's
// pen, a line from a quarter to three quarters of its width across the
// middle of its chart rectangle: solid and three wide for "Solid", with
// gaps for "Dot". The previews draw through the gallery's smoothing
// canvas, whose pixel centres lie half way between whole coordinates.
// "Small Dots" is a one-pixel dotted pen: smoothed, its line on the middle
// row covers that row and the one above each by half, so every other
// pixel from the quarter on is half the pen's colour over the white
// background, and the pixels between stay white. (The middle of the chart
// rectangle lies at two thirds of the preview's height: the title is
// above it.)
TEST_F(PenDialogTest, EachStylePreviewDrawsItsEntrysLineAcrossTheMiddle)
{
  Dialog->PageControl1->SetActivePage(Dialog->TabStyle);
  ASSERT_EQ(Dialog->StyleCount(), 6);
  enum class TLook { Solid, Gaps, HalfDots };
  struct Row {
    int32_t Entry;
    const char* Title;
    TLook Look;
  };
  for (const Row& R :
       {Row{0, "Solid", TLook::Solid}, Row{2, "Dot", TLook::Gaps}, Row{5, "Small Dots", TLook::HalfDots}}) {
    SCOPED_TRACE(R.Title);
    TGalleryChart* C = Dialog->Styles->Chart(R.Entry);
    EXPECT_EQ(C->Title()->Caption(), QString::fromLatin1(R.Title));
    EXPECT_EQ(C->Hint(), QString::fromLatin1(R.Title));
    const QImage Shot = C->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Shot.width(), C->Width());
    const TColor Ink = C->BackWall()->Pen()->Color();
    const int W = C->Width();
    const int Y = (C->ChartRect.Top + C->ChartRect.Bottom) / 2;
    if (R.Look == TLook::HalfDots) {
      const TColor Half = RGBColor((GetRValue(ColorToRGB(Ink)) + 255) / 2, (GetGValue(ColorToRGB(Ink)) + 255) / 2,
                                   (GetBValue(ColorToRGB(Ink)) + 255) / 2);
      const auto Near = [](TColor A, TColor B) {
        return std::abs(GetRValue(A) - GetRValue(B)) <= 2 && std::abs(GetGValue(A) - GetGValue(B)) <= 2 &&
               std::abs(GetBValue(A) - GetBValue(B)) <= 2;
      };
      for (int Dy : {-1, 0})
        for (int X = W / 4; X < W * 3 / 4; ++X) {
          const bool Dot = (X - W / 4) % 2 == 0;
          EXPECT_TRUE(Dot ? Near(PixelOf(Shot, X, Y + Dy), Half) : PixelOf(Shot, X, Y + Dy) == clWhite)
              << "row " << Y + Dy << " column " << X;
        }
      // Nothing of it on the rows round those two, nor beyond its quarters.
      for (int Dy : {-2, 1})
        EXPECT_EQ(InkOnRow(Shot, Y + Dy, 6, W - 7, clWhite), W - 12) << Dy;
      for (int Dy : {-1, 0}) {
        EXPECT_EQ(InkOnRow(Shot, Y + Dy, 6, W / 4 - 1, clWhite), W / 4 - 6) << Dy;
        EXPECT_EQ(InkOnRow(Shot, Y + Dy, W * 3 / 4, W - 7, clWhite), W - 7 - W * 3 / 4 + 1) << Dy;
      }
      continue;
    }
    const int Inside = W * 3 / 4 - 2 - (W / 4 + 2) + 1;
    // The line's rows lie round the middle: a wide pen's half pixel falls
    // to either side.
    int Full = 0, Broken = 0;
    for (int Dy : {-1, 0, 1}) {
      const int Drawn = InkOnRow(Shot, Y + Dy, W / 4 + 2, W * 3 / 4 - 2, Ink);
      Full += Drawn == Inside ? 1 : 0;
      Broken += Drawn > 0 && Drawn < Inside ? 1 : 0;
      // Nothing of the line beyond its quarters.
      EXPECT_EQ(InkOnRow(Shot, Y + Dy, 6, W / 4 - 3, Ink), 0) << Dy;
      EXPECT_EQ(InkOnRow(Shot, Y + Dy, W * 3 / 4 + 3, W - 7, Ink), 0) << Dy;
    }
    if (R.Look == TLook::Gaps) {
      EXPECT_EQ(Full, 0);
      EXPECT_GT(Broken, 0);
    } else {
      // Three wide, not one.
      EXPECT_GE(Full, 2);
    }
  }
}

// Records the width of the pen each line is drawn with.
class TPenWidthCanvas : public TRecordingCanvas {
public:
  using TRecordingCanvas::LineTo;
  void LineTo(int32_t X, int32_t Y) override
  {
    Widths.push_back(Pen()->Width());
    TRecordingCanvas::LineTo(X, Y);
  }
  std::vector<int32_t> Widths;
};

TEST_F(PenDialogTest, PenButtonDrawsAWidePenSixWideWithoutTouchingIt)
{
  TButtonPen Button;
  Button.SetBounds(0, 0, 75, 25);
  Pen->SetWidth(10);
  Button.LinkPen(Pen);
  int Changes = 0;
  Pen->OnChange = [&](TObject*) { ++Changes; };
  TPenWidthCanvas Canvas;
  Button.DrawSymbol(&Canvas);
  EXPECT_EQ(Canvas.Widths, std::vector<int32_t>{6});
  EXPECT_EQ(Pen->Width(), 10);
  EXPECT_EQ(Changes, 0);
  Button.SetEnabled(false);
  Canvas.Widths.clear();
  Button.DrawSymbol(&Canvas);
  EXPECT_TRUE(Canvas.Widths.empty());
}

// The pen and gradient buttons are chart buttons: they publish what every
// chart button publishes, with the same defaults.
TEST_F(PenDialogTest, PenButtonPublishesTheChartButtonsSettings)
{
  TButtonPen PenButton;
  TButtonGradient GradientButton;
  const struct {
    const char* Prop;
    int64_t Default;
  } Cases[] = {{"SymbolVisible", 1}, {"SymbolWidth", 0}, {"Height", 25}, {"Width", 75}};
  for (TZuzButton* Button : std::initializer_list<TZuzButton*>{&PenButton, &GradientButton})
    for (const auto& C : Cases) {
      SCOPED_TRACE(Button->ClassName().toStdString());
      const TPropInfo* P = GetPropInfo(Button, QString::fromLatin1(C.Prop));
      ASSERT_NE(P, nullptr) << C.Prop;
      EXPECT_TRUE(P->HasDefault) << C.Prop;
      EXPECT_EQ(P->OrdDefault, C.Default) << C.Prop;
      EXPECT_EQ(GetOrdProp(Button, P), C.Default) << C.Prop;
    }
}

TEST_F(PenDialogTest, PenButtonFiresItsClickOnlyAfterOk)
{
  TButtonPen Button;
  Button.LinkPen(Pen);
  int Clicks = 0;
  Button.OnClick = [&](TObject*) { ++Clicks; };
  auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* D = static_cast<TPenDialog*>(F);
    D->Show();
    D->TBSize->SetPosition(4);
    D->BCancel->Click();
    return D->ModalResult();
  };
  Button.Click();
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Pen->Width(), 2);
  ZuzShowModalDialog = [](TForm* F) {
    auto* D = static_cast<TPenDialog*>(F);
    D->Show();
    D->TBSize->SetPosition(4);
    return mrOk;
  };
  Button.Click();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Pen->Width(), 4);
  ZuzShowModalDialog = Old;
}

// As a user does it: a click on the pen button opens the dialog modally;
// after a change Escape closes it as Cancel does (the pen as it was, no
// click event), Return as OK does (the change kept, the click event).
TEST_F(PenDialogTest, PenButtonDialogTakesEscapeAsCancelAndReturnAsOkUnderX)
{
  FATHOMIX_UNDER_X();
  Dialog.reset();
  TForm Host(nullptr);
  Host.SetBounds(80, 80, 240, 120);
  Host.SetCaption(QStringLiteral("Pen button host"));
  auto* Button = new TButtonPen(&Host);
  Button->SetParent(&Host);
  Button->SetBounds(20, 20, 120, 30);
  Button->LinkPen(Pen);
  int Clicks = 0;
  Button->OnClick = [&](TObject*) { ++Clicks; };
  TShownModalDialog Modal;
  const auto Shown = [&] { return dynamic_cast<TPenDialog*>(Modal.Shown()); };
  Host.Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Handle()); }, "the pen button on the screen"))
      return;
    const QPoint Centre = User.OnMain([&] { return Button->Handle()->mapToGlobal(QPoint(60, 15)); });
    struct Row {
      const char* Key;
      int32_t Width;
      int Clicks;
    };
    for (const Row& R : {Row{"Escape", 2, 0}, Row{"Return", 9, 1}}) {
      User.Click(Centre);
      if (!User.WaitFor([&] { return Shown() && XFramed(Shown()->Handle()); }, "the pen dialog shown"))
        return;
      User.OnMain([&] { Shown()->TBSize->SetPosition(9); });
      EXPECT_EQ(User.OnMain([&] { return Pen->Width(); }), 9);
      User.Key(QString::fromLatin1(R.Key));
      // The next click goes to the host once the window manager has given
      // it the focus back: a click during the hand-over was seen lost.
      if (!User.WaitFor([&] { return Shown() == nullptr && Host.Handle()->isActiveWindow(); },
                        "the pen dialog closed and its host active"))
        return;
      EXPECT_EQ(User.OnMain([&] { return Pen->Width(); }), R.Width) << R.Key;
      EXPECT_EQ(User.OnMain([&] { return Clicks; }), R.Clicks) << R.Key;
    }
  });
}

// As a user types it into the spacing box: beyond the range the spacing
// stops at 100, below at 0, letters leave it alone.
TEST_F(PenDialogTest, TypedSpacingUnderXStaysWithinRange)
{
  FATHOMIX_UNDER_X();
  Dialog->PageControl1->SetActivePage(Dialog->TabStyle);
  ChooseItem(Dialog->CBStyle, 5);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Dialog->Handle()); }, "the pen dialog on the screen"))
      return;
    const QPoint Box = User.OnMain([&] {
      return ToQPoint(Dialog->ESpace->ClientToScreen(TPoint{Dialog->ESpace->ClientWidth() / 2, 10}));
    });
    User.Click(Box);
    struct Row {
      const char* Text;
      int32_t Expected;
    };
    for (const Row& R : {Row{"250", 100}, Row{"abc", 100}, Row{"35", 35}, Row{"-8", 0}}) {
      const QString Text = QString::fromLatin1(R.Text);
      User.Key(QStringLiteral("ctrl+a"));
      // xdotool would read a leading "-" as an option of its own.
      if (Text.startsWith(QLatin1Char('-')))
        User.Key(QStringLiteral("minus"));
      User.Type(Text.startsWith(QLatin1Char('-')) ? Text.mid(1) : Text);
      User.WaitFor([&] { return Dialog->ESpace->Text() == Text; }, "the text typed");
      EXPECT_EQ(User.OnMain([&] { return Pen->SmallSpace(); }), R.Expected) << R.Text;
    }
  });
}

// As a user works the style list's open drop-down: Escape closes the list
// and leaves the dialog open; Return takes the entry under the list's
// cursor and does not press the dialog's OK.
TEST_F(PenDialogTest, EscapeAndReturnInTheOpenStyleListStayInTheListUnderX)
{
  FATHOMIX_UNDER_X();
  Dialog->PageControl1->SetActivePage(Dialog->TabStyle);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Dialog->Handle()); }, "the pen dialog on the screen"))
      return;
    const QPoint Box = User.OnMain([&] {
      return ToQPoint(Dialog->CBStyle->ClientToScreen(TPoint{Dialog->CBStyle->ClientWidth() / 2, 10}));
    });
    const auto ListOpen = [&] { return User.OnMain([&] { return Dialog->CBStyle->DroppedDown(); }); };
    User.Click(Box);
    if (!User.WaitFor(ListOpen, "the style list open"))
      return;
    User.Key(QStringLiteral("Escape"));
    EXPECT_TRUE(User.WaitFor([&] { return !ListOpen(); }, "Escape closed the list"));
    User.OnMain([&] {
      EXPECT_TRUE(Dialog->Visible());
      EXPECT_EQ(Dialog->ModalResult(), mrNone);
      EXPECT_EQ(Pen->Style(), psSolid);
    });
    User.Click(Box);
    if (!User.WaitFor(ListOpen, "the style list open again"))
      return;
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Return"));
    EXPECT_TRUE(User.WaitFor([&] { return Pen->Style() == psDot; }, "Return took Dot"));
    User.OnMain([&] {
      EXPECT_TRUE(Dialog->Visible());
      EXPECT_EQ(Dialog->ModalResult(), mrNone);
      EXPECT_TRUE(Dialog->ModifiedPen);
    });
  });
}

// By hand: a click on a preview of the Style tab's gallery chooses that
// style; the Small Dots preview swaps the width controls for the spacing.
TEST_F(PenDialogTest, ClickingAStylePreviewChoosesItsStyleUnderX)
{
  FATHOMIX_UNDER_X();
  Dialog->PageControl1->SetActivePage(Dialog->TabStyle);
  ASSERT_EQ(Dialog->StyleCount(), 6);
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Dialog->Handle()) && Dialog->Styles->ChartCount() == 6; },
                      "the pen dialog's style previews on the screen"))
      return;
    const auto Centre = [&](int32_t I) {
      return User.OnMain([&] {
        TGalleryChart* C = Dialog->Styles->Chart(I);
        return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
      });
    };
    User.Click(Centre(2));
    if (!User.WaitFor([&] { return Pen->Style() == psDot; }, "Dot chosen"))
      return;
    User.OnMain([&] { EXPECT_EQ(Dialog->CBStyle->ItemIndex(), 2); });
    User.Click(Centre(5));
    if (!User.WaitFor([&] { return Pen->SmallDots(); }, "Small Dots chosen"))
      return;
    User.OnMain([&] {
      EXPECT_EQ(Dialog->CBStyle->ItemIndex(), 5);
      EXPECT_FALSE(Dialog->TBSize->Enabled());
      EXPECT_TRUE(Dialog->ESpace->Enabled());
      EXPECT_TRUE(Dialog->ModifiedPen);
    });
  });
}

} // namespace

namespace {

TEST_F(PenDialogTest, StyleEntriesDrawTheirLineInThePensColour)
{
  Pen->SetColor(0x0000C0);
  QImage Item(150, 18, QImage::Format_RGB32);
  Dialog->CBStyle->PaintItem(0, Item, 0);
  // From x 2 up to 30, the end point not drawn.
  EXPECT_EQ(InkOnRow(Item, 8, 2, 30, 0x0000C0), 28);
  // A dotted entry leaves gaps in its line.
  Dialog->CBStyle->PaintItem(2, Item, 0);
  const int Dotted = InkOnRow(Item, 8, 2, 30, 0x0000C0);
  EXPECT_GT(Dotted, 0);
  EXPECT_LT(Dotted, 28);
  // In the selection's own colour the line turns white.
  Pen->SetColor(ColorToRGB(clHighlight));
  Dialog->CBStyle->PaintItem(0, Item, odSelected);
  EXPECT_EQ(InkOnRow(Item, 8, 2, 30, clWhite), 28);
}

} // namespace
