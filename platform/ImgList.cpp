/*
 * Stores icons as ICO data, and keeps a list of equally sized bitmaps that a canvas draws by
 * index. An icon's stream value goes through the same save and load calls as a lone icon. In the
 * list, both ways of adding end in AddMasked, which fits the picture to the list's size before
 * storing it, so Draw never scales. Changes to the list's contents or size end in Changed, after
 * the new state is in place.
 */
#include "platform/ImgList.h"

#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/Colors.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace {

// Streams name an icon by its class (a grid cell's icon record).
[[maybe_unused]] const TClassInfo& IconClass = PublishClass<TIcon>("TIcon", "TBitmap");

} // namespace

TIcon::TIcon() { SetTransparent(true); }
TIcon::~TIcon() = default;
String TIcon::ClassName() const { return QStringLiteral("TIcon"); }

void TIcon::SaveToStream(TStream& Stream) const
{
  if (Empty())
    return;
  // Encoded in memory first, so a failed encoding throws before any byte reaches Stream.
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Buffer, "ico");
  if (!Writer.write(ImageData()->convertToFormat(QImage::Format_ARGB32)))
    throw EInvalidGraphic(QStringLiteral("Icon image is not valid: %1").arg(Writer.errorString()));
  Stream.WriteBuffer(Bytes.constData(), static_cast<int32_t>(Bytes.size()));
}

void TIcon::DefineProperties(TFiler* Filer)
{
  // The bitmap's own "Data" (with its byte count) is not defined here: the
  // icon's is the file alone.
  TGraphic::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"),
      [this](TStream& S) {
        // A value with no bytes left stands for an empty icon; it clears this one rather than
        // going to the image reader.
        if (S.Size() - S.Position() <= 0) {
          Assign(nullptr);
          return;
        }
        LoadFromStream(S);
      },
      [this](TStream& S) { SaveToStream(S); }, !Empty());
}

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}
TCustomImageList::~TCustomImageList() = default;
String TCustomImageList::ClassName() const { return QStringLiteral("TCustomImageList"); }

void TCustomImageList::Changed()
{
  if (OnChange)
    OnChange(this);
}

void TCustomImageList::SetSize(int32_t AWidth, int32_t AHeight)
{
  // At least one pixel each way: SetSize(0, -5) gives 1 by 1.
  FWidth = std::max(1, AWidth);
  FHeight = std::max(1, AHeight);
  FImages.clear();
  Changed();
}

int32_t TCustomImageList::Add(const TBitmap* Image) { return AddMasked(Image, clNone); }

int32_t TCustomImageList::AddMasked(const TBitmap* Image, TColor MaskColor)
{
  auto B = std::make_unique<TBitmap>(FWidth, FHeight);
  // A null or empty Image still takes a slot, so the returned index is valid.
  if (Image && !Image->Empty()) {
    QImage Fit(FWidth, FHeight, QImage::Format_RGB32);
    // Without a mask, the part a smaller picture leaves uncovered takes the colour of its
    // bottom-left pixel.
    Fit.fill(MaskColor == clNone ? Image->ImageData()->pixel(0, Image->Height() - 1) : qRgb(255, 0, 255));
    QPainter P(&Fit);
    P.drawImage(0, 0, *Image->ImageData());
    P.end();
    B->SetImage(Fit);
  }
  if (MaskColor != clNone) {
    B->SetTransparentColor(MaskColor);
    B->SetTransparent(true);
  }
  FImages.push_back(std::move(B));
  Changed();
  return Count() - 1;
}

void TCustomImageList::Delete(int32_t Index)
{
  if (Index < 0 || Index >= Count())
    return;
  // Later images move down: after Delete(1), the former image 2 answers to index 1.
  FImages.erase(FImages.begin() + Index);
  Changed();
}

void TCustomImageList::Clear()
{
  FImages.clear();
  Changed();
}

void TCustomImageList::Draw(TCanvas* Canvas, int32_t X, int32_t Y, int32_t Index, bool Enabled) const
{
  if (!Canvas || Index < 0 || Index >= Count())
    return;
  const TBitmap* B = FImages[static_cast<size_t>(Index)].get();
  if (Enabled) {
    Canvas->Draw(X, Y, B);
    return;
  }
  // Disabled: the picture in grey; the transparent colour greys with it.
  TBitmap Grey;
  Grey.Assign(const_cast<TBitmap*>(B));
  QImage* G = Grey.ImageData();
  const TColor Key = ColorToRGB(B->TransparentColor());
  const QRgb Mask = qRgb(GetRValue(Key), GetGValue(Key), GetBValue(Key));
  for (int32_t J = 0; J < G->height(); ++J)
    for (int32_t I = 0; I < G->width(); ++I) {
      const QRgb P = G->pixel(I, J);
      // Key pixels keep their colour, since greying would stop them matching the key: magenta
      // would become 191, 191, 191. Alpha is forced to 255 because Mask has it so.
      if (B->Transparent() && (P | 0xFF000000u) == Mask)
        continue;
      // Lands in the lighter half, 128 to 255: black gives 128, pure red 171, white 255.
      const int V = 128 + qGray(P) / 2;
      G->setPixel(I, J, qRgb(V, V, V));
    }
  Grey.SetTransparent(B->Transparent());
  Canvas->Draw(X, Y, &Grey);
}

TImageList::TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
String TImageList::ClassName() const { return QStringLiteral("TImageList"); }
