#pragma once
// The pictures mini-HTML image tags name: THTMLPicture keeps an image
// file's bytes exactly as loaded and draws them (animated GIF files frame by
// frame), THTMLPictureCache holds the pictures a grid loaded by URL, and
// TPictureContainer is a named collection that image tags reach by plain
// name. GUI thread only; nothing is ever fetched from the network.
#include "platform/Bitmap.h"
#include "platform/Collection.h"
#include "platform/Component.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class TControl;

using TDownloadProgressEvent = std::function<void(TObject* Sender, uint32_t dwSize, uint32_t dwTotSize)>;
using TDownloadCancelEvent = std::function<void(TObject* Sender, bool& Cancel)>;
using TDownloadCompleteEvent = std::function<void(TObject* Sender)>;
using TDownloadErrorEvent = std::function<void(TObject* Sender, const String& Err)>;

class THTMLPicture : public TGraphic {
public:
  THTMLPicture();
  ~THTMLPicture() override;
  String ClassName() const override;

  // Empties the picture and its frame data first. nullptr: the bytes go.
  // Another THTMLPicture: its bytes, stretch flag, frame and source key.
  // Any other graphic: saved to a stream and loaded from it.
  void Assign(TPersistent* Source) override;
  bool Empty() const override { return FIsEmpty; }
  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  // The largest size of the picture: its own (a frame of an animation is
  // never larger).
  int32_t MaxWidth() const { return FWidth; }
  int32_t MaxHeight() const { return FHeight; }
  // The current frame's full picture; nullptr when empty or undecodable.
  const QImage* DrawnImage() const override;
  std::unique_ptr<TGraphic> Clone() const override;
  // Stretched into Rect; a BMP through a bitmap with automatic
  // transparency (its bottom-left pixel's colour shows through), any other
  // picture as the current frame. Undecodable bytes draw nothing.
  void Draw(TCanvas& ACanvas, const TRect& Rect) const override;

  // A file that cannot be read, is no regular file or is larger than
  // MaxGraphicFileSize (platform/Bitmap.h) leaves the picture empty
  // (logged), refused unread.
  void LoadFromFile(const String& FileName) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) const override;
  // RCDATA resources of the program; a missing name loads nothing.
  void LoadFromResourceName(const String& Name);
  // The RCDATA resource registered under "#" and the number; a number
  // without one raises EResNotFound.
  void LoadFromResourceID(int32_t ResID);
  // "RES://" and a resource name, "FILE://" and a path (either in any
  // case); other addresses load nothing (see the source).
  void LoadFromURL(const String& URL);
  void LoadFromBytes(const QByteArray& Bytes);
  const QByteArray& Data() const { return FData; }
  // Forms carry the bytes as the binary value "Data" (WriteData: the bytes
  // unchanged). LoadFromStream and ReadData take the whole stream from its
  // start, wherever it stands; ReadData fires no change event.
  void DefineProperties(TFiler* Filer) override;
  void ReadData(TStream& Stream);
  void WriteData(TStream& Stream) const { SaveToStream(Stream); }

  bool Stretch() const { return FStretched; }
  void SetStretch(bool Value) { FStretched = Value; }
  bool Asynch() const { return FAsynch; }
  void SetAsynch(bool Value) { FAsynch = Value; }
  bool Busy() const { return FThreadBusy; }
  // The resolution the picture's pixels are taken at (96 each way) and
  // whether it came from a database field; kept, not read by the drawing.
  int32_t LogPixX() const { return FLogPixX; }
  int32_t LogPixY() const { return FLogPixY; }
  bool IsDB() const { return FIsDB; }
  const String& ID() const { return FID; }
  void SetID(const String& Value) { FID = Value; }
  const String& URL() const { return FURL; }

  // --- animated GIF files ----------------------------------------------------------
  bool IsGIFFile() const;
  // Frames of a GIF (graphic control extensions directly followed by an
  // image descriptor); -1 for other pictures.
  int32_t GetFrameCount();
  // Delay of frame N (1-based) in hundredths of a second; -1 when there is
  // no such frame. Sets FrameTransp and FrameDisposal from it.
  int32_t GetFrameTime(int32_t N);
  int32_t Frame() const { return FFrame; }
  void SetFrame(int32_t Value);
  void FrameNext();
  void FramePrev();
  // One animation tick of 10 hundredths of a second; true when the frame
  // changed.
  bool Step();
  int32_t FrameXPos() const { return FFrameXPos; }
  int32_t FrameYPos() const { return FFrameYPos; }
  int32_t FrameXSize() const { return FFrameXSize; }
  int32_t FrameYSize() const { return FFrameYSize; }
  bool FrameTransp() const { return FFrameTransp; }
  int32_t FrameDisposal() const { return FFrameDisposal; }
  int32_t AnimMaxX() const { return FAnimMaxX; }
  int32_t AnimMaxY() const { return FAnimMaxY; }

  TNotifyEvent OnFrameChange;
  TDownloadErrorEvent OnDownLoadError;
  TDownloadCompleteEvent OnDownLoadComplete;
  TDownloadCancelEvent OnDownLoadCancel;
  TDownloadProgressEvent OnDownLoadProgress;

private:
  void LoadPicture();
  void ResetFrames();
  // The 0-based offsets of the frame boundaries in the bytes.
  std::vector<qsizetype> FrameBoundaries() const;

  QByteArray FData;
  bool FIsEmpty = true;
  bool FStretched = false;
  int32_t FLogPixX = 96, FLogPixY = 96;
  String FURL;
  String FID;
  int32_t FHeight = 0, FWidth = 0;
  bool FIsDB = false;
  bool FAsynch = true;
  bool FThreadBusy = false;
  int32_t FFrame = 1;
  int32_t FFrameCount = -1;
  uint16_t FFrameXPos = 0, FFrameYPos = 0, FFrameXSize = 0, FFrameYSize = 0;
  bool FFrameTransp = false;
  uint16_t FFrameDisposal = 0;
  uint16_t FAnimMaxX = 0, FAnimMaxY = 0;
  int32_t FNextCount = -1;
  int32_t FTimerCount = -1;
  mutable std::unique_ptr<QImage> FDecoded;
};

// The pictures a grid's image tags loaded by URL; owns them.
class THTMLPictureCache {
public:
  THTMLPictureCache();
  ~THTMLPictureCache();
  THTMLPicture* AddPicture();
  // The first picture whose source key equals ID exactly; nullptr.
  THTMLPicture* FindPicture(const String& ID) const;
  int32_t Count() const { return int32_t(FItems.size()); }
  THTMLPicture* Items(int32_t Index) const;
  // Puts Value (taken over) at Index in place of the picture there, which
  // is freed; an index outside the list changes nothing and frees Value.
  void SetItems(int32_t Index, THTMLPicture* Value);
  void ClearPictures();
  // Steps every picture; true when any frame changed.
  bool Animate();

private:
  std::vector<std::unique_ptr<THTMLPicture>> FItems;
};

class TPictureContainer;

// One named picture of a container.
class TPictureItem : public TCollectionItem {
public:
  explicit TPictureItem(TCollection* ACollection);
  ~TPictureItem() override;
  String ClassName() const override;
  // Name, tag and a copy of the picture.
  void Assign(TPersistent* Source) override;
  // Made on first use by CreatePicture.
  THTMLPicture* Picture();
  // A copy of Value's picture (Assign).
  void SetPicture(TGraphic* Value);
  const String& Name() const { return FName; }
  void SetName(const String& Value);
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }

protected:
  // The picture an item holds; a descendant may make another kind of
  // HTML picture.
  virtual THTMLPicture* CreatePicture();
  String GetDisplayName() const override;

private:
  std::unique_ptr<THTMLPicture> FPicture;
  intptr_t FTag = 0;
  String FName;
};

// The items of a container; a change of an item or of the list is a
// change of the container.
class TPictureCollection : public TOwnedCollection {
public:
  explicit TPictureCollection(TPictureContainer* AOwner);
  ~TPictureCollection() override;
  String ClassName() const override;
  TPictureItem* Add();
  TPictureItem* Items(int32_t Index) const;
  // Steps the picture of every item; true when any frame changed.
  bool Animate();

protected:
  void Update(TCollectionItem* Item) override;

private:
  TPictureContainer* FOwner;
};

class TPictureContainer : public TComponent {
public:
  explicit TPictureContainer(TComponent* AOwner = nullptr);
  ~TPictureContainer() override;
  String ClassName() const override;

  TPictureCollection* Items() const { return FItems.get(); }
  void SetItems(TPictureCollection* Value);
  // A new item at the end of the list.
  TPictureItem* AddItem();
  // The picture of the first item of that name (ignoring case); nullptr.
  virtual THTMLPicture* FindPicture(const String& Name) const;
  // A picture holding a copy of that item's picture, kept until the next
  // call; nullptr when there is none.
  virtual TPicture* FindBitmap(const String& Name);
  // Steps the pictures of every item; true when any changed.
  bool Animate() { return FItems->Animate(); }
  // "2.1.0.0": the version number's four bytes, the highest first. Forms
  // show it; what they hold for it is not taken.
  String Version() const;
  void SetVersion(const String&) {}
  // Controls repainted when the pictures change (not owned; dropped when
  // they are freed).
  void RegisterControl(TControl* Control);
  // Repaints the registered controls, then fires OnChange.
  virtual void Changed();

  TNotifyEvent OnChange;

protected:
  virtual TPictureCollection* CreateItems();
  virtual uint32_t GetVersionNr() const { return 0x02010000; }
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::vector<TControl*> FControls;
  std::unique_ptr<TPicture> FPicture;
  std::unique_ptr<TPictureCollection> FItems;
};
