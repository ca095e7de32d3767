#pragma once
// A multi-line text edit (the framework's memo): its Text is every line,
// separated by line feeds.
#include "platform/Controls.h"

class TMemo : public TWinControl {
public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;
  String ClassName() const override;

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  void Clear() { SetText(String()); }

  TNotifyEvent OnChange;

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  String GetText() const override;
  void StoreText(const String& Value) override;

private:
  bool FReadOnly = false;
};
