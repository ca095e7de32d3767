#pragma once
// Basic text and value types shared by every layer.
#include <QString>
#include <QByteArray>
#include <cstdint>

using String = QString;        // UTF-16 text
using AnsiString = QByteArray; // 8-bit bytes; text in it is Windows-1252
using TDateTime = double;      // days since 1899-12-30, fraction = time of day

// Sets Variable to Value; true when that changed it (setters that repaint
// or notify only on a change).
template <class T>
bool StoreIfChanged(T& Variable, const T& Value)
{
  if (Variable == Value)
    return false;
  Variable = Value;
  return true;
}
