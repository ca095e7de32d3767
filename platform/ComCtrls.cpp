#include "platform/ComCtrls.h"

#include "platform/Published.h"
#include "platform/QtConvert.h"

#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QStatusBar>

#include <vector>

namespace {

[[maybe_unused]] const TClassInfo& StatusPanelClass =
    PublishClass<TStatusPanel>("TStatusPanel", "TCollectionItem",
                               {
                                   PropStr("Text", &TStatusPanel::Text, &TStatusPanel::SetText),
                                   PropInt("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth, 50),
                               });
[[maybe_unused]] const TClassInfo& StatusPanelsClass = PublishClass<TStatusPanels>("TStatusPanels", "TOwnedCollection");

// A panel keeps its width whatever it shows: a long text is cut with an
// ellipsis and shown whole as its tool tip.
//
// The label is not in the bar's layout: a label there asks the bar for a new
// layout, and the bar repaints itself whole, at every new text, which for the
// clock is once a second. Its place in the layout is held by a slot (below)
// that the label lies over at a fixed size; a new text then costs only the
// label's own cut and paint.
class TPanelLabel : public QLabel {
public:
  explicit TPanelLabel(QWidget* Parent) : QLabel(Parent) { setTextFormat(Qt::PlainText); }

  void SetFullText(const String& Text)
  {
    if (FText == Text)
      return;
    FText = Text;
    Fit();
  }

protected:
  void resizeEvent(QResizeEvent* Event) override
  {
    QLabel::resizeEvent(Event);
    Fit();
  }

private:
  void Fit()
  {
    const String Shown = fontMetrics().elidedText(FText, Qt::ElideRight, contentsRect().width());
    setText(Shown);
    const String Tip = Shown == FText ? String() : FText;
    if (toolTip() != Tip)
      setToolTip(Tip);
  }

  String FText;
};

// A panel's place in the bar's layout. It draws nothing; it keeps its label
// over it at its own place and size. The label is made after it, so that it
// lies above it and gets the mouse (for its tool tip).
class TPanelSlot : public QWidget {
public:
  explicit TPanelSlot(QWidget* Parent) : QWidget(Parent), FLabel(new TPanelLabel(Parent)) {}

  TPanelLabel* Label() const { return FLabel; }

  // What the label asks for: the bar's height follows the panels' font as
  // it did when the labels themselves stood in the layout.
  QSize sizeHint() const override { return FLabel ? FLabel->sizeHint() : QWidget::sizeHint(); }
  QSize minimumSizeHint() const override { return FLabel ? FLabel->minimumSizeHint() : QWidget::minimumSizeHint(); }

protected:
  void moveEvent(QMoveEvent* Event) override
  {
    QWidget::moveEvent(Event);
    Follow();
  }
  void resizeEvent(QResizeEvent* Event) override
  {
    QWidget::resizeEvent(Event);
    Follow();
  }

private:
  void Follow()
  {
    if (!FLabel)
      return;
    FLabel->setFixedSize(size());
    FLabel->move(pos());
  }

  QPointer<TPanelLabel> FLabel;
};

Qt::Alignment AlignmentOf(TAlignment A) { return HorizontalOf(A) | Qt::AlignVCenter; }

} // namespace

// ---- TStatusPanel ----

TStatusPanel::TStatusPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}

TStatusPanel::~TStatusPanel() = default;

String TStatusPanel::ClassName() const { return QStringLiteral("TStatusPanel"); }

void TStatusPanel::Assign(TPersistent* Source)
{
  if (auto* P = dynamic_cast<TStatusPanel*>(Source)) {
    FText = P->FText;
    FWidth = P->FWidth;
    FAlignment = P->FAlignment;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

void TStatusPanel::SetText(const String& Value)
{
  if (FText == Value)
    return;
  FText = Value;
  Changed(false);
}

void TStatusPanel::SetWidth(int32_t Value)
{
  if (FWidth == Value)
    return;
  FWidth = Value;
  Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment Value)
{
  if (FAlignment == Value)
    return;
  FAlignment = Value;
  Changed(false);
}

// ---- TStatusPanels ----

TStatusPanels::TStatusPanels(TStatusBar* AOwner) : TOwnedCollection(AOwner, ClassInfoFor<TStatusPanel>()), FBar(AOwner)
{
}

TStatusPanels::~TStatusPanels() = default;

String TStatusPanels::ClassName() const { return QStringLiteral("TStatusPanels"); }

void TStatusPanels::Update(TCollectionItem* Item) { FBar->PanelsChanged(static_cast<TStatusPanel*>(Item)); }

// ---- TStatusBar ----

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner), FPanels(std::make_unique<TStatusPanels>(this))
{
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

String TStatusBar::ClassName() const { return QStringLiteral("TStatusBar"); }

QWidget* TStatusBar::CreateWidget(QWidget* ParentWidget)
{
  auto* Bar = new QStatusBar(ParentWidget);
  Bar->setSizeGripEnabled(false);
  return Bar;
}

void TStatusBar::CreateWnd()
{
  TWinControl::CreateWnd();
  PanelsChanged(nullptr);
}

void TStatusBar::SetSimplePanel(bool Value)
{
  if (FSimplePanel == Value)
    return;
  FSimplePanel = Value;
  PanelsChanged(nullptr);
}

void TStatusBar::SetSimpleText(const String& Value)
{
  FSimpleText = Value;
  PanelsChanged(nullptr);
}

void TStatusBar::PanelsChanged(TStatusPanel* Panel)
{
  auto* Bar = qobject_cast<QStatusBar*>(WidgetOrNull());
  if (!Bar)
    return;
  // The slots carry no meta-object of their own, so findChildren would take
  // every widget of the bar for one.
  std::vector<TPanelSlot*> Slots;
  for (QObject* Child : Bar->children())
    if (auto* S = dynamic_cast<TPanelSlot*>(Child))
      Slots.push_back(S);
  const int32_t Wanted = FSimplePanel ? 1 : FPanels->Count();
  if (Panel && !FSimplePanel && std::ssize(Slots) == Wanted) {
    // One panel's text or alignment: only its label.
    TPanelLabel* L = Slots[Panel->Index()]->Label();
    L->setAlignment(AlignmentOf(Panel->Alignment()));
    L->SetFullText(Panel->Text());
    return;
  }
  for (TPanelSlot* S : Slots) {
    Bar->removeWidget(S);
    delete S->Label();
    delete S;
  }
  if (FSimplePanel) {
    auto* S = new TPanelSlot(Bar);
    S->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Bar->addWidget(S, 1);
    S->Label()->SetFullText(FSimpleText);
    S->show();
    S->Label()->show();
    return;
  }
  for (int32_t I = 0; I < FPanels->Count(); ++I) {
    TStatusPanel* P = FPanels->Items(I);
    auto* S = new TPanelSlot(Bar);
    const bool Last = I == FPanels->Count() - 1;
    // The last panel takes what the others leave; its size policy ignores
    // what it shows, so that a long text is cut instead of widening it. The
    // others keep the size policy of a fixed width: a layout gives a widget
    // whose policy is ignored no room, and the panels would lie over each
    // other.
    if (Last) {
      S->setMinimumWidth(P->Width());
      S->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    } else {
      S->setFixedWidth(P->Width());
    }
    Bar->addWidget(S, Last ? 1 : 0);
    TPanelLabel* L = S->Label();
    L->setAlignment(AlignmentOf(P->Alignment()));
    L->SetFullText(P->Text());
    S->show();
    L->show();
  }
}
