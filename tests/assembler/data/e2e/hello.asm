; Prints Hello through SCI0 of the MC68HC812A4, polling TDRE, then waits for TC.
SC0BDH  equ     $00C0
SC0BDL  equ     $00C1
SC0CR2  equ     $00C3
SC0SR1  equ     $00C4
SC0DRL  equ     $00C7
        org     $F000
main    lds     #$0C00
        movb    #0,SC0BDH
        movb    #52,SC0BDL      ; 9600 baud at 8 MHz
        movb    #$0C,SC0CR2     ; TE, RE
        ldx     #msg
next    ldaa    1,x+
        beq     done
wait    brclr   SC0SR1,#$80,wait
        staa    SC0DRL
        bra     next
done    brclr   SC0SR1,#$40,done
idle    bra     idle
msg     fcc     "Hello"
        fcb     0
        org     $FFFE
        fdb     main
