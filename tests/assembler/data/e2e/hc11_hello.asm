; MC68HC711E9: prints Hello through the SCI, polling TDRE, then waits for TC.
BAUD    equ     $102B
SCCR2   equ     $102D
SCSR    equ     $102E
SCDR    equ     $102F
        org     $D000
main    lds     #$01FF
        ldaa    #$30
        staa    BAUD            ; 9600 baud at 2 MHz
        ldaa    #$0C
        staa    SCCR2           ; TE, RE
        ldx     #msg
next    ldaa    0,x
        beq     done
        inx
        ldy     #SCSR
wait    brclr   0,y,#$80,wait
        staa    SCDR
        bra     next
done    ldy     #SCSR
tc      brclr   0,y,#$40,tc
idle    bra     idle
msg     fcc     "Hello"
        fcb     0
        org     $FFFE
        fdb     main
