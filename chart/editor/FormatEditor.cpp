/*
 * Turns a numeric format string into dialog choices and back again. When the dialog is shown,
 * Classify tries the format as a date, then as a geographic format, then strips the percent sign,
 * currency, grouping and decimals off a copy to see whether plain digits remain; what fits none of
 * these becomes custom text. Clicks go through SetChoice, which keeps one radio button checked
 * across two containers, and then ChoiceChanged, which enables the matching controls. TheFormat
 * reads the controls and builds the result. While tmpChanging is true, ChoiceChanged and the radio
 * handlers do nothing, so code can set several controls in one go.
 */
#include "FormatEditor.h"

#include "chart/core/ZuzConst.h"
#include "chart/editor/EditorForms.h"
#include "platform/FormLayout.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"

namespace {

const char* const FormatEditorDates[] = {"mm-yyyy", "mm-dd-yy", "dd-mm-yyyy", "mmm",      "ddd",     "MMM",
                                         "yy",      "MMM-yyyy", "yyyy",       "yyyy-MMM", "yyyy-mm", "yy-MMM"};

// The first entry is also what ChoiceChanged puts into an empty geographic box. The degree sign is
// outside ASCII, hence UTF-16 literals here instead of the plain char strings used for the dates.
const QString FormatEditorGeos[] = {QStringLiteral("ddd\u00B0 mm' ss\".zzz"),
                                    QStringLiteral("ddd mm' ss\".zzz"),
                                    QStringLiteral("ddd deg mm' ss\".zzz"),
                                    QStringLiteral("ddd mm ss.zzz"),
                                    QStringLiteral("ddd mm ss"),
                                    QStringLiteral("ddd mm"),
                                    QStringLiteral("ddd\u00B0"),
                                    QStringLiteral("ddd")};

// Removes the first occurrence of Part from S; true when there was one.
bool FormatEditorTake(String& S, const String& Part)
{
  // An empty Part counts as absent. indexOf would find it at 0, and an empty currency string would
  // then tick the currency box for every format.
  const int32_t At = Part.isEmpty() ? -1 : S.indexOf(Part);
  if (At < 0)
    return false;
  S.remove(At, Part.size());
  return true;
}

// Text in an editable combo: added to its list when not there yet.
void FormatEditorShowIn(TComboBox* Box, const String& Text)
{
  // Adding before setting the text keeps the incoming format in the drop-down, so the user can
  // return to it after picking another.
  if (Box->Items()->IndexOf(Text) < 0)
    Box->Items()->Add(Text);
  Box->SetText(Text);
}

} // namespace

TFormatEditor::TFormatEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Numeric Format"));
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(300);
  SetClientHeight(290);
  Panel2 = MakeControl<TPanel>(this, 0, 0, 300, 120);
  Panel2->SetBevelOuter(bvNone);
  RBInteger = MakeControl<TRadioButton>(Panel2, 8, 8, 90, 17, QStringLiteral("&Number"));
  CBCurrency = MakeControl<TCheckBox>(Panel2, 140, 8, 110, 17, QStringLiteral("C&urrency"));
  CBThousands = MakeControl<TCheckBox>(Panel2, 140, 30, 110, 17, QStringLiteral("&Thousands"));
  CBPercent = MakeControl<TCheckBox>(Panel2, 140, 52, 110, 17, QStringLiteral("&Percent"));
  TLabel* LEdit2Caption = MakeLabel(Panel2, 8, 34, QStringLiteral("&Fixed:"));
  Edit2 = MakeControl<TEdit>(Panel2, 70, 30, 36, 21);
  LEdit2Caption->SetFocusControl(Edit2);
  UpDown2 = MakeControl<TUpDown>(Panel2, 106, 30, 17, 21);
  UpDown2->SetMax(20);
  UpDown2->SetAssociate(Edit2);
  TLabel* LEdit1Caption = MakeLabel(Panel2, 8, 64, QStringLiteral("D&ecimals:"));
  Edit1 = MakeControl<TEdit>(Panel2, 70, 60, 36, 21);
  LEdit1Caption->SetFocusControl(Edit1);
  UpDown1 = MakeControl<TUpDown>(Panel2, 106, 60, 17, 21);
  UpDown1->SetMax(20);
  UpDown1->SetAssociate(Edit1);
  CBFixedDecimals = MakeControl<TCheckBox>(Panel2, 8, 90, 90, 17, QStringLiteral("F&ixed"));
  GroupBox1 = MakeControl<TGroupBox>(this, 8, 122, 284, 120);
  RBDate = MakeControl<TRadioButton>(GroupBox1, 8, 18, 100, 17, QStringLiteral("&Date Time:"));
  CBDate = MakeControl<TComboBox>(GroupBox1, 110, 16, 166, 21);
  for (const char* F : FormatEditorDates)
    CBDate->Items()->Add(QString::fromLatin1(F));
  // The program's own short date and time formats join the list once each. Classify looks formats
  // up in this list, so they are then recognised as dates even when IsDate is false.
  for (const String& F : {FormatSettings.ShortDateFormat, FormatSettings.ShortTimeFormat})
    if (CBDate->Items()->IndexOf(F) < 0)
      CBDate->Items()->Add(F);
  RBCustom = MakeControl<TRadioButton>(GroupBox1, 8, 52, 100, 17, QStringLiteral("&Custom:"));
  CBCustom = MakeControl<TComboBox>(GroupBox1, 110, 50, 166, 21);
  RBGeo = MakeControl<TRadioButton>(GroupBox1, 8, 86, 100, 17, QStringLiteral("&Geographic:"));
  CBGeo = MakeControl<TComboBox>(GroupBox1, 110, 84, 166, 21);
  // These start disabled because TheFormat takes an enabled CBCustom as the sign that custom text
  // is chosen, ahead of any radio button.
  for (TComboBox* Box : {CBDate, CBCustom, CBGeo})
    Box->SetEnabled(false);
  PanelOK = MakeControl<TPanel>(this, 0, 250, 300, 40);
  PanelOK->SetBevelOuter(bvNone);
  PanelOK->SetAlign(alBottom);
  Button1 = MakeControl<TButton>(PanelOK, 130, 8, 75, 25, QStringLiteral("OK"));
  Button1->SetModalResult(mrOk);
  Button1->SetDefault(true);
  Button2 = MakeControl<TButton>(PanelOK, 214, 8, 75, 25, QStringLiteral("Cancel"));
  Button2->SetModalResult(mrCancel);
  Button2->SetCancel(true);

  // Only the button that has just become checked acts; a click event from one being unchecked is
  // ignored.
  for (TRadioButton* B : {RBInteger, RBDate, RBCustom, RBGeo})
    B->OnClick = [this, B](TObject*) {
      if (!tmpChanging && B->Checked())
        SetChoice(B);
    };
  for (TCheckBox* B : {CBThousands, CBCurrency})
    B->OnClick = [this](TObject*) { ChoiceChanged(); };
  // Choosing percent clears and locks grouping and currency; unticking it unlocks them but does
  // not restore their earlier ticks.
  CBPercent->OnClick = [this](TObject*) {
    if (CBPercent->Checked()) {
      CBThousands->SetChecked(false);
      CBCurrency->SetChecked(false);
    }
    CBThousands->SetEnabled(!CBPercent->Checked());
    CBCurrency->SetEnabled(!CBPercent->Checked());
  };
}

TFormatEditor::~TFormatEditor() = default;

String TFormatEditor::ClassName() const { return QStringLiteral("TFormatEditor"); }

void TFormatEditor::AddDefaultFormats(TStringList* List)
{
  for (const String& F : {ZuzMsg_DefValueFormat, ZuzMsg_DefPercentFormat, ZuzMsg_DefLogValueFormat})
    List->Add(F);
  // These use '.' and ',' literally, whatever separators the format settings hold.
  for (const char* F : {"0", "0.0", "0.#", "#.#", "#,##0.00;(#,##0.00)", "00e-0", "#.# x10E-#"})
    List->Add(QString::fromLatin1(F));
}

void TFormatEditor::SetChoice(TRadioButton* Button)
{
  // The number choice sits in another container than the other three, so
  // the platform does not uncheck them for each other.
  tmpChanging = true;
  if (Button == RBInteger) {
    for (TRadioButton* B : {RBDate, RBCustom, RBGeo})
      B->SetChecked(false);
  } else {
    RBInteger->SetChecked(false);
    for (TRadioButton* B : {RBDate, RBCustom, RBGeo})
      B->SetChecked(B == Button);
  }
  // The flag must drop before the call below, since ChoiceChanged returns at once while it is set.
  tmpChanging = false;
  ChoiceChanged();
}

void TFormatEditor::ChoiceChanged()
{
  if (tmpChanging)
    return;
  // The two flags follow the user's choice, so a later Classify puts even an unlisted text under
  // the same kind.
  IsDate = RBDate->Checked();
  IsGeo = RBGeo->Checked();
  CBDate->SetEnabled(RBDate->Checked());
  CBCustom->SetEnabled(RBCustom->Checked());
  CBGeo->SetEnabled(RBGeo->Checked());
  if (RBDate->Checked()) {
    if (CBDate->Text().isEmpty())
      CBDate->SetText(FormatSettings.ShortDateFormat);
    if (CBDate->Showing())
      CBDate->SetFocus();
  } else if (RBGeo->Checked()) {
    if (CBGeo->Text().isEmpty())
      CBGeo->SetText(FormatEditorGeos[0]);
    if (CBGeo->Showing())
      CBGeo->SetFocus();
  } else {
    // Percent applies to the number choice only; custom text must carry its own '%'.
    CBPercent->SetEnabled(!CBCustom->Enabled());
    if (RBCustom->Checked() && CBCustom->Showing())
      CBCustom->SetFocus();
  }
}

void TFormatEditor::Classify()
{
  // Held up to the end, so handlers triggered by the settings below cannot change the controls
  // half way through.
  tmpChanging = true;
  CBCustom->Items()->Clear();
  CBCustom->Items()->Add(QStringLiteral("#.#"));
  CBCustom->Items()->Add(QStringLiteral("0.0%"));
  // The geographic list has to be filled before the lookup further down, which decides by
  // membership. Clearing first keeps entries from piling up when the dialog is shown again.
  CBGeo->Items()->Clear();
  for (const QString& G : FormatEditorGeos)
    CBGeo->Items()->Add(G);
  // Enables the box itself, because ChoiceChanged, which normally does that, is blocked by
  // tmpChanging here.
  auto Choose = [](TRadioButton* Radio, TComboBox* Box, const String& Text) {
    Box->SetEnabled(true);
    FormatEditorShowIn(Box, Text);
    Radio->SetChecked(true);
    if (Box->Showing())
      Box->SetFocus();
  };
  // A flag or a listed text is enough. With both flags false, an unlisted date such as "d mmmm"
  // falls through to the custom choice.
  if (IsDate || CBDate->Items()->IndexOf(Format) >= 0) {
    Choose(RBDate, CBDate, Format);
  } else if (IsGeo || CBGeo->Items()->IndexOf(Format) >= 0) {
    Choose(RBGeo, CBGeo, Format);
  } else {
    const TFormatSettings& FS = FormatSettings;
    String Rest = Format;
    if (FormatEditorTake(Rest, QStringLiteral("%"))) {
      CBPercent->SetChecked(true);
      CBThousands->SetEnabled(false);
      CBCurrency->SetEnabled(false);
    }
    if (FormatEditorTake(Rest, FS.CurrencyString))
      CBCurrency->SetChecked(true);
    // Ticked even beside percent, although the box is then disabled: TheFormat reads the tick, so
    // "#,##0.0%" (with ',' and '.' as separators) keeps its grouping.
    if (FormatEditorTake(Rest, String(FS.ThousandSeparator)))
      CBThousands->SetChecked(true);
    // Counts the '#' and '0' right after the separator; the first one decides whether the decimals
    // are fixed. "0.##" gives 2, not fixed; "0.00" gives 2, fixed. Separator and run are then cut,
    // leaving "0".
    if (const int32_t Dec = Rest.indexOf(FS.DecimalSeparator); Dec >= 0) {
      RBInteger->SetChecked(true);
      int32_t Run = 0;
      while (Dec + 1 + Run < Rest.size() && (Rest[Dec + 1 + Run] == u'#' || Rest[Dec + 1 + Run] == u'0'))
        ++Run;
      UpDown1->SetPosition(Run);
      CBFixedDecimals->SetChecked(Run > 0 && Rest[Dec + 1] == u'0');
      Rest.remove(Dec, 1 + Run);
    }
    // Text such as "0 x" fails this test and becomes custom. An empty rest passes, so an empty
    // format lands on the number choice with no fixed digits.
    const bool OnlyDigits = std::all_of(Rest.begin(), Rest.end(), [](QChar C) { return C == u'#' || C == u'0'; });
    if (!OnlyDigits) {
      // The decimals step may already have checked the number choice, as for "0.0 x".
      RBInteger->SetChecked(false);
      Choose(RBCustom, CBCustom, Format);
      // As when the user chooses it: a custom text has no percent added.
      CBPercent->SetEnabled(false);
    } else {
      RBInteger->SetChecked(true);
      // Only zeros count as fixed digits: "#,##0" has become "###0" by now and gives 1. TheFormat
      // adds the '#' places again when grouping is on.
      UpDown2->SetPosition(static_cast<int32_t>(Rest.count(u'0')));
    }
  }
  tmpChanging = false;
}

void TFormatEditor::DoShow()
{
  TForm::DoShow();
  // Runs at each showing, so the choices are taken from Format again and not from what was left in
  // the controls.
  Classify();
  ZuzTranslateControl(this);
}

String TFormatEditor::TheFormat() const
{
  // Tested first: Classify may have ticked percent or currency before it settled on custom, and
  // those ticks must not alter the text.
  if (CBCustom->Enabled())
    return CBCustom->Text();
  if (RBInteger->Checked()) {
    const TFormatSettings& FS = FormatSettings;
    const String Thousand(FS.ThousandSeparator);
    String F = CBCurrency->Checked() ? FS.CurrencyString : String();
    // A count typed into an edit counts as much as one stepped to.
    const int32_t N = TypedUpDownValue(Edit2, UpDown2);
    const bool Group = CBThousands->Checked();
    // Grouping needs at least four places, so '#' fills up what the fixed digits leave. With ','
    // as separator, N = 0 gives "#,###", 1 gives "#,##0", 3 gives "#,000" and 5 gives "00,000".
    // Without grouping, 0 gives "#" and 2 gives "00".
    if (N == 0)
      F += Group ? QStringLiteral("#") + Thousand + QStringLiteral("###") : QStringLiteral("#");
    else if (!Group)
      F += String(N, u'0');
    else if (N <= 3)
      F += QStringLiteral("#") + Thousand + String(3 - N, u'#') + String(N, u'0');
    else
      F += String(N - 3, u'0') + Thousand + QStringLiteral("000");
    // Two decimals give ".00" when fixed and ".##" otherwise; none leaves the separator out too.
    if (const int32_t D = TypedUpDownValue(Edit1, UpDown1); D > 0)
      F += FS.DecimalSeparator + String(D, CBFixedDecimals->Checked() ? u'0' : u'#');
    if (CBPercent->Checked())
      F += u'%';
    return F;
  }
  if (RBDate->Checked())
    return CBDate->Text();
  if (RBGeo->Checked())
    return CBGeo->Text();
  // No choice is checked, so there is no format to describe.
  return String();
}

String TFormatEditor::Change(TComponent* AOwner, const String& AFormat, bool AllowDates)
{
  std::unique_ptr<TFormatEditor> D(new TFormatEditor(AOwner));
  // Format must be set before the dialog is shown, as showing is what classifies it. IsDate and
  // IsGeo stay false here, so the lists alone decide the kind.
  D->Format = AFormat;
  D->RBDate->SetVisible(AllowDates);
  D->CBDate->SetVisible(AllowDates);
  if (ZuzShowOwnedDialog(D) != mrOk)
    return AFormat;
  return D->TheFormat();
}
