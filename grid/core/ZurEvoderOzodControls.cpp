// Links and inline form controls in cells: a press on a URL cell or on an
// anchor or control of a mini-HTML cell (PressOnUrl), following a link
// (OpenAnchor), the edit box and combo box of EDIT, PASSWORD, MASK and
// COMBO controls (ControlEnter, ControlExit) and Tab from one control to
// the next (AdvanceHTMLEdit).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/ZogHTMLE.h"
#include "grid/base/rurutil.h"
#include "grid/core/ControlEdit.h"
#include "grid/core/ControlLook.h"
#include "platform/Bitmap.h"
#include "rtl/StringList.h"

#include "platform/ShellOpen.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The width of the vertical bar the painter draws in a cell that scrolls.
constexpr int32_t CellScrollBarWidth = 17;

// Only addresses of the web and of mail go to the desktop: an anchor
// naming a file or a program would start it.
QUrl ControlsWebOrMailUrl(const String& Anchor)
{
  const String T = Anchor.trimmed();
  const QUrl Url =
      T.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ? QUrl(QStringLiteral("http://") + T) : QUrl(T);
  const String Scheme = Url.scheme().toLower();
  if (!Url.isValid() ||
      !(Scheme == QLatin1String("http") || Scheme == QLatin1String("https") || Scheme == QLatin1String("mailto")))
    return QUrl();
  return Url;
}

} // namespace

void TZurEvoderOzod::OpenAnchor(const String& Anchor)
{
  const qsizetype At = Anchor.toUpper().indexOf(QStringLiteral("CELL://"));
  if (At < 0) {
    const QUrl Url = ControlsWebOrMailUrl(Anchor);
    if (Url.isValid())
      ShellOpen(Url.toString());
    return;
  }
  TPoint Cell;
  if (NameToCell(Anchor.mid(At + 7), Cell) && Cell.X >= 0 && Cell.Y >= 0 && Cell.X < ColCount() &&
      Cell.Y < RowCount()) {
    SetRow(Cell.Y);
    SetCol(Cell.X);
    ScrollInView(Col(), Row(), spMiddle);
  }
}

bool TZurEvoderOzod::HitTestCellHTML(TCanvas* C, int32_t ACol, int32_t RC, int32_t ARow, const String& Text,
                                     TRect CellR, int32_t X, int32_t Y, THTMLDrawResult& Hit)
{
  // A cell with its own scroll bar shows its text left of the bar and moved
  // up by the bar's position, as the painter draws it: presses and the
  // pointer's hover are tested on that text.
  if (HasScrollBar(RC, ARow)) {
    const TScrollProp Prop = GetScrollProp(RC, ARow);
    if (Prop.PageSize < Prop.Range) {
      CellR.Right -= CellScrollBarWidth;
      CellR.Top -= std::max(0, GetScrollPosition(RC, ARow));
    }
  }
  CellR.Right -= FXYOffset.X;
  CellR.Left += FXYOffset.X + 1;
  CellR.Top += FXYOffset.Y + 1;
  if (HasCheckBox(RC, ARow))
    CellR.Left += static_cast<int32_t>(std::lround(FControlLook->CheckSize() * FDPIScale));
  PrepareMeasureFont(C, RC, ARow, ARow < FixedRows() || ACol < FixedCols());
  THTMLDrawArgs A;
  A.Images = GetCellImageList(RC, ARow);
  A.PointX = X;
  A.PointY = Y;
  A.HitTestOnly = true;
  A.WrapWords = !FEnhTextSize;
  A.LinkColor = FURLColor;
  A.PictureCache = FPictureCache.get();
  A.Pictures = FPictureContainer;
  return HTMLDrawEx(C, Text, CellR, A, Hit);
}

// The pointer over a cell measures its links on a canvas of its own: the
// grid's is the painter's.
void TZurEvoderOzod::CellLinkHit(int32_t ACol, int32_t RC, int32_t ARow, const String& Text, const TRect& CellR,
                                 int32_t X, int32_t Y, THTMLDrawResult& Hit)
{
  TBitmap Measure(1, 1);
  HitTestCellHTML(Measure.Canvas(), ACol, RC, ARow, Text, CellR, X, Y, Hit);
}

bool TZurEvoderOzod::PressOnUrl(int32_t ACol, int32_t ARow, int32_t RC, const TRect& CellR, int32_t X, int32_t Y)
{
  String Text = GetCellEx(RC, ARow);
  const bool Html = TextType(Text, FEnableHTML) == ttHTML;
  if (!FURLShow && !Html)
    return false;
  String Anchor;
  if (!Html && IsURL(Text))
    Anchor = Text;
  THTMLDrawResult Hit;
  if (Html && HitTestCellHTML(Canvas(), ACol, RC, ARow, Text, CellR, X, Y, Hit))
    Anchor = Hit.HitAnchor;
  if (Anchor.isEmpty()) {
    // A press beside the controls of a cell that has some: the cell is
    // selected, no editor opens.
    if (Html && Text.toUpper().contains(QStringLiteral("<CONTROL"))) {
      DoClickCell(ARow, ACol);
      HideInplaceEdit();
      SetSelection(TGridRect{ACol, ARow, ACol, ARow});
      return !(Options() & RowSelectOption) && !FMouseActions->RowSelect();
    }
    return false;
  }

  bool AutoHandle = true;
  // A plain anchor is followed whatever the cell's editability: only an
  // inline control asks the application, for the cell as it is shown.
  bool CanEdit = ((Options() & EditingOption) || FEditDisable) && !GetReadOnly(RC, ARow);
  const String ID = Hit.HitControlID;
  FCtrlDownId = ID;
  FAnchorClick = true;
  if (!ID.isEmpty())
    DoCanEditCell(ACol, ARow, CanEdit);
  if (!ID.isEmpty() && CanEdit) {
    if (FCtrlEditing) {
      ControlExit(this);
      Text = GetCellEx(RC, ARow);
    }
    const String Type = Hit.HitControlType.toUpper();
    String Value = Hit.HitControlValue;
    if (Type == QLatin1String("BUTTON")) {
      FCtrlXY = TPoint{RC, ARow};
      FCtrlDown = true;
      RepaintCell(ACol, ARow);
    } else if (Type == QLatin1String("CHECK")) {
      Value = Value.toUpper() == QLatin1String("TRUE") ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
      SetControlValue(Text, ID, Value);
      SetCellEx(RC, ARow, Text);
    } else if (Type == QLatin1String("RADIO")) {
      Text = ClearRadioControls(Text);
      Value = QStringLiteral("TRUE");
      SetControlValue(Text, ID, Value);
      SetCellEx(RC, ARow, Text);
    }
    if (OnControlClick)
      OnControlClick(this, ARow, ACol, ID, Type, Value);
    ControlEnter(Text, Type, ID, Value, Hit.HitControlRect, ACol, RC, ARow);
    AutoHandle = false;
  } else if (OnAnchorClick)
    OnAnchorClick(this, ARow, ACol, Anchor, AutoHandle);
  if (AutoHandle)
    OpenAnchor(Anchor);
  return true;
}

// ---------------------------------------------------------------- the control editors

void TZurEvoderOzod::ControlEnter(const String& CellText, const String& CtrlType, const String& CtrlID,
                                  const String& CtrlVal, const TRect& R, int32_t DCol, int32_t RCol, int32_t ARow)
{
  const bool Edit =
      CtrlType == QLatin1String("EDIT") || CtrlType == QLatin1String("PASSWORD") || CtrlType == QLatin1String("MASK");
  if (!Edit && CtrlType != QLatin1String("COMBO"))
    return;
  FCtrlXY = TPoint{RCol, ARow};
  FCtrlID = CtrlID;
  FCtrlType = CtrlType;
  FCtrlEditing = true;
  if (Edit) {
    if (!FEditControl) {
      FEditControl = new TControlEdit(this);
      FEditControl->SetVisible(false);
    }
    TControlEdit* E = FEditControl;
    E->SetWidth(0);
    E->SetPasswordChar(CtrlType == QLatin1String("PASSWORD") ? u'*' : char16_t(0));
    E->SetEditMask(CtrlType == QLatin1String("MASK") ? GetControlProp(CellText, CtrlID) : String());
    E->OnExit = [this](TObject* Sender) { ControlExit(Sender); };
    E->SetText(CtrlVal);
    E->SetBorderStyle(bsNone);
    E->SetBounds(R.Left + 1, R.Top + 8, R.Right - R.Left - 4, 14);
    E->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
    E->SetParent(this);
    E->SetVisible(true);
    E->BringToFront();
    if (E->CanFocus())
      E->SetFocus();
    return;
  }
  if (!FComboControl) {
    FComboControl = new TControlCombo(this);
    FComboControl->SetVisible(false);
  }
  TControlCombo* C = FComboControl;
  // The grid's XP flag: the platform's visual styles are in use.
  C->FIsWinXP = DoThemeDrawing();
  C->SetWidth(0);
  bool Editable = true;
  int32_t DropCount = 8;
  C->SetFlat(false);
  C->SetBounds(R.Left - 1, R.Top + 4, R.Right - R.Left, C->Height());
  C->OnSelect = [this](TObject* Sender) { ControlComboSelect(Sender); };
  C->SetParent(this);
  if (OnControlComboList)
    OnControlComboList(this, ARow, DCol, CtrlID, CtrlType, CtrlVal, C->Items(), Editable, DropCount);
  C->SetStyle(Editable ? csDropDown : csDropDownList);
  C->SetItemIndex(C->Items()->IndexOf(CtrlVal));
  if (Editable)
    C->SetText(CtrlVal);
  C->SetDropDownCount(DropCount);
  C->OnCloseUp = [this](TObject* Sender) { ControlExit(Sender); };
  C->SetHeight(C->ItemHeight() * (DropCount + 2));
  C->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
  C->SetVisible(true);
  C->SetDroppedDown(true);
  if (C->CanFocus())
    C->SetFocus();
}

void TZurEvoderOzod::ControlExit(TObject* Sender)
{
  if (!FCtrlEditing)
    return;
  FCtrlEditing = false;
  String Value;
  String S = GetCellEx(FCtrlXY.X, FCtrlXY.Y);
  if (FCtrlType == QLatin1String("COMBO") && FComboControl) {
    Value = FComboControl->Text();
    SetControlValue(S, FCtrlID, Value);
    SetCellEx(FCtrlXY.X, FCtrlXY.Y, S);
    FComboControl->SetVisible(false);
  } else if (FEditControl) {
    Value = FEditControl->Text();
    SetControlValue(S, FCtrlID, Value);
    SetCellEx(FCtrlXY.X, FCtrlXY.Y, S);
    FEditControl->SetVisible(false);
  }
  if (OnControlEditDone)
    OnControlEditDone(Sender, FCtrlXY.Y, FCtrlXY.X, FCtrlID, FCtrlType, Value);
  FCtrlType.clear();
}

void TZurEvoderOzod::ControlComboSelect(TObject* Sender)
{
  if (!OnControlComboSelect || !FComboControl)
    return;
  const int32_t I = FComboControl->ItemIndex();
  const String Caption = I >= 0 && I < FComboControl->Items()->Count() ? FComboControl->Items()->Strings(I) : String();
  OnControlComboSelect(Sender, FCtrlXY.Y, FCtrlXY.X, I, FCtrlID, Caption);
}

void TZurEvoderOzod::AdvanceHTMLEdit(int32_t ACol, int32_t ARow, const String& ID)
{
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
    return;
  const int32_t RC = RemapCol(ACol);
  const String Text = GetCellEx(RC, ARow);
  const String Next = GetNextControlID(Text, ID);
  if (Next.isEmpty()) {
    if (CanFocus())
      SetFocus();
    return;
  }
  TRect R = CellRect(ACol, ARow);
  R.Left += FXYOffset.X + 1;
  R.Top += FXYOffset.Y + 1;
  if (HasCheckBox(RC, ARow))
    R.Left += static_cast<int32_t>(std::lround(FControlLook->CheckSize() * FDPIScale));
  TCanvas* C = Canvas();
  PrepareMeasureFont(C, RC, ARow, false);
  THTMLDrawArgs A;
  A.Images = GetCellImageList(RC, ARow);
  A.HitTestOnly = true;
  A.WrapWords = !FEnhTextSize;
  A.PictureCache = FPictureCache.get();
  A.Pictures = FPictureContainer;
  THTMLDrawResult Hit;
  // With the ID given in, the renderer reports that control wherever the
  // point is.
  Hit.HitControlID = Next;
  HTMLDrawEx(C, Text, R, A, Hit);
  if (Hit.HitControlID.isEmpty())
    return;
  ControlEnter(Text, Hit.HitControlType.toUpper(), Hit.HitControlID, Hit.HitControlValue, Hit.HitControlRect, ACol, RC,
               ARow);
}
