; MC68HC711E0 on the Pelm-372 board: the real-time interrupt (every 8192 E cycles) counts in
; RAM; after four interrupts the program waits.
TMSK2   equ  $1024
TFLG2   equ  $1025
PACTL   equ  $1026
ticks   equ  $0040
        org  $8000
main    lds  #$01FF
        clr  ticks
        clr  PACTL          ; RTI every 8192 E cycles
        ldaa #$40
        staa TFLG2          ; clear an old RTIF
        staa TMSK2          ; RTII: the real-time interrupt on
        cli
wait    ldaa ticks
        cmpa #4
        bne  wait
        sei
done    bra  done
rti     ldaa #$40
        staa TFLG2          ; clear RTIF
        inc  ticks
        rti
        org  $FFF0          ; real-time interrupt vector
        fdb  rti
        org  $FFFE          ; reset vector
        fdb  main
