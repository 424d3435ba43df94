; MC68HC811E2: output compare 2 toggles PA6 (an LED) every 1000 E cycles; the program polls the
; compare flag, counts eight compares in RAM and then waits.
; Open mc68hc811e2_compare.io to see the LED.
TCNT    equ  $100E
TOC2    equ  $1018
TCTL1   equ  $1020
TFLG1   equ  $1023
count   equ  $0040
        org  $F800
main    lds  #$00FF
        clr  count
        ldaa #$40
        staa TCTL1          ; OC2 toggles PA6
        ldd  TCNT
        addd #1000
        std  TOC2
        ldaa #$40
        staa TFLG1          ; clear an old OC2F
        ldx  #$1000
wait    brclr $23,x,#$40,wait ; until OC2F
        ldd  TOC2
        addd #1000
        std  TOC2           ; the next compare 1000 cycles later
        ldaa #$40
        staa TFLG1          ; clear OC2F
        inc  count
        ldaa count
        cmpa #8
        bne  wait
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
