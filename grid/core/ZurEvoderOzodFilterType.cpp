// The filter row's type menu: the pictures of the filter types, the menu
// the grid builds from them, and the release on a filter-edit cell's
// corner square that opens it.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSettings.h"
#include "platform/Bitmap.h"
#include "platform/Colors.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/Resources.h"
#include "rtl/StringList.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <array>

namespace {

// 16 x 16 on a magenta ground (the transparent colour). Text is a dark
// bar, the part it is matched against a blue one; negations carry a red
// stroke.
enum TFilterGlyph : uint8_t {
  fgStartsWith,
  fgEndsWith,
  fgContains,
  fgNotContains,
  fgEqual,
  fgNotEqual,
  fgLarger,
  fgSmaller,
  fgClear
};

QImage FilterTypeGlyph(TFilterGlyph Kind)
{
  QImage I(16, 16, QImage::Format_RGB32);
  I.fill(QColor(0xFF, 0x00, 0xFF));
  QPainter P(&I);
  const QColor Ink(0x30, 0x30, 0x30), Match(0x20, 0x50, 0xC0), Not(0xD0, 0x20, 0x20);
  const auto Bar = [&P](int X, int W, const QColor& C) { P.fillRect(X, 7, W, 3, C); };
  const auto Stroke = [&P, &Not] {
    P.setPen(QPen(Not, 2));
    P.drawLine(12, 2, 3, 14);
  };
  P.setPen(QPen(Ink, 2));
  switch (Kind) {
  case fgStartsWith:
    Bar(1, 6, Match);
    Bar(8, 7, Ink);
    break;
  case fgEndsWith:
    Bar(1, 7, Ink);
    Bar(9, 6, Match);
    break;
  case fgContains:
  case fgNotContains:
    Bar(1, 3, Ink);
    Bar(5, 6, Match);
    Bar(12, 3, Ink);
    if (Kind == fgNotContains)
      Stroke();
    break;
  case fgEqual:
  case fgNotEqual:
    P.fillRect(3, 5, 10, 2, Ink);
    P.fillRect(3, 10, 10, 2, Ink);
    if (Kind == fgNotEqual)
      Stroke();
    break;
  case fgLarger:
    P.drawPolyline(QPolygon({QPoint(4, 3), QPoint(11, 8), QPoint(4, 13)}));
    break;
  case fgSmaller:
    P.drawPolyline(QPolygon({QPoint(11, 3), QPoint(4, 8), QPoint(11, 13)}));
    break;
  case fgClear:
    P.setPen(QPen(Not, 2));
    P.drawLine(4, 4, 11, 11);
    P.drawLine(11, 4, 4, 11);
    break;
  }
  return I;
}

template <TFilterGlyph Kind>
QByteArray FilterTypeGlyphPng()
{
  QByteArray Data;
  QBuffer B(&Data);
  B.open(QIODevice::WriteOnly);
  FilterTypeGlyph(Kind).save(&B, "PNG");
  return Data;
}

// In the order of the filter types, ftStartsWith .. ftClear.
constexpr std::array<const char*, 9> FilterTypeResources{"ZURGRDSTARTSWITH",  "ZURGRDENDSWITH", "ZURGRDCONTAINS",
                                                         "ZURGRDNOTCONTAINS", "ZURGRDEQUAL",    "ZURGRDNOTEQUAL",
                                                         "ZURGRDLARGER",      "ZURGRDSMALLER",  "ZURGRDCLEAR"};

const bool FilterTypeGlyphsRegistered = [] {
  const std::array<TResourceMaker, 9> Makers{
      FilterTypeGlyphPng<fgStartsWith>,  FilterTypeGlyphPng<fgEndsWith>, FilterTypeGlyphPng<fgContains>,
      FilterTypeGlyphPng<fgNotContains>, FilterTypeGlyphPng<fgEqual>,    FilterTypeGlyphPng<fgNotEqual>,
      FilterTypeGlyphPng<fgLarger>,      FilterTypeGlyphPng<fgSmaller>,  FilterTypeGlyphPng<fgClear>};
  for (size_t I = 0; I < Makers.size(); ++I)
    RegisterResource("BITMAP", QString::fromLatin1(FilterTypeResources[I]), Makers[I]);
  return true;
}();

} // namespace

void TZurEvoderOzod::CreateFilterTypeMenu()
{
  (void)FilterTypeGlyphsRegistered;
  FFltrList = std::make_unique<TImageList>(nullptr);
  for (const char* Name : FilterTypeResources) {
    TBitmap B;
    QImage Image;
    const std::optional<QByteArray> Data = FindResourceData("BITMAP", QString::fromLatin1(Name));
    if (Data && Image.loadFromData(*Data))
      B.SetImage(Image);
    FFltrList->AddMasked(&B, clFuchsia);
  }
  FFltrPopup = std::make_unique<TPopupMenu>(nullptr);
  FFltrPopup->SetImages(FFltrList.get());
  TStringList* Names = FFilterEdit->TypeNames();
  const int32_t Count = std::min<int32_t>(Names->Count(), static_cast<int32_t>(FilterTypeResources.size()));
  for (int32_t I = 0; I < Count; ++I) {
    // Owned by the menu: DoFilterType finds the column in its owner's tag.
    auto* Item = new TMenuItem(FFltrPopup.get());
    Item->SetCaption(Names->Strings(I));
    Item->SetImageIndex(I);
    Item->SetTag(I);
    Item->OnClick = [this](TObject* Sender) { DoFilterType(Sender); };
    FFltrPopup->Items()->Add(Item);
  }
}

bool TZurEvoderOzod::InFilterTypeSquare(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  if (ACol < 0 || ARow < 0 || !HasFilterEdit(RemapCol(ACol), ARow))
    return false;
  const TRect R = CellRect(ACol, ARow);
  return R.Left < X && X < R.Left + 16 && Y < R.Top + 16;
}

bool TZurEvoderOzod::FilterTypeRelease(int32_t ACol, int32_t ARow, int32_t X, int32_t Y)
{
  // Only a press that began on the same square opens the menu.
  if (GridState() == gsColSizing || FFltrPopPressCol != ACol || !InFilterTypeSquare(ACol, ARow, X, Y))
    return false;
  FFltrPopup->SetTag(RealColIndex(ACol));
  // The names may have changed since the menu was built.
  TStringList* Names = FFilterEdit->TypeNames();
  TMenuItem* Items = FFltrPopup->Items();
  for (int32_t I = 0; I < Items->Count() && I < Names->Count(); ++I)
    Items->Items(I)->SetCaption(Names->Strings(I));
  const TRect R = CellRect(ACol, ARow);
  const TPoint At = ClientToScreen(TPoint{R.Left, R.Bottom});
  FFltrPopup->Popup(At.X, At.Y);
  SetGridState(gsNormal);
  return true;
}
