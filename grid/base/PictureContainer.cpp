/*
 * Keeps pictures as undecoded file bytes and derives everything else from them: size, GIF frame
 * data and the decoded image. The loading methods store the bytes, drop the cached image and let
 * LoadPicture read the sizes; DrawnImage decodes on demand and keeps the result for later draws.
 * The cache owns pictures looked up by source key, the container pictures looked up by name. A
 * change to a container's picture travels from the picture to its item, the collection and the
 * container, which repaints its registered controls. Animation is driven from outside, by repeated
 * calls of Animate.
 */
#include "grid/base/PictureContainer.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Filer.h"
#include "platform/PictureDecoder.h"
#include "platform/Published.h"
#include "platform/Resources.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace picturecontainer {
namespace {

using HtmlPic = THTMLPicture;
// These references are initialised at program start, which is what runs PublishClass; nothing
// reads them afterwards.
[[maybe_unused]] const TClassInfo& HTMLPictureClass =
    PublishClass<HtmlPic>("THTMLPicture", "TPersistent",
                          {
                              PropBool("Stretch", &HtmlPic::Stretch, &HtmlPic::SetStretch),
                              PropInt("Frame", &HtmlPic::Frame, &HtmlPic::SetFrame),
                              PropEvent("OnFrameChange", &HtmlPic::OnFrameChange),
                              PropEvent("OnDownLoadError", &HtmlPic::OnDownLoadError),
                              PropEvent("OnDownLoadComplete", &HtmlPic::OnDownLoadComplete),
                              PropEvent("OnDownLoadCancel", &HtmlPic::OnDownLoadCancel),
                              PropEvent("OnDownLoadProgress", &HtmlPic::OnDownLoadProgress),
                          });
using PicItem = TPictureItem;
[[maybe_unused]] const TClassInfo& PictureItemClass =
    PublishClass<PicItem>("TPictureItem", "TCollectionItem",
                          {
                              PropObj("Picture", &PicItem::Picture, &PicItem::SetPicture),
                              PropStr("Name", &PicItem::Name, &PicItem::SetName),
                              PropInt("Tag", &PicItem::Tag, &PicItem::SetTag),
                          });
[[maybe_unused]] const TClassInfo& PictureCollectionClass =
    PublishClass<TPictureCollection>("TPictureCollection", "TOwnedCollection");
using PicBox = TPictureContainer;
[[maybe_unused]] const TClassInfo& PictureContainerClass =
    PublishClass<PicBox>("TPictureContainer", "TComponent",
                         {
                             PropObj("Items", &PicBox::Items, &PicBox::SetItems),
                             PropStr("Version", &PicBox::Version, &PicBox::SetVersion),
                             PropEvent("OnChange", &PicBox::OnChange),
                         });

// Low byte first: the bytes 2C 01 give 0x012C, 300. The casts to uint8_t keep a byte of 0x80 or
// more from turning negative.
uint16_t GifWord(const QByteArray& B, qsizetype At)
{
  // Callers bound At + 1 < size.
  return uint16_t(uint8_t(B[At]) | uint8_t(B[At + 1]) << 8);
}

// Reads from the stream's present position to its end. Nothing left, or more than
// MaxMemoryStreamSize, gives an empty array before any memory is taken; a short read is cut to the
// bytes that arrived, and a negative result counts as none.
QByteArray ReadRest(TStream& Stream)
{
  const int64_t Size = Stream.Size() - Stream.Position();
  QByteArray Bytes;
  if (Size <= 0 || Size > MaxMemoryStreamSize)
    return Bytes;
  Bytes.resize(qsizetype(Size));
  const int32_t Got = Stream.Read(Bytes.data(), int32_t(Size));
  Bytes.truncate(std::max(Got, 0));
  return Bytes;
}

} // namespace
} // namespace picturecontainer

using namespace picturecontainer;

THTMLPicture::THTMLPicture() = default;
THTMLPicture::~THTMLPicture() = default;

String THTMLPicture::ClassName() const { return QStringLiteral("THTMLPicture"); }

// -1 marks a count or clock as not yet worked out. Frames are numbered from 1, so 1 is the start
// of an animation.
void THTMLPicture::ResetFrames()
{
  FFrameCount = -1;
  FNextCount = -1;
  FTimerCount = -1;
  FFrame = 1;
}

void THTMLPicture::Assign(TPersistent* Source)
{
  FIsEmpty = true;
  ResetFrames();
  FDecoded.reset();
  if (!Source) {
    FData.clear();
    FWidth = FHeight = 0;
    Changed();
    return;
  }
  if (auto* Pic = dynamic_cast<TPicture*>(Source)) {
    // A picture without a graphic passes nullptr on and so empties this one.
    Assign(Pic->Graphic());
    return;
  }
  // Must be tested before TGraphic, which this class also is: the general branch would lose the
  // stretch flag, frame and source key.
  if (auto* Other = dynamic_cast<THTMLPicture*>(Source)) {
    FStretched = Other->FStretched;
    // Set before the bytes are loaded, as LoadPicture reads the position and size of the frame
    // FFrame names.
    FFrame = Other->FFrame;
    FID = Other->FID;
    LoadFromBytes(Other->FData);
    return;
  }
  if (auto* G = dynamic_cast<TGraphic*>(Source)) {
    TMemoryStream S;
    G->SaveToStream(S);
    // Writing leaves the stream at its end, where ReadRest would find nothing.
    S.SetPosition(0);
    LoadFromBytes(ReadRest(S));
  }
}

// FIsEmpty and FDecoded must be up to date before LoadPicture runs, because it may call
// DrawnImage, which tests both. Changed comes last, so listeners see the new size.
void THTMLPicture::LoadFromBytes(const QByteArray& Bytes)
{
  FData = Bytes;
  FIsEmpty = Bytes.isEmpty();
  FDecoded.reset();
  LoadPicture();
  Changed();
}

// The image belongs to the picture and is valid until new bytes or another frame are loaded. Only
// a success is cached: bytes that cannot be decoded are tried again at each call.
const QImage* THTMLPicture::DrawnImage() const
{
  if (FIsEmpty)
    return nullptr;
  if (!FDecoded) {
    QImage I;
    if (FFrame > 1) {
      QBuffer Buf;
      Buf.setData(FData);
      Buf.open(QIODevice::ReadOnly);
      QImageReader R(&Buf);
      // The frame asked for of an animation; a frame the bytes do not hold
      // draws nothing.
      if (R.supportsAnimation())
        for (int32_t i = 1; i < FFrame; ++i)
          if (!R.jumpToNextImage())
            return nullptr;
      I = R.read();
    } else {
      // A still picture, or an animation's first frame, of any format the
      // picture layer reads.
      QByteArray Format;
      String Why;
      DecodePicture(FData, I, Format, Why);
    }
    if (I.isNull())
      return nullptr;
    FDecoded = std::make_unique<QImage>(I.convertToFormat(QImage::Format_ARGB32));
  }
  return FDecoded.get();
}

std::unique_ptr<TGraphic> THTMLPicture::Clone() const
{
  auto Copy = std::make_unique<THTMLPicture>();
  Copy->FStretched = FStretched;
  Copy->FFrame = FFrame;
  Copy->FID = FID;
  Copy->LoadFromBytes(FData);
  return Copy;
}

void THTMLPicture::Draw(TCanvas& ACanvas, const TRect& Rect) const
{
  const QImage* I = DrawnImage();
  if (!I)
    return;
  // "BM" opens a BMP file. The bitmap is built anew from the bytes at each draw; the cached image
  // serves here only as proof that the bytes can be decoded.
  if (FData.startsWith("BM")) {
    TBitmap B;
    TBytesStream S(FData);
    B.LoadFromStream(S);
    B.SetTransparent(true);
    ACanvas.StretchDraw(Rect, &B);
    return;
  }
  ACanvas.StretchDrawImage(Rect, I);
}

void THTMLPicture::LoadFromFile(const String& FileName)
{
  try {
    // LoadFromBytes runs inside the try too, so an exception thrown while the bytes are examined
    // also ends in the log and an empty picture.
    LoadFromBytes(ReadRegularFile(FileName, MaxGraphicFileSize));
  } catch (const std::exception& E) {
    qWarning().noquote() << "Picture" << FileName << "not loaded:" << E.what();
    FData.clear();
    // DrawnImage tests this flag before its cache, so an image decoded earlier is no longer drawn.
    FIsEmpty = true;
  }
}

void THTMLPicture::LoadFromStream(TStream& Stream)
{
  // The whole stream, wherever it stands: a stream just written and not
  // rewound still gives its picture.
  Stream.SetPosition(0);
  LoadFromBytes(ReadRest(Stream));
}

void THTMLPicture::SaveToStream(TStream& Stream) const
{
  if (!FData.isEmpty())
    Stream.WriteBuffer(FData.constData(), int32_t(FData.size()));
}

void THTMLPicture::LoadFromResourceName(const String& Name)
{
  // A missing name leaves the present picture as it is, whereas LoadFromResourceID raises.
  if (const auto Data = FindResourceData(RT_RCDATA, Name))
    LoadFromBytes(*Data);
}

void THTMLPicture::LoadFromResourceID(int32_t ResID)
{
  const auto Data = FindResourceData(RT_RCDATA, QStringLiteral("#%1").arg(ResID));
  if (!Data)
    throw EResNotFound(QStringLiteral("Resource %1 not found").arg(ResID));
  LoadFromBytes(*Data);
}

void THTMLPicture::DefineProperties(TFiler* Filer)
{
  TGraphic::DefineProperties(Filer);
  // The last argument has "Data" written only when there are bytes to store.
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& S) { ReadData(S); }, [this](TStream& S) { WriteData(S); },
      !FData.isEmpty());
}

// Does the work of LoadFromBytes except for Changed. FIsEmpty is again set before LoadPicture,
// which may need to decode.
void THTMLPicture::ReadData(TStream& Stream)
{
  Stream.SetPosition(0);
  FData = ReadRest(Stream);
  FIsEmpty = FData.isEmpty();
  FDecoded.reset();
  LoadPicture();
}

void THTMLPicture::LoadFromURL(const String& URL)
{
  const String U = URL.toUpper();
  if (U.startsWith(QStringLiteral("RES://"))) {
    // The key is set even when the load that follows finds nothing, so a search by ID still meets
    // this picture.
    FID = URL;
    LoadFromResourceName(URL.mid(6));
  } else if (U.startsWith(QStringLiteral("FILE://"))) {
    FID = URL;
    LoadFromFile(URL.mid(7));
  } else if (!FAsynch) {
    // Without Asynch the address is only recorded, as both URL and key; nothing is loaded and Busy
    // stays as it was.
    FURL = URL;
    FID = URL;
  } else if (!FThreadBusy) {
    // Network addresses are never fetched: the picture stays empty and
    // busy, so the renderer does not ask again.
    FURL = URL;
    // Nothing here clears the flag, so a later network address is ignored while Asynch is on, and
    // FURL keeps the first one. FID is not touched on this path.
    FThreadBusy = true;
  }
}

// Four bytes cover both signatures, GIF87a and GIF89a.
bool THTMLPicture::IsGIFFile() const { return FData.size() > 4 && FData.startsWith("GIF8"); }

std::vector<qsizetype> THTMLPicture::FrameBoundaries() const
{
  // A graphic control extension of four data bytes followed by an image
  // descriptor; every byte position is tried, as image data may hold the
  // same bytes.
  std::vector<qsizetype> Found;
  // From a match at j, the packed flags are at j + 3, the delay at j + 4 and j + 5, and the image
  // separator at j + 8. The loop bound keeps j + 9 inside the data, so GetFrameTime can read its
  // bytes without a check of its own. With 20 bytes the last j tried is 10.
  const qsizetype N = FData.size();
  // The descriptor's separator may not be the last byte.
  for (qsizetype j = 0; j + 9 < N; ++j)
    if (uint8_t(FData[j]) == 0x21 && uint8_t(FData[j + 1]) == 0xF9 && uint8_t(FData[j + 2]) == 0x04 &&
        uint8_t(FData[j + 8]) == 0x2C)
      Found.push_back(j);
  return Found;
}

// The count is kept after the first scan, 0 included: a GIF whose images have no control extension
// gives 0. The -1 for other formats is not kept but found anew.
int32_t THTMLPicture::GetFrameCount()
{
  if (FFrameCount >= 0)
    return FFrameCount;
  if (!IsGIFFile())
    return -1;
  FFrameCount = int32_t(FrameBoundaries().size());
  return FFrameCount;
}

int32_t THTMLPicture::GetFrameTime(int32_t N)
{
  if (!IsGIFFile() || N < 1)
    return -1;
  const std::vector<qsizetype> B = FrameBoundaries();
  if (size_t(N) > B.size())
    return -1;
  const qsizetype j = B[size_t(N - 1)];
  // Bit 0 is the transparency flag, bits 3 to 5 the disposal method: 0x09 gives transparent and
  // disposal 1. Both fields keep their old values when the method returns -1 above.
  const uint8_t Packed = uint8_t(FData[j + 3]);
  FFrameTransp = Packed & 1;
  FFrameDisposal = uint16_t((Packed >> 3) & 7);
  return GifWord(FData, j + 4);
}

// Derives size and frame data from FData for the current FFrame. Everything is zeroed first, so a
// still picture, or a frame number outside the file, leaves the frame rectangle at 0.
void THTMLPicture::LoadPicture()
{
  if (FData.isEmpty())
    return;
  FWidth = FHeight = 0;
  FFrameXPos = FFrameYPos = FFrameXSize = FFrameYSize = 0;
  FAnimMaxX = FAnimMaxY = 0;
  FDecoded.reset();
  if (IsGIFFile() && GetFrameCount() > 0) {
    if (FData.size() >= 10) {
      FAnimMaxX = GifWord(FData, 6);
      FAnimMaxY = GifWord(FData, 8);
    }
    const std::vector<qsizetype> B = FrameBoundaries();
    if (FFrame >= 1 && size_t(FFrame) <= B.size()) {
      // The descriptor's separator is at j + 8; its four words follow,
      // each read only when the file holds it whole.
      const qsizetype At = B[size_t(FFrame - 1)] + 9;
      if (At + 8 <= FData.size()) {
        FFrameXPos = GifWord(FData, At);
        FFrameYPos = GifWord(FData, At + 2);
        FFrameXSize = GifWord(FData, At + 4);
        FFrameYSize = GifWord(FData, At + 6);
      }
    }
  }
  QBuffer Buf;
  Buf.setData(FData);
  Buf.open(QIODevice::ReadOnly);
  QImageReader R(&Buf);
  // The reader can often tell the size without decoding. Only when it cannot is the picture
  // decoded, which also fills the cache for the first draw.
  const QSize S = R.size();
  if (S.isValid()) {
    FWidth = S.width();
    FHeight = S.height();
  } else if (const QImage* I = DrawnImage()) {
    FWidth = I->width();
    FHeight = I->height();
  }
}

// Value is stored unchecked. With bytes present LoadPicture drops the cached image, so the next
// draw decodes again, and OnFrameChange fires even when the number is the same. Without bytes only
// the number is kept.
void THTMLPicture::SetFrame(int32_t Value)
{
  FFrame = Value;
  if (!FData.isEmpty()) {
    LoadPicture();
    if (OnFrameChange)
      OnFrameChange(this);
  }
}

void THTMLPicture::FrameNext()
{
  const int32_t N = GetFrameCount();
  // Of three frames, 2 goes to 3 and 3 to 1. A picture that is no GIF has a count of -1 and so
  // stays at 1.
  SetFrame(FFrame + 1 > N ? 1 : FFrame + 1);
}

// Frame 1 goes back to the last one; the lower bound of 1 serves pictures whose count is 0 or -1.
void THTMLPicture::FramePrev() { SetFrame(FFrame < 2 ? std::max(GetFrameCount(), 1) : FFrame - 1); }

// FNextCount is the time of the next change, in hundredths of a second since the clock started.
// With delays of 20, the four first ticks compare -10, 0, 10 and 20 with 20, so the fourth changes
// the frame; the limit becomes 40 and is reached two ticks later. A delay of 0 changes the frame
// at every tick after the first.
bool THTMLPicture::Step()
{
  if (FIsEmpty || GetFrameCount() < 2)
    return false;
  if (FNextCount == -1)
    FNextCount = GetFrameTime(FFrame);
  // The count starts unset (-1): the first tick only starts the clock.
  bool Changed = false;
  if (FTimerCount * 10 >= FNextCount) {
    FrameNext();
    // Delays add up instead of restarting the clock. The bound of 0 keeps a -1 for a missing frame
    // from moving the limit back.
    FNextCount += std::max(GetFrameTime(FFrame), 0);
    Changed = true;
  }
  ++FTimerCount;
  return Changed;
}

// --- cache ---------------------------------------------------------------------------

THTMLPictureCache::THTMLPictureCache() = default;
THTMLPictureCache::~THTMLPictureCache() = default;

// The cache keeps ownership. The pointer stays good while the list grows, as only the owning
// pointers move, and ends with ClearPictures or a SetItems at its index.
THTMLPicture* THTMLPictureCache::AddPicture()
{
  FItems.push_back(std::make_unique<THTMLPicture>());
  return FItems.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const String& ID) const
{
  for (const auto& P : FItems)
    if (P->ID() == ID)
      return P.get();
  return nullptr;
}

THTMLPicture* THTMLPictureCache::Items(int32_t Index) const
{
  return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

void THTMLPictureCache::SetItems(int32_t Index, THTMLPicture* Value)
{
  // Ownership is taken before the index is tested, so Value is freed on the failing path too.
  std::unique_ptr<THTMLPicture> Taken(Value);
  if (Index >= 0 && Index < Count())
    FItems[size_t(Index)] = std::move(Taken);
}

void THTMLPictureCache::ClearPictures() { FItems.clear(); }

bool THTMLPictureCache::Animate()
{
  bool Any = false;
  for (const auto& P : FItems)
    Any = P->Step() || Any;
  return Any;
}

// --- container -------------------------------------------------------------------------

TPictureItem::TPictureItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
TPictureItem::~TPictureItem() = default;

String TPictureItem::ClassName() const { return QStringLiteral("TPictureItem"); }

THTMLPicture* TPictureItem::CreatePicture() { return new THTMLPicture(); }

THTMLPicture* TPictureItem::Picture()
{
  if (!FPicture) {
    FPicture.reset(CreatePicture());
    // Hooked up once the picture exists, so making it reports nothing. Capturing this is sound
    // because the item owns the picture.
    FPicture->OnChange = [this](TObject*) { Changed(false); };
  }
  return FPicture.get();
}

// Copies into the item's own picture, making it first if needed; Value stays with the caller, and
// nullptr empties the picture.
void TPictureItem::SetPicture(TGraphic* Value) { Picture()->Assign(Value); }

void TPictureItem::SetName(const String& Value)
{
  FName = Value;
  Changed(false);
}

void TPictureItem::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TPictureItem*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The name is set directly, not through SetName, so listeners hear of the copy once, from the
  // picture. Picture() makes an empty picture on either side that has none.
  FName = S->FName;
  FTag = S->FTag;
  Picture()->Assign(S->Picture());
}

String TPictureItem::GetDisplayName() const { return FName.isEmpty() ? TCollectionItem::GetDisplayName() : FName; }

TPictureCollection::TPictureCollection(TPictureContainer* AOwner)
    : TOwnedCollection(AOwner, ClassInfoFor<TPictureItem>()), FOwner(AOwner)
{
}

TPictureCollection::~TPictureCollection() = default;

String TPictureCollection::ClassName() const { return QStringLiteral("TPictureCollection"); }

TPictureItem* TPictureCollection::Add() { return static_cast<TPictureItem*>(TCollection::Add()); }

TPictureItem* TPictureCollection::Items(int32_t Index) const
{
  return static_cast<TPictureItem*>(TCollection::Items(Index));
}

bool TPictureCollection::Animate()
{
  bool Any = false;
  for (int32_t I = 0; I < Count(); ++I)
    Any = Items(I)->Picture()->Step() || Any;
  return Any;
}

void TPictureCollection::Update(TCollectionItem*)
{
  if (FOwner)
    FOwner->Changed();
}

TPictureContainer::TPictureContainer(TComponent* AOwner) : TComponent(AOwner), FItems(CreateItems()) {}

TPictureContainer::~TPictureContainer()
{
  // The items go first: their last changes must not reach a half-freed
  // container.
  FItems.reset();
}

String TPictureContainer::ClassName() const { return QStringLiteral("TPictureContainer"); }

TPictureCollection* TPictureContainer::CreateItems() { return new TPictureCollection(this); }

// Copies the items; Value stays with the caller.
void TPictureContainer::SetItems(TPictureCollection* Value) { FItems->Assign(Value); }

TPictureItem* TPictureContainer::AddItem() { return FItems->Add(); }

String TPictureContainer::Version() const
{
  const uint32_t N = GetVersionNr();
  // Each part is one byte: 0x02010000 gives 2, 1, 0 and 0.
  return QStringLiteral("%1.%2.%3.%4").arg(N >> 24).arg((N >> 16) & 0xFF).arg((N >> 8) & 0xFF).arg(N & 0xFF);
}

THTMLPicture* TPictureContainer::FindPicture(const String& Name) const
{
  const String U = Name.toUpper();
  for (int32_t I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Name().toUpper() == U)
      return FItems->Items(I)->Picture();
  return nullptr;
}

TPicture* TPictureContainer::FindBitmap(const String& Name)
{
  // Frees the picture handed out by the previous call, even when Name is then not found.
  FPicture.reset();
  THTMLPicture* P = FindPicture(Name);
  if (!P)
    return nullptr;
  FPicture = std::make_unique<TPicture>();
  FPicture->SetGraphic(P);
  return FPicture.get();
}

void TPictureContainer::RegisterControl(TControl* Control)
{
  if (!Control)
    return;
  // No test for duplicates: a control registered twice is repainted twice. FreeNotification makes
  // the control's end reach Notification.
  FControls.push_back(Control);
  Control->FreeNotification(this);
}

void TPictureContainer::Changed()
{
  for (TControl* C : FControls)
    C->Invalidate();
  if (OnChange)
    OnChange(this);
}

void TPictureContainer::Notification(TComponent* AComponent, TOperation Operation)
{
  TComponent::Notification(AComponent, Operation);
  // Drops every entry for the component, or Changed would call a freed control. The pointer is
  // only compared, since the component is already on its way out.
  if (Operation == opRemove)
    std::erase_if(FControls, [AComponent](TControl* C) { return static_cast<TComponent*>(C) == AComponent; });
}
