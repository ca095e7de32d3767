#pragma once
// The shell's "open" action on a file or web address: the system's viewer
// for its kind shows it in a normal window. One service for the whole
// program, which tests replace so that nothing is opened.
#include "rtl/Types.h"

#include <functional>

// True when the open was started.
using TShellOpenHandler = std::function<bool(const String& Target)>;

// A path without a scheme opens as a local file.
bool ShellOpen(const String& Target);
// Replaces the service; an empty handler restores the system's.
void SetShellOpenHandler(TShellOpenHandler Handler);
