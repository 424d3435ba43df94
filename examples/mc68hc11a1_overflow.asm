; MC68HC11A1 EVB: counts two overflows of the free-running counter (one every 65536 E cycles)
; and shows the count on the LEDs of port B. Open mc68hc11a1_overflow.io to see the LEDs.
PORTB   equ  $1004
TFLG2   equ  $1025
        org  $C000
main    lds  #$00FF
        clrb
        stab PORTB
        ldx  #$1000
wait    brclr $25,x,#$80,wait ; until TOF
        ldaa #$80
        staa TFLG2          ; clear TOF
        incb
        stab PORTB          ; show the count
        cmpb #2
        bne  wait
done    bra  done
        org  $FFFE          ; reset vector
        fdb  main
