#pragma once
// What the editor tests share: a real chart with a line and a bar series
// that draws into an image and writes its component stream, a shown form
// to embed editors into, the rows of the tables of user inputs, and the
// platform dialogs answered by the test instead of a user.
#include "chart/core/tests/CoreTestSupport.h"
#include "platform/Dialogs.h"
#include "platform/ModalResult.h"
#include "platform/tests/QtTestApp.h"

#include <QByteArray>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QStringList>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class TLineSeries;
class TBarSeries;
class TComboBox;
class TControl;
class TCheckBox;
class TCustomForm;
class TEdit;
class TForm;
class TObject;
class TPageControl;
class TPanel;
class TTabSheet;
class TPersistent;
class TStringList;
class TComponent;
class TControl;
class TWinControl;

// The hooks the editor library's start-up lends and its shut-down takes
// back (gallery, tool editor, the bitmap format's filters), put back as
// they were when this goes: a test that shuts the library down leaves
// later tests their hooks.
class TEditorHooksKept {
public:
  TEditorHooksKept();
  ~TEditorHooksKept();
  TEditorHooksKept(const TEditorHooksKept&) = delete;
  TEditorHooksKept& operator=(const TEditorHooksKept&) = delete;

private:
  struct TKept;
  std::unique_ptr<TKept> F;
};
class TZuzGallery;

class TEditorChart : public TImageTChart {
public:
  TEditorChart();
  // Draws now and returns the picture.
  QImage Render();
  // The chart's component stream (binary form).
  QByteArray Stream();
  // A chart read back from this one's chart file: its series, tools and
  // data as reopening the file gives them (none of the fresh chart's own).
  std::unique_ptr<TEditorChart> ReadBack();
  TLineSeries* Line;
  TBarSeries* Bar;
};

// The series gallery answered by Answer (which may look at and use the
// shown dialog) instead of a user while the object lives.
class TGalleryAnswer {
public:
  explicit TGalleryAnswer(std::function<TModalResult(TZuzGallery*)> Answer);
  ~TGalleryAnswer();
  TGalleryAnswer(const TGalleryAnswer&) = delete;
  TGalleryAnswer& operator=(const TGalleryAnswer&) = delete;

private:
  std::function<TModalResult(TForm*)> FOld;
};

// While the object lives, the editors' modal dialogs are shown modally as
// ever, and the one on show is Shown() (nullptr when none): for tests under
// X, whose user steps wait for it and look at it.
class TShownModalDialog {
public:
  TShownModalDialog();
  ~TShownModalDialog();
  TShownModalDialog(const TShownModalDialog&) = delete;
  TShownModalDialog& operator=(const TShownModalDialog&) = delete;
  TForm* Shown() const { return FShown; }

private:
  std::function<TModalResult(TForm*)> FOld;
  TForm* FShown = nullptr;
};

// A shown form editors are embedded into, at (0, 0) with the given size
// (the form's own size when 0 x 0); freed with its pages and editors.
class TEditorHost {
public:
  explicit TEditorHost(int32_t Width = 0, int32_t Height = 0);
  ~TEditorHost();
  TForm* Form() const { return FForm.get(); }
  // A panel on the form to embed an editor into: at its default bounds,
  // or at (0, 0) with the given size.
  TPanel* AddPage();
  TPanel* AddPage(int32_t Width, int32_t Height);
  // A panel filling the form.
  TPanel* AddClientPage();

private:
  std::unique_ptr<TForm> FForm;
};

// A row of a table of user inputs on an editor: what the user does on the
// editor, and what the edited object then holds.
template <class TEditor, class TEdited>
struct TEditorRow {
  const char* Name;
  std::function<void(TEditor&)> Input;
  std::function<bool(TEdited&)> Holds;
};

// The colour dialog answers Color (and OK) while the object lives; a
// cancelled dialog when Color is clNone. Started is the colour the last
// dialog was opened at.
class TColorDialogAnswer {
public:
  explicit TColorDialogAnswer(TColor Color);
  ~TColorDialogAnswer();
  int Calls = 0;
  TColor Started = clNone;
};

// The file dialogs answer FileName (a cancelled dialog while it is empty;
// a test may change it between dialogs) while the object lives, counted in
// Calls, the last one asked kept in Asked; the hook it found is put back on every way out of the test, a
// failed assertion's return included.
class TFileAnswer {
public:
  explicit TFileAnswer(const String& AFileName = String());
  ~TFileAnswer();
  TFileAnswer(const TFileAnswer&) = delete;
  TFileAnswer& operator=(const TFileAnswer&) = delete;
  String FileName;
  int Calls = 0;
  TFileDialogRequest Asked;

private:
  std::function<String(const TFileDialogRequest&)> FOld;
};

// What golden pictures of editor controls are taken with while the object
// lives: the Fusion style and a pinned 12-pixel Liberation Sans, so that
// the pictures are the same on every machine.
class TGoldenLook {
public:
  TGoldenLook();
  ~TGoldenLook();
  TGoldenLook(const TGoldenLook&) = delete;
  TGoldenLook& operator=(const TGoldenLook&) = delete;

private:
  QString FOldStyle;
  QFont FOldFont;
  QPalette FOldPalette;
};

// Page embedded into a new panel filling Host's form, editing Element.
void EmbedEditorPage(TEditorHost& Host, TCustomForm* Page, TObject* Element);

// Pages opened on an element of a chart of type TChartType (TEditorChart
// or one derived from it), each embedded into a panel filling a shown host
// form of the size the test gives.
template <class TChartType = TEditorChart>
class TEditorPagesTest : public ::testing::Test {
protected:
  TEditorPagesTest(int32_t HostWidth, int32_t HostHeight) : FHostWidth(HostWidth), FHostHeight(HostHeight) {}
  void SetUp() override
  {
    EnsureQtApplication();
    Chart = std::make_unique<TChartType>();
    Host = std::make_unique<TEditorHost>(FHostWidth, FHostHeight);
  }
  void TearDown() override
  {
    Host.reset();
    Chart.reset();
  }
  // The page of class TPage opened on Element as a user opens it; opening
  // alone must leave everything the chart stores as it was.
  template <class TPage>
  TPage* Open(TObject* Element)
  {
    const QByteArray Before = Chart->Stream();
    auto* Page = new TPage(Host->Form());
    Embed(Page, Element);
    EXPECT_EQ(Before, Chart->Stream());
    return Page;
  }
  virtual void Embed(TCustomForm* Page, TObject* Element) { EmbedEditorPage(*Host, Page, Element); }

  std::unique_ptr<TChartType> Chart;
  std::unique_ptr<TEditorHost> Host;

private:
  int32_t FHostWidth;
  int32_t FHostHeight;
};

// Golden pictures of editor pages: taken with the golden look, each page
// client aligned so that it fills the host form.
class TEditorPagesGolden : public TEditorPagesTest<> {
protected:
  using TEditorPagesTest::TEditorPagesTest;
  void SetUp() override;
  void TearDown() override;
  void Embed(TCustomForm* Page, TObject* Element) override;
  // The host form as it shows now, its pending events run first.
  QImage Shot() const;

  std::unique_ptr<TGoldenLook> Look;
};

// Sets, by program code, every writable published whole number of Root
// (through its nested objects and collection items; colours and other
// numbers with names left alone) to 150 and every float to 150.5678,
// values no editor control holds as they are: its range clamps them or its
// text rounds them. A setter that refuses a value keeps the one before.
// The number of values changed.
int32_t StretchPublishedNumbers(TPersistent* Root);

// Every nested object that Root and the components it owns publish asked
// for once: the parts a chart makes the first time they are asked for (a
// callout, a shadow, a hover format) exist, and streaming tells nothing
// more about who asked.
void MakeLazyParts(TComponent* Root);

// A user's change on one control of a page or editor (see
// ExpectWritesBeforeAndAfterTheShow), and whether the control writes
// while its page is built but not yet shown.
struct TShowRuleCase {
  const char* Page;
  const char* Control;
  bool WritesWhileHidden;
  std::function<void(TForm* Page, int Step)> Change;
};

// Change given the page as its own class.
template <class TPage>
std::function<void(TForm*, int)> OnPage(std::function<void(TPage&, int)> Change)
{
  return [Change](TForm* P, int Step) { Change(*static_cast<TPage*>(P), Step); };
}

// A page or editor built by Make on a fresh chart, in a panel of a host
// form not yet shown, then shown: a user's Change (Steps 1 and 3 before
// the show, 2 and 4 after, each giving the control a new value) reaches
// the chart before the show exactly when WritesWhileHidden, and after it
// always. Two changes each time: a control not filled yet may first write
// what the object already holds. What the chart holds is its stream, and
// the text Unstreamed (when given) makes of what the stream leaves out.
void ExpectWritesBeforeAndAfterTheShow(const std::function<TForm*(TEditorChart& Chart, TPanel* Parent)>& Make,
                                       const std::function<void(TForm* Page, int Step)>& Change, bool WritesWhileHidden,
                                       const std::function<String(TEditorChart& Chart)>& Unstreamed = nullptr);
// The same for a page that takes what it edits at its first show (nothing
// can write before it): built by Make and shown, Change (Steps 1 and 3)
// reaches the chart; with its host panel hidden again (as when another tab
// is chosen), Change (Steps 2 and 4) reaches it exactly when
// WritesWhileHidden.
void ExpectWritesWhileShownThenHidden(const std::function<TForm*(TEditorChart& Chart, TPanel* Parent)>& Make,
                                      const std::function<void(TForm* Page, int Step)>& Change, bool WritesWhileHidden,
                                      const std::function<String(TEditorChart& Chart)>& Unstreamed = nullptr);

// The events Qt posted while a walk drove the controls (layouts, polish,
// updates, controls let go of) delivered, as the event loop delivers them
// between a user's steps. Without a loop they pile up, and Qt's queue
// work grows with their number at every post and every control freed,
// which made the walks over every page quadratic in their steps. Single
// steps a test takes itself (ChooseItem, ToggleCheck) deliver nothing: a
// test may go on with a page the program let go of.
void CatchUpAsTheEventLoopWould();

// Every showing tab of every page control inside Root chosen in turn as a
// user clicks it, depth first (a sheet's own tabs right after it is
// shown); After runs after each, given the path of tab captions. With
// Takes, only the page controls it takes (and the sheets inside theirs).
void ClickEveryTab(TWinControl* Root, const std::function<void(const String& Path)>& After,
                   const String& Path = String(), const std::function<bool(TPageControl*)>& Takes = nullptr);

// Where two controls of Parent (or of a control inside it) meet, both
// showing, one line each headed by Path; controls aligned to a side or the
// client area, and the controls inside the part editors a page embeds, are
// left out, but a part editor laid over the sheet's own controls is not.
QStringList ControlsCoveringOneAnother(TWinControl* Parent, const QString& Path);
// The check boxes, radio items and chart buttons inside Parent, showing,
// whose caption is cut short by their width or runs under a chart button's
// symbol, one line each headed by Path; part editors left out as above.
QStringList CutShortCaptions(TWinControl* Parent, const QString& Path);
// The combo boxes inside Parent, showing, too narrow for one of their
// items (an item chosen shows cut short in the closed box), and the tree
// views whose open nodes show their text cut short, one line each headed
// by Path, as "item (room < wanted)"; part editors left out as above.
QStringList CutShortListItems(TWinControl* Parent, const QString& Path);

// The items of a list (a combo's, a list box's, a radio group's), in order.
QStringList ItemsOf(const TStringList* Items);
struct TListItems {
  const char* Name;
  const TStringList* Items;
  QStringList Expected;
};
// Each row's list holds the row's items, in order.
void ExpectListItems(const std::vector<TListItems>& Rows);
// The captions of the tabs of Pages, in order.
QStringList TabCaptions(const TPageControl* Pages);
// The controls inside Parent, showing, that stand out of the group box
// holding them (over its caption or across its frame), one line each
// headed by Path, as "group: control"; part editors left out as above.
QStringList ControlsOutOfTheirGroups(TWinControl* Parent, const QString& Path);
// Whose scrolling brings a control into the user's sight, for
// ControlsOutOfSight.
enum class TScrolling {
  // Nobody's: each holder up to the window (a sheet, a panel, a form)
  // cuts what it holds, and the sheet shown of each tab control inside is
  // searched too; for pages that must show whole as they stand.
  Nothing,
  // That of the holders inside the window: only the window cuts what it
  // holds, a scroll box shows what it holds by its bar, and the sheets of
  // tab controls inside are left to the caller.
  InsideTheWindow,
  // The window's too (a sheet, or a form that scrolls): each control is
  // scrolled into its sight first, and the window is scrolled back after.
  TheWindowToo,
};
// How ControlsOutOfSight treats what holds the controls it measures.
struct TOutOfSightRule {
  // The forms embedded in the page whose controls are searched as the
  // page's own (the page of another object it shows); the others, and the
  // pieces they lend the page, lay out their own controls and only their
  // frame is measured. EveryEmbeddedForm takes them all in.
  std::function<bool(TControl*)> Enter;
  // Controls left out with what they hold.
  std::function<bool(TControl*)> Skip;
  TScrolling Scrolling = TScrolling::Nothing;
};
bool EveryEmbeddedForm(TControl* C);
// The controls of Page, showing, that Window (holding Page, or Page
// itself) does not show whole at its size, cut by a holder's edge below
// its bottom or beyond its right side as Rule says, one line each headed
// by Path, as "class 'caption' name at (l,t,r,b), shown (l,t,r,b)" in
// Window's client pixels. What a gallery holds scrolls by the gallery's
// own bar and is left out.
QStringList ControlsOutOfSight(TWinControl* Window, TWinControl* Page, const QString& Path,
                               const TOutOfSightRule& Rule = {});
// The labels inside Parent, showing, whose caption marks an accelerator
// key that leads into no control, one line each headed by Path; the part
// editors a page embeds are searched too, their captions being on the page.
QStringList AcceleratorsLeadingNowhere(TWinControl* Parent, const QString& Path);
// What Find reports on the shown Page as opened, then on every sheet as a
// user opens each in turn (ClickEveryTab), each line once.
QStringList FoundOnEverySheet(TWinControl* Page, const std::function<QStringList(TWinControl*, const QString&)>& Find);
// ControlsOutOfSight on Page as opened and on every sheet a user opens
// (FoundOnEverySheet), each path headed by Path; the pages' timers run
// first.
QStringList OutOfSightOnEverySheet(TWinControl* Window, TWinControl* Page, const QString& Path = QString(),
                                   const TOutOfSightRule& Rule = {});

// What keeps a user from reaching the controls Holder shows inside Window
// (an embedded editor in its host's room): those out of sight (Window's
// own scrolling left out), lying over another, or with a caption or list
// item cut short; one line each headed by Path.
QStringList ControlsNotWholeIn(TWinControl* Window, TWinControl* Holder, const QString& Path);

// The text form of a component stream.
String StreamText(const QByteArray& Stream);
// What Chart holds as text: its stream, and the stream of Edited (when a
// component) itself, which the chart's does not hold for every kind
// (animations, series kept out of the chart file).
String HeldText(TEditorChart& Chart, TObject* Edited);
// The lines of Before's text that After lacks ("- ") and the lines After
// has that Before lacked ("+ "), one a line; empty when the texts hold the
// same lines.
String ChangedLines(const String& Before, const String& After);

// The user choosing an item of a list: the index, then the box's change.
void ChooseItem(TComboBox* Box, int32_t Index);
// The user clicking a check box: the state flips and its click runs.
void ToggleCheck(TCheckBox* Box);

// A user's click on the check box Box, and a number (Base + the step)
// typed into Edit, on an editor of class TEditor.
template <class TEditor>
std::function<void(TForm*, int)> Toggle(TCheckBox* TEditor::*Box)
{
  return [Box](TForm* E, int) { ToggleCheck(static_cast<TEditor*>(E)->*Box); };
}
template <class TEditor>
std::function<void(TForm*, int)> TypeNumber(TEdit* TEditor::*Edit, int Base)
{
  return [Edit, Base](TForm* E, int Step) { (static_cast<TEditor*>(E)->*Edit)->SetText(QString::number(Base + Step)); };
}

// The user typing Text into Edit with the keyboard, replacing what it held.
void TypeIntoEdit(TEdit* Edit, const QString& Text);
// The user going through a whole page: every tab of every tab control
// opened (the sheets' pages built), then every check box clicked and every
// list set to its last item, as far as a user reaches them (they and what
// holds them, the page too, enabled). Controls a step frees are not
// touched again. For pages whose edited object was freed under them: a
// page that still reaches the object reads freed memory here.
void UseEveryControl(TWinControl* Page);
// The user going through a whole page further: as UseEveryControl (lists
// set to another item on each Pass), and also every track bar moved to
// a point of its range that each Pass picks anew, every up-down's up
// arrow pressed, every edit given the number 11 + Pass, every colour
// button answered a colour of its Pass, and every other button that
// paints what it edits (pen, gradient) clicked, its dialog gone over
// (UseEveryControl) and taken. Two passes in a row change every control
// they reach.
void ChangeEveryControl(TWinControl* Page, int32_t Pass);
// What a test builds anew for each button of a page (see
// ExpectDialogsOutliveWhatTheyEdit): the chart, the page embedded in
// Parent, and how program code frees what the page edits (the chart, a
// series, an axis, a tool: Free may reset Chart) while a dialog of the
// page waits. Free may free the page too, as an editor frees the page of
// what it edits with it, and then sets Page to null.
struct TDialogWaitWorld {
  std::unique_ptr<TEditorChart> Chart;
  TCustomForm* Page = nullptr;
  std::function<void(TDialogWaitWorld&)> Free;
  // Whether every dialog of the page edits only what Free frees, so that
  // nothing of what is left of the chart may change once it is freed.
  bool OnlyWhatIsFreed = true;
  // What else must hold once the dialog has answered, and again after the
  // page is shown anew (that the page names nothing freed as what it
  // edits, say); none by default.
  std::function<void(TDialogWaitWorld&)> Check;
};
// Which buttons of a page ExpectDialogsOutliveWhatTheyEdit clicks.
struct TDialogWaitButtons {
  TDialogWaitButtons() = default;
  TDialogWaitButtons(QStringList AOwners) : Owners(std::move(AOwners)) {}
  // Only buttons owned by forms of these classes, when it names any.
  QStringList Owners;
  // No button inside a control this picks (an editor embedded in the
  // page, whose dialogs are tried on their own).
  std::function<bool(TControl*)> Skip;
  // The buttons again after the user went over every control (some are
  // enabled only by a box or a list).
  bool AlsoAfterUse = true;
};
// Whether C is one of the editors pages embed for the parts they show
// (pen, brush, gradient, filters, font, shadow, picture, shape) or the
// axis page a page embeds: tables going over many pages skip their
// buttons, tried on their own.
bool InASharedPartEditor(TControl* C);
// Every button a user reaches on the page (every tab opened first; the
// button and what holds it enabled and not hidden), each clicked on a
// page and chart built anew by Make. The first dialog the click opens (a
// modal form, the colour, font, file or print dialog, a question, a
// message, an input box, a form shown modally by itself) waits while
// World.Free frees what the page edits, then answers OK (the dialog's
// own OK, a colour, a font, a picture file, Yes) when Ok, else Cancel.
// What is left of the chart then keeps its stream (World.OnlyWhatIsFreed),
// and the user may go over the whole page again, hidden and shown. Run
// under valgrind, a page or dialog that reaches what was freed fails with
// a read or write of freed memory. The names of the buttons whose dialog
// waited.
QStringList ExpectDialogsOutliveWhatTheyEdit(const std::function<void(TDialogWaitWorld& World, TPanel* Parent)>& Make,
                                             bool Ok, const TDialogWaitButtons& Buttons = {});
// Every platform and editor dialog answered as ExpectDialogsOutliveWhatTheyEdit
// answers them (OK or Cancel), the first one to show running Wait before
// it answers; a form shown modally by itself closed once Wait ran. The
// hooks go back to the platform on every way out.
class TEveryDialogWaits {
public:
  TEveryDialogWaits(std::function<void()> Wait, bool Ok);
  ~TEveryDialogWaits();
  TEveryDialogWaits(const TEveryDialogWaits&) = delete;
  TEveryDialogWaits& operator=(const TEveryDialogWaits&) = delete;
  // How many dialogs were shown.
  int32_t Shown() const;

private:
  struct TState;
  std::unique_ptr<TState> F;
};

// Ask run as the user asks something of a page or control, every dialog
// answered as TEveryDialogWaits answers it (OK when Ok), the first running
// Wait (which frees what the test frees while the user is asked); the
// number of dialogs shown.
int32_t DialogsShownWhile(const std::function<void()>& Ask, std::function<void()> Wait, bool Ok = true);
// Page, embedded and showing, hidden and shown again for Edited, as a host
// that keeps one page for the elements of a kind points it at another.
void ShowPageAgainFor(TCustomForm* Page, TObject* Edited);
// The part (pen, brush, font, shape, text box, gradient, framed border) the
// shown part page on Sheet edits, or for another embedded page the object in
// its Tag; null without one.
const void* PartEditedOnSheet(const TWinControl* Sheet);

// The screen point of the visible tab captioned Caption ("&" left out) of
// Pages, for steps under X; a null point when there is none.
QPoint TabPoint(TPageControl* Pages, const QString& Caption);
// The screen point of the button of the visible item captioned Caption
// (as given, "&" included) of a radio group, for steps under X; a failure
// and a null point when there is none.
QPoint RadioItemPoint(const TControl* Group, const QString& Caption);

// A track bar's, an up-down's or a scroll bar's range and step: a track
// bar's tick frequency, an up-down's increment, a scroll bar's small
// change.
struct TControlRange {
  const char* Name;
  TControl* Control;
  int32_t Min, Max, Step;
};
// Each row's control holds the row's range and step.
void ExpectControlRanges(const std::vector<TControlRange>& Rows);
