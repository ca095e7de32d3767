#pragma once
// A stand-in for the filters editor's form: what a filter's CreateEditor
// asks for, in order, with controls of the kinds the editor makes.
#include "chart/canvas/ZuzFilter.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"

#include <QStringList>

#include <memory>
#include <vector>

// Lists the controls a filter asks for and gives it controls of the kinds
// the filters editor makes.
class TRecordingCreator : public IFormCreator {
public:
  template <class T>
  T* Make(const QString& Entry)
  {
    Log << Entry;
    auto C = std::make_unique<T>(nullptr);
    T* Raw = C.get();
    Controls.push_back(std::move(C));
    return Raw;
  }
  TCheckBox* AddCheckBox(const String& P, const String& C, const TNotifyEvent& OnChange) override
  {
    CheckBoxChange = OnChange;
    return Make<TCheckBox>(QStringLiteral("CheckBox(%1,%2)").arg(P, C));
  }
  TButton* AddColor(const String& P, const String& C) override
  {
    return Make<TButton>(QStringLiteral("Color(%1,%2)").arg(P, C));
  }
  TComboBox* AddCombo(const String& P) override { return Make<TComboBox>(QStringLiteral("Combo(%1)").arg(P)); }
  TEdit* AddInteger(const String& P, const String& C, int32_t Min, int32_t Max) override
  {
    return Make<TEdit>(QStringLiteral("Integer(%1,%2,%3,%4)").arg(P, C).arg(Min).arg(Max));
  }
  TScrollBar* AddScroll(const String& P, int32_t Min, int32_t Max) override
  {
    LastScroll = Make<TScrollBar>(QStringLiteral("Scroll(%1,%2,%3)").arg(P).arg(Min).arg(Max));
    LastScroll->SetParams(Min, Min, Max);
    return LastScroll;
  }
  QStringList Log;
  TNotifyEvent CheckBoxChange;
  TScrollBar* LastScroll = nullptr;
  std::vector<std::unique_ptr<TControl>> Controls;
};
