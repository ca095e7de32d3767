// The grid's finding names hand their calls to its finding part
// (GridFinding.h).
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridFinding.h"

// Like the other methods here, this passes its arguments on unchanged and returns the result as it
// comes; nothing is checked or stored in the grid itself, and FFinding has to exist before the
// first call.
TPoint TZurEvoderOzod::Find(TPoint StartCell, const String& S, TFindParams FindParams)
{
  return FFinding->Find(StartCell, S, FindParams);
}

TPoint TZurEvoderOzod::FindWide(TPoint StartCell, const String& S, TFindParams FindParams)
{
  return FFinding->FindWide(StartCell, S, FindParams);
}

TPoint TZurEvoderOzod::FindFirst(const String& S, TFindParams FindParams) { return FFinding->FindFirst(S, FindParams); }

// Takes no arguments, so what to look for and where to go on must come from the state FFinding
// keeps.
TPoint TZurEvoderOzod::FindNext() { return FFinding->FindNext(); }

// NumResults is handed on by reference, so the count reaches the caller directly from FFinding.
TPoint TZurEvoderOzod::FindAll(const String& S, TFindParams FindParams, int32_t& NumResults)
{
  return FFinding->FindAll(S, FindParams, NumResults);
}

int32_t TZurEvoderOzod::Replace(const String& OrigStr, const String& NewStr, TFindParams FindParams)
{
  return FFinding->Replace(OrigStr, NewStr, FindParams);
}

// The vectors are passed on by reference, without comparing their lengths here.
int32_t TZurEvoderOzod::FindMulti(const std::vector<String>& Conditions, const std::vector<int32_t>& Columns,
                                  const std::vector<TMultiSearchType>& SearchTypes,
                                  const std::vector<bool>& CaseSensitive, bool IgnoreHTML, bool AutoGoto)
{
  return FFinding->FindMulti(Conditions, Columns, SearchTypes, CaseSensitive, IgnoreHTML, AutoGoto);
}

int32_t TZurEvoderOzod::FindMultiNext() { return FFinding->FindMultiNext(); }

int32_t TZurEvoderOzod::Search(const String& S) { return FFinding->Search(S); }

// The position and parameters below are read from and written to FFinding; the grid keeps no copy
// that could fall out of step.
TPoint TZurEvoderOzod::SearchCell() const { return FFinding->SearchCell(); }
int32_t TZurEvoderOzod::FindCol() const { return FFinding->FindCol(); }
void TZurEvoderOzod::SetFindCol(int32_t Value) { FFinding->SetFindCol(Value); }
int32_t TZurEvoderOzod::FindRow() const { return FFinding->FindRow(); }
void TZurEvoderOzod::SetFindRow(int32_t Value) { FFinding->SetFindRow(Value); }
TFindParams TZurEvoderOzod::FindParams() const { return FFinding->FindParams(); }
