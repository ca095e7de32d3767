#pragma once
// What the grid's calculations are told and tell: the kind of a rectangle
// calculation and the progress a long walk over the cells announces (also
// the progress of the exports, which share the announcement).
#include <cstdint>

enum TCalcType : uint8_t { ctSum, ctAvg, ctMin, ctMax };

enum TGridExportState : uint8_t {
  esExportStart,
  esExportNewRow,
  esExportDone,
  esExportSelRow,
  esExportFail,
  esExportNextRow,
  esExportFindRow
};
