; The flag rules of the arithmetic and logic: every operand triple (A, M, CCR) of the table
; through the nine two-operand operations, ADD followed by DAA and the ten one-operand operations
; on A, each result kept with its CCR. Then MUL, DIV (quotients up to 255) and NSA on chosen values.
	.area CODE (ABS)
	.org 0x8000
rp	= 0x80		; where the next result goes
tp	= 0x82		; the current triple
res	= 0x84		; a result and its CCR
cnt	= 0x86

start:	sei
	ldhx #0x0100
	sthx *rp
	ldhx #triples
	sthx *tp
	mov #ntriples,*cnt
next:	ldhx *tp
	lda 2,x
	tap
	lda ,x
	add 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	adc 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	sub 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	sbc 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	cmp 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	and 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	ora 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	eor 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	bit 1,x
	jsr keep
	lda 2,x
	tap
	lda ,x
	add 1,x
	daa
	jsr keep
	; one-operand forms on A; the CCR is loaded after A, so N, Z and V come in from the table
	lda ,x
	psha
	lda 2,x
	tap
	pula
	nega
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	coma
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	lsra
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	rora
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	asra
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	lsla
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	rola
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	deca
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	inca
	jsr keep
	lda ,x
	psha
	lda 2,x
	tap
	pula
	tsta
	jsr keep
	aix #3
	sthx *tp
	dbnz *cnt,far
	bra muldiv
far:	jmp next

; A and the CCR of the operation just done to the results, H:X back on the triple
keep:	psha
	tpa
	sta *res+1
	pula
	sta *res
	ldhx *rp
	mov *res,x+
	mov *res+1,x+
	sthx *rp
	ldhx *tp
	rts

muldiv:	ldhx #muls
	mov #nmuls,*cnt
1$:	lda 2,x
	tap
	lda 1,x
	psha
	lda ,x
	psha
	pulx
	pula
	clrh
	mul
	pshh
	pshx
	psha
	tpa
	psha
	ldhx *rp
	pula
	sta 3,x
	pula
	sta 2,x
	pula
	sta 1,x
	pula
	sta ,x
	aix #4
	sthx *rp
	ldhx *tp
	aix #3
	sthx *tp
	dbnz *cnt,1$
	; DIV: H:A by X, the quotients fit in a byte
	ldhx #divs
	sthx *tp
	mov #ndivs,*cnt
2$:	lda 3,x		; CCR in
	tap
	lda 1,x		; A
	psha
	lda 2,x		; divisor
	psha
	lda ,x		; H
	psha
	pulh
	pulx
	pula
	div
	pshh
	pshx
	psha
	tpa
	psha
	ldhx *rp
	pula
	sta 3,x
	pula
	sta 2,x
	pula
	sta 1,x
	pula
	sta ,x
	aix #4
	sthx *rp
	ldhx *tp
	aix #4
	sthx *tp
	dbnz *cnt,2$
	; NSA, no flags
	lda #0x6b
	tap
	lda #0x1e
	nsa
	ldhx *rp
	sta ,x
	tpa
	sta 1,x
	lda #0x81
	nsa
	sta 2,x
	tpa
	sta 3,x
done:	bra done

; A, M, CCR
triples:
	.db 0x00,0x00,0x68, 0x00,0x00,0x69, 0x7f,0x01,0x68, 0xff,0x01,0x68
	.db 0x80,0x01,0x69, 0x80,0x80,0x68, 0x0f,0x01,0x78, 0x08,0x08,0x79
	.db 0x01,0x02,0x6a, 0x99,0x01,0xe8, 0x7f,0xff,0x69, 0xfe,0xff,0x68
	.db 0x81,0x7f,0x69, 0x01,0x01,0xff, 0x7f,0x80,0x69, 0x02,0x01,0xf9
	.db 0x88,0x88,0x6d, 0xfe,0x01,0x69
ntriples = 18
; X, A, CCR
muls:	.db 0xff,0xff,0x79, 0x00,0x12,0x68, 0x10,0x10,0x7f, 0x03,0x55,0xe8, 0x80,0x02,0x69
nmuls	= 5
; H, A, X, CCR
divs:	.db 0x00,0x64,0x0a,0x69, 0x00,0x05,0x07,0x6a, 0x01,0x00,0x02,0x68, 0x00,0x00,0x01,0xe8
	.db 0x00,0xff,0xff,0x79, 0x12,0x34,0x56,0x68, 0x00,0x09,0x00,0x6a
ndivs	= 7

	.org 0xfffe
	.dw start
