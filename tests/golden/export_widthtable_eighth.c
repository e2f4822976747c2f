/* 5x7-Zeichensatz, 5 Zeichen ab Code 32: je Zeichen so viele Spalten von links wie seine Breite, Bit 0..7 = Zeile 1..8, Lampe an = 1-Bit; vorweg die Bytezahl (2 Bytes, das hohe zuerst, nur ein Richtwert), die breiteste Breite, die Zeilenzahl (8), erster Code, Anzahl und die Breiten aller Zeichen */
#include <stdint.h>

#define FONT5X7_FIRST 32
#define FONT5X7_COUNT 5
#define FONT5X7_SIZE 22

const uint8_t font5x7[FONT5X7_SIZE] = {
    0x00, 0x16, 0x05, 0x08, 0x20, 0x05,
    0x02,
    0x01,
    0x00,
    0x05,
    0x03,
    0x00, 0x00,
    0xDF,

    0x0A, 0x1F, 0x0A, 0x1F, 0x4A,
    0x26, 0xEB, 0x32,
};
