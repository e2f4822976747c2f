/* 5x7-Zeichensatz, 4 Zeichen ab Code 65: je Zeichen 5 Spalten von links, Bit 6..0 = Zeile 1..7, Bit 7 ungenutzt (0), Lampe an = 1-Bit; die Breite jedes Zeichens in font5x7_widths */
#ifndef FONT5X7_H
#define FONT5X7_H

#include <stdint.h>
#include <avr/pgmspace.h>

#define FONT5X7_FIRST 65
#define FONT5X7_COUNT 4

const uint8_t font5x7[FONT5X7_COUNT][5] PROGMEM = {
    {0x3F, 0x48, 0x48, 0x48, 0x3F},
    {0x7F, 0x51, 0x2E, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x7F, 0x00, 0x00, 0x00},
};

const uint8_t font5x7_widths[FONT5X7_COUNT] PROGMEM = {
    0x05,
    0x03,
    0x03,
    0x02,
};

#endif /* FONT5X7_H */
