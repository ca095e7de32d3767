/*
 * Turns an annotation into a clickable link with its own hint. Mouse events drive it: a left press
 * inside the shape resolves Target and hands it to the URL opener, while moves swap the chart's
 * hint for the link's and back, with IOldHint holding the chart's own in between. Drawing either
 * registers the link with a canvas that supports hyperlinks or falls back to the annotation's
 * text.
 */
#include "chart/tools/LinkTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/CanvasHyperlinks.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzCustomShapePosition.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzServices.h"
#include "platform/Application.h"
#include "platform/Published.h"
#include "rtl/Strings.h"

#include <QDebug>

namespace {

[[maybe_unused]] const TClassInfo& LinkToolClass =
    PublishClass<TLinkTool>("TLinkTool", "TAnnotationTool",
                            {
                                PropInt("Cursor", &TLinkTool::Cursor, &TLinkTool::SetCursor, crHandPoint),
                                PropStr("Hint", &TLinkTool::Hint, &TLinkTool::SetHint),
                                PropStr("URL", &TLinkTool::URL, &TLinkTool::SetURL),
                            });

} // namespace

TLinkTool::TLinkTool(TComponent* AOwner) : TAnnotationTool(AOwner)
{
  SetCursor(crHandPoint);
  // The look it starts with is what a chart file leaves out.
  Shape()->InitTransparent(true);
  Shape()->Shadow()->SetVisible(false);
  Shape()->Shadow()->DefaultVisible = false;
  Shape()->Font()->InitColor(clNavy);
  Shape()->Font()->InitStyle(FontStyleBit(fsUnderline));
}

String TLinkTool::ClassName() const { return QStringLiteral("TLinkTool"); }
String TLinkTool::Description() const { return ZuzMsg_LinkTool; }
String TLinkTool::LongDescription() const { return ZuzMsg_LinkToolDesc; }
String TLinkTool::GetEditorClass() const { return QStringLiteral("TLinkToolEditor"); }

void TLinkTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TLinkTool*>(Source)) {
    FHint = T->FHint;
    FURL = T->FURL;
  }
  TAnnotationTool::Assign(Source);
}

void TLinkTool::SetURL(const String& Value)
{
  if (FURL != Value)
    FURL = Value;
  // Fills in an empty text only, so a later change of URL leaves the text showing the earlier
  // address.
  if (Text().isEmpty() && !FURL.isEmpty())
    SetText(FURL);
}

String TLinkTool::Target() const
{
  const String U = Trim(FURL);
  if (!U.isEmpty())
    return U;
  const String T = Trim(Text());
  // The upper-case copy serves the comparison alone; the text is returned in its own case, since
  // paths in an address can be case-sensitive.
  const String Upper = UpperCase(T);
  if (Upper.startsWith(QStringLiteral("WWW.")) || Upper.startsWith(QStringLiteral("HTTP://")))
    return T;
  return String();
}

void TLinkTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  if (AEvent == cmeDown) {
    if (Button != mbLeft || !Clicked(X, Y))
      return;
    const String T = Target();
    // The log message carries just the first LinkToolMaxTarget characters, so an oversized target
    // cannot flood it.
    if (T.size() > LinkToolMaxTarget)
      qWarning().noquote() << QStringLiteral("Link not opened, its target is longer than %1 characters: %2")
                                  .arg(LinkToolMaxTarget)
                                  .arg(T.left(LinkToolMaxTarget));
    else if (!T.isEmpty())
      ZuzGotoURL(T);
    // Reached by every left press on the link, also when the target was empty or too long, so the
    // press counts as handled either way.
    Chart->SetCancelMouse(true);
  } else if (AEvent == cmeMove && !FHint.isEmpty()) {
    if (Clicked(X, Y)) {
      // Skipping the swap while the link's hint is already set keeps IOldHint intact; a second
      // move would otherwise save the link's own hint as the old one.
      if (FHint != Chart->Hint()) {
        if (Application)
          Application->CancelHint();
        Chart->SetShowHint(true);
        IOldHint = Chart->Hint();
        Chart->SetHint(FHint);
      }
    } else if (Chart->Hint() == FHint) {
      if (Application)
        Application->CancelHint();
      // Runs only while the chart still has this link's hint, so a hint set by someone else in the
      // meantime is not overwritten.
      Chart->SetHint(IOldHint);
    }
  }
}

void TLinkTool::DoDrawText(TCustomAxisPanel* AChart)
{
  TCanvas3D* C = AChart ? AChart->InternalCanvas() : nullptr;
  ICanvasHyperlinks* Links = C ? C->Hyperlinks() : nullptr;
  if (!Links) {
    TAnnotationTool::DoDrawText(AChart);
    return;
  }
  const TRect R = GetBoundsParent(AChart);
  // Must come before AddHyperlink, which is given no font of its own.
  C->AssignFont(Shape()->Font());
  Links->AddHyperlink(R.Left, R.Top, FHint, FURL, GetText());
}
