// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Small proportional fonts with the width beside each glyph's bytes, drawn
// for the tests: the advance byte after the rows, width and height before
// them, and a table of pointers to arrays that begin with their width.
inline const QByteArray kAdvanceC =
    QByteArrayLiteral("// Ziffern, 7 Zeilen und die Breite\n"
                      "const uint8_t font[] = {\n"
                      "    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 3,\n"
                      "    0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x10, 1,\n"
                      "    0x14, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 3,\n"
                      "    0x0A, 0x1F, 0x0A, 0x0A, 0x1F, 0x0A, 0x00, 5,\n"
                      "};\n");
inline const QByteArray kAdvanceAsm =
    QByteArrayLiteral("; digits and a wide W, eight rows, column 1 in bit 7\n"
                      "digits:\n"
                      "\tdb 0E0h,0A0h,0A0h,0A0h,0A0h,0A0h,0E0h,00h,3 ; 48\n"
                      "\tdb 40h,0C0h,40h,40h,40h,40h,0E0h,00h,3 ; 49\n"
                      "\tdb 82h,82h,92h,92h,0AAh,0C6h,82h,00h,7 ; 50\n");
inline const QByteArray kSizedC = QByteArrayLiteral(
    "static const unsigned char glyphs[] = {\n"
    "    2, 7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // ' '\n"
    "    1, 7, 0x10, 0x10, 0x10, 0x10, 0x10, 0x00, 0x10, // '!'\n"
    "    3, 7, 0x14, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, // '\"'\n"
    "    5, 8, 0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x11, 0x0E, // '#', drawn "
    "as a g\n"
    "};\n");
inline const QByteArray kSizedAsm = QByteArrayLiteral(
    "letters:\n"
    "\t.byte 3, 7, $40, $A0, $A0, $E0, $A0, $A0, $A0 ; A\n"
    "\t.byte 3, 7, $C0, $A0, $C0, $A0, $A0, $A0, $C0 ; B\n"
    "\t.byte 2, 9, $C0, $80, $80, $80, $80, $80, $80, $80, $C0 ; C\n");

inline const QByteArray kPointers = QByteArrayLiteral(
    "// Zeiger auf je ein Feld: die Breite, dann die Spalten\n"
    "static const uint8_t g_C[] = {3, 0x3E, 0x41, 0x22};\n"
    "static const uint8_t g_A[4] = {3, 0x7E, 0x09, 0x7E};\n"
    "static const uint8_t g_B[] = {\n"
    "    4, 0x7F, 0x49, 0x49, 0x36\n"
    "};\n"
    "const uint8_t *const font[] = {g_A, g_B, &g_C, g_A};\n");
