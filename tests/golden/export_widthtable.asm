; 5x7-Zeichensatz, 5 Zeichen ab Code 32: je Zeichen so viele Spalten von links wie seine Breite, Bit 1..7 = Zeile 1..7, Bit 0 ungenutzt (0), Lampe an = 1-Bit; vorweg die Bytezahl (2 Bytes, das hohe zuerst, nur ein Richtwert), die breiteste Breite, die Zeilenzahl (7), erster Code, Anzahl und die Breiten aller Zeichen
font5x7:
	DB $00,$16,$05,$07,$20,$05
	DB $02
	DB $01
	DB $00
	DB $05
	DB $03
	DB $00,$00
	DB $BE

	DB $14,$3E,$14,$3E,$94
	DB $4C,$D6,$64
