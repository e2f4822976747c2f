/* 5x7-Zeichensatz, 4 Zeichen ab Code 92: je Zeichen 5 Spalten von links, Bit 6..0 = Zeile 1..7, Bit 7 ungenutzt (0), Lampe an = 1-Bit */
#ifndef ZEICHEN_H
#define ZEICHEN_H

#include <stdint.h>

#define ZEICHEN_FIRST 92
#define ZEICHEN_COUNT 4

const uint8_t zeichen[ZEICHEN_COUNT][5] = {
    /* 92 '\'
     * .....
     * #....
     * .#...
     * ..#..
     * ...#.
     * ....#
     * .....
     */
    {0x20, 0x10, 0x08, 0x04, 0x02},
    /* 93 ']'
     * .###.
     * ...#.
     * ...#.
     * ...#.
     * ...#.
     * ...#.
     * .###.
     */
    {0x00, 0x41, 0x41, 0x7F, 0x00},
    /* 94 '^'
     * ..#..
     * .#.#.
     * #...#
     * .....
     * .....
     * .....
     * .....
     */
    {0x10, 0x20, 0x40, 0x20, 0x10},
    /* 95 '_'
     * .....
     * .....
     * .....
     * .....
     * .....
     * .....
     * #####
     */
    {0x01, 0x01, 0x01, 0x01, 0x01},
};

#endif /* ZEICHEN_H */
