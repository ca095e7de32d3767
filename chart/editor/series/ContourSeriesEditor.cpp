#include "chart/editor/series/ContourSeriesEditor.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/series/surface/ContourLevels.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/SmoothPoints.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"

#include <utility>

namespace ContourSeriesEditorLocal {

[[maybe_unused]] const TClassInfo& ContourSeriesEditorClass =
    PublishClass<TContourSeriesEditor>("TContourSeriesEditor", "TForm");

} // namespace ContourSeriesEditorLocal

TContourSeriesEditor::TContourSeriesEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&Grid3DForm};
  SetClientWidth(380);
  SetClientHeight(250);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 380, 250);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabLevels = AddTabSheet(PageControl1, QStringLiteral("Levels"));
  TabMarks = AddTabSheet(PageControl1, QStringLiteral("Marks"));
  TabPointer = AddTabSheet(PageControl1, QStringLiteral("Pointer"));
  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabFrame = AddTabSheet(PageControl1, QStringLiteral("Frame"));
  TabCellsBorder = AddTabSheet(PageControl1, QStringLiteral("Cells Border"));

  const auto Editable = [this] { return Contour && !CreatingForm; };

  // ---- Options
  CBColorEach = MakeControl<TCheckBox>(TabOptions, 8, 8, 120, 17, QStringLiteral("&Color Each"));
  CBSmooth = MakeControl<TCheckBox>(TabOptions, 8, 32, 120, 17, QStringLiteral("&Smooth"));
  CBInterpolate = MakeControl<TCheckBox>(TabOptions, 24, 54, 120, 17, QStringLiteral("&Interpolate"));
  CBInterpolate->SetEnabled(false);
  CBFill = MakeControl<TCheckBox>(TabOptions, 8, 78, 120, 17, QStringLiteral("&Filled"));
  TLabel* LTransp = MakeLabel(TabOptions, 8, 110, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 104, 150, 28, 0, 100, 5);
  LTransp->SetFocusControl(TBTransp);
  CBColorEach->OnClick = [this, Editable](TObject*) {
    if (!Editable())
      return;
    Contour->SetColorEachPoint(CBColorEach->Checked());
    Contour->CreateAutoLevels();
    SetLevel();
  };
  CBSmooth->OnClick = [this, Editable](TObject*) {
    CBInterpolate->SetEnabled(CBSmooth->Checked());
    if (Editable())
      Contour->Smoothing()->SetActive(CBSmooth->Checked());
  };
  CBInterpolate->OnClick = [this, Editable](TObject*) {
    if (Editable())
      Contour->Smoothing()->SetInterpolate(CBInterpolate->Checked());
  };
  CBFill->OnClick = [this, Editable](TObject*) {
    if (Editable())
      Contour->SetFilled(CBFill->Checked());
  };
  TBTransp->OnChange = [this, Editable](TObject*) {
    if (Editable() && Showing())
      Contour->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };

  // ---- Levels
  TLabel* LNum = MakeLabel(TabLevels, 8, 12, QStringLiteral("&Number:"));
  std::tie(SENum, UDNum) = MakeEditUpDown(TabLevels, 64, 8, 40, 1, 150);
  LNum->SetFocusControl(SENum);
  SBAdd = MakeControl<TSpeedButton>(TabLevels, 128, 8, 21, 21, QStringLiteral("+"));
  CBAutoLevels = MakeControl<TCheckBox>(TabLevels, 160, 10, 100, 17, QStringLiteral("&Automatic"));
  GroupLevel = MakeControl<TGroupBox>(TabLevels, 8, 36, 350, 170, QStringLiteral("Level:"));
  TLabel* LLevel = MakeLabel(GroupLevel, 8, 26, QStringLiteral("&Index:"));
  std::tie(ELevel, UDLevel) = MakeEditUpDown(GroupLevel, 56, 22, 40, 0, 0);
  LLevel->SetFocusControl(ELevel);
  SBLevel = MakeControl<TScrollBar>(GroupLevel, 120, 24, 140, 17);
  SHColor = MakeControl<TPanel>(GroupLevel, 270, 20, 40, 24);
  SHColor->SetCursor(crHandPoint);
  CBEmpty = MakeControl<TCheckBox>(GroupLevel, 270, 48, 70, 17, QStringLiteral("&Empty"));
  TLabel* LValue = MakeLabel(GroupLevel, 8, 54, QStringLiteral("&Up to Value:"));
  EValue = MakeControl<TEdit>(GroupLevel, 90, 50, 90, 21);
  LValue->SetFocusControl(EValue);
  TLabel* LText = MakeLabel(GroupLevel, 8, 84, QStringLiteral("&Text:"));
  EText = MakeControl<TEdit>(GroupLevel, 90, 80, 160, 21);
  LText->SetFocusControl(EText);
  BLevelPen = MakeControl<TButtonPen>(GroupLevel, 8, 110, 80, 25, QStringLiteral("P&en..."));
  cbDefaultPen = MakeControl<TCheckBox>(GroupLevel, 96, 114, 80, 17, QStringLiteral("&Default"));
  MakeLabel(GroupLevel, 8, 144, QStringLiteral("Segments:"));
  LSegmentCount = MakeLabel(GroupLevel, 80, 144, String());

  SENum->OnChange = [this, Editable](TObject*) {
    if (!Editable())
      return;
    Contour->SetNumLevels(TypedUpDownValue(SENum, UDNum));
    DoCreateAutoLevels();
    SetLevelRange();
    SetLevel();
  };
  SBAdd->OnClick = [this](TObject*) {
    // The up-down lags behind typed text: count on from what the edit shows.
    const int32_t N = TypedUpDownValue(SENum, UDNum);
    if (N < UDNum->Max())
      SENum->SetText(QString::number(N + 1));
  };
  CBAutoLevels->OnClick = [this, Editable](TObject*) {
    if (!Editable())
      return;
    Contour->SetAutomaticLevels(CBAutoLevels->Checked());
    DoCreateAutoLevels();
    EnableAutoControls();
    SetLevel();
  };
  ELevel->OnChange = [this](TObject*) {
    if (!CreatingForm && Contour && Contour->Levels()->Count() > 0) {
      UDLevel->SetPosition(TypedUpDownValue(ELevel, UDLevel));
      SetLevel();
    }
  };
  SBLevel->OnChange = [this](TObject*) {
    if (SBLevel->Position() != UDLevel->Position())
      ELevel->SetText(QString::number(SBLevel->Position()));
  };
  SHColor->OnClick = [this](TObject*) { LevelColorClick(); };
  CBEmpty->OnClick = [this](TObject*) {
    TContourLevel* L = Level();
    if (CreatingForm || !L)
      return;
    if (CBEmpty->Checked())
      L->SetColor(clNone);
    else if (L->Color() == clNone)
      L->SetColor(clDefault);
    SHColor->SetColor(VisualColor(L));
    // Also a level drawn with the series' pen gets one of its own in its
    // colour: an empty level's line is then not drawn in the series' colour.
    L->Pen()->SetColor(L->Color());
    // That pen is the level's own now, and the colour written has switched
    // automatic levels off in the series: "Default", the pen button and
    // "Automatic" would otherwise go on showing what no longer holds.
    {
      const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
      cbDefaultPen->SetChecked(L->DefaultPen());
    }
    BLevelPen->SetEnabled(!L->DefaultPen());
    LinkLevelPen(L->DefaultPen() ? nullptr : L);
    BLevelPen->Repaint();
    ReloadAutomatic();
  };
  // Each change is written at once, strictly converted: a text that is no
  // number raises the conversion error, which the application reports,
  // and the level keeps its value.
  const auto AcceptValue = [this] {
    TContourLevel* L = Level();
    if (CreatingForm || !L || !EValue->Enabled())
      return;
    const double V = StrToFloat(EValue->Text());
    if (V != L->UpToValue())
      L->SetUpToValue(V);
    ReloadAutomatic();
  };
  EValue->OnChange = [AcceptValue](TObject*) { AcceptValue(); };
  EText->OnChange = [this](TObject*) {
    if (TContourLevel* L = Level(); L && !CreatingForm && EText->Enabled())
      L->SetText(EText->Text());
  };
  BLevelPen->OnClick = [this](TObject*) {
    TContourLevel* L = Level();
    if (CreatingForm || !L || !BLevelPen->Enabled())
      return;
    cbDefaultPen->SetChecked(L->DefaultPen());
    L->SetColor(L->Pen()->Color());
    SHColor->SetColor(VisualColor(L));
    // The colour written shows in "Empty", and may have switched automatic
    // levels off in the series.
    {
      const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
      CBEmpty->SetChecked(VisualColor(L) == clNone);
    }
    ReloadAutomatic();
  };
  cbDefaultPen->OnClick = [this](TObject*) {
    TContourLevel* L = Level();
    BLevelPen->SetEnabled(!cbDefaultPen->Checked());
    if (CreatingForm || !L)
      return;
    if (cbDefaultPen->Checked()) {
      L->SetPen(nullptr);
      LinkLevelPen(nullptr);
    } else
      LinkLevelPen(L);
  };

  // ---- Marks
  CBMarks = MakeControl<TCheckBox>(TabMarks, 8, 8, 100, 17, QStringLiteral("&Visible"));
  CBMarksSegments = MakeControl<TCheckBox>(TabMarks, 8, 32, 120, 17, QStringLiteral("At &segments"));
  CBMarksColor = MakeControl<TCheckBox>(TabMarks, 8, 56, 130, 17, QStringLiteral("&Font Color level"));
  BMarksColor = MakeControl<TButtonColor>(TabMarks, 150, 52, 90, 25, QStringLiteral("&Color..."));
  BMarksColor->SetEnabled(false);
  std::tie(Edit1, UDDensity) = MakeLabelledEditUpDown(TabMarks, 8, 86, QStringLiteral("&Density:"), 60, 1, 1000);
  std::tie(Edit2, UDMargin) = MakeLabelledEditUpDown(TabMarks, 8, 114, QStringLiteral("&Margin:"), 60, -100, 10000);
  CBOverlap = MakeControl<TCheckBox>(TabMarks, 8, 144, 120, 17, QStringLiteral("Anti overlap"));
  CBMarks->OnClick = [this, Editable](TObject*) {
    if (Editable())
      Contour->Marks()->SetVisible(CBMarks->Checked());
  };
  CBMarksSegments->OnClick = [this, Editable](TObject*) {
    if (Editable())
      Contour->ContourMarks()->SetAtSegments(CBMarksSegments->Checked());
  };
  CBMarksColor->OnClick = [this, Editable](TObject*) {
    BMarksColor->SetEnabled(!CBMarksColor->Checked());
    if (Editable())
      Contour->ContourMarks()->SetColorLevel(CBMarksColor->Checked());
  };
  Edit1->OnChange = [this, Editable](TObject*) {
    if (Editable())
      Contour->ContourMarks()->SetDensity(TypedUpDownValue(Edit1, UDDensity));
  };
  Edit2->OnChange = [this, Editable](TObject*) {
    if (Editable())
      Contour->ContourMarks()->SetMargin(TypedUpDownValue(Edit2, UDMargin));
  };
  CBOverlap->OnClick = [this, Editable](TObject*) {
    if (Editable())
      Contour->ContourMarks()->SetAntiOverlap(CBOverlap->Checked());
  };

  // ---- Position
  TLabel* LYPos = MakeLabel(TabPosition, 8, 12, QStringLiteral("&Vertical Position:"));
  SEYPos = MakeControl<TEdit>(TabPosition, 110, 8, 80, 21);
  LYPos->SetFocusControl(SEYPos);
  CBYPosLevel = MakeControl<TCheckBox>(TabPosition, 8, 40, 130, 17, QStringLiteral("Levels p&osition"));
  CBBottom = MakeControl<TCheckBox>(TabPosition, 200, 10, 100, 17, QStringLiteral("At Bottom"));
  SEYPos->OnChange = [this, Editable](TObject*) {
    if (!Editable())
      return;
    double V = Contour->YPosition();
    TryStrToFloat(SEYPos->Text(), V);
    Contour->SetYPosition(V);
    CheckBottom();
  };
  CBYPosLevel->OnClick = [this, Editable](TObject*) {
    SEYPos->SetEnabled(!CBYPosLevel->Checked());
    if (Editable())
      Contour->SetYPositionLevel(CBYPosLevel->Checked());
  };
  CBBottom->OnClick = [this, Editable](TObject*) {
    if (!Editable() || !CBBottom->Checked())
      return;
    Contour->SetYPosition(Contour->MinYValue());
    {
      const TPageFilling Filling(CreatingForm);
      SEYPos->SetText(FloatToStr(Contour->YPosition()));
    }
    CBBottom->SetEnabled(false);
  };

  PageControl1->OnChange = [this](TObject*) {
    if (!Contour)
      return;
    TTabSheet* Tab = PageControl1->ActivePage();
    if (Tab == TabBorder)
      FBorderForm = InsertPenPageOnce(TabBorder, Contour->Pen());
    else if (Tab == TabFrame)
      FFrameForm = InsertPenPageOnce(TabFrame, Contour->Frame());
    else if (Tab == TabCellsBorder)
      FCellsForm = InsertPenPageOnce(TabCellsBorder, Contour->CellPen());
  };
  PageControl1->SetActivePage(TabOptions);
  FLevelsWatch = std::make_unique<TItemsLeaveWatch>(
      [this](TCollectionItem* Item) {
        // The level whose pen the button shows is going (the series recreating
        // its automatic levels, say): the button addresses no level from now
        // on. Nothing here reads the series, which may be mid-change.
        if (FPenLevel && (!Item || Item == FPenLevel)) {
          LinkLevelPen(nullptr);
          BLevelPen->SetEnabled(false);
        }
        if (!Item || Item == FAskedLevel)
          FAskedLevel = nullptr;
      },
      [this] {
        // Levels the program took away (cleared, or recreated from new data):
        // the group shows the level now at the index, or none, not the one gone.
        if (!Contour)
          return;
        SetLevelRange();
        SetLevel();
      });
}

TContourSeriesEditor::~TContourSeriesEditor() = default;

String TContourSeriesEditor::ClassName() const { return QStringLiteral("TContourSeriesEditor"); }

TContourLevel* TContourSeriesEditor::Level() const
{
  if (!Contour)
    return nullptr;
  const int32_t I = UDLevel->Position();
  return I >= 0 && I < Contour->Levels()->Count() ? Contour->Levels()->Get(I) : nullptr;
}

TColor TContourSeriesEditor::VisualColor(TContourLevel* ALevel) const
{
  if (ALevel->Color() != clDefault)
    return ALevel->Color();
  return Contour->ParentChart() ? Contour->ParentChart()->GetDefaultColor(ALevel->Index()) : clWhite;
}

void TContourSeriesEditor::DoShow()
{
  FormShow();
  TForm::DoShow();
}

void TContourSeriesEditor::FormShow()
{
  TContourSeries* Was = Contour;
  SetReference(Contour, EditedObject<TContourSeries>(this));
  FLevelsWatch->Watch(Contour ? Contour->Levels() : nullptr);
  // Shown for another series: the pages on the earlier one's pointer and
  // pens are rebuilt for this one. Shown with none, they go, and so does
  // the "Grid 3D" tab inserted for it: the page writes nothing.
  const bool Replaced = Was && Contour != Was;
  if (Replaced && Contour)
    DropPartPages();
  else if (Replaced) {
    LetGoOfSeries();
    DropInsertedTabs();
  }
  if (Contour) {
    const TPageFilling Filling(CreatingForm);
    CBColorEach->SetChecked(Contour->ColorEachPoint());
    CBYPosLevel->SetChecked(Contour->YPositionLevel());
    SEYPos->SetEnabled(!Contour->YPositionLevel());
    SEYPos->SetText(FloatToStr(Contour->YPosition()));
    CheckBottom();
    CBAutoLevels->SetChecked(Contour->AutomaticLevels());
    UDNum->SetPosition(Contour->NumLevels());
    SetLevelRange();
    CBSmooth->SetChecked(Contour->Smoothing()->Active());
    CBInterpolate->SetChecked(Contour->Smoothing()->Interpolate());
    CBInterpolate->SetEnabled(Contour->Smoothing()->Active());
    CBFill->SetChecked(Contour->Filled());
    CBMarks->SetChecked(Contour->Marks()->Visible());
    CBMarksSegments->SetChecked(Contour->ContourMarks()->AtSegments());
    CBMarksColor->SetChecked(Contour->ContourMarks()->ColorLevel());
    UDDensity->SetPosition(Contour->ContourMarks()->Density());
    UDMargin->SetPosition(Contour->ContourMarks()->Margin());
    CBOverlap->SetChecked(Contour->ContourMarks()->AntiOverlap());
    TBTransp->SetPosition(Contour->Transparency());
    BMarksColor->LinkProperty(Contour->Marks()->Font(), QStringLiteral("Color"));
    BMarksColor->SetEnabled(!Contour->ContourMarks()->ColorLevel());
    EnableAutoControls();
    if (!FPointerForm)
      FPointerForm = TSeriesPointerEditor::InsertForm(Contour->Pointer(), TabPointer);
    ShowGrid3DTab(Grid3DForm, Contour, Replaced);
    SetLevel();
  }
  // A pen sheet open when the page is shown for another series stands
  // blank otherwise: its page went with the earlier series.
  PageControl1->OnChange(PageControl1);
}

void TContourSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  if (Operation != opRemove || !Contour || AComponent != Contour)
    return;
  Contour = nullptr;
  if (!(ComponentState() & csDestroying))
    LetGoOfSeries();
}

void TContourSeriesEditor::LetGoOfSeries()
{
  // The pages and buttons on the series' pointer, pens and marks go with
  // it, and the level controls are disabled: the marks colour button, as
  // designed, reaches no font, and "Interpolate" is off as designed, not
  // as the series' smoothing had it.
  BMarksColor->LinkProperty(nullptr, String());
  BMarksColor->SetEnabled(false);
  CBInterpolate->SetEnabled(false);
  DropPartPages();
  SetLevel();
}

void TContourSeriesEditor::DropPartPages()
{
  delete FPointerForm;
  FPointerForm = nullptr;
  for (TPenDialog** Form : {&FBorderForm, &FFrameForm, &FCellsForm}) {
    delete *Form;
    *Form = nullptr;
  }
}

void TContourSeriesEditor::EnableAutoControls()
{
  const bool Auto = Contour && Contour->AutomaticLevels();
  SENum->SetEnabled(Auto);
  UDNum->SetEnabled(Auto);
  CBColorEach->SetEnabled(Auto);
}

void TContourSeriesEditor::SetLevelRange()
{
  const int32_t Max = std::max(0, Contour->NumLevels() - 1);
  UDLevel->SetMax(Max);
  SBLevel->SetParams(std::min(SBLevel->Position(), Max), 0, Max);
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  ELevel->SetText(QString::number(UDLevel->Position()));
}

void TContourSeriesEditor::SetLevel()
{
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  TContourLevel* L = Level();
  const bool On = L != nullptr;
  for (TControl* C :
       std::initializer_list<TControl*>{ELevel, UDLevel, EValue, BLevelPen, cbDefaultPen, SHColor, SBLevel, EText})
    C->SetEnabled(On);
  if (!On) {
    LinkLevelPen(nullptr);
    // The group would otherwise go on showing a level that is gone (the
    // levels cleared) or one of a series let go of.
    SHColor->SetColor(clBtnFace);
    CBEmpty->SetChecked(false);
    EValue->SetText(String());
    EText->SetText(String());
    LSegmentCount->SetCaption(String());
    return;
  }
  const TColor C = VisualColor(L);
  SHColor->SetColor(C);
  CBEmpty->SetChecked(C == clNone);
  EValue->SetText(FormatFloat(QStringLiteral("0.###"), L->UpToValue()));
  EText->SetText(L->Text());
  cbDefaultPen->SetChecked(L->DefaultPen());
  BLevelPen->SetEnabled(!L->DefaultPen());
  LinkLevelPen(L->DefaultPen() ? nullptr : L);
  SBLevel->SetPosition(UDLevel->Position());
  LSegmentCount->SetCaption(QString::number(L->SegmentCount()));
}

void TContourSeriesEditor::LinkLevelPen(TContourLevel* L)
{
  FPenLevel = L;
  BLevelPen->LinkPen(L ? L->Pen() : nullptr);
}

void TContourSeriesEditor::LevelColorClick()
{
  TContourLevel* L = Level();
  if (!L || !SHColor->Enabled())
    return;
  TColor C = L->Color();
  // The level (or its series) may go while the dialog waits: the colour
  // chosen for it is then given to no other level.
  FAskedLevel = L;
  // So may the page itself, with its series.
  const TWaitWatch Page(this);
  const bool Chosen = EditColorDialog(this, C, 0);
  if (Page.Freed())
    return;
  L = std::exchange(FAskedLevel, nullptr);
  // A level gone meanwhile takes no colour; "Automatic" is shown afresh all
  // the same, the series having changed while the dialog waited.
  if (L && Chosen && C != L->Color()) {
    L->SetColor(C);
    if (!L->DefaultPen())
      L->Pen()->SetColor(C);
    // The page may show another level, another series or none by now: its
    // level controls are that level's, and "Empty" would write into it.
    if (L == Level()) {
      SHColor->SetColor(C);
      BLevelPen->Repaint();
      CBEmpty->SetChecked(C == clNone);
    }
  }
  if (Contour)
    ReloadAutomatic();
}

void TContourSeriesEditor::ReloadAutomatic()
{
  // Only shown, not applied: the box's own handler would reload the level
  // controls, and the value edit would lose what is being typed into it.
  {
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBAutoLevels->SetChecked(Contour->AutomaticLevels());
  }
  EnableAutoControls();
}

void TContourSeriesEditor::DoCreateAutoLevels()
{
  if (Contour->AutomaticLevels())
    Contour->CreateAutoLevels();
}

void TContourSeriesEditor::CheckBottom()
{
  const bool AtBottom = Contour->YPosition() == Contour->MinYValue();
  {
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    CBBottom->SetChecked(AtBottom);
  }
  CBBottom->SetEnabled(!AtBottom);
}
