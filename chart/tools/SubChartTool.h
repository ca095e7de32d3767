#pragma once
// Complete charts inside a chart (TSubChartTool). Each inner chart
// (TInnerChart) has no window of its own: after the parent chart has drawn,
// the tool paints every visible inner chart over it at the inner chart's
// rectangle (offset by the parent's chart bounds), later entries over
// earlier ones, and hands the parent's mouse, key and drag-and-drop events
// on to the inner charts (keys to every visible one, the rest to those
// under the pointer). With AllowDrag an inner chart moves with the left
// button; with AllowResize its edges and corners size it (never below 3
// pixels).
//
// The entries live in a collection (TChartCollection of TSubChart) streamed
// with the tool: each entry writes its bounds as published integers and its
// inner chart as a nested component stream in the binary "InnerChart".
// While the tool loads, entries create no chart (their bounds wait in a
// rectangle of their own) and charts freed meanwhile are freed when loading
// ends.
//
// Published: Active, Charts, Cursor (the parent chart's cursor), OnAdded,
// OnDeleting. Main thread only.
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzCustomTool.h"
#include "platform/Collection.h"

#include <functional>
#include <vector>

class TSubChart;
class TSubChartTool;
class TChartCollection;

// The formatting copy of a chart theme onto a new inner chart; the chart
// themes unit, which lives above the tools, installs it when it starts.
extern std::function<void(TCustomChart* Destination, TCustomChart* Origin)> ZuzSubChartThemeApply;

using TSubChartEvent = std::function<void(TSubChartTool* Sender, TSubChart* Item)>;

// A chart drawn by a sub-chart tool inside its parent chart.
class TInnerChart : public TChart {
public:
  explicit TInnerChart(TComponent* AOwner);
  String ClassName() const override;
  // With AutoRepaint: the owning tool repaints (the parent chart draws it);
  // without a tool the chart's own invalidation.
  void Invalidate() override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void ReadState(TReader* Reader) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  // Only a sub-chart tool is taken, and only by a chart that has an entry.
  void SetParentComponent(TComponent* Value) override;

  // The parent's input, passed on by the tool.
  void InnerMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) { MouseDown(Button, Shift, X, Y); }
  void InnerMouseMove(TShiftState Shift, int32_t X, int32_t Y) { MouseMove(Shift, X, Y); }
  void InnerMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) { MouseUp(Button, Shift, X, Y); }
  void InnerKeyDown(uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); }
  void InnerKeyUp(uint16_t& Key, TShiftState Shift) { KeyUp(Key, Shift); }
  void InnerKeyPress(char16_t& Key) { KeyPress(Key); }
  void InnerStartDrag(TObject*& DragObject) { DoStartDrag(DragObject); }
  void InnerEndDrag(TObject* Target, int32_t X, int32_t Y) { DoEndDrag(Target, X, Y); }
  // The entry that holds this chart.
  TSubChart* IParent = nullptr;
  // The application's size handler, fired by GridLayout.
  using TCustomZuzPanel::OnResize;
};

class TSubChart : public TCollectionItem {
public:
  // Creates the inner chart at once unless the owning tool is loading.
  explicit TSubChart(TCollection* ACollection);
  // Frees the inner chart (deferred while the tool loads) and repaints.
  ~TSubChart() override;
  String ClassName() const override;
  // From an entry its inner chart, from a chart that chart; only the inner
  // chart is copied.
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // Created on first read.
  TChart* Chart();
  TChart* ChartIfAny() const;
  void SetChart(TChart* Value);
  // The inner chart's bounds (creates it).
  TRect GetBounds();
  // Edges included.
  bool Clicked(int32_t X, int32_t Y);
  // 0 left, 1 top, 2 right, 3 bottom, 4 top-left, 5 bottom-left,
  // 6 top-right, 7 bottom-right; -1 when none (closer than 4 pixels).
  int32_t ClickedEdge(int32_t X, int32_t Y);
  // No edge is held.
  bool Resizing() const { return IEdge == -1; }

  bool AllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool Value) { FAllowDrag = Value; }
  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }
  int32_t Left();
  void SetLeft(int32_t Value);
  int32_t Top();
  void SetTop(int32_t Value);
  int32_t Width();
  void SetWidth(int32_t Value);
  int32_t Height();
  void SetHeight(int32_t Value);
  TSubChartTool* Tool() const { return ITool; }

  TNotifyEvent OnDragged;
  TNotifyEvent OnDragging;
  TNotifyEvent OnResized;
  TNotifyEvent OnResizing;

private:
  friend class TSubChartTool;
  friend class TInnerChart;
  void ReadChart(TStream& Stream);
  void WriteChart(TStream& Stream);
  void Fire(const TNotifyEvent& Event);

  TInnerChart* FChart = nullptr;
  TSubChartTool* ITool = nullptr;
  TRect ITempRect{50, 50, 200, 150};
  TPoint P;
  bool IDrag = false;
  bool IResize = false;
  int32_t IEdge = -1;
  bool FAllowDrag = false;
  bool FAllowResize = false;
};

// Tells of a small chart about to go (ILeaveTelling): the tool's page may be
// showing it.
class TChartCollection : public TLeaveTellingCollection {
public:
  explicit TChartCollection(TPersistent* AOwner);
  String ClassName() const override;
  // A new entry whose chart is named AName and takes the parent chart's
  // theme.
  TChart* AddChart(const String& AName);
  // A new entry holding a copy of AChart (settings, series and data, tools).
  TSubChart* Clone(TChart* AChart);
  TSubChart* Items(int32_t Index) const;
  void SetItems(int32_t Index, TSubChart* Value);
  TSubChart* GetLast() const;
  TSubChartTool* IOwner = nullptr;

protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
};

class TSubChartTool : public TZuzCustomTool {
public:
  explicit TSubChartTool(TComponent* AOwner);
  ~TSubChartTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  void SetParentChart(TCustomAxisPanel* Value) override;
  void ChartEvent(TChartToolEvent AEvent) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void ChartKeyEvent(TChartKeyEvent AEvent, uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;
  // Drags over, drops on, and drags started and ended at a visible inner
  // chart reach that chart.
  void ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int32_t X, int32_t Y, TDragState State,
                          bool& Accept, TObject*& DragObject) override;

  TChartCollection* Charts() const { return FCharts.get(); }
  void SetCharts(TChartCollection* Value);
  // The parent chart's cursor (crDefault without one; writing then does
  // nothing).
  TCursor Cursor() const;
  void SetCursor(TCursor Value);
  // Arranges the inner charts in AColumns columns (< 1: the square root of
  // the count), each at 90% of its cell.
  void GridLayout(int32_t AColumns);

  TSubChartEvent OnAdded;
  TSubChartEvent OnDeleting;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TSubChart;
  friend class TChartCollection;
  void AddToDestroy(TCustomChart* Chart);
  void DestroyPending();
  void ItemNotify(TCollectionItem* Item, TCollectionNotification Action);
  void ResizeStep(TSubChart* Item, int32_t X, int32_t Y);
  bool ChooseCursor(TSubChart* Item, int32_t X, int32_t Y);
  TCanvas* ParentReferenceCanvas() const;

  std::unique_ptr<TChartCollection> FCharts;
  std::vector<TCustomChart*> IToDestroy;
};
