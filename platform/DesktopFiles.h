#pragma once
// Handing a file the program wrote to the desktop's own programs, through
// the freedesktop helpers found on PATH: the mail program (xdg-email, the
// file as an attachment), the default program of the file's type
// (xdg-mime to ask, xdg-open to open), and a private folder in which such
// files wait. Main thread only.
#include "rtl/Types.h"

// True when xdg-email is found on PATH now.
bool DesktopMailAvailable();
// Runs xdg-email with Subject and FileName attached and waits for it; its
// exit code (0: the mail program took the message), -1 when it did not
// start or crashed. xdg-email returns before the mail program reads the
// file: the caller keeps the file.
int32_t DesktopMailFile(const String& FileName, const String& Subject);

// True when xdg-mime names a default program for files with the
// extension Ext (without its dot); false when the type is unknown or the
// helper is missing.
bool DesktopViewerRegistered(const String& Ext);
// Starts xdg-open on FileName without waiting; false when it did not
// start.
bool DesktopOpenFile(const String& FileName);

// A folder that only this user can enter, made fresh on the first call of
// the program's run and removed with everything in it when the program
// ends; files handed to other programs wait there, out of reach of other
// users of the shared temporary folder. Empty when it cannot be made.
String DesktopPrivateFolder();
