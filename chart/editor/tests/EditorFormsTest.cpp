// The embedding contract and the shared routines of the editor forms:
// where an embedded form lands, who owns a dialog, the list moves, the
// file-size text, the window sizes in the editor settings and the Yes/No
// question.
#include "EditorTestSupport.h"

#include "chart/core/EditorOptions.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/io/ChartFile.h"
#include "chart/io/ChartImage.h"
#include "chart/core/CustomChart.h"
#include "chart/series/LineSeries.h"
#include "chart/editor/CursorEditor.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ZuzStrings.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Bitmap.h"
#include "platform/Metafile.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A dialog class made aligned and with a fixed border, as pages are.
class TEditorFormsTestDialog : public TForm {
public:
  explicit TEditorFormsTestDialog(TComponent* AOwner) : TForm(AOwner)
  {
    SetAlign(alClient);
    SetBorderStyle(bsDialog);
  }
  String ClassName() const override { return QStringLiteral("TEditorFormsTestDialog"); }
};

namespace {

[[maybe_unused]] const TClassInfo& EditorFormsTestDialogClass =
    PublishClass<TEditorFormsTestDialog>("TEditorFormsTestDialog", "TForm");

TEST(EditorForms, AnEmbeddedFormLandsFourFromTheLeftAndAtMostFourFromTheTop)
{
  struct Row {
    int32_t Shorter;
    int32_t Top;
  };
  for (const Row& R : {Row{0, 0}, Row{20, 4}, Row{6, 3}, Row{-8, 4}, Row{2, 1}}) {
    SCOPED_TRACE(R.Shorter);
    TForm Host(nullptr);
    Host.SetBounds(0, 0, 400, 300);
    auto* Parent = new TPanel(&Host);
    Parent->SetParent(&Host);
    Parent->SetBounds(0, 0, 300, 200);
    auto* Page = new TForm(&Host);
    Page->SetClientHeight(Parent->ClientHeight() - R.Shorter);
    TObject Edited;
    AddFormTo(Page, Parent, &Edited);
    EXPECT_EQ(Page->Left(), 4);
    EXPECT_EQ(Page->Top(), R.Top);
    EXPECT_EQ(Page->Tag(), reinterpret_cast<intptr_t>(&Edited));
    EXPECT_EQ(Page->Parent(), Parent);
    EXPECT_EQ(Page->BorderStyle(), bsNone);
    EXPECT_TRUE(Page->Visible());
  }
}

// A page made for 96 pixels per inch embedded on a form made for another
// density is scaled by host / page density and takes the host's density;
// on a form of its own density, or with no form above it, it stays as made.
TEST(EditorForms, AnEmbeddedFormTakesTheDensityOfTheFormItLandsOn)
{
  struct Row {
    const char* Name;
    int32_t HostPpi; // 0: the parent lies on no form
    int32_t Width, Height, ChildLeft, ChildTop, ChildWidth, ChildHeight, Ppi;
  };
  const Row Rows[] = {{"twice", 192, 400, 200, 20, 16, 100, 40, 192},
                      {"one and a half", 144, 300, 150, 15, 12, 75, 30, 144},
                      {"same density", 96, 200, 100, 10, 8, 50, 20, 96},
                      {"no form above", 0, 200, 100, 10, 8, 50, 20, 96}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TForm Host(nullptr);
    Host.SetBounds(0, 0, 700, 500);
    if (R.HostPpi)
      Host.SetPixelsPerInch(R.HostPpi);
    auto Loose = std::make_unique<TPanel>(nullptr);
    TPanel* Parent = Loose.get();
    if (R.HostPpi) {
      Parent = new TPanel(&Host);
      Parent->SetParent(&Host);
    }
    Parent->SetBounds(0, 0, 600, 400);
    auto* Page = new TForm(Parent);
    Page->SetClientWidth(200);
    Page->SetClientHeight(100);
    auto* Child = new TPanel(Page);
    Child->SetParent(Page);
    Child->SetBounds(10, 8, 50, 20);
    AddFormTo(Page, Parent);
    EXPECT_EQ(Page->ClientWidth(), R.Width);
    EXPECT_EQ(Page->ClientHeight(), R.Height);
    EXPECT_EQ(Child->Left(), R.ChildLeft);
    EXPECT_EQ(Child->Top(), R.ChildTop);
    EXPECT_EQ(Child->Width(), R.ChildWidth);
    EXPECT_EQ(Child->Height(), R.ChildHeight);
    EXPECT_EQ(Page->PixelsPerInch(), R.Ppi);
    EXPECT_EQ(Page->Left(), 4);
    delete Page;
  }
}

// A page that uses its parent's font gets the font of the parent it is
// embedded into; one with a font of its own keeps it.
TEST(EditorForms, AnEmbeddedFormTakesItsParentsFontOnlyWhenItUsesIt)
{
  for (const bool UsesParents : {true, false}) {
    SCOPED_TRACE(UsesParents ? "parent's font" : "own font");
    TForm Host(nullptr);
    auto* Parent = new TPanel(&Host);
    Parent->SetParent(&Host);
    Parent->Font()->SetName(QStringLiteral("Liberation Serif"));
    Parent->Font()->SetSize(15);
    auto* Page = new TForm(&Host);
    Page->Font()->SetSize(9);
    Page->SetParentFont(UsesParents);
    AddFormTo(Page, Parent);
    EXPECT_EQ(Page->Font()->Size(), UsesParents ? 15 : 9);
    if (UsesParents) {
      EXPECT_EQ(Page->Font()->Name(), QStringLiteral("Liberation Serif"));
    }
  }
}

TEST(EditorForms, AnAlignedFormKeepsItsPlaceAndAHiddenParentStaysHidden)
{
  TForm Host(nullptr);
  Host.SetBounds(0, 0, 400, 300);
  Host.Show();
  auto* Parent = new TPanel(&Host);
  Parent->SetParent(&Host);
  Parent->SetBounds(0, 0, 300, 200);
  Parent->SetVisible(false);
  auto* Page = new TForm(&Host);
  Page->SetAlign(alCustom);
  Page->SetBounds(7, 9, 100, 100);
  bool ShownWhileVisible = false;
  Page->OnShow = [&](TObject*) { ShownWhileVisible = Parent->Visible(); };
  AddFormTo(Page, Parent, intptr_t(7));
  EXPECT_FALSE(Parent->Visible());
  EXPECT_TRUE(ShownWhileVisible);
  EXPECT_EQ(Page->Left(), 7);
  EXPECT_EQ(Page->Top(), 9);
  EXPECT_EQ(Page->Tag(), 7);
}

TEST(EditorForms, ADialogIsOwnedByTheFormItsOwnerLiesOn)
{
  TForm Host(nullptr);
  auto* Button = new TPanel(&Host);
  Button->SetParent(&Host);
  std::unique_ptr<TForm> OnForm(ZuzCreateForm<TForm>(Button));
  EXPECT_EQ(OnForm->Owner(), &Host);
  EXPECT_EQ(OnForm->BorderStyle(), bsSizeable);
  TComponent Plain(nullptr);
  std::unique_ptr<TForm> Free(ZuzCreateForm<TForm>(&Plain));
  EXPECT_EQ(Free->Owner(), &Plain);
  TPanel Loose(nullptr);
  std::unique_ptr<TForm> Alone(ZuzCreateForm<TForm>(&Loose));
  EXPECT_EQ(Alone->Owner(), &Loose);
}

// A dialog found by its class name is made as that class, by the same
// rule of ownership, unaligned and sizeable; no class gives no dialog.
TEST(EditorForms, ADialogOfARegisteredClassIsMadeAsThatClass)
{
  TForm Host(nullptr);
  auto* Button = new TPanel(&Host);
  Button->SetParent(&Host);
  std::unique_ptr<TForm> Made(ZuzCreateForm(GetClass(QStringLiteral("TEditorFormsTestDialog")), Button));
  ASSERT_NE(dynamic_cast<TEditorFormsTestDialog*>(Made.get()), nullptr);
  EXPECT_EQ(Made->Owner(), &Host);
  EXPECT_EQ(Made->Align(), alNone);
  EXPECT_EQ(Made->BorderStyle(), bsSizeable);
  EXPECT_EQ(ZuzCreateForm(nullptr, Button), nullptr);
}

// A dialog is centred on its owner form; one larger than an owner near
// the desktop's top-left corner keeps its left and top edges on the
// desktop instead of hanging off it.
TEST(EditorForms, ADialogIsCentredOnItsOwnerAndStaysOnTheDesktop)
{
  struct Row {
    const char* Name;
    TRect Owner;
    int32_t Width, Height;
  };
  const Row Rows[] = {{"inside", TRect{300, 200, 700, 500}, 200, 100},
                      {"larger, at the corner", TRect{0, 0, 200, 150}, 600, 400}};
  const TRect Desk = Screen->DesktopRect();
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TForm Host(nullptr);
    Host.SetBounds(R.Owner.Left, R.Owner.Top, R.Owner.Right - R.Owner.Left, R.Owner.Bottom - R.Owner.Top);
    TForm Dialog(&Host);
    Dialog.SetBounds(0, 0, R.Width, R.Height);
    PositionToCenter(&Dialog);
    const TPoint O = Host.ClientOrigin();
    const int32_t X = O.X + (Host.Width() - R.Width) / 2;
    const int32_t Y = O.Y + (Host.Height() - R.Height) / 2;
    EXPECT_EQ(Dialog.Left(), std::max(Desk.Left, X));
    EXPECT_EQ(Dialog.Top(), std::max(Desk.Top, Y));
    EXPECT_GE(Dialog.Left(), Desk.Left);
    EXPECT_GE(Dialog.Top(), Desk.Top);
  }
}

TEST(EditorForms, MoveListAllAppendsInOrderAndEmptiesTheSource)
{
  TStringList From, To;
  TObject A, B;
  To.Add(QStringLiteral("x"));
  From.AddObject(QStringLiteral("a"), &A);
  From.AddObject(QStringLiteral("b"), &B);
  MoveListAll(&From, &To);
  EXPECT_EQ(From.Count(), 0);
  ASSERT_EQ(To.Count(), 3);
  EXPECT_EQ(To.Strings(1), QStringLiteral("a"));
  EXPECT_EQ(To.Objects(2), &B);
}

TEST(EditorForms, MoveListTakesTheSelectedItemsInOrder)
{
  TListBox From(nullptr), To(nullptr);
  From.SetMultiSelect(true);
  TObject B;
  for (const char* S : {"a", "b", "c", "d"})
    From.Items()->AddObject(QString::fromLatin1(S), S[0] == 'b' ? &B : nullptr);
  From.SetSelected(1, true);
  From.SetSelected(3, true);
  MoveList(&From, &To);
  ASSERT_EQ(To.Count(), 2);
  EXPECT_EQ(To.Items()->Strings(0), QStringLiteral("b"));
  EXPECT_EQ(To.Items()->Objects(0), &B);
  EXPECT_EQ(To.Items()->Strings(1), QStringLiteral("d"));
  ASSERT_EQ(From.Count(), 2);
  EXPECT_EQ(From.Items()->Strings(1), QStringLiteral("c"));
}

TEST(EditorForms, SavePictureWritesTheChosenFileOnly)
{
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/picture.bmp");
  TBitmap B(12, 8);
  {
    TFileAnswer Answer;
    EXPECT_FALSE(ZuzSavePictureDialog(nullptr, &B));
    EXPECT_TRUE(Answer.Asked.Save);
    EXPECT_TRUE(Answer.Asked.OverwritePrompt);
    EXPECT_FALSE(QFile::exists(File));
    Answer.FileName = File;
    EXPECT_TRUE(ZuzSavePictureDialog(nullptr, &B));
  }
  TBitmap Back;
  Back.LoadFromFile(File);
  EXPECT_EQ(Back.Width(), 12);
  EXPECT_EQ(Back.Height(), 8);
}

// The dialog belongs to the owner it is given (its window is the
// dialog's parent), or to none.
TEST(EditorForms, SavePictureDialogBelongsToItsOwner)
{
  TBitmap B(12, 8);
  TForm Host(nullptr);
  for (TComponent* Owner : {static_cast<TComponent*>(&Host), static_cast<TComponent*>(nullptr)}) {
    TFileAnswer Answer;
    EXPECT_FALSE(ZuzSavePictureDialog(Owner, &B));
    EXPECT_EQ(Answer.Calls, 1);
    EXPECT_EQ(Answer.Asked.Owner, Owner);
  }
}

// A metafile is offered and saved as a metafile, in the form the chosen
// name's extension asks for.
TEST(EditorForms, SavePictureWritesAMetafileInTheFormItsNameAsks)
{
  QTemporaryDir Dir;
  TMetafile M;
  M.SetSize(40, 30);
  {
    TMetafileCanvas C(&M);
    C.Brush()->SetColor(clRed);
    C.FillRect(TRect{0, 0, 40, 30});
  }
  for (const QString& Name : {QStringLiteral("plan.wmf"), QStringLiteral("plan.emf")}) {
    SCOPED_TRACE(Name.toStdString());
    const QString File = Dir.filePath(Name);
    TFileAnswer Answer;
    Answer.FileName = File;
    EXPECT_TRUE(ZuzSavePictureDialog(nullptr, &M));
    EXPECT_TRUE(Answer.Asked.Filter.contains(QStringLiteral("*.wmf")));
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray Head = F.read(44);
    ASSERT_EQ(Head.size(), 44);
    // The placeable Windows metafile's key; the enhanced one's " EMF" at 40.
    if (Name.endsWith(QStringLiteral("wmf")))
      EXPECT_TRUE(Head.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)));
    else
      EXPECT_EQ(Head.mid(40, 4), QByteArray(" EMF"));
  }
}

// Program code frees the picture (with whatever holds it) while the user
// chooses the file: nothing is written and no save is reported.
TEST(EditorForms, SavePictureOfAPictureFreedWhileTheFileIsChosenWritesNothing)
{
  QTemporaryDir Dir;
  const struct {
    const char* Name;
    std::function<std::unique_ptr<TGraphic>()> Make;
  } Cases[] = {
      {"picture.bmp", [] { return std::make_unique<TBitmap>(12, 8); }},
      {"picture.emf",
       [] {
         auto M = std::make_unique<TMetafile>();
         M->SetSize(40, 30);
         TMetafileCanvas C(M.get());
         C.Brush()->SetColor(clRed);
         C.FillRect(TRect{0, 0, 40, 30});
         return std::unique_ptr<TGraphic>(std::move(M));
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QString File = Dir.filePath(QString::fromLatin1(C.Name));
    std::unique_ptr<TGraphic> Picture = C.Make();
    ASSERT_FALSE(Picture->Empty());
    const auto Old = FileDialogExecute;
    const auto Restore = qScopeGuard([&] { FileDialogExecute = Old; });
    FileDialogExecute = [&](const TFileDialogRequest&) {
      Picture.reset();
      return File;
    };
    EXPECT_FALSE(ZuzSavePictureDialog(nullptr, Picture.get()));
    EXPECT_FALSE(QFile::exists(File));
  }
}

// The dialog offers the file forms of the picture's own class (as the
// platform registers them: a chart file is the kind "VizUdozu" under the
// extension zuz; metafiles are enhanced and Windows ones) and names the
// class's own extension as the default.
TEST(EditorForms, SavePictureOffersTheFileFormsOfThePicturesClass)
{
  InitializeChartFiles();
  TBitmap Bitmap(12, 8);
  TMetafile Metafile;
  Metafile.SetSize(40, 30);
  {
    TMetafileCanvas C(&Metafile);
    C.FillRect(TRect{0, 0, 40, 30});
  }
  TChartImage Chart;
  Chart.Chart()->SetBounds(0, 0, 200, 100);
  struct Row {
    const char* Name;
    const TGraphic* Graphic;
    const char* Filter;
    const char* DefaultExt;
  };
  const Row Rows[] = {
      {"bitmap", &Bitmap, "Bitmaps (*.bmp)|*.bmp", "bmp"},
      {"metafile", &Metafile, "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf", "emf"},
      {"chart", &Chart, "VizUdozu (*.zuz)|*.zuz", "zuz"},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TFileAnswer Answer;
    EXPECT_FALSE(ZuzSavePictureDialog(nullptr, R.Graphic));
    EXPECT_EQ(Answer.Calls, 1);
    EXPECT_EQ(Answer.Asked.Filter, QString::fromLatin1(R.Filter));
    EXPECT_EQ(Answer.Asked.DefaultExt, QString::fromLatin1(R.DefaultExt));
  }
}

// A chart picture (one loaded from a chart file) is saved as a chart file:
// read back, it holds the chart's series with their points.
TEST(EditorForms, SavePictureWritesAChartPictureAsAChartFile)
{
  InitializeChartFiles();
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("survey.zuz"));
  TChartImage Image;
  TChart* Chart = Image.Chart();
  Chart->SetBounds(0, 0, 200, 100);
  auto* S = new TLineSeries(Chart);
  S->SetName(QStringLiteral("Depth"));
  S->SetParentChart(Chart);
  for (const double V : {4.5, 7.25, 3.0})
    S->Add(V);
  {
    TFileAnswer Answer(File);
    ASSERT_TRUE(ZuzSavePictureDialog(nullptr, &Image));
  }
  TChartImage Back;
  TFileStream F(File, fmOpenRead);
  Back.LoadFromStream(F);
  ASSERT_EQ(Back.Chart()->SeriesCount(), 1);
  TChartSeries* Read = Back.Chart()->GetSeries(0);
  EXPECT_EQ(Read->Name(), QStringLiteral("Depth"));
  ASSERT_EQ(Read->Count(), 3);
  EXPECT_EQ(Read->YValue(0), 4.5);
  EXPECT_EQ(Read->YValue(1), 7.25);
  EXPECT_EQ(Read->YValue(2), 3.0);
}

TEST(EditorForms, AnInstalledTranslationReachesCaptionsButNotData)
{
  const auto Old = ZuzTranslateStringHook;
  ZuzTranslateStringHook = [](const String& S) {
    if (S == QStringLiteral("&Visible"))
      return QStringLiteral("&Sichtbar");
    if (S == QStringLiteral("Style"))
      return QStringLiteral("Stil");
    if (S == QStringLiteral("0") || S == QStringLiteral("Arrow"))
      return QStringLiteral("translated data");
    return S;
  };
  TEditorChart Chart;
  std::unique_ptr<TPenDialog> D(CreatePenDialog(nullptr, Chart.Line->LinePen()));
  D->Show();
  EXPECT_EQ(D->CBVisible->Caption(), QStringLiteral("&Sichtbar"));
  EXPECT_EQ(D->TabStyle->Caption(), QStringLiteral("Stil"));
  EXPECT_EQ(D->ESpace->Text(), QStringLiteral("0"));
  TMouseCursorEdit E(nullptr);
  E.Show();
  EXPECT_GE(E.CBCursor->Items()->IndexOf(QStringLiteral("Arrow")), 0);
  ZuzTranslateStringHook = Old;
}

TEST(EditorForms, FileSizeText)
{
  const std::pair<uint32_t, const char*> Rows[] = {{0, "0 bytes"},          {1048575, "1048575 bytes"},
                                                   {1048576, "1024 KB"},    {1073741823, "1048575 KB"},
                                                   {1073741824, "1024 MB"}, {0xFFFFFFFFu, "4095 MB"}};
  for (const auto& R : Rows)
    EXPECT_EQ(FileSizeToStr(R.first), QString::fromLatin1(R.second)) << R.first;
}

TEST(EditorForms, WindowSizesComeFromTheEditorSettings)
{
  QFile::remove(ZuzEditorOptionsFile());
  TForm F(nullptr);
  F.SetBounds(10, 20, 300, 200);
  TPenDialog::LoadSize(&F, QStringLiteral("Gallery"));
  EXPECT_EQ(F.Width(), 300);
  ZuzSaveIntegerOption(QStringLiteral("GalleryWidth"), 50);
  TPenDialog::LoadSize(&F, QStringLiteral("Gallery"));
  EXPECT_EQ(F.Width(), 100);
  EXPECT_EQ(F.Height(), 200);
  EXPECT_EQ(F.Left(), 10);
  F.SetBounds(10, 20, 420, 310);
  TPenDialog::SaveSize(&F, QStringLiteral("Gallery"));
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("GalleryHeight"), 0), 310);
  EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("GalleryWidth"), 0), 420);
}

TEST(EditorForms, YesNoDeleteAsksNearTheControl)
{
  String Asked;
  int32_t AtX = 0, AtY = 0;
  const auto Old = YesNoDialogExecute;
  bool Answer = false;
  YesNoDialogExecute = [&](const String& M, int32_t X, int32_t Y) {
    Asked = M;
    AtX = X;
    AtY = Y;
    return Answer;
  };
  TForm Host(nullptr);
  Host.SetBounds(100, 50, 300, 200);
  Host.Show();
  EXPECT_FALSE(ZuzYesNoDelete(QStringLiteral("Series1"), &Host));
  EXPECT_EQ(Asked, QStringLiteral("Delete Series1 ?"));
  EXPECT_EQ(AtX, Host.ClientOrigin().X + 20);
  EXPECT_EQ(AtY, Host.ClientOrigin().Y + 30);
  Answer = true;
  EXPECT_TRUE(ZuzYesNo(QStringLiteral("Sure?")));
  EXPECT_EQ(AtX, -1);
  YesNoDialogExecute = Old;
}

// A question asked while the hourglass shows (a long operation before
// it) is asked under the normal cursor.
TEST(EditorForms, YesNoAsksUnderTheDefaultCursor)
{
  const auto Old = YesNoDialogExecute;
  TCursor Shown = crHourGlass;
  YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
    Shown = Screen->Cursor();
    return true;
  };
  Screen->SetCursor(crHourGlass);
  EXPECT_TRUE(ZuzYesNo(QStringLiteral("Sure?")));
  EXPECT_EQ(Shown, crDefault);
  Screen->SetCursor(crDefault);
  YesNoDialogExecute = Old;
}

} // namespace
