#pragma once
// The two lists a chart keeps its tools and its animations in. They do not
// own their tools (Clear frees them): a tool joins and leaves its chart's
// list itself, so the lists' code is with the tools' (ZuzCustomTool.cpp).
// Here for those that only look at a chart's lists, as a series asking
// whether its chart has tools at all. Main thread only.
#include "platform/Component.h"

#include <cstdint>
#include <vector>

class TClassInfo;
class TCustomAxisPanel;
class TZuzCustomAnimation;
class TZuzCustomTool;

class TChartTools : public TPersistent {
public:
  explicit TChartTools(TCustomAxisPanel* AOwner);
  ~TChartTools() override;
  String ClassName() const override;
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Raises EListError outside the list.
  TZuzCustomTool* Items(int32_t Index) const;
  int32_t IndexOf(const TZuzCustomTool* Tool) const;
  // Through the tool's parent chart when the list has a chart.
  TZuzCustomTool* Add(TZuzCustomTool* Tool);
  // A new tool of the class (a TZuzCustomTool kind) owned by the chart.
  TZuzCustomTool* Add(const TClassInfo* ToolClass);
  // Applies the chart's theme to a tool new to it, then appends.
  void InternalAdd(TZuzCustomTool* Tool);
  void Remove(TZuzCustomTool* Tool);
  // Exchanges the tools at Index1 and Index2 (drawing order); nothing
  // outside the list.
  void Exchange(int32_t Index1, int32_t Index2);
  // Frees every tool.
  void Clear();
  void SetActive(bool Value);
  const std::vector<TZuzCustomTool*>& Items() const { return FItems; }
  TCustomAxisPanel* Owner() const { return FOwner; }

private:
  TCustomAxisPanel* FOwner;
  std::vector<TZuzCustomTool*> FItems;
};

class TChartAnimations : public TChartTools {
public:
  using TChartTools::TChartTools;
  String ClassName() const override;
  // Callers keep Index within the list.
  TZuzCustomAnimation* Get(int32_t Index) const;
  // A new animation of the class, owned by the chart's owner.
  TZuzCustomAnimation* AddClass(const TClassInfo* AnimationClass);
};
