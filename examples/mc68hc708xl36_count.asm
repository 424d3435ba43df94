; MC68HC708XL36: counts from 0 to 15 in binary on the LEDs of port A, keeping the count in RAM.
; Open mc68hc708xl36_count.io to see the LEDs.
PTA     equ  $00
DDRA    equ  $04
count   equ  $50
        org  $6E00
main    ldhx #$0450
        txs                 ; stack at the top of RAM
        mov  #$FF,DDRA      ; port A drives the LEDs
        clr  count
next    mov  count,PTA      ; show the count
        inc  count
        lda  count
        cmp  #16
        bne  next
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
