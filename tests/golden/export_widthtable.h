/* 5x7-Zeichensatz, 5 Zeichen ab Code 32: je Zeichen so viele Spalten von links wie seine Breite, Bit 1..7 = Zeile 1..7, Bit 0 ungenutzt (0), Lampe an = 1-Bit; vorweg die Bytezahl (2 Bytes, das hohe zuerst, nur ein Richtwert), die breiteste Breite, die Zeilenzahl (7), erster Code, Anzahl und die Breiten aller Zeichen */
#ifndef FONT5X7_H
#define FONT5X7_H

#include <stdint.h>

#define FONT5X7_FIRST 32
#define FONT5X7_COUNT 5
#define FONT5X7_SIZE 22

static const uint8_t font5x7[FONT5X7_SIZE] = {
    0x00, 0x16, 0x05, 0x07, 0x20, 0x05,
    0x02,
    0x01,
    0x00,
    0x05,
    0x03,
    /* 32 ' '
     * ..
     * ..
     * ..
     * ..
     * ..
     * ..
     * ..
     */
    0x00, 0x00,
    /* 33 '!'
     * #
     * #
     * #
     * #
     * #
     * .
     * #
     */
    0xBE,
    /* 34 '"'
     *
     *
     *
     *
     *
     *
     *
     */

    /* 35 '#'
     * .#.#.
     * #####
     * .#.#.
     * #####
     * .#.#.
     * .....
     * ....#
     */
    0x14, 0x3E, 0x14, 0x3E, 0x94,
    /* 36 '$'
     * .#.
     * ###
     * #..
     * .#.
     * ..#
     * ###
     * .#.
     */
    0x4C, 0xD6, 0x64,
};

#endif /* FONT5X7_H */
