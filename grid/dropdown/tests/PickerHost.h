#pragma once
// A picker of any kind on a shown form of the offscreen screen, with the
// keyboard helpers of the drop-down tests.
#include "DropDownHost.h"

#include "platform/Filer.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"

template <class TPicker>
struct TPickerHost {
  std::unique_ptr<TForm> Form;
  TPicker* Edit = nullptr;

  explicit TPickerHost(int32_t EditWidth = 200)
  {
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(100, 100, 400, 200);
    Edit = new TPicker(Form.get());
    Edit->SetParent(Form.get());
    Edit->SetBounds(20, 20, EditWidth, 21);
    Form->Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    Edit->SetFocus();
    PumpDropDown();
  }
  ~TPickerHost()
  {
    if (Edit->DroppedDown())
      Edit->HideDropDown(false);
  }
  TPickerHost(const TPickerHost&) = delete;
  TPickerHost& operator=(const TPickerHost&) = delete;

  QWidget* EditWidget() const { return Edit->WidgetOrNull(); }
  bool Open() const { return Edit->DropDownForm()->Visible(); }
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) const { TDropDownHost::Key(K, M); }
  void Type(const QString& Text) const { TDropDownHost::Type(Text); }
};

inline QImage GrabWidget(QWidget* W) { return W->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Writes a form to a stream and reads it into another; the component named
// Name of the copy, or nullptr when none of that class was read.
template <class TPicker>
TPicker* ReadBack(TForm* Written, TForm& Into, const QString& Name = QStringLiteral("Picker"))
{
  TMemoryStream S;
  WriteComponentToStream(S, Written);
  S.SetPosition(0);
  ReadComponentFromStream(S, &Into);
  return dynamic_cast<TPicker*>(Into.FindComponent(Name));
}

// The published event Name is offered for a form file.
inline void ExpectPublishedEvent(TPersistent* Object, const char* Name)
{
  const TPropInfo* P = GetPropInfo(Object, QString::fromLatin1(Name));
  ASSERT_NE(P, nullptr) << Name;
  EXPECT_EQ(P->Kind, tkMethod) << Name;
}
