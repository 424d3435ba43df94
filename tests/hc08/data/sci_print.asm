; Prints a text through the SCI (the text first: an indexed offset defined further down would be
; sized as 8 bits in pass 1)
scc2   equ  $14
scs1   equ  $16
scdr   equ  $18
scbr   equ  $19
       org  $8000
text   fcb  'O','K',0
start  clr  scbr          ; 64 cycles per bit
       mov  #$08,scc2     ; transmitter on
       clrh
       clrx
next   lda  text,x
       beq  done
wait1  brclr 7,scs1,wait1
       sta  scdr
       incx
       bra  next
done   brclr 6,scs1,done
       stop
       org  $FFFE
       fdb  start
