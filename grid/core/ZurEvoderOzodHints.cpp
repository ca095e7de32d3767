// Cell hints and balloons of the string grid.
#include "grid/core/HTMLHintWindow.h"
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/RurHintInfo.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlLook.h"
#include "grid/core/GridSettings.h"
#include "platform/Application.h"
#include "platform/BalloonToolTip.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHelpEvent>

namespace {

// Picks the text and place of a cell's hint and drives two ways of showing it. With balloons off,
// HintEvent starts from the grid's own hint, lets ShowHintProc replace it for the cell under the
// mouse, and shows the result in the grid's HTML window or through Application. With balloons on,
// the tool tip made by BalloonInit asks BalloonNeedText for its content, which CellBalloonText
// assembles. Both paths record the base cell they served, in FLastHintPos and FLastBalloonPos, so
// that HintFollowsMouse can take the hint down once the mouse reaches another cell.
constexpr int32_t BalloonTextMax = 2048;
constexpr int32_t BalloonTextCut = 2045;
constexpr int32_t BalloonTitleMax = 100;
constexpr int32_t BalloonTitleCut = 97;
constexpr int32_t HintBelowCell = 6;
constexpr int32_t BalloonMaxTipWidth = 300;
constexpr int32_t BalloonErrorIcon = 3;

bool HintNeedsOwnWindow(const String& S)
{
  const TTextType T = TextType(S, true);
  return T == ttHTML || T == ttUnicode;
}

} // namespace

// Later sources overwrite earlier ones: the cell's comment, the link under the mouse, the cell
// text, the oversized cell text, and last GetCellHint, which is handed the text chosen so far.
// Reordering these steps changes which hint wins. Off the cells, HintStr stays as the caller
// passed it.
void TZurEvoderOzod::ShowHintProc(String& HintStr, bool&, TGridHintInfo& HintInfo)
{
  int32_t C = -1, R = -1;
  MouseToCell(HintInfo.CursorPos.X, HintInfo.CursorPos.Y, C, R);
  if (FControlLook->HintMaxWidth() > 0)
    HintInfo.HintMaxWidth = FControlLook->HintMaxWidth();
  HintFontName = Font()->Name();
  HintInfo.HintPos = HintInfo.CursorPos;
  if (C >= 0 && R >= 0 && C < ColCount() && R < RowCount()) {
    const TPoint B = BaseCell(C, R);
    FLastHintPos = B;
    const TRect Rect = CellRect(B.X, B.Y);
    // Two column indexes are in use from here on: B.X is the shown column, for rectangles and
    // fixed-column tests, and RC the real one, for reading cell content.
    const int32_t RC = RealColIndex(B.X);
    String Comment;
    if (IsComment(RC, B.Y, Comment)) {
      HintStr = Comment;
      HintInfo.HintPos = TPoint{Rect.Right, Rect.Top};
    } else {
      HintInfo.HintPos = TPoint{HintInfo.CursorPos.X, Rect.Bottom + HintBelowCell};
    }
    const String Raw = GetCellEx(RC, B.Y);
    const bool Wide = TextType(Raw, false) == ttUnicode;
    const bool Html = TextType(Raw, true) == ttHTML;
    if (FAnchorHint && Html) {
      // Over a link the hint names it: its title, else the link itself.
      TCanvas* Cv = Canvas();
      // The hit test lays the markup out again, so it needs the cell's own font; with another one
      // the links would be found in the wrong places.
      PrepareMeasureFont(Cv, RC, B.Y, B.Y < FixedRows() || B.X < FixedCols());
      THTMLDrawArgs A;
      A.Images = GetCellImageList(RC, B.Y);
      A.PointX = HintInfo.CursorPos.X;
      A.PointY = HintInfo.CursorPos.Y;
      A.HitTestOnly = true;
      A.PictureCache = FPictureCache.get();
      A.Pictures = FPictureContainer;
      THTMLDrawResult Hit;
      if (HTMLDrawEx(Cv, Raw, Rect, A, Hit) && !Hit.HitAnchor.isEmpty() && Hit.HitControlID.isEmpty()) {
        String Anchor = Hit.HitAnchorTitle.isEmpty() ? Hit.HitAnchor : Hit.HitAnchorTitle;
        if (OnAnchorHint)
          OnAnchorHint(this, B.Y, B.X, Anchor);
        FLastAnchorHint = Anchor;
        HintStr = Anchor;
        HintInfo.HintPos = TPoint{HintInfo.CursorPos.X + 8, HintInfo.CursorPos.Y - 16};
      }
    }
    // Fixed rows and columns on either side and the footers are left out. With 10 columns, 1 fixed
    // at the left and 1 at the right, columns 1 to 8 pass.
    const bool Normal = B.X >= FixedCols() && B.X < ColCount() - FFixedRightCols && B.Y >= FixedRows() &&
                        B.Y < RowCount() - FFixedFooters;
    if (FHintShowCells && Normal) {
      HintInfo.HintPos.Y = Rect.Top;
      HintStr = Wide ? DecodeWideStr(Raw) : FHTMLHint ? Raw : HTMLStrip(Raw);
    }
    if (FHintShowLargeText && !Raw.isEmpty()) {
      const TPoint Size = GetCellTextSize(RC, B.Y, false, false);
      // Exceeding the cell in one direction is enough: text 120 wide in a cell 100 wide gets the
      // hint even if its height fits.
      if (Size.X > Rect.Width() || Size.Y > Rect.Height()) {
        if (FHintShowLargeTextPos == hpCell)
          HintInfo.HintPos = TPoint{Rect.Left, Rect.Top};
        HintStr = Wide || FHTMLHint || !Html ? Raw : HTMLStrip(Raw);
      }
    }
    const bool FooterRow = FFloatingFooter->Visible() && B.Y == RowCount() - 1;
    if (!FooterRow) {
      String WideHint;
      GetCellHint(RC, B.Y, HintStr, WideHint);
    }
  }
  // Tested on the final text, after GetCellHint, since that call may have brought in or removed
  // markup.
  HintInfo.OwnHintWindow = FUseInternalHintClass && HintNeedsOwnWindow(HintStr);
  HintInfo.HintColor = FHintColor;
}

void TZurEvoderOzod::CellBalloonText(TObject* Sender, int32_t ACol, int32_t ARow, String& Title, String& Text,
                                     int32_t& Icon)
{
  Icon = 1;
  Title = QStringLiteral(" ");
  Text.clear();
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
    return;
  // A merged cell is represented by its base cell, so the same balloon is found from anywhere in
  // the merged area.
  const TPoint B = BaseCell(ACol, ARow);
  const int32_t RC = RealColIndex(B.X);
  if (FBalloonSettings->ShowCell()) {
    // The cell's own text read as plain text, whatever the grid's markup
    // switch; a password cell keeps its text hidden here too.
    const String Raw = GetCellEx(RC, B.Y);
    String S;
    switch (TextType(Raw, true)) {
    case ttHTML:
      S = HTMLStrip(Raw);
      break;
    case ttRTF:
      S = PlainRichText(Raw);
      break;
    case ttUnicode:
      S = DecodeWideStr(Raw);
      break;
    default:
      S = Raw;
      break;
    }
    bool IsPassword = false;
    GetCellPassword(RC, B.Y, IsPassword);
    // Masking follows the markup conversion, so it works on the readable text and not on tags.
    if (IsPassword)
      StringToPassword(S, FPasswordChar);
    S.replace(QLatin1Char('\t'), QLatin1Char(' '));
    qsizetype Skip = 0;
    while (Skip < S.size() && (S[Skip] == u'\r' || S[Skip] == u'\n' || S[Skip] == u'\t'))
      ++Skip;
    S = S.mid(Skip);
    // The cut leaves room for the three dots: 2049 characters become 2045 plus 3, exactly the
    // limit of 2048. Text set further down, by IsBalloon or the handler, does not pass through
    // this cut.
    if (S.size() > BalloonTextMax)
      S = S.left(BalloonTextCut) + QStringLiteral("...");
    Text = S;
  } else {
    Title.clear();
  }
  String CellTitle, CellText;
  TBalloonIcon CellIcon = biInfo;
  // A balloon set for the cell itself replaces title, text and icon together, even when ShowCell
  // has already supplied the cell's text.
  if (IsBalloon(RC, B.Y, CellTitle, CellText, CellIcon)) {
    Title = CellTitle;
    Text = CellText;
    Icon = CellIcon;
  }
  // The handler is told the real column, as the cell's own balloon is
  // looked up: beside a hidden column the shown index names another cell.
  if (OnCellBalloon)
    OnCellBalloon(Sender, RC, B.Y, Title, Text, Icon);
  FLastBalloonPos = B;
  if (Title.size() > BalloonTitleMax)
    Title = Title.left(BalloonTitleCut) + QStringLiteral("...");
}

bool TZurEvoderOzod::HintEvent(QObject*, QEvent* Event)
{
  const QPoint At = static_cast<QHelpEvent*>(Event)->pos();
  const TPoint P{At.x(), At.y()};
  // Balloons show through the grid's own tool tip, on its delays.
  if (FBalloonSettings->Enable())
    return true;
  if (!ShowHint())
    return false;
  // The grid's own hint is the starting value, so it is what shows where ShowHintProc finds
  // nothing to put in its place.
  String Hint = GetShortHint(this->Hint());
  bool CanShow = true;
  TGridHintInfo Info;
  Info.CursorPos = P;
  ShowHintProc(Hint, CanShow, Info);
  const TPoint Screen = ClientToScreen(Info.HintPos);
  if (!CanShow || Hint.isEmpty()) {
    if (Application)
      Application->CancelHint();
    return true;
  }
  if (Info.OwnHintWindow || FUseHTMLHints) {
    // Made at the first need and kept for later hints; HintFollowsMouse releases its handle but
    // leaves the object in place.
    if (!FHintWindow) {
      FHintWindow = new THTMLHintWindow(this);
      FHintWindow->SetParent(this);
    }
    FHintWindow->SetColor(Info.HintColor);
    // The rectangle has no width or height: it passes on just the screen position.
    FHintWindow->ActivateHintData(TRect{Screen.X, Screen.Y, Screen.X, Screen.Y}, Hint, this);
  } else if (Application) {
    Application->SetHintColor(Info.HintColor);
    Application->ActivateHint(Screen, Hint);
  }
  return true;
}

void TZurEvoderOzod::HintFollowsMouse(int32_t X, int32_t Y)
{
  int32_t C = -1, R = -1;
  MouseToCell(X, Y, C, R);
  // Off the cells B becomes (-1, -1), which differs from a remembered cell and so ends its hint.
  // Comparing base cells keeps a hint up while the mouse moves inside one merged area.
  const TPoint B = C >= 0 && R >= 0 && C < ColCount() && R < RowCount() ? BaseCell(C, R) : TPoint{-1, -1};
  if (FLastHintPos.X >= 0 && (B.X != FLastHintPos.X || B.Y != FLastHintPos.Y)) {
    // Forgetting the cell makes the cancelling happen once, not again on every further mouse move.
    FLastHintPos = TPoint{-1, -1};
    if (Application)
      Application->CancelHint();
    if (FHintWindow)
      FHintWindow->ReleaseHandle();
  }
  if (FLastBalloonPos.X >= 0 && (B.X != FLastBalloonPos.X || B.Y != FLastBalloonPos.Y)) {
    FLastBalloonPos = TPoint{-1, -1};
    if (FHToolTip)
      FHToolTip->Pop();
  }
}

// ---------------------------------------------------------------- the balloon tool tip

void TZurEvoderOzod::BalloonInit()
{
  // Init() records whether the tool tip exists, so repeated calls do not build a second one. A
  // call made before the window exists still creates the tool tip; a later call then adds the
  // tool.
  if (!FBalloonSettings->Init()) {
    FBalloonSettings->SetInit(true);
    FHToolTip = std::make_unique<TBalloonToolTip>(this);
    FHToolTip->OnNeedText = [this](const TPoint& At, String& Title, String& Text, int32_t& Icon) {
      BalloonNeedText(At, Title, Text, Icon);
    };
    FHToolTip->SetTitle(QStringLiteral("ToolTipText"), BalloonErrorIcon);
    BalloonInitSettings(FHToolTip.get());
  }
  // The tool is the client area, which needs the window.
  if (HandleAllocated() && !FHToolTip->HasTool())
    FHToolTip->AddTool();
}

void TZurEvoderOzod::BalloonDone()
{
  // Clearing the flag along with the object keeps the two in step and lets BalloonInit build a new
  // tool tip afterwards.
  if (!FBalloonSettings->Init())
    return;
  FHToolTip.reset();
  FBalloonSettings->SetInit(false);
}

void TZurEvoderOzod::SetUseHTMLHints(bool Value)
{
  // Stored before the Application test, because HintEvent reads the flag for the grid's own hints
  // even when there is no application object.
  FUseHTMLHints = Value;
  if (!Application)
    return;
  if (!Value) {
    Application->SetHintWindowClass({});
    return;
  }
  // Any control's hint then shows in a window like the grid's, its tags
  // drawn; the window belongs to the application, not to this grid.
  Application->SetHintWindowClass({[](TComponent* Owner) -> TComponent* { return new THTMLHintWindow(Owner); },
                                   [](TComponent* Window, const TPoint& P, const String& Text) {
                                     if (auto* W = dynamic_cast<THTMLHintWindow*>(Window))
                                       W->ActivateHint(TRect{P.X, P.Y, P.X, P.Y}, Text);
                                   },
                                   [](TComponent* Window) {
                                     if (auto* W = dynamic_cast<THTMLHintWindow*>(Window))
                                       W->ReleaseHandle();
                                   }});
}

void TZurEvoderOzod::BalloonChange(TObject*)
{
  // While the component is loading, its settings may be only partly read, so nothing is built or
  // dropped yet.
  if (ComponentState() & csLoading)
    return;
  if (FBalloonSettings->Enable())
    BalloonInit();
  else
    BalloonDone();
}

void TZurEvoderOzod::BalloonInitSettings(TBalloonToolTip* HToolTip)
{
  if (!HToolTip)
    return;
  const TBalloonSettings& B = *FBalloonSettings;
  // A delay of -1 means not set and leaves the tool tip's own value alone.
  if (B.InitialDelay() != -1)
    HToolTip->SetDelayTime(TBalloonToolTip::dtInitial, B.InitialDelay());
  if (B.ReshowDelay() != -1)
    HToolTip->SetDelayTime(TBalloonToolTip::dtReshow, B.ReshowDelay());
  if (B.AutoHideDelay() != -1)
    HToolTip->SetDelayTime(TBalloonToolTip::dtAutoPop, B.AutoHideDelay());
  // Transparency is the reverse of alpha: 55 gives 200, and 255 gives 0, fully see-through. At 0
  // the alpha is not touched.
  if (B.Transparency() > 0)
    HToolTip->SetAlpha(uint8_t(255 - B.Transparency()));
}

void TZurEvoderOzod::BalloonNeedText(const TPoint& ClientPos, String& Title, String& Text, int32_t& Icon)
{
  Text.clear();
  if (!FBalloonSettings->Enable())
    return;
  int32_t C = -1, R = -1;
  MouseToCell(ClientPos.X, ClientPos.Y, C, R);
  // The floating footer covers the last row, so the position is turned into no cell;
  // CellBalloonText then returns with empty text, before OnCellBalloon is reached.
  if (FFloatingFooter->Visible() && R == RowCount() - 1)
    C = R = -1;
  CellBalloonText(this, C, R, Title, Text, Icon);
  FHToolTip->SetMaxTipWidth(BalloonMaxTipWidth);
  // Colours go to the tool tip only when set: one set before stays on it.
  if (FBalloonSettings->TextColor() != clNone)
    FHToolTip->SetTipTextColor(FBalloonSettings->TextColor());
  if (FBalloonSettings->BackgroundColor() != clNone)
    FHToolTip->SetTipBkColor(FBalloonSettings->BackgroundColor());
}

void TZurEvoderOzod::DestroyWnd()
{
  // The tool tip goes first, while the window its tool is attached to still exists.
  if (!(ComponentState() & csDesigning))
    BalloonDone();
  TBaseGrid::DestroyWnd();
}
