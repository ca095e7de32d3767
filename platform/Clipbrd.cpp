/*
 * Reads and writes text, HTML, pictures and named data formats on the application's clipboard,
 * keeping no state of its own. The setters replace the whole contents, whereas
 * AddClipboardFormatData rebuilds them with one format added. A caller that wants both must
 * therefore set the text or picture first and add its formats afterwards.
 */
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

// Both forms go into one QMimeData because a second set call would replace the first. The
// clipboard takes ownership of the object.
void SetClipboardHTML(const String& HTML, const String& Text)
{
  auto* Data = new QMimeData;
  Data->setHtml(HTML);
  Data->setText(Text);
  QGuiApplication::clipboard()->setMimeData(Data);
}

String ClipboardHTML()
{
  const QMimeData* M = QGuiApplication::clipboard()->mimeData();
  return M && M->hasHtml() ? M->html() : String();
}

void SetClipboardGraphic(const TGraphic* Graphic)
{
  QClipboard* C = QGuiApplication::clipboard();
  if (!Graphic || Graphic->Empty()) {
    C->clear();
    return;
  }
  auto* Data = new QMimeData;
  // A graphic without a drawn image adds no picture here; a metafile still offers its bytes below.
  if (const QImage* Img = Graphic->DrawnImage())
    Data->setImageData(*Img);
  if (const auto* M = dynamic_cast<const TMetafile*>(Graphic))
    Data->setData(M->Enhanced() ? QStringLiteral("image/x-emf") : QStringLiteral("image/x-wmf"), M->Bytes());
  C->setMimeData(Data);
}

namespace {

// The MIME type a registered format travels under.
QString RegisteredFormatMime(const String& FormatName)
{
  return QStringLiteral("application/x-registered-format;value=\"%1\"").arg(FormatName);
}

} // namespace

void AddClipboardFormatData(const String& FormatName, const QByteArray& Data)
{
  QClipboard* C = QGuiApplication::clipboard();
  auto* Next = new QMimeData;
  const QString Mime = RegisteredFormatMime(FormatName);
  // The old contents are copied before setMimeData, which replaces them. The format being added is
  // skipped, so its former data does not survive.
  if (const QMimeData* Old = C->mimeData()) {
    for (const QString& F : Old->formats()) {
      if (F != Mime)
        Next->setData(F, Old->data(F));
    }
    // Images travel as objects, not under their formats' names.
    if (Old->hasImage())
      Next->setImageData(Old->imageData());
  }
  Next->setData(Mime, Data);
  C->setMimeData(Next);
}

bool ClipboardHasFormat(const String& FormatName)
{
  const QMimeData* M = QGuiApplication::clipboard()->mimeData();
  return M && M->hasFormat(RegisteredFormatMime(FormatName));
}

// Empty data and an absent format look the same here; ClipboardHasFormat tells them apart.
QByteArray ClipboardFormatData(const String& FormatName)
{
  const QMimeData* M = QGuiApplication::clipboard()->mimeData();
  return M ? M->data(RegisteredFormatMime(FormatName)) : QByteArray();
}
