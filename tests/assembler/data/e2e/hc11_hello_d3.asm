; MC68HC711D3 (registers at $0000): prints Hello through the SCI with direct-page accesses.
BAUD    equ     $2B
SCCR2   equ     $2D
SCSR    equ     $2E
SCDR    equ     $2F
        org     $F000
main    lds     #$00FF
        ldaa    #$30
        staa    BAUD
        ldaa    #$0C
        staa    SCCR2
        ldx     #msg
next    ldaa    0,x
        beq     done
        inx
wait    brclr   SCSR,#$80,wait
        staa    SCDR
        bra     next
done    brclr   SCSR,#$40,done
idle    bra     idle
msg     fcc     "Hello"
        fcb     0
        org     $FFFE
        fdb     main
