; MC68HC711E9 on the Axiom EVB: copies "Axiom" into external RAM and sends it from there
; through the SCI to the terminal. Open mc68hc711e9_axiom_sci.io for the terminal (PD0/PD1).
BAUD    equ  $102B
SCCR2   equ  $102D
SCSR    equ  $102E
SCDR    equ  $102F
copy    equ  $0200          ; external RAM
        org  $D000
main    lds  #$01FF
        ldx  #msg
        ldy  #copy
move    ldaa 0,x            ; copy the text, its end mark included
        staa 0,y
        inx
        iny
        tsta
        bne  move
        ldaa #$30
        staa BAUD           ; 9600 baud at 2 MHz
        ldaa #$0C
        staa SCCR2          ; transmitter and receiver on
        ldx  #copy
        ldy  #SCSR
next    ldaa 0,x
        beq  sent
        inx
wait    brclr 0,y,#$80,wait ; until the data register is empty
        staa SCDR
        bra  next
sent    brclr 0,y,#$40,sent ; until the last character has left
done    bra  done
msg     fcc  "Axiom"
        fcb  0
        org  $FFFE          ; reset vector
        fdb  main
