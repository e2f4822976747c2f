L1:	db $1f,0x0E,%10101,0b1,7,007,0e0h
	DEFB 1,2
