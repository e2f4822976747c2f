/* HD44780-CGRAM, 5x7-Zeichensatz, 4 Zeichen ab Code 103: je Zeichen 8 Zeilen von oben, Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt (0), Lampe an = 1-Bit */
#ifndef LCD_H
#define LCD_H

#include <stdint.h>

#define LCD_FIRST 103
#define LCD_COUNT 4

static const uint8_t lcd[LCD_COUNT][8] = {
    /* 103 'g'
     * .....
     * .....
     * .####
     * #...#
     * .####
     * ....#
     * .###.
     * .###.
     */
    {0x00, 0x00, 0x0F, 0x11, 0x0F, 0x01, 0x0E, 0x0E},
    /* 104 'h'
     * #....
     * #....
     * #.##.
     * ##..#
     * #...#
     * #...#
     * #...#
     * .....
     */
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11, 0x00},
    /* 105 'i'
     * ..#..
     * .....
     * .##..
     * ..#..
     * ..#..
     * ..#..
     * .###.
     * .....
     */
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E, 0x00},
    /* 106 'j'
     * ...#.
     * .....
     * ..##.
     * ...#.
     * ...#.
     * #..#.
     * .##..
     * .##..
     */
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C, 0x0C},
};

#endif /* LCD_H */
