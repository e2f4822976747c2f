; 5x7-Zeichensatz, 2 Zeichen ab Code 93: je Zeichen 7 Zeilen von oben, Bit 4..0 = Spalte 1..5, Bit 7..5 ungenutzt (1), Lampe an = 0-Bit
font5x7:
; 93 ']'
;   .###.
;   ...#.
;   ...#.
;   ...#.
;   ...#.
;   ...#.
;   .###.
	DEFB 0F1H,0FDH,0FDH,0FDH,0FDH,0FDH,0F1H
; 94 '^'
;   ..#..
;   .#.#.
;   #...#
;   .....
;   .....
;   .....
;   .....
	DEFB 0FBH,0F5H,0EEH,0FFH,0FFH,0FFH,0FFH
