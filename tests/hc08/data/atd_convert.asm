; Converts A/D channel 2 and keeps the result
adscr  equ  $38
adr    equ  $39
adclk  equ  $3A
       org  $8000
start  mov  #$70,adclk    ; bus clock / 8: 1 us at 125 ns
       mov  #$02,adscr    ; channel 2, one conversion
wt     brclr 7,adscr,wt   ; COCO
       lda  adr
       sta  $80
       lda  adscr
       sta  $81
       stop
       org  $FFFE
       fdb  start
