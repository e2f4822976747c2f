// SPDX-License-Identifier: MIT
// Tiny: six characters drawn for the tests, their pixels bit-packed with a
// record for each; '$' is too large for the display's cell.
const uint8_t TinyBitmaps[] PROGMEM = {
  0xFA, 0xB4, 0x52, 0xBE, 0xAF, 0xA9, 0x40, 0xFC,
  0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0xFC, 0x79, 0x71 };

const GFXglyph TinyGlyphs[] PROGMEM = {
  {     0,   0,   0,   3,    0,    1 },   // 0x20 ' '
  {     0,   1,   7,   3,    1,   -7 },   // 0x21 '!'
  {     1,   3,   2,   4,    0,   -7 },   // 0x22 '"'
  {     2,   5,   7,   6,    0,   -7 },   // 0x23 '#'
  {     7,   6,   9,   7,    0,   -8 },   // 0x24 '$'
  {    14,   4,   4,   5,    0,   -3 } }; // 0x25 '%'

const GFXfont Tiny PROGMEM = {
  (uint8_t  *)TinyBitmaps,
  (GFXglyph *)TinyGlyphs,
  0x20, 0x25, 8 };
// seed
