/* 5x7-Zeichensatz, 5 Zeichen ab Code 32: je Zeichen die Breite, dann so viele Spalten von links, Bit 0..6 = Zeile 1..7, Bit 7 ungenutzt (0), Lampe an = 1-Bit; vorweg 'F', 1, erster Code, letzter Code, Zeilenzahl (7) */
#ifndef FONT5X7_H
#define FONT5X7_H

#include <stdint.h>

#define FONT5X7_FIRST 32
#define FONT5X7_COUNT 5
#define FONT5X7_SIZE 21

const uint8_t font5x7[FONT5X7_SIZE] = {
    0x46, 0x01, 0x20, 0x24, 0x07,
    0x02, 0x00, 0x00,
    0x01, 0x5F,
    0x00,
    0x05, 0x0A, 0x1F, 0x0A, 0x1F, 0x4A,
    0x03, 0x26, 0x6B, 0x32,
};

#endif /* FONT5X7_H */
