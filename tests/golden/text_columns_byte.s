; Text "HIJK" in 12 Spalten: Bit 0..6 = Zeile 1..7, Bit 7 = achte Zeile, Lampe an = 1-Bit, 1 dunkle Spalte nach jedem Zeichen
text_columns:
	.byte $7F,$08,$08,$7F,$00 ; H
	.byte $7F,$00 ; I
	.byte $A0,$40,$3F,$00 ; J
	.byte $00 ; K
TEXT_COLUMNS_LENGTH = 12
