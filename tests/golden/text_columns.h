/* Text "HIJK" in 12 Spalten: Bit 0..6 = Zeile 1..7, Bit 7 = achte Zeile, Lampe an = 1-Bit, 1 dunkle Spalte nach jedem Zeichen */
#ifndef TEXT_COLUMNS_H
#define TEXT_COLUMNS_H

#include <stdint.h>

#define TEXT_COLUMNS_LENGTH 12

const uint8_t text_columns[TEXT_COLUMNS_LENGTH] = {
    0x7F, 0x08, 0x08, 0x7F, 0x00, /* H */
    0x7F, 0x00, /* I */
    0xA0, 0x40, 0x3F, 0x00, /* J */
    0x00, /* K */
};

#endif /* TEXT_COLUMNS_H */
