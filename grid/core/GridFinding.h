#pragma once
// Finding text in a grid's cells: Find and its forms (wide text, first and
// next, all, Replace), the multi-condition row search and the type-ahead
// lookup of a sorted grid. The grid owns one of these for its life; it keeps
// what a find leaves for the next one (the search text as prepared, the
// options, the last cell found, the preset row and column, the conditions
// of the multi-condition search). The grid's members of the same names hand
// their calls to it and its search footer reads and moves the last cell
// found through it. What each find examines, in which order, and how it
// fails is said at the grid's members (ZurEvoderOzod.h). Main thread only.
#include "platform/GraphicsTypes.h"
#include "rtl/Types.h"

#include <vector>

class TZurEvoderOzod;
enum TMultiSearchType : uint8_t;
using TFindParams = uint32_t;

class TGridFinding {
public:
  explicit TGridFinding(TZurEvoderOzod& AGrid) : G(AGrid) {}

  TPoint Find(TPoint StartCell, const String& S, TFindParams FindParams);
  TPoint FindWide(TPoint StartCell, const String& S, TFindParams FindParams);
  TPoint FindFirst(const String& S, TFindParams FindParams);
  TPoint FindNext();
  TPoint FindAll(const String& S, TFindParams FindParams, int32_t& NumResults);
  int32_t Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams);
  int32_t FindMulti(const std::vector<String>& Conditions, const std::vector<int32_t>& Columns,
                    const std::vector<TMultiSearchType>& SearchTypes, const std::vector<bool>& CaseSensitive,
                    bool IgnoreHTML, bool AutoGoto);
  int32_t FindMultiNext();
  int32_t Search(const String& S);

  TPoint SearchCell() const { return FSearchCell; }
  void SetSearchCell(TPoint Value) { FSearchCell = Value; }
  int32_t FindCol() const { return FFindCol; }
  void SetFindCol(int32_t Value) { FFindCol = Value; }
  int32_t FindRow() const { return FFindRow; }
  void SetFindRow(int32_t Value) { FFindRow = Value; }
  TFindParams FindParams() const { return FFindParams; }

private:
  // The walk every find shares, and one cell tested against the search
  // text as the options prepare it.
  TPoint FindInternal(TPoint StartCell, const String& S, const String& W, bool Wide, TFindParams FindParams);
  bool MatchCell(int32_t ACol, int32_t ARow, bool Wide);
  bool MatchesMulti(int32_t ARow);
  void FindGotoAdjust(TFindParams FindParams);
  int32_t GetNodeFromRow(int32_t ARow);

  TZurEvoderOzod& G;
  TFindParams FFindParams = 0;
  TPoint FSearchCell{-1, -1};
  String FSearchCache;
  String FSearchCacheWide;
  int32_t FFindCol = 0;
  int32_t FFindRow = 0;
  std::vector<String> FConditions;
  std::vector<int32_t> FColumns;
  std::vector<bool> FCase;
  bool FIgnoreHTMLMulti = false;
};
