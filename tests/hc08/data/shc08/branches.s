; Every conditional branch on every combination of V, H, N, Z and C (with I set and clear),
; taken and not taken; BRSET and BRCLR on each bit of $55 and $AA with the C they leave; BSET
; and BCLR on each bit; CBEQ in its six forms and DBNZ in its six, each way.
	.area CODE (ABS)
	.org 0x8000
rp	= 0x80		; where the next result goes
tp	= 0x82		; the current CCR value
cnt	= 0x84
nt0	= 0x85		; one bit per branch not taken
nt1	= 0x86
nt2	= 0x87
tb	= 0x88		; the byte under test
cb	= 0x89		; the C of each bit test, shifted in
ntc	= 0x8a		; bit tests not taken
cnt2	= 0x8b
bytes	= 0x90

start:	sei
	ldhx #0x0200
	sthx *rp
	ldhx #ccrs
	sthx *tp
	mov #nccrs,*cnt
next:	clr *nt0
	clr *nt1
	clr *nt2
	ldhx *tp
	lda ,x
	tap
	bhi 1$
	bset #0,*nt0
1$:
	bls 2$
	bset #1,*nt0
2$:
	bcc 3$
	bset #2,*nt0
3$:
	bcs 4$
	bset #3,*nt0
4$:
	bne 5$
	bset #4,*nt0
5$:
	beq 6$
	bset #5,*nt0
6$:
	bhcc 7$
	bset #6,*nt0
7$:
	bhcs 8$
	bset #7,*nt0
8$:
	bpl 9$
	bset #0,*nt1
9$:
	bmi 10$
	bset #1,*nt1
10$:
	bmc 11$
	bset #2,*nt1
11$:
	bms 12$
	bset #3,*nt1
12$:
	bge 13$
	bset #4,*nt1
13$:
	blt 14$
	bset #5,*nt1
14$:
	bgt 15$
	bset #6,*nt1
15$:
	ble 16$
	bset #7,*nt1
16$:
	bra 17$
	bset #0,*nt2
17$:
	brn 18$
	bset #1,*nt2
18$:
	bil 19$
	bset #2,*nt2
19$:
	bih 20$
	bset #3,*nt2
20$:
	sei
	ldhx *rp
	mov *nt0,x+
	mov *nt1,x+
	mov *nt2,x+
	sthx *rp
	ldhx *tp
	aix #1
	sthx *tp
	dbnz *cnt,far
	bra bittests
far:	jmp next

bittests:
	clr *cb
	clr *ntc
	mov #0x55,*tb
	brset #0,*tb,1$
	inc *ntc
1$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #0,*tb,2$
	inc *ntc
2$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brset #1,*tb,3$
	inc *ntc
3$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #1,*tb,4$
	inc *ntc
4$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brset #2,*tb,5$
	inc *ntc
5$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #2,*tb,6$
	inc *ntc
6$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brset #3,*tb,7$
	inc *ntc
7$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #3,*tb,8$
	inc *ntc
8$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brset #4,*tb,9$
	inc *ntc
9$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #4,*tb,10$
	inc *ntc
10$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brset #5,*tb,11$
	inc *ntc
11$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #5,*tb,12$
	inc *ntc
12$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brset #6,*tb,13$
	inc *ntc
13$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #6,*tb,14$
	inc *ntc
14$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brset #7,*tb,15$
	inc *ntc
15$:	rol *cb
	jsr keepbits
	mov #0x55,*tb
	brclr #7,*tb,16$
	inc *ntc
16$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #0,*tb,17$
	inc *ntc
17$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #0,*tb,18$
	inc *ntc
18$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #1,*tb,19$
	inc *ntc
19$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #1,*tb,20$
	inc *ntc
20$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #2,*tb,21$
	inc *ntc
21$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #2,*tb,22$
	inc *ntc
22$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #3,*tb,23$
	inc *ntc
23$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #3,*tb,24$
	inc *ntc
24$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #4,*tb,25$
	inc *ntc
25$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #4,*tb,26$
	inc *ntc
26$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #5,*tb,27$
	inc *ntc
27$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #5,*tb,28$
	inc *ntc
28$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #6,*tb,29$
	inc *ntc
29$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #6,*tb,30$
	inc *ntc
30$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brset #7,*tb,31$
	inc *ntc
31$:	rol *cb
	jsr keepbits
	mov #0xaa,*tb
	brclr #7,*tb,32$
	inc *ntc
32$:	rol *cb
	jsr keepbits

	; BSET and BCLR on every bit, flags untouched
	lda #0x6b
	tap
	clr *bytes
	mov #0xff,*bytes+1
	bset #0,*bytes
	bclr #0,*bytes+1
	bset #1,*bytes
	bclr #1,*bytes+1
	bset #2,*bytes
	bclr #2,*bytes+1
	bset #3,*bytes
	bclr #3,*bytes+1
	bset #4,*bytes
	bclr #4,*bytes+1
	bset #5,*bytes
	bclr #5,*bytes+1
	bset #6,*bytes
	bclr #6,*bytes+1
	bset #7,*bytes
	bclr #7,*bytes+1
	bclr #2,*bytes
	bset #6,*bytes+1
	tpa
	sta *bytes+2

	; CBEQ, each form equal and not equal; the not-taken ones count in ntc
	clr *ntc
	mov #0x3c,*bytes+3
	lda #0x3c
	cbeq *bytes+3,c1
	inc *ntc
c1:	lda #0x3d
	cbeq *bytes+3,c2
	inc *ntc
c2:	cbeqa #0x3d,c3
	inc *ntc
c3:	cbeqa #0x3e,c4
	inc *ntc
c4:	ldx #0x80
	cbeqx #0x80,c5
	inc *ntc
c5:	cbeqx #0x7f,c6
	inc *ntc
c6:	ldhx #bytes+3
	lda #0x3c
	cbeq ,x+,c7
	inc *ntc
c7:	sthx *bytes+4
	cbeq ,x+,c8
	inc *ntc
c8:	sthx *bytes+6
	ldhx #bytes-0x10
	cbeq 0x13,x+,c9
	inc *ntc
c9:	sthx *bytes+8
	cbeq 0x13,x+,c10
	inc *ntc
c10:	sthx *bytes+10
	lda #0x3c
	sta 0x0176
	cbeq 0x77,s,c11	; $0176
	inc *ntc
c11:	inca
	cbeq 0x77,s,c12
	inc *ntc
c12:	tpa
	sta *bytes+12

	; DBNZ: loops of three in each form, then $00 and $01
	clr *ntc
	mov #3,*cnt
d1:	inc *ntc
	dbnz *cnt,d1
	lda #3
d2:	inc *ntc
	dbnza d2
	ldx #3
d3:	inc *ntc
	dbnzx d3
	ldhx #bytes+13
	mov #3,*bytes+13
d4:	inc *ntc
	dbnz ,x,d4
	ldhx #bytes+4
	mov #3,*bytes+14
d5:	inc *ntc
	dbnz 10,x,d5
	ais #-1
	lda #3
	sta 1,s
d6:	inc *ntc
	dbnz 1,s,d6
	ais #1
	mov #0,*bytes+15
	dbnz *bytes+15,d7
	inc *ntc
d7:	mov #1,*bytes+16
	dbnz *bytes+16,d8
	inc *ntc
d8:	lda #1
	dbnza d9
	inc *ntc
d9:	sta *bytes+17
	ldx #0
	dbnzx d10
	inc *ntc
d10:	stx *bytes+18
	tpa
	sta *bytes+19
done:	bra done

; the bit-test results so far to the results
keepbits:
	ldhx *rp
	mov *cb,x+
	mov *ntc,x+
	sthx *rp
	rts

; CCR values: V, H, N, Z and C in all combinations with I set, then some with I clear
ccrs:	.db 0x68,0x69,0x6a,0x6b,0x6c,0x6d,0x6e,0x6f
	.db 0x78,0x79,0x7a,0x7b,0x7c,0x7d,0x7e,0x7f
	.db 0xe8,0xe9,0xea,0xeb,0xec,0xed,0xee,0xef
	.db 0xf8,0xf9,0xfa,0xfb,0xfc,0xfd,0xfe,0xff
	.db 0x60,0x61,0x62,0x64,0x70,0xe0,0xe4,0xf7
nccrs	= 40

	.org 0xfffe
	.dw start
