#pragma once
// Types the printer shares with the print settings of the grid and the
// charts, without the printer itself.
#include <cstdint>

// The printer's page orientation.
enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };
