; MC68HC711E9: output compare 2 toggles PA6 every 1000 E cycles and counts its interrupts;
; the real-time interrupt (8192 E cycles) counts its own.
TOC2    equ     $1018
TCTL1   equ     $1020
TMSK1   equ     $1022
TFLG1   equ     $1023
TMSK2   equ     $1024
TFLG2   equ     $1025
PACTL   equ     $1026
ocs     equ     $0040
rtis    equ     $0041
        org     $D000
main    lds     #$01FF
        clr     ocs
        clr     rtis
        ldaa    #$40
        staa    TCTL1           ; OC2 toggles PA6
        ldd     #1000
        std     TOC2
        ldaa    #$40
        staa    TMSK1           ; OC2I
        clr     PACTL           ; RTI every 8192 cycles
        ldaa    #$40
        staa    TMSK2           ; RTII
        cli
idle    bra     idle
oc2     ldd     TOC2
        addd    #1000
        std     TOC2
        ldaa    #$40
        staa    TFLG1
        inc     ocs
        rti
rti     ldaa    #$40
        staa    TFLG2
        inc     rtis
        rti
        org     $FFE6
        fdb     oc2
        org     $FFF0
        fdb     rti
        org     $FFFE
        fdb     main
