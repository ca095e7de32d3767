/*
 * Shows a gauge's value, its units and a title as text markers that the gauge owns and draws
 * itself. Setting the value or the number format rewrites the text of marker 0 through
 * ChangeValueMarker(); a drawing pass then places each active, visible marker inside INewRect and
 * draws its shape. The shape looks at its font's name: for the two digital fonts it measures and
 * draws character by character in fixed cells, otherwise it leaves the work to TTextShape. The
 * gauge holds the marker list and each marker points back to the gauge, so both links have to be
 * kept in step when markers are added, read or destroyed.
 */
#include "chart/gauges/NumericGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/Streams.h"

#include <cmath>
#include <vector>

namespace {
const String NumericDigitalFont = QStringLiteral("DS-Digital");
const String NumericDotFont = QStringLiteral("Elektra");
const String NumericDefaultFormat = QStringLiteral("#,##0.00#");

// The names stand in the order of the TDigitalFont enumerators, so a new font has to be added at
// the same place in both.
const TEnumInfo DigitalFontInfo("TDigitalFont", {"dfBar", "dfDot", "dfCustom"});

using NG = TNumericGauge;
// Nothing reads this reference; initialising it at program start is what runs PublishClass.
[[maybe_unused]] const TClassInfo& NumericGaugeClass =
    PublishClass<NG>("TNumericGauge", "TCustomGauge",
                     {
                         PropEnum("DigitalFont", &NG::DigitalFont, &NG::SetFont, DigitalFontInfo, dfBar),
                         PropStr("ValueFormat", &NG::ValueFormat, &NG::SetValueFormat).Stored(&NG::IsValueFormatStored),
                     });
[[maybe_unused]] const TClassInfo& NumericMarkerClass =
    PublishClass<TNumericMarker>("TNumericMarker", "TAnnotationTool");
[[maybe_unused]] const TClassInfo& NumericShapeClass = PublishClass<TNumericShape>("TNumericShape", "TTextShape");

// Every component stream starts with its signature and a class name: a
// marker needs more than this many bytes, which bounds a stored count.
constexpr int64_t NumericMarkerMinBytes = 8;

const String NumericInvalidCast = QStringLiteral("Invalid class typecast");

// One marker's component stream. A known class that is no marker fails as
// the cast to a marker would, but is never made: constructing whatever
// class a file names could open ports or files. Unknown classes stay
// unknown.
TComponent* ReadMarkerComponent(TStream& Stream)
{
  const TClassInfo* Marker = ClassInfoFor<TNumericMarker>();
  TReader Reader(Stream);
  Reader.SetAllowedBase(Marker);
  Reader.OnFindComponentClass = [Marker](TReader*, const String&, const TClassInfo*& Class) {
    if (Class && !Class->InheritsFrom(Marker))
      throw EInvalidCast(NumericInvalidCast);
  };
  return Reader.ReadRootComponent(nullptr);
}
} // namespace

const TColorArray NumericGaugePalette = {0x282828, 0x323232, 0x646464, 0x82AAAA, 0xC8DBDB, 0x82AAAA,
                                         0x282864, 0x000000, 0x646464, 0x646464, 0x000000, 0x1EC81E,
                                         0x3C73C8, 0x3C73C8, 0x3C73C8, 0x0A3296, 0x828282, 0x828282,
                                         0x000000, 0x1E1E1E, 0x282828, 0x646464, 0x646464, 0x646464};

// A copy of the default palette with entries 0 to 5 and entry 20 replaced. The value and units
// markers use entry 20 on entry 4, so they change from 0x282828 on 0xC8DBDB to 0x1E1EFF on
// 0x0A0A0A. NumericGaugePalette has to stay defined above, because the copy is taken during
// start-up in order of definition.
const TColorArray NumericGaugeLEDPalette = [] {
  TColorArray P = NumericGaugePalette;
  const TColor Led[] = {0x7D3705, 0xC8780A, 0xA05A05, 0x0A0A0A, 0x0A0A0A, 0x0A0A0A};
  for (size_t I = 0; I < std::size(Led); ++I)
    P[I] = Led[I];
  P[20] = 0x1E1EFF;
  return P;
}();

// ---- Shape ---------------------------------------------------------------------------

TNumericShape::TNumericShape(TCustomZuzPanel* AOwner) : TTextShape(AOwner) {}

String TNumericShape::ClassName() const { return QStringLiteral("TNumericShape"); }

// The font name alone decides on the fixed cells, not the gauge's DigitalFont: a marker whose font
// is given this name by hand is laid out in cells too.
bool TNumericShape::IsDigital() const { return Font()->Name() == NumericDigitalFont; }

bool TNumericShape::IsElektra() const { return Font()->Name() == NumericDotFont; }

void TNumericShape::CalcVariables(TCanvas3D* Canvas, int32_t& DigitWidth, int32_t& QuoteWidth, int32_t& DotWidth) const
{
  const double F = IsElektra() ? 0.8 : 1.0;
  const String Sample = Canvas->SupportsAlpha() ? QStringLiteral("1") : QStringLiteral("5");
  // If the sample is 20 pixels wide, a digit cell is 20 pixels in DS-Digital and 20 * 0.8 = 16 in
  // Elektra, plus the font's InterCharSize. A "." measured at 8 pixels gets a cell of 4.
  DigitWidth = RoundInt32(Canvas->TextWidth(Sample) * F) + Font()->InterCharSize();
  DotWidth = RoundInt32(Canvas->TextWidth(QStringLiteral(".")) * 0.5);
  QuoteWidth = RoundInt32(Canvas->TextWidth(QStringLiteral("'")));
}

// Adds one digit cell per character, except that the first "." or "," adds a dot cell and later
// ones add nothing. With a digit cell of 20 and a dot cell of 4, "123.45" gives 5 * 20 + 4 = 104.
int32_t TNumericShape::CalcWidth(TCustomZuzPanel* Panel, const String& Text) const
{
  int32_t Digit = 0, Quote = 0, Dot = 0;
  CalcVariables(Panel->InternalCanvas(), Digit, Quote, Dot);
  int32_t W = 0;
  bool DotSeen = false;
  for (const QChar Ch : Text) {
    if (Ch == u'.' || Ch == u',') {
      if (!DotSeen)
        W += Dot;
      DotSeen = true;
    } else
      W += Digit;
  }
  return W;
}

void TNumericShape::CalcTextSize(TCustomZuzPanel* Panel, const String& AText, TPoint& Size, int32_t& NumLines,
                                 TZuzTextFormat Format)
{
  // The base measures first; for the digital fonts just the width is then replaced, so the height
  // and line count remain the base's.
  TTextShape::CalcTextSize(Panel, AText, Size, NumLines, Format);
  if (IsDigital() || IsElektra())
    Size.X = CalcWidth(Panel, AText);
}

void TNumericShape::CalcTextAlign(TCustomZuzPanel* Panel, int32_t& X, const String& AText, const TRect& R)
{
  if (!IsDigital() && !IsElektra()) {
    TTextShape::CalcTextAlign(Panel, X, AText, R);
    return;
  }
  // DrawString() steps to the right from X, so X is the start of the text even when it is
  // right-aligned. With R from 0 to 200, margins of 10 and a text width of 104, right alignment
  // gives 200 - 10 - 104 = 86, and centring gives (86 + 10) / 2 + 1 = 49.
  TCanvas3D* C = Panel->InternalCanvas();
  const int32_t L = Margins()->ILast.Left;
  const int32_t Rm = Margins()->ILast.Right;
  switch (TextAlignment()) {
  case taLeftJustify:
    C->SetTextAlign(TA_LEFT);
    X = R.Left + L + (Pen()->Visible() ? Pen()->Width() : 0);
    break;
  case taRightJustify:
    C->SetTextAlign(TA_LEFT);
    X = R.Right - Rm - CalcWidth(Panel, AText);
    break;
  case taCenter:
    C->SetTextAlign(TA_CENTER);
    X = ((R.Right - Rm - CalcWidth(Panel, AText)) + (R.Left + L)) / 2 + 1;
    break;
  }
}

void TNumericShape::DrawString(TCustomZuzPanel* Panel, int32_t X, int32_t Y, int32_t Z, const String& AText, bool Html,
                               int32_t Angle, const TPoint& Center)
{
  const bool Digital = IsDigital();
  const bool Elektra = IsElektra();
  if (!Digital && !Elektra) {
    TTextShape::DrawString(Panel, X, Y, Z, AText, Html, Angle, Center);
    return;
  }
  TCanvas3D* C = Panel->InternalCanvas();
  int32_t Digit = 0, Quote = 0, Dot = 0;
  CalcVariables(C, Digit, Quote, Dot);
  // Each character is put out separately and X moves on by its cell, whatever the glyph's own
  // width. Z, Html, Angle and Center count in the base's drawing above but have no effect here.
  for (const QChar Ch : AText) {
    C->TextOut(X, Y, String(Ch));
    if (Ch == u'.' || (Digital && Ch == u','))
      X += Dot;
    else if (Elektra && Ch == u'\'')
      X += Quote;
    else
      X += Digit;
  }
}

// ---- Markers ---------------------------------------------------------------------------

TNumericMarker::TNumericMarker(TComponent* AOwner) : TAnnotationTool(AOwner) { RecreateShape(); }

TNumericMarker::~TNumericMarker()
{
  // A marker that was never linked to a gauge, such as one read from a damaged stream, has a null
  // FGauge and touches no list.
  if (FGauge && FGauge->Markers())
    FGauge->Markers()->Remove(this);
}

String TNumericMarker::ClassName() const { return QStringLiteral("TNumericMarker"); }

std::unique_ptr<TTextShape> TNumericMarker::CreateShape() { return std::make_unique<TNumericShape>(nullptr); }

// The cast relies on CreateShape() above being the source of the shape; a shape of another type
// would make it undefined.
TNumericShape* TNumericMarker::NumericShape() const { return static_cast<TNumericShape*>(Shape()); }

void TNumericMarker::SetActive(bool Value)
{
  TAnnotationTool::SetActive(Value);
  // The gauge draws the marker, so it is the gauge that has to repaint. FGauge is still null while
  // a marker is being read from a stream.
  if (FGauge)
    FGauge->Repaint();
}

TNumericMarkers::TNumericMarkers(TNumericGauge* AGauge) : TChartTools(nullptr), FGauge(AGauge) {}

String TNumericMarkers::ClassName() const { return QStringLiteral("TNumericMarkers"); }

TNumericMarker* TNumericMarkers::Add(const String& AText)
{
  auto* M = new TNumericMarker(nullptr);
  InternalAdd(M);
  TTextShape* S = M->Shape();
  S->SetTransparent(true);
  S->Font()->SetName(NumericDigitalFont);
  S->Pen()->Hide();
  S->Emboss()->SetVisible(false);
  S->Shadow()->SetVisible(false);
  // CreateShape() makes the shape without a panel. If the gauge has no chart yet the parent stays
  // null until SetParentChart() passes one on.
  S->SetParent(FGauge ? FGauge->ParentChart() : nullptr);
  // Without this link the marker's destructor would not take it off the list and SetActive() would
  // not repaint the gauge.
  M->FGauge = FGauge;
  M->SetText(AText);
  return M;
}

TNumericMarker* TNumericMarkers::Add(const String& AText, int32_t FontSize, TAnnotationPosition APosition,
                                     TAlignment AAlignment, int32_t FontColor, int32_t ShapeColor)
{
  TNumericMarker* M = Add(AText);
  M->SetPosition(APosition);
  TTextShape* S = M->Shape();
  S->Font()->SetSize(FontSize);
  // FontColor and ShapeColor are palette indexes, not colours, so they need a gauge to look them
  // up; without one the shape keeps the colours it has.
  if (FGauge) {
    S->Font()->SetColor(FGauge->GetPaletteColor(FontColor));
    S->SetColor(FGauge->GetPaletteColor(ShapeColor));
  }
  M->SetTextAlign(AAlignment);
  return M;
}

void TNumericMarkers::Assign(const TNumericMarkers* Source)
{
  // Clear() would empty the source as well if a list were assigned to itself.
  if (Source == this)
    return;
  Clear();
  if (!Source)
    return;
  // Add() supplies the list entry, the gauge link and the chart; Assign() then copies the source
  // marker over those defaults.
  for (int32_t I = 0; I < Source->Count(); ++I)
    Add(String())->Assign(Source->Get(I));
}

// Copies into the marker already at Index, so pointers to that marker stay valid and Value remains
// the caller's.
void TNumericMarkers::Put(int32_t Index, TNumericMarker* Value) { Get(Index)->Assign(Value); }

void TNumericMarkers::SetParentChart(TCustomZuzPanel* Panel)
{
  for (int32_t I = 0; I < Count(); ++I)
    Get(I)->Shape()->SetParent(Panel);
}

// ---- Gauge ----------------------------------------------------------------------------

TNumericGauge::TNumericGauge(TComponent* AOwner) : TCustomGauge(AOwner)
{
  FMarkers = std::make_unique<TNumericMarkers>(this);
  // Format and palette are set before the markers are added, because the value text is built with
  // ValueFormat() and Add() looks its colours up in the palette.
  TChartSeries::SetValueFormat(NumericDefaultFormat);
  SetGaugePalette(NumericGaugePalette);
  PaletteAsMade();
  // A chart being loaded brings its markers through "InternalMarkers".
  if (!AOwner || !(AOwner->ComponentState() & csLoading)) {
    FMarkers->Add(FormatFloat(ValueFormat(), Value()), 36, ppCenter, taRightJustify, 20, 4);
    FMarkers->Add(QStringLiteral("MHz"), 18, ppLeftBottom, taLeftJustify, 20, 4);
    // The title swaps the two palette entries, and its background shows because the shape is made
    // opaque here; Add() leaves shapes transparent.
    FMarkers->Add(QStringLiteral("FREQ"), 11, ppLeftTop, taLeftJustify, 4, 20)->Shape()->SetTransparent(false);
  }
}

TNumericGauge::~TNumericGauge()
{
  // The list is emptied while FMarkers still points to it, since a marker's destructor reaches it
  // through Markers(). reset() clears the pointer before it deletes the list.
  FMarkers->Clear();
  FMarkers.reset();
}

String TNumericGauge::ClassName() const { return QStringLiteral("TNumericGauge"); }

String TNumericGauge::GetEditorClass() const { return QStringLiteral("TNumericGaugeEditor"); }

void TNumericGauge::DefineProperties(TFiler* Filer)
{
  TCustomGauge::DefineProperties(Filer);
  // An empty list is not written, so such a gauge starts without markers when it is created again
  // under a loading chart.
  Filer->DefineBinaryProperty(
      QStringLiteral("InternalMarkers"), [this](TStream& S) { ReadMarkers(S); },
      [this](TStream& S) { WriteMarkers(S); }, FMarkers->Count() > 0);
}

void TNumericGauge::WriteMarkers(TStream& Stream)
{
  const int32_t N = FMarkers->Count();
  Stream.WriteBuffer(&N, 4);
  for (int32_t I = 0; I < N; ++I)
    WriteComponentToStream(Stream, FMarkers->Get(I));
}

void TNumericGauge::ReadMarkers(TStream& Stream)
{
  int32_t N = 0;
  Stream.ReadBuffer(&N, 4);
  // The product is taken in 64 bits so that a huge count cannot wrap round. A count of 1000 with
  // 500 bytes left needs at least 8000 and is refused before anything is constructed.
  if (N < 0 || static_cast<int64_t>(N) * NumericMarkerMinBytes > Stream.Size() - Stream.Position())
    throw EReadError(QStringLiteral("Invalid numeric gauge markers"));
  // Read every marker before the list changes: a damaged stream leaves the
  // gauge's markers as they were.
  std::vector<std::unique_ptr<TNumericMarker>> Read;
  for (int32_t I = 0; I < N; ++I) {
    std::unique_ptr<TComponent> C(ReadMarkerComponent(Stream));
    auto* M = dynamic_cast<TNumericMarker*>(C.get());
    if (!M)
      throw EInvalidCast(NumericInvalidCast);
    C.release();
    Read.emplace_back(M);
  }
  FMarkers->Clear();
  for (auto& M : Read) {
    // The link is set this late on purpose: as long as it is null, markers dropped by a failed
    // read leave the gauge's current list alone.
    M->FGauge = this;
    FMarkers->InternalAdd(M.release());
  }
  FMarkers->SetParentChart(ParentChart());
}

void TNumericGauge::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TNumericGauge*>(Source)) {
    // Set directly, because SetFont() would rename the fonts of markers that the next line
    // discards; the copied markers bring their own font names.
    FFont = S->FFont;
    SetMarkers(S->FMarkers.get());
  }
  TCustomGauge::Assign(Source);
}

void TNumericGauge::SetMarkers(const TNumericMarkers* Value) { FMarkers->Assign(Value); }

void TNumericGauge::SetParentChart(TCustomAxisPanel* Value)
{
  TCustomGauge::SetParentChart(Value);
  // A gauge that is being destroyed leaves its markers' shapes alone.
  if (!(ComponentState() & csDestroying))
    FMarkers->SetParentChart(Value);
}

void TNumericGauge::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustomGauge::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_LEDGauge);
}

void TNumericGauge::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  TCustomGauge::SetSubGallery(ASeries, Index);
  if (Index != 1)
    return;
  if (auto* G = dynamic_cast<TNumericGauge*>(ASeries)) {
    G->SetFont(dfDot);
    G->SetGaugePalette(NumericGaugeLEDPalette);
  }
}

void TNumericGauge::DrawAllValues()
{
  // The base draws first, so the texts lie on top of what it paints.
  TCustomGauge::DrawAllValues();
  TCustomAxisPanel* C = ParentChart();
  if (!C)
    return;
  for (int32_t I = 0; I < FMarkers->Count(); ++I) {
    TNumericMarker* M = FMarkers->Get(I);
    if (!M->Active() || !M->Shape()->Visible())
      continue;
    int32_t X = 0, Y = 0;
    const TRect Bounds = M->PlaceIn(C, INewRect, X, Y);
    M->Shape()->Draw(C, Bounds, 0, M->Z());
  }
}

void TNumericGauge::SetValueFormat(const String& Value)
{
  TCustomGauge::SetValueFormat(Value);
  ChangeValueMarker();
}

bool TNumericGauge::IsValueFormatStored() const { return ValueFormat() != NumericDefaultFormat; }

void TNumericGauge::SetGaugePalette(const TColor* Colors, int32_t High)
{
  TCustomGauge::SetGaugePalette(Colors, High);
  if (!FMarkers)
    return;
  // These pairs repeat the palette indexes the constructor passes to Add(), so the two places have
  // to change together. Markers from the fourth on keep their colours.
  const struct {
    int32_t Font, Shape;
  } Roles[] = {{20, 4}, {20, 4}, {4, 20}};
  for (int32_t I = 0; I < FMarkers->Count() && I < 3; ++I) {
    TTextShape* S = FMarkers->Get(I)->Shape();
    S->Font()->SetColor(GetPaletteColor(Roles[I].Font));
    S->SetColor(GetPaletteColor(Roles[I].Shape));
  }
}

void TNumericGauge::SetValue(double AValue)
{
  TCustomGauge::SetValue(AValue);
  ChangeValueMarker();
}

void TNumericGauge::ChangeValueMarker()
{
  // The count is tested first because ValueMarker() would append a marker to an empty list; a
  // value set during loading, before the markers are read, must not create one.
  if (FMarkers && FMarkers->Count() > 0)
    ValueMarker()->SetText(FormatFloat(ValueFormat(), Value()));
}

TNumericMarker* TNumericGauge::MarkerAt(int32_t Index)
{
  // Fills the list up to Index: asking an empty list for marker 2 also appends blank markers 0 and
  // 1, which keeps the fixed places of value, units and title.
  while (FMarkers->Count() <= Index)
    FMarkers->Add(String());
  return FMarkers->Get(Index);
}

TNumericMarker* TNumericGauge::ValueMarker() { return MarkerAt(0); }
TNumericMarker* TNumericGauge::UnitsMarker() { return MarkerAt(1); }
TNumericMarker* TNumericGauge::TextMarker() { return MarkerAt(2); }

void TNumericGauge::SetFont(TDigitalFont Value)
{
  if (FFont == Value)
    return;
  FFont = Value;
  // Renaming the fonts is also what switches the shapes to or from fixed cells. dfCustom leaves
  // the names, and with them the layout, as they are.
  if (Value != dfCustom) {
    const String& Name = Value == dfBar ? NumericDigitalFont : NumericDotFont;
    for (int32_t I = 0; I < FMarkers->Count(); ++I)
      FMarkers->Get(I)->Shape()->Font()->SetName(Name);
  }
  Repaint();
}

int32_t TNumericGauge::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  const int32_t Last = TCustomGauge::AddSampleValues(NumValues, OnlyMandatory);
  // Setting the value to itself passes through SetValue(), which brings the value marker's text up
  // to date with the sample.
  SetValue(Value());
  return Last;
}

void TNumericGauge::PrepareForGallery()
{
  TCustomGauge::PrepareForGallery();
  SetValue(Random(30));
  ValueMarker()->SetPosition(ppCenter);
  // Comes after ValueMarker(), which appends marker 0 if the list was empty; the format change
  // then writes the text, for example "17.0" for 17.
  SetValueFormat(QStringLiteral("0.0"));
  const int32_t Sizes[] = {18, 16, 12};
  for (int32_t I = 0; I < 3; ++I)
    MarkerAt(I)->Shape()->Font()->SetSize(Sizes[I]);
}
