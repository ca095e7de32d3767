/*
 * Gathers helpers that stand between the chart code and the desktop: pens, bitmap resources,
 * controls, URLs, files, stored form placement and text conversion. Several of them first consult
 * a replaceable std::function and use their own behaviour, or do nothing, when it is empty. Bitmap
 * lookups build on each other, from one name to a pair of names to an element's class and parent
 * class. The largest part turns component text into XML by walking its lines with a stack of open
 * objects and a stack of open property elements, and it touches the stream only after the
 * conversion has succeeded.
 */
#include "chart/core/ZuzServices.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ClassRegistry.h"
#include "platform/Clipbrd.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/Resources.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Streams.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

// Test it before use: calling an empty std::function throws std::bad_function_call.
std::function<int32_t(const String&, TStream*, bool, const TZuzProgress&)> ZuzDownloadHook;

double ZuzTickCount() { return TimeGetTime(); }

void ZuzPrepareXorPen(TCustomZuzPanel* Panel, TZuzPen* Pen)
{
  TCanvas3D* C = Panel->InternalCanvas();
  const TColor Back = ColorToRGB(Panel->GetBackColor());
  // Not-xor yields NOT (screen XOR pen), so this mix makes the line appear in the pen's own colour
  // over the back colour. With back 0xFFFFFF and pen 0x0000FF the mix is 0x0000FF; the first
  // drawing gives NOT (0xFFFFFF XOR 0x0000FF) = 0x0000FF, and the second gives 0xFFFFFF again.
  // ColorToRGB comes first because system colours are not plain RGB numbers.
  C->AssignVisiblePenColor(Pen, (0xFFFFFF - Back) ^ ColorToRGB(Pen->Color()));
  C->Pen()->SetMode(pmNotXor);
}

void ZuzCopyClipboard(const String& St) { SetClipboardAsText(St); }

bool ZuzLoadBitmap(TBitmap* ABitmap, const String& Name)
{
  const std::optional<QByteArray> Data = FindResourceData(RT_BITMAP, Name);
  if (!Data)
    return false;
  TBytesStream S(*Data);
  // Loads straight into the caller's bitmap and lets a read error pass on; the overload with two
  // names catches it.
  ABitmap->LoadFromStream(S);
  return true;
}

bool ZuzLoadBitmap(TBitmap* ABitmap, const String& Name1, const String& Name2)
{
  // The choice rests on whether the resource exists, not on whether it can be read: a damaged
  // Name1 does not lead to Name2.
  const String& Name = FindResourceData(RT_BITMAP, Name1) ? Name1 : Name2;
  try {
    // Loading goes into a scratch bitmap, so a failure halfway cannot leave ABitmap partly
    // changed.
    TBitmap Loaded;
    if (!ZuzLoadBitmap(&Loaded, Name))
      return false;
    ABitmap->Assign(&Loaded);
    return true;
  } catch (const Exception&) {
    // A damaged resource counts as none: the caller keeps its picture.
    return false;
  }
}

bool ZuzGetBitmapEditor(const TPersistent* AObject, TBitmap* ABitmap)
{
  const TClassInfo* Info = ClassInfoOf(AObject);
  // Only the direct parent is considered; a class two levels below the one with an icon finds none
  // here.
  const TClassInfo* Parent = Info ? Info->ClassParent() : nullptr;
  return ZuzLoadBitmap(ABitmap, AObject->ClassName(), Parent ? Parent->ClassName() : String());
}

std::function<bool(const TPersistent* Element, TBitmap* ABitmap)> ZuzBitmapEditorStandIn;

void ZuzDrawBitmapEditor(TCanvas* Canvas, const TPersistent* Element, int32_t X, int32_t Y)
{
  if (!Element)
    return;
  TBitmap B;
  if (ZuzGetBitmapEditor(Element, &B) || (ZuzBitmapEditorStandIn && ZuzBitmapEditorStandIn(Element, &B)))
    Canvas->Draw(X, Y, &B);
}

void EnableControls(bool Enable, std::span<TControl* const> Controls)
{
  for (TControl* C : Controls)
    if (C)
      C->SetEnabled(Enable);
}

void RemoveControls(TWinControl* AControl)
{
  // A child takes itself out of its parent when destroyed, so index 0 is the next child each time.
  // Counting an index upwards would skip every second one.
  while (AControl->ControlCount() > 0)
    delete AControl->Controls(0);
}

TZuzTranslateControlHook ZuzTranslateControlHook;

namespace {

void TranslateCaptions(TControl* AControl, std::span<const TControl* const> Except)
{
  // Returning here leaves out the whole subtree of an excluded control, not just its own caption.
  if (std::find(Except.begin(), Except.end(), AControl) != Except.end())
    return;
  // For these controls the text is the user's content, so translating it would change data. Their
  // children are still visited below.
  const bool IsData = dynamic_cast<TCustomEdit*>(AControl) || dynamic_cast<TMemo*>(AControl) ||
                      dynamic_cast<TCustomComboBox*>(AControl) || dynamic_cast<TCustomListBox*>(AControl);
  if (!IsData && !AControl->Caption().isEmpty())
    AControl->SetCaption(ZuzTranslateString(AControl->Caption()));
  if (auto* W = dynamic_cast<TWinControl*>(AControl))
    for (int32_t I = 0; I < W->ControlCount(); ++I)
      TranslateCaptions(W->Controls(I), Except);
}

} // namespace

void ZuzTranslateControl(TControl* AControl, std::initializer_list<const TControl*> ExcludeChildren)
{
  if (!AControl)
    return;
  // The span only views the caller's initializer list, which ends with the call expression, so a
  // hook must not keep it for later.
  const std::span<const TControl* const> Except(ExcludeChildren.begin(), ExcludeChildren.size());
  // The hook replaces the built-in walk: when it is set, captions are not passed through
  // ZuzTranslateStringHook here.
  if (ZuzTranslateControlHook)
    ZuzTranslateControlHook(AControl, Except);
  else if (ZuzTranslateStringHook)
    TranslateCaptions(AControl, Except);
}

std::function<bool(const String& URL)> ZuzURLOpener;

int32_t ZuzGotoURL(const String& URL)
{
  if (ZuzURLOpener)
    return ZuzURLOpener(URL) ? 33 : 2;
  // Plain paths open as documents.
  const QUrl U = QUrl::fromUserInput(URL);
  return QDesktopServices::openUrl(U) ? 33 : 2;
}

std::unique_ptr<TStringList> ZuzGetFilesFromDir(const String& Mask)
{
  auto Result = std::make_unique<TStringList>();
  const QFileInfo Info(Mask);
  const QDir Dir(Info.path());
  const QStringList Names =
      Dir.entryList(QStringList{Info.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& N : Names)
    Result->Add(N);
  return Result;
}

void ZuzLoadFormPosition(TCustomForm* Form, const String& Key, bool Position, bool Size)
{
  {
    TIniFile Ini(ZuzEditorOptionsFile());
    // "Left" stands for the pair: without it the position is left alone even if "Top" is stored,
    // while a missing "Top" falls back to the form's present one.
    if (Position && Ini.ValueExists(Key, QStringLiteral("Left"))) {
      // Any other position mode may place the form anew when it is shown, overriding the
      // coordinates set next.
      Form->SetPosition(poDesigned);
      Form->SetLeft(std::max(0, Ini.ReadInteger(Key, QStringLiteral("Left"), Form->Left())));
      Form->SetTop(std::max(0, Ini.ReadInteger(Key, QStringLiteral("Top"), Form->Top())));
    }
    // Each stored value alone: what is not stored leaves the form as it is.
    if (Size) {
      if (Ini.ValueExists(Key, QStringLiteral("Maximized")))
        Form->SetWindowState(Ini.ReadBool(Key, QStringLiteral("Maximized"), false) ? wsMaximized : wsNormal);
      if (Ini.ValueExists(Key, QStringLiteral("Width")))
        Form->SetWidth(std::max(100, Ini.ReadInteger(Key, QStringLiteral("Width"), Form->Width())));
      if (Ini.ValueExists(Key, QStringLiteral("Height")))
        Form->SetHeight(std::max(100, Ini.ReadInteger(Key, QStringLiteral("Height"), Form->Height())));
    }
  }
  // Settings from a larger screen must not leave the form out of reach.
  if (Form->Left() > Screen->Width())
    Form->SetLeft(Screen->Width() - Form->Width());
  // Runs whether or not anything was read. A Top of 1200 on a screen 1080 high, with a form 400
  // high, becomes 680.
  if (Form->Top() > Screen->Height())
    Form->SetTop(Screen->Height() - Form->Height());
}

void ZuzSaveFormPosition(TCustomForm* Form, const String& Key, bool Position, bool Size)
{
  // Failing to store the placement is only logged, so a caller that is closing a form is not
  // interrupted.
  try {
    const String File = ZuzEditorOptionsFile();
    ForceDirectories(ExtractFileDir(File));
    TIniFile Ini(File);
    // A maximised form reports its screen-filling bounds. Leaving them out keeps the last normal
    // placement in the file, ready for when the form is restored.
    const bool Maximized = Form->WindowState() == wsMaximized;
    if (Position && !Maximized) {
      Ini.WriteInteger(Key, QStringLiteral("Left"), Form->Left());
      Ini.WriteInteger(Key, QStringLiteral("Top"), Form->Top());
    }
    if (Size) {
      if (!Maximized) {
        Ini.WriteInteger(Key, QStringLiteral("Width"), Form->Width());
        Ini.WriteInteger(Key, QStringLiteral("Height"), Form->Height());
      }
      Ini.WriteBool(Key, QStringLiteral("Maximized"), Maximized);
    }
  } catch (const Exception& E) {
    qWarning().noquote() << QStringLiteral("Placement of form %1 not saved: %2").arg(Key, E.Message());
  }
}

int32_t TStringsStack::Push(const String& Value)
{
  Add(Value);
  return Count() - 1;
}

String TStringsStack::Pop()
{
  if (Count() == 0)
    return String();
  const String Top = Strings(Count() - 1);
  Delete(Count() - 1);
  return Top;
}

namespace {

// The XML text of one attribute value.
String XmlValue(const String& V) { return V.toHtmlEscaped(); }

} // namespace

void ConvertTextToXML(TStream& Stream, bool AddHeader)
{
  TStringList In;
  // Conversion starts at the beginning wherever the caller left the position.
  Stream.SetPosition(0);
  In.LoadFromStream(Stream);
  QStringList Out;
  std::vector<String> Objects;
  // Objects holds the classes of the open objects; Path holds the property elements open inside
  // the innermost one. Path must be emptied before an object is opened or closed, or the tags
  // would not nest.
  std::vector<String> Path;
  // Two blanks for each open level. This is why an opening tag is written before its name is
  // pushed and a closing tag after its name is popped.
  const auto Indent = [&] { return String(2 * int(Objects.size() + Path.size()), QLatin1Char(' ')); };
  const auto Write = [&](const String& Tag) { Out << Indent() + Tag; };
  const auto ClosePathTo = [&](size_t Depth) {
    while (Path.size() > Depth) {
      const String P = Path.back();
      Path.pop_back();
      Write(QStringLiteral("</") + P + QLatin1Char('>'));
    }
  };
  if (AddHeader)
    Out << ZuzXMLHeader(ZuzDefaultXMLEncoding());
  // Blank lines are dropped first, so looking at line I + 1 below finds the next line with
  // content.
  QStringList Lines;
  for (int32_t I = 0; I < In.Count(); ++I) {
    const String L = In.Strings(I).trimmed();
    if (!L.isEmpty())
      Lines << L;
  }
  for (qsizetype I = 0; I < Lines.size(); ++I) {
    const String& Line = Lines[I];
    if (Line.startsWith(QStringLiteral("OBJECT"), Qt::CaseInsensitive)) {
      ClosePathTo(0);
      // 6 is the length of "OBJECT". From "object Panel1: TPanel" the class is TPanel and the name
      // Panel1; without a colon the rest is the class and no Name attribute is written.
      const String Rest = Line.mid(6).trimmed();
      const qsizetype Colon = Rest.indexOf(QLatin1Char(':'));
      const String Class = (Colon < 0 ? Rest : Rest.mid(Colon + 1)).trimmed();
      String Tag = QLatin1Char('<') + Class;
      if (Colon >= 0)
        Tag += QStringLiteral(" Name=\"") + XmlValue(Rest.left(Colon).trimmed()) + QLatin1Char('"');
      // An object with nothing inside becomes a single empty element. Its END is consumed here
      // because the object is never pushed and has nothing to pop.
      if (I + 1 < Lines.size() && Lines[I + 1].compare(QStringLiteral("END"), Qt::CaseInsensitive) == 0) {
        Write(Tag + QStringLiteral("/>"));
        ++I;
      } else {
        Write(Tag + QLatin1Char('>'));
        Objects.push_back(Class);
      }
      continue;
    }
    const qsizetype Eq = Line.indexOf(QLatin1Char('='));
    String Name = (Eq < 0 ? Line : Line.left(Eq)).trimmed();
    // A dotted name opens one element per part before its last dot,
    // reusing the parts already open at the same depth.
    const QStringList Parts = Name.split(QLatin1Char('.'));
    size_t Same = 0;
    // With Axis and Left open, "Axis.Grid.Color = 1" matches only Axis, so Same is 1: Left is
    // closed, Grid is opened, and Color is written inside it. The last part never counts as a
    // match, since it is the property itself. A name without dots gives 0 and closes all open
    // parts.
    while (Same < Path.size() && Same + 1 < size_t(Parts.size()) && Path[Same] == Parts[qsizetype(Same)])
      ++Same;
    ClosePathTo(Same);
    for (qsizetype P = qsizetype(Same); P + 1 < Parts.size(); ++P) {
      Write(QLatin1Char('<') + Parts[P] + QLatin1Char('>'));
      Path.push_back(Parts[P]);
    }
    Name = Parts.back();
    // Without an equals sign the line can only be the END of an open object; anything else,
    // including an END too many, is an error.
    if (Eq < 0) {
      if (Line.compare(QStringLiteral("END"), Qt::CaseInsensitive) != 0 || Objects.empty())
        throw EConvertError(QStringLiteral("Wrong DFM format: ") + Line);
      ClosePathTo(0);
      const String Class = Objects.back();
      Objects.pop_back();
      Write(QStringLiteral("</") + Class + QLatin1Char('>'));
      continue;
    }
    const String Value = Line.mid(Eq + 1).trimmed();
    if (Value == QStringLiteral("(") || Value == QStringLiteral("{")) {
      const QChar Close = Value == QStringLiteral("(") ? QLatin1Char(')') : QLatin1Char('}');
      Write(QLatin1Char('<') + Name + QLatin1Char('>'));
      // The list is treated as one more open part, so its strings are indented below it.
      // Afterwards just this level is closed, leaving the dotted parts around it open for the next
      // property.
      Path.push_back(Name);
      while (++I < Lines.size()) {
        Write(QStringLiteral("<String value=\"") + XmlValue(Lines[I].chopped(1)) + QStringLiteral("\"/>"));
        if (Lines[I].endsWith(Close))
          break;
      }
      ClosePathTo(Path.size() - 1);
    } else if (Value.startsWith(QLatin1Char('<')) && Value != QStringLiteral("<>")) {
      Write(QLatin1Char('<') + Name + QLatin1Char('>'));
      Path.push_back(Name);
      const size_t Depth = Path.size();
      // Each "item" opens a level and a bare "end" closes it. The last item ends on the "end>"
      // line that stops this loop, so it is still open afterwards.
      while (++I < Lines.size() && Lines[I].compare(QStringLiteral("end>"), Qt::CaseInsensitive) != 0) {
        const String& L = Lines[I];
        if (L.compare(QStringLiteral("item"), Qt::CaseInsensitive) == 0) {
          Write(QStringLiteral("<item>"));
          Path.push_back(QStringLiteral("item"));
        } else if (L.compare(QStringLiteral("end"), Qt::CaseInsensitive) == 0)
          ClosePathTo(Path.size() - 1);
        else {
          const qsizetype E = L.indexOf(QLatin1Char('='));
          Write(QLatin1Char('<') + L.left(E).trimmed() + QStringLiteral(" value=\"") +
                XmlValue(L.mid(E + 1).trimmed()) + QStringLiteral("\"/>"));
        }
      }
      // Closes the last item, if still open, together with the collection element itself.
      ClosePathTo(Depth - 1);
    } else
      Write(QLatin1Char('<') + Name + QStringLiteral(" value=\"") +
            XmlValue(Value == QStringLiteral("<>") ? String() : Value) + QStringLiteral("\"/>"));
  }
  // Written only once the whole text converted: a format error leaves the
  // stream as it was.
  TStringList Result;
  for (const QString& L : Out)
    Result.Add(L);
  // Emptied first, since the new text may be shorter and old bytes would otherwise remain at the
  // end.
  Stream.SetSize(0);
  Stream.SetPosition(0);
  // The bytes must be in the encoding the declaration names, or no XML
  // parser reads the file; the text form is ASCII, which every 8-bit
  // encoding named here shares, but UTF-16 is written as such.
  if (AddHeader && ZuzDefaultXMLEncoding().compare(QStringLiteral("UTF-16"), Qt::CaseInsensitive) == 0) {
    const String Text = Result.Text();
    // The length is given because these are raw bytes, not text. Each 16-bit unit follows low byte
    // first, so "A" (0x0041) becomes 41 00; characters beyond 16 bits are already two units in the
    // string and need no special case.
    QByteArray Bytes("\xFF\xFE", 2);
    for (const QChar C : Text) {
      Bytes.append(static_cast<char>(C.unicode() & 0xFF));
      Bytes.append(static_cast<char>(C.unicode() >> 8));
    }
    Stream.WriteBuffer(Bytes.constData(), static_cast<int32_t>(Bytes.size()));
    return;
  }
  Result.SaveToStream(Stream);
}
