; Sorts eight bytes with the pass counts kept on the stack, adds them up with a carry into the
; high byte, compares the sum with CPHX and multiplies a swapped byte.
data   equ  $0100
n      equ  8
       org  $8000
start  sei
       ldhx #data
       clra
fill   eor  #$A5
       add  #$3B
       sta  ,x
       aix  #1
       cphx #data+n
       bne  fill
       lda  #n-1
       psha
outer  ldhx #data
       lda  1,sp
       psha
inner  lda  ,x
       cmp  1,x
       bls  noswap
       psha
       lda  1,x
       sta  ,x
       pula
       sta  1,x
noswap aix  #1
       dbnz 1,sp,inner
       pula
       dbnz 1,sp,outer
       pula
       clr  $80
       clr  $81
       ldhx #data
sum    lda  ,x
       add  $81
       sta  $81
       lda  $80
       adc  #0
       sta  $80
       aix  #1
       cphx #data+n
       bne  sum
       ldhx $80
       cphx #$0400
       tpa
       sta  $82
       lda  data+3
       nsa
       ldx  #$0D
       mul
       sta  $83
       stx  $84
done   bra  done
       org  $FFFE
       fdb  start
