; 5x7-Zeichensatz, 5 Zeichen ab Code 32: je Zeichen die Breite, dann so viele Spalten von links, Bit 0..6 = Zeile 1..7, Bit 7 ungenutzt (0), Lampe an = 1-Bit; vorweg 'F', 1, erster Code, letzter Code, Zeilenzahl (7)
font5x7:
	DEFB 046H,001H,020H,024H,007H
; 32 ' '
;   ..
;   ..
;   ..
;   ..
;   ..
;   ..
;   ..
	DEFB 002H,000H,000H
; 33 '!'
;   #
;   #
;   #
;   #
;   #
;   .
;   #
	DEFB 001H,05FH
; 34 '"'
;
;
;
;
;
;
;
	DEFB 000H
; 35 '#'
;   .#.#.
;   #####
;   .#.#.
;   #####
;   .#.#.
;   .....
;   ....#
	DEFB 005H,00AH,01FH,00AH,01FH,04AH
; 36 '$'
;   .#.
;   ###
;   #..
;   .#.
;   ..#
;   ###
;   .#.
	DEFB 003H,026H,06BH,032H
