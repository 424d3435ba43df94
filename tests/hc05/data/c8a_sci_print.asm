; Prints a text through the SCI (the text first: an indexed offset defined further down would be
; sized as 8 bits in pass 1)
baud   equ  $0D
sccr2  equ  $0F
scsr   equ  $10
scdr   equ  $11
       org  $0100
text   fcb  'H','i',0
start  lda  #$00
       sta  baud
       lda  #$08          ; transmitter on
       sta  sccr2
       clrx
next   lda  text,x
       beq  done
wait1  brclr 7,scsr,wait1
       sta  scdr
       incx
       bra  next
done   brclr 6,scsr,done
       stop
       org  $1FFE
       fdb  start
