/* 5x7-Zeichensatz, 4 Zeichen ab Code 65: je Zeichen die Breite, dann so viele Spalten von links, Bit 0..6 = Zeile 1..7, Bit 7 ungenutzt (0), Lampe an = 1-Bit; vorweg 'F', 1, erster Code, letzter Code, Zeilenzahl (7) */
font5x7:
	.byte 0x46,0x01,0x41,0x44,0x07
/* 65 'A'
 *   .###.
 *   #...#
 *   #...#
 *   #####
 *   #...#
 *   #...#
 *   #...#
 */
	.byte 0x05,0x7E,0x09,0x09,0x09,0x7E
/* 66 'B'
 *   ##.
 *   #.#
 *   ##.
 *   #.#
 *   #.#
 *   #.#
 *   ##.
 */
	.byte 0x03,0x7F,0x45,0x3A
/* 67 'C'
 *   ..
 *   ..
 *   ..
 *   ..
 *   ..
 *   ..
 *   ..
 */
	.byte 0x02,0x00,0x00
/* 68 'D'
 *   .#
 *   .#
 *   .#
 *   .#
 *   .#
 *   .#
 *   .#
 */
	.byte 0x02,0x00,0x7F
