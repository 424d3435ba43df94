; MC68HC711D3: TCNT and RAM at $0040 reached with direct addresses, then stop.
TCNT    equ     $0E
        org     $F000
main    lds     #$00FF
        ldd     TCNT
        std     $40
        ldaa    #$5A
        staa    $42
        ldd     TCNT
        subd    $40
        std     $43
        stop
        org     $FFFE
        fdb     main
