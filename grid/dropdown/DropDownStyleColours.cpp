/*
 * Supplies the button colours of the component styles from one constant table that is searched by
 * style. Small constexpr builders make the rows of styles that share a scheme and take as
 * arguments just the colours that differ; the other rows are written out in full. Builders and
 * literal rows alike follow the field order of TButtonStyleRow, so a change to that struct has to
 * be carried into both. A lookup hands out a pointer into the table, which the caller reads but
 * does not own.
 */
#include "grid/dropdown/DropDownStyleColours.h"

namespace {

// The Office 2003/2007 and Whidbey family: one scheme, own face colours.
constexpr TButtonStyleRow OfficeScheme(TZURStyle S, TColor C, TColor To)
{
  // The disabled border is clNone with KeepDisabledBorder true, which keeps the border as it is.
  // Only the normal face and its second colour vary between these styles.
  return {S,
          {C, To, clNone},
          {0xEBFDFF, 0xACECFF, 0x99CEDB},
          {0xAAD9FF, 0x6EBBFF, 0x42AEFE},
          {0x76AFF1, 0x4190F3, 0x45667B},
          {0xF2F2F2, 0xB6B6B6, clNone},
          true,
          false};
}

// The Office 2010 styles: one scheme of hot, pressed and checked colours
// with a face of their own.
constexpr TButtonStyleRow Office2010(TZURStyle S, TColor C, TColor To, TColor Border)
{
  // Down and checked hold the same three colours, so these rows give a pressed and a checked
  // button the same look.
  return {S,
          {C, To, Border},
          {0x8AE3FD, 0xD9F9FD, 0x58CAF1},
          {0x6CD0FF, 0x7BEEFF, 0x308AC2},
          {0x6CD0FF, 0x7BEEFF, 0x308AC2},
          {0xF2F2F2, clNone, 0xB6B6B6},
          false,
          false};
}

constexpr TButtonStyleRow Office2013(TZURStyle S, TColor C, TColor Border)
{
  // Every second colour is clNone, so each state has a single face colour.
  return {S,
          {C, clNone, Border},
          {0xFCF0E4, clNone, 0xEAB47E},
          {0xFCE2C8, clNone, 0xE59D56},
          {0xFF9933, clNone, 0xFF9933},
          {0xEEEEEE, clNone, 0xACACAC},
          false,
          false};
}

constexpr TButtonStyleRow Windows8(TZURStyle S)
{
  // The disabled border is clNone here too, but with both flags the reverse of OfficeScheme. Code
  // that reads a row has to look at the flags, not at clNone alone.
  return {S,
          {0xF7F6F5, clNone, 0xE4E3E2},
          {0xF7EFE8, clNone, 0xF9CEA4},
          {0xF7E0C9, clNone, 0xE4A262},
          {0xDAA026, clNone, 0xDAA026},
          {0xF7F7F7, clNone, clNone},
          false,
          true};
}

// Rows are found by their Style field, not by position, so their order is free. A second row for
// the same style would never be reached.
const TButtonStyleRow ButtonStyles[] = {
    OfficeScheme(tsOffice2003Blue, 0xFCE1CB, 0xE0A57D),
    OfficeScheme(tsOffice2003Silver, 0xECE2E1, 0xB39698),
    OfficeScheme(tsOffice2003Olive, 0xCFF0EA, 0x8CC0B1),
    OfficeScheme(tsOffice2007Luna, 0xFFEFE3, 0xFFDDC4),
    OfficeScheme(tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD),
    OfficeScheme(tsWhidbey, 0xFFFFFF, 0xDFEDF0),
    OfficeScheme(tsOffice2007Silver, 0xF9F8F8, 0xE4E2DF),
    {tsOffice2003Classic,
     {0xE0E0E0, 0xE0E0E0, 0x808080},
     {0xD2BDB6, 0xD2BDB6, 0x6F4B4B},
     {0xB59285, 0xB59285, 0x6F4B4B},
     {0xD8D5D4, 0xD8D5D4, 0x808080},
     {0xF2F2F2, clNone, 0xB6B6B6},
     false,
     false},
    {tsWindowsXP,
     {0xFFFFFF, 0xECE9D8, 0x808080},
     {0xEFD3C6, 0xEFD3C6, 0xC66931},
     {0xC6A68C, 0xC6A68C, 0xA55A29},
     {0xE2C7B6, 0xE2C7B6, 0xA55A29},
     {0xF2F2F2, clNone, 0xB6B6B6},
     false,
     false},
    {tsWindowsVista,
     {0xFFFDF9, 0xFFFAF0, 0xFCF2DA},
     {0xFFFAF0, 0xFEF3DC, 0xFCE0A5},
     {0xFEEFD5, 0xFDDFB0, 0xE5B46D},
     {0xFEF9F0, 0xFDF0D7, 0xFEDF9A},
     {0xF2F2F2, clNone, 0xB6B6B6},
     false,
     false},
    {tsWindows7,
     {0xFDFBFA, 0xFDF3EB, 0xFBD6B8},
     {0xFDF4EB, 0xFDEADB, 0xCEA27D},
     {0xFCE5CE, 0xFCD9B5, 0xB6875E},
     {0xFDF4EB, 0xFDEADB, 0xCEA27D},
     {0xF2F2F2, clNone, 0xB6B6B6},
     false,
     false},
    {tsTerminal,
     {clBtnFace, clBtnFace, clGray},
     {0xEEEEEE, 0xEEEEEE, clGray},
     {0xC0C0C0, 0xC0C0C0, clGray},
     {0xD8D8D8, 0xD8D8D8, clGray},
     {clBtnFace, clNone, 0xB6B6B6},
     false,
     false},
    Office2010(tsOffice2010Blue, 0xFDF6EF, 0xF0DAC7, 0xC7B29F),
    Office2010(tsOffice2010Silver, 0xFFFFFF, 0xEDE5E0, 0xD2CDC8),
    Office2010(tsOffice2010Black, 0xBFBFBF, 0x919191, 0x6D6D6D),
    Windows8(tsWindows8),
    Windows8(tsWindows10),
    Office2013(tsOffice2013White, 0xFFFFFF, 0xD4D4D4),
    Office2013(tsOffice2013LightGray, 0xF6F6F6, 0xC6C6C6),
    Office2013(tsOffice2013Gray, 0xE5E5E5, 0xABABAB),
    {tsOffice2016White,
     {0xFFFFFF, clNone, 0xD4D4D4},
     {0xF2E1D5, clNone, 0xF2E1D5},
     {0xE3BDA3, clNone, 0xE3BDA3},
     {0xF2D5C2, clNone, 0xF2D5C2},
     {0xFFFFFF, clNone, 0xD4D4D4},
     false,
     false},
    {tsOffice2016Gray,
     {0xB2B2B2, 0xB2B2B2, 0x444444},
     {0xF2E1D5, 0xF2E1D5, 0xF2E1D5},
     {0xE3BDA3, 0xE3BDA3, 0xE3BDA3},
     {0xF2D5C2, 0xF2D5C2, 0xF2D5C2},
     {0xB2B2B2, clNone, 0x444444},
     false,
     false},
    {tsOffice2016Black,
     {0x363636, 0x363636, 0x444444},
     {0x6A6A6A, 0x6A6A6A, 0x6A6A6A},
     {0x444444, 0x444444, 0x444444},
     {0x575757, 0x575757, 0x575757},
     {0x363636, clNone, 0x444444},
     false,
     false},
};

} // namespace

const TButtonStyleRow* ButtonStyleRow(TZURStyle Style)
{
  for (const TButtonStyleRow& Row : ButtonStyles)
    if (Row.Style == Style)
      return &Row;
  // Reached for tsCustom, which has no row, so callers must test the result before reading
  // colours.
  return nullptr;
}
