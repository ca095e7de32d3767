#pragma once
// The pictures the image series load by name, bitmap resources of the
// program drawn here: the image bar's "ZuzMoney", the image point's
// "ZuzDefaultImage", and the delta point's smiles ("ZuzEqualSmile",
// "ZuzGreaterSmile", "ZuzLowerSmile") and hands ("ZuzEqualHand",
// "ZuzGreaterHand", "ZuzLowerHand"). Every run makes the same pixels.
#include "rtl/Types.h"

class TBitmap;

// Loads the named bitmap resource into ABitmap; EResNotFound "Resource
// <Name> not found" when the program holds none (ABitmap unchanged).
void LoadBitmapFromResourceName(TBitmap* ABitmap, const String& Name);
