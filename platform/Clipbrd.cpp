#include "platform/Clipbrd.h"

#include "platform/Metafile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

bool ClipboardHasText()
{
  const QMimeData* M = QGuiApplication::clipboard()->mimeData();
  return M && M->hasText();
}

String ClipboardAsText() { return QGuiApplication::clipboard()->text(); }

void SetClipboardAsText(const String& Text) { QGuiApplication::clipboard()->setText(Text); }

void SetClipboardGraphic(const TGraphic* Graphic)
{
  QClipboard* C = QGuiApplication::clipboard();
  if (!Graphic || Graphic->Empty()) {
    C->clear();
    return;
  }
  auto* Data = new QMimeData;
  if (const QImage* Img = Graphic->DrawnImage())
    Data->setImageData(*Img);
  if (const auto* M = dynamic_cast<const TMetafile*>(Graphic))
    Data->setData(M->Enhanced() ? QStringLiteral("image/x-emf") : QStringLiteral("image/x-wmf"), M->Bytes());
  C->setMimeData(Data);
}
