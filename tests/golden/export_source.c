/* 5x7-Zeichensatz, 4 Zeichen ab Code 92: je Zeichen 7 Zeilen von oben, Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt (1), Lampe an = 0-Bit */
#include <stdint.h>

#define FONT5X7_FIRST 92
#define FONT5X7_COUNT 4

const uint8_t font5x7[FONT5X7_COUNT][7] = {
    /* 92 '\'
     * .....
     * #....
     * .#...
     * ..#..
     * ...#.
     * ....#
     * .....
     */
    {0xFF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE, 0xFF},
    /* 93 ']'
     * .###.
     * ...#.
     * ...#.
     * ...#.
     * ...#.
     * ...#.
     * .###.
     */
    {0xF1, 0xFD, 0xFD, 0xFD, 0xFD, 0xFD, 0xF1},
    /* 94 '^'
     * ..#..
     * .#.#.
     * #...#
     * .....
     * .....
     * .....
     * .....
     */
    {0xFB, 0xF5, 0xEE, 0xFF, 0xFF, 0xFF, 0xFF},
    /* 95 '_'
     * .....
     * .....
     * .....
     * .....
     * .....
     * .....
     * #####
     */
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE0},
};
