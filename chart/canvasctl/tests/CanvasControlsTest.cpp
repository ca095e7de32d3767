// The canvas editor controls: symbol buttons, the colour button and its
// dialog, the flat combo box, painted check boxes and the filtered image.
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/canvasctl/ImageFiltered.h"
#include "chart/canvasctl/VisualEditor.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/canvasctl/ZuzDrawCheckBox.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPicture.h"

#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QImage>
#include <QStyle>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TWidgetEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    if (!QApplication::instance()) {
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
      static int Argc = 1;
      static char Name[] = "chart_canvasctl_tests";
      static char* Argv[] = {Name, nullptr};
      new QApplication(Argc, Argv);
    }
    InitializeChartCanvas();
    InitializeCanvasControls();
  }
};
const auto* Registered = ::testing::AddGlobalTestEnvironment(new TWidgetEnvironment);

TColor At(const QImage& I, int X, int Y)
{
  const QRgb P = I.pixel(X, Y);
  return RGBColor(qRed(P), qGreen(P), qBlue(P));
}

int Count(const QImage& I, TColor C)
{
  int N = 0;
  for (int y = 0; y < I.height(); ++y)
    for (int x = 0; x < I.width(); ++x)
      if (At(I, x, y) == C)
        ++N;
  return N;
}

// A colour dialog that answers as the test says and counts its calls.
struct TFakeDialog {
  TFakeDialog()
  {
    Saved = ZuzColorDialog;
    ZuzColorDialog = [this](TComponent*, TColor& C, TColorDialogOptions O, std::vector<TColor>& Custom) {
      ++Calls;
      Options = O;
      SeenCustom = Custom;
      if (!Accept)
        return false;
      C = Answer;
      Custom = NewCustom;
      return true;
    };
  }
  ~TFakeDialog() { ZuzColorDialog = Saved; }
  TColorDialogProc Saved;
  bool Accept = true;
  TColor Answer = clRed;
  std::vector<TColor> NewCustom, SeenCustom;
  TColorDialogOptions Options = 0;
  int Calls = 0;
};

// A published colour whose every write is counted, equal values included.
class TColourTarget : public TPersistent {
public:
  String ClassName() const override { return QStringLiteral("TColourTarget"); }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value)
  {
    FColor = Value;
    ++Writes;
  }
  TColor FColor = clRed;
  int Writes = 0;
};
[[maybe_unused]] const TClassInfo& ColourTargetClass = PublishClass<TColourTarget>(
    "TColourTarget", "TPersistent", {PropColor("Color", &TColourTarget::Color, &TColourTarget::SetColor, clRed)});

} // namespace

TEST(ZuzButton, SymbolRectangle)
{
  const struct {
    const char* Caption;
    int32_t SymbolWidth, W, H;
    TRect Want;
  } Cases[] = {
      {"Color", 0, 75, 25, {56, 7, 69, 19}},
      {"", 0, 75, 25, {9, 7, 66, 19}},
      {"", 0, 20, 25, {4, 7, 16, 19}},
      {"", 30, 75, 25, {45, 7, 69, 19}},
  };
  for (const auto& C : Cases) {
    TZuzButton B;
    B.SetCaption(QString::fromLatin1(C.Caption));
    B.SetSymbolWidth(C.SymbolWidth);
    B.SetBounds(0, 0, C.W, C.H);
    EXPECT_EQ(B.SymbolRectangle(), C.Want) << C.Caption << C.W;
  }
}

TEST(CanvasControls, PublishedPropertiesAndTheirDefaults)
{
  TZuzButton B;
  TButtonColor BC;
  TComboFlat F;
  const struct {
    TPersistent* Control;
    const char* Prop;
    int64_t Default;
  } Cases[] = {{&B, "SymbolVisible", 1}, {&B, "SymbolWidth", 0}, {&B, "Height", 25},
               {&B, "Width", 75},        {&BC, "FullOpen", 1},   {&F, "Height", 21},
               {&F, "ItemHeight", 13},   {&F, "ItemIndex", -1},  {&F, "Style", csDropDownList}};
  for (const auto& C : Cases) {
    const TPropInfo* P = GetPropInfo(C.Control, QString::fromLatin1(C.Prop));
    ASSERT_NE(P, nullptr) << C.Prop;
    EXPECT_TRUE(P->HasDefault) << C.Prop;
    EXPECT_EQ(P->OrdDefault, C.Default) << C.Prop;
    EXPECT_EQ(GetOrdProp(C.Control, P), C.Default) << C.Prop;
  }
  // The opened list's width is written only when it differs from the box's.
  const TPropInfo* Drop = GetPropInfo(&F, QStringLiteral("DropDownWidth"));
  ASSERT_NE(Drop, nullptr);
  EXPECT_FALSE(IsStoredProp(&F, Drop));
  F.SetDropDownWidth(F.Width() + 40);
  EXPECT_TRUE(IsStoredProp(&F, Drop));
  EXPECT_EQ(GetOrdProp(&F, Drop), F.Width() + 40);
}

TEST(ButtonColor, LinkedPropertyShowsAndTakesTheColour)
{
  TRotateFilter Target;
  Target.SetBackColor(clTeal);
  TButtonColor B;
  B.LinkProperty(&Target, QStringLiteral("BackColor"));
  ASSERT_NE(B.Info, nullptr);
  EXPECT_EQ(B.SymbolColor(), clTeal);
  B.SetSymbolColor(clNavy);
  EXPECT_EQ(Target.BackColor(), clNavy);
  // A name the object lacks: the button's own colour serves.
  B.LinkProperty(&Target, QStringLiteral("NoSuchColor"));
  EXPECT_EQ(B.Info, nullptr);
  B.SetSymbolColor(clOlive);
  EXPECT_EQ(B.SymbolColor(), clOlive);
  EXPECT_EQ(Target.BackColor(), clNavy);
  B.LinkProperty(nullptr, QString());
  EXPECT_EQ(B.Instance, nullptr);
  B.GetColorProc = [] { return clPurple; };
  EXPECT_EQ(B.SymbolColor(), clPurple);
}

TEST(ButtonColor, APickedColourReachesAPropertyChangedSinceTheButtonPainted)
{
  TFakeDialog Dialog;
  TRotateFilter Target;
  Target.SetBackColor(clTeal);
  TButtonColor B;
  B.SetBounds(0, 0, 75, 25);
  B.LinkProperty(&Target, QStringLiteral("BackColor"));
  B.Handle()->grab(); // the symbol shows teal
  Target.SetBackColor(clRed);
  int Clicks = 0;
  B.OnClick = [&](TObject*) { ++Clicks; };
  Dialog.Answer = clTeal;
  B.Click();
  EXPECT_EQ(Target.BackColor(), clTeal) << "the dialog changed red to teal";
  EXPECT_EQ(Clicks, 1);
  // Unlinked, the button's own colour decides what is a change.
  B.LinkProperty(nullptr, QString());
  B.SetSymbolColor(clBlue);
  Dialog.Answer = clBlue;
  B.Click();
  EXPECT_EQ(Clicks, 1) << "blue to blue is no change";
}

TEST(ButtonColor, ALinkedPropertyIsWrittenWhateverItHolds)
{
  // The button shows the callback's colour; the property holds another.
  // The colour picked is written to the property even when the property
  // already holds it, and even when the button last painted it.
  TFakeDialog Dialog;
  TColourTarget Target;
  TButtonColor B;
  B.LinkProperty(&Target, QStringLiteral("Color"));
  B.GetColorProc = [] { return clGreen; };
  int Clicks = 0;
  B.OnClick = [&](TObject*) { ++Clicks; };
  Dialog.Answer = clRed;
  B.Click();
  EXPECT_EQ(Target.Writes, 1) << "green to red is a change: red is stored";
  EXPECT_EQ(Target.Color(), clRed);
  EXPECT_EQ(Clicks, 1);
  // The setter alone: the colour the button painted last does not decide.
  B.GetColorProc = nullptr;
  B.SetBounds(0, 0, 75, 25);
  B.Handle()->grab(); // paints red
  B.SetSymbolColor(clRed);
  EXPECT_EQ(Target.Writes, 2);
}

// Program code links the button anew while its dialog waits (its page shows
// another object by then): the colour picked was asked for the first one
// and goes to neither; linked to the same object again, it is taken.
TEST(ButtonColor, LinkedAnewWhileTheDialogWaits)
{
  const struct {
    const char* Name;
    bool SameAgain;
  } Cases[] = {{"another object", false}, {"the same object", true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TFakeDialog Dialog;
    TColourTarget Asked, Other;
    TButtonColor B;
    B.LinkProperty(&Asked, QStringLiteral("Color"));
    int Clicks = 0;
    B.OnClick = [&](TObject*) { ++Clicks; };
    ZuzColorDialog = [&](TComponent*, TColor& Colour, TColorDialogOptions, std::vector<TColor>&) {
      B.LinkProperty(C.SameAgain ? &Asked : &Other, QStringLiteral("Color"));
      Colour = clNavy;
      return true;
    };
    B.Click();
    EXPECT_EQ(Other.Writes, 0);
    EXPECT_EQ(Asked.Writes, C.SameAgain ? 1 : 0);
    EXPECT_EQ(Clicks, C.SameAgain ? 1 : 0);
  }
}

TEST(ButtonColor, DialogResultsAndCustomColours)
{
  FreeZuzCustomColorList();
  TFakeDialog Dialog;
  TButtonColor B;
  B.SetSymbolColor(clBlue);
  int Clicks = 0;
  B.OnClick = [&](TObject*) { ++Clicks; };

  Dialog.Answer = clRed;
  Dialog.NewCustom = {clLime, clYellow};
  B.Click();
  EXPECT_EQ(Dialog.Calls, 1);
  EXPECT_EQ(Dialog.Options, cdFullOpen);
  EXPECT_EQ(B.SymbolColor(), clRed);
  EXPECT_EQ(Clicks, 1);
  ASSERT_NE(ZuzCustomColorList(), nullptr);
  EXPECT_EQ(*ZuzCustomColorList(), (std::vector<TColor>{clLime, clYellow}));

  // The same colour again: nothing fires.
  B.Click();
  EXPECT_EQ(Clicks, 1);
  // Cancelled: the colour and the custom colours stay; the next dialog
  // opened anywhere starts with the remembered custom colours.
  Dialog.Accept = false;
  Dialog.NewCustom = {clBlack};
  B.SetFullOpen(false);
  B.Click();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Dialog.Options, 0);
  EXPECT_EQ(B.SymbolColor(), clRed);
  EXPECT_EQ(Dialog.SeenCustom, (std::vector<TColor>{clLime, clYellow}));
  TColor C = clAqua;
  EXPECT_FALSE(EditColorDialog(nullptr, C, 0));
  EXPECT_EQ(C, clAqua);
  EXPECT_EQ(*ZuzCustomColorList(), (std::vector<TColor>{clLime, clYellow}));
}

TEST(ButtonColor, PaintsItsSymbol)
{
  auto Grab = [](TButtonColor& B) { return B.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  TButtonColor B;
  B.SetBounds(0, 0, 75, 25);
  B.SetCaption(QStringLiteral("Color"));
  B.SetSymbolColor(RGBColor(10, 200, 30));
  EXPECT_GT(Count(Grab(B), RGBColor(10, 200, 30)), 50);
  EXPECT_EQ(At(Grab(B), 62, 13), RGBColor(10, 200, 30));
  B.SetSymbolColor(clNone);
  EXPECT_EQ(Count(Grab(B), RGBColor(10, 200, 30)), 0);
  B.SetSymbolColor(RGBColor(10, 200, 30));
  B.SetEnabled(false);
  EXPECT_EQ(Count(Grab(B), RGBColor(10, 200, 30)), 0);
  B.SetEnabled(true);
  B.SetSymbolVisible(false);
  EXPECT_EQ(Count(Grab(B), RGBColor(10, 200, 30)), 0);
}

// A system colour (a panel's face colour, say) shows as the colour it
// stands for, not as its number read as red, green and blue (which is
// near black).
TEST(ButtonColor, PaintsASystemColourAsTheColourItStandsFor)
{
  TButtonColor B;
  B.SetBounds(0, 0, 75, 25);
  B.SetCaption(QStringLiteral("Color"));
  for (const TColor C : {clBtnFace, clHighlight, clWindowText}) {
    SCOPED_TRACE(C);
    B.SetSymbolColor(C);
    const QImage Shot = B.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(At(Shot, 62, 13), ColorToRGB(C));
  }
}

TEST(ComboFlat, ItemsAndSelection)
{
  TComboFlat C;
  EXPECT_TRUE(C.CurrentItem().isEmpty());
  EXPECT_EQ(C.SelectedObject(), nullptr);
  TRotateFilter Marker;
  C.Add(QStringLiteral("One"));
  C.AddObject(QStringLiteral("Two"), &Marker);
  C.SetItemIndex(-1);
  EXPECT_TRUE(C.CurrentItem().isEmpty());
  C.SetItemIndex(1);
  EXPECT_EQ(C.CurrentItem(), QStringLiteral("Two"));
  EXPECT_EQ(C.SelectedObject(), &Marker);
  C.SetBounds(0, 0, 80, 21);
  EXPECT_EQ(C.DropDownWidth(), 80);
  C.SetDropDownWidth(150);
  EXPECT_EQ(C.DropDownWidth(), 150);
  // The list's items are ItemHeight pixels high.
  auto* Box = qobject_cast<QComboBox*>(C.Handle());
  const QModelIndex First = Box->model()->index(0, 0);
  EXPECT_EQ(C.ItemHeight(), 13);
  EXPECT_EQ(Box->view()->sizeHintForIndex(First).height(), 13);
  C.SetItemHeight(20);
  C.SetItemHeight(0);
  EXPECT_EQ(C.ItemHeight(), 20);
  EXPECT_EQ(Box->view()->sizeHintForIndex(First).height(), 20);
  // Flat unless the mouse is over it.
  const QImage Flat = Box->grab().toImage();
  C.Inside = true;
  const QImage Native = Box->grab().toImage();
  EXPECT_NE(Flat, Native);
}

TEST(ComboFlat, TheListOpensAsWideAsDropDownWidth)
{
  TComboFlat C;
  C.Add(QStringLiteral("One"));
  C.SetBounds(0, 0, 80, 21);
  C.SetDropDownWidth(150); // before the box has a window
  auto* Box = qobject_cast<QComboBox*>(C.Handle());
  for (const int32_t Wide : {150, 230}) {
    C.SetDropDownWidth(Wide);
    C.SetDroppedDown(true);
    EXPECT_GE(Box->view()->window()->width(), Wide);
    C.SetDroppedDown(false);
  }
}

TEST(ComboFlat, FlatFrameMarksTheDropDownButton)
{
  TComboFlat C;
  C.Add(QStringLiteral("One"));
  C.SetBounds(0, 0, 120, 21);
  auto* Box = qobject_cast<QComboBox*>(C.Handle());
  // The drop-down button is as wide as a button of a window's title bar;
  // its frame is drawn in the window colour, left edge and right edge.
  const int32_t Button = Box->style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, Box);
  ASSERT_GT(Button, 4);
  const QImage Flat = Box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int32_t Left = 120 - Button + 2;
  for (int32_t y = 1; y <= 19; ++y) {
    EXPECT_EQ(At(Flat, Left, y), clWhite) << "left edge, row " << y;
    EXPECT_EQ(At(Flat, 119, y), clWhite) << "right edge, row " << y;
  }
  // The frame of the box itself, in the button face colour.
  EXPECT_EQ(At(Flat, 0, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(Flat, 1, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(Flat, 10, 0), ColorToRGB(clBtnFace));
}

TEST(DrawCheckBox, ThroughTheCanvas)
{
  QImage Image(40, 20, QImage::Format_RGB32);
  Image.fill(Qt::yellow);
  TCanvas Device;
  Device.BindImage(&Image);
  TZuzCanvas3D C;
  C.SetUseBuffer(false);
  C.SetCanvas(&Device);
  Device.SetTextAlign(TA_BOTTOM);
  C.DrawCheckBox(2, 2, true, clWhite, true);
  C.DrawCheckBox(20, 2, false, clWhite, false);
  C.SetCanvas(nullptr);
  Device.Release();
  EXPECT_EQ(Device.TextAlign(), TA_LEFT | TA_TOP);
  EXPECT_EQ(At(Image, 8, 9), clBlack);  // the tick
  EXPECT_EQ(At(Image, 4, 12), clWhite); // inside the box
  EXPECT_EQ(At(Image, 26, 8), clWhite); // an empty radio button
  EXPECT_EQ(At(Image, 1, 1), clYellow); // outside
  EXPECT_EQ(At(Image, 15, 1), clYellow);
}

TEST(ImageFiltered, CachesUntilSomethingChanges)
{
  TImageFiltered I;
  I.SetBounds(0, 0, 8, 6);
  EXPECT_EQ(I.Filtered(), nullptr);
  TBitmap Red(8, 6);
  Red.ImageData()->fill(qRgb(200, 0, 0));
  I.Picture()->SetGraphic(&Red);
  auto* B = static_cast<TBrightnessFilter*>(I.Filters()->Add(ClassInfoFor<TBrightnessFilter>()));
  B->SetPercent(false);
  B->SetAmount(10);
  TBitmap* First = I.Filtered();
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(At(*First->ImageData(), 1, 1), RGBColor(210, 10, 10));
  EXPECT_EQ(I.Filtered(), First);
  B->SetAmount(30);
  EXPECT_EQ(At(*I.Filtered()->ImageData(), 1, 1), RGBColor(230, 30, 30));
  I.Picture()->SetGraphic(nullptr);
  EXPECT_EQ(I.Filtered(), nullptr);
  // Painting without a picture paints nothing (and does not fail).
  I.Handle()->grab();

  TImageFiltered Copy;
  Copy.Assign(&I);
  EXPECT_EQ(Copy.Filters()->Count(), 1);
  // Also through the persistent's assignment, as streams and editors call
  // it: another filtered image gives its filters, anything else is refused.
  TImageFiltered Other;
  TPersistent* AsPersistent = &I;
  Other.Assign(AsPersistent);
  ASSERT_EQ(Other.Filters()->Count(), 1);
  EXPECT_NE(dynamic_cast<TBrightnessFilter*>(Other.Filters()->Get(0)), nullptr);
  TZuzPicture Picture;
  EXPECT_THROW(Other.Assign(static_cast<TPersistent*>(&Picture)), EConvertError);
}

TEST(ImageFiltered, DrawsWhereTheImageControlPutsItsPicture)
{
  TBitmap Red(8, 6);
  Red.ImageData()->fill(qRgb(200, 0, 0));
  TImageFiltered I;
  I.SetBounds(0, 0, 30, 20);
  I.Picture()->SetGraphic(&Red);
  auto* B = static_cast<TBrightnessFilter*>(I.Filters()->Add(ClassInfoFor<TBrightnessFilter>()));
  B->SetPercent(false);
  B->SetAmount(30);
  auto Grab = [&I] { return I.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const TColor Filtered = RGBColor(230, 30, 30);
  // At its own size in the top-left corner.
  QImage Shown = Grab();
  EXPECT_EQ(Count(Shown, Filtered), 8 * 6);
  EXPECT_EQ(At(Shown, 7, 5), Filtered);
  EXPECT_NE(At(Shown, 8, 5), Filtered);
  // Stretched over the whole control: the image control's Stretch.
  I.SetStretch(true);
  Shown = Grab();
  EXPECT_EQ(Count(Shown, Filtered), 30 * 20);
  // Fitted and centred: the image's Proportional and Center, in the image's
  // own destination rectangle.
  I.SetProportional(true);
  I.SetCenter(true);
  const TRect D = I.DestRect();
  EXPECT_EQ(D.Height(), 20);
  EXPECT_EQ(D.Left, (30 - D.Width()) / 2);
  Shown = Grab();
  EXPECT_EQ(At(Shown, D.Left, 10), Filtered);
  EXPECT_EQ(At(Shown, D.Right - 1, 10), Filtered);
  EXPECT_NE(At(Shown, D.Left - 1, 10), Filtered);
  EXPECT_NE(At(Shown, D.Right, 10), Filtered);
}

TEST(ImageFiltered, FiltersTravelAsOneStreamValue)
{
  TImageFiltered I;
  auto* Mosaic = static_cast<TMosaicFilter*>(I.Filters()->Add(ClassInfoFor<TMosaicFilter>()));
  Mosaic->SetAmount(3);
  I.Filters()->Add(ClassInfoFor<TInvertFilter>());
  TMemoryStream S;
  {
    TWriter W(S);
    W.WriteProperties(&I);
    W.WriteListEnd();
    W.FlushBuffer();
  }
  const QByteArray Written(reinterpret_cast<const char*>(S.Memory()), static_cast<int>(S.Size()));
  EXPECT_TRUE(Written.contains("FilterItems"));
  EXPECT_FALSE(Written.contains("Filters"));
  S.SetPosition(0);
  TImageFiltered Back;
  {
    TReader R(S);
    while (!R.EndOfList())
      R.ReadProperty(&Back);
  }
  ASSERT_EQ(Back.Filters()->Count(), 2);
  auto* M = dynamic_cast<TMosaicFilter*>(Back.Filters()->Get(0));
  ASSERT_NE(M, nullptr);
  EXPECT_EQ(M->Amount(), 3);
  EXPECT_NE(dynamic_cast<TInvertFilter*>(Back.Filters()->Get(1)), nullptr);

  // Without filters nothing of them is written.
  TImageFiltered Plain;
  TMemoryStream E;
  {
    TWriter W(E);
    W.WriteProperties(&Plain);
    W.FlushBuffer();
  }
  EXPECT_FALSE(QByteArray(reinterpret_cast<const char*>(E.Memory()), static_cast<int>(E.Size())).contains("Filter"));
}

TEST(VisualEditor, TellsItsOwnerOfChanges)
{
  TVisualEditor E(nullptr);
  E.MarkDirty(); // no owner yet: nothing to tell
  TVisualEditor* Told = nullptr;
  E.OnDirty = [&](TVisualEditor* Sender) { Told = Sender; };
  E.MarkDirty();
  EXPECT_EQ(Told, &E);
}
