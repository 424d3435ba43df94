; MC68HC711D3 (registers at $0000): sends "HC711D3" through the SCI to the terminal with
; direct-page accesses, then waits for the last character to leave.
; Open mc68hc711d3_sci.io for the terminal on PD0/PD1 at 9600 baud.
BAUD    equ  $2B
SCCR2   equ  $2D
SCSR    equ  $2E
SCDR    equ  $2F
        org  $F000
main    lds  #$00FF
        ldaa #$30
        staa BAUD           ; 9600 baud at 2 MHz
        ldaa #$0C
        staa SCCR2          ; transmitter and receiver on
        ldx  #msg
next    ldaa 0,x
        beq  sent
        inx
wait    brclr SCSR,#$80,wait ; until the data register is empty
        staa SCDR
        bra  next
sent    brclr SCSR,#$40,sent ; until the last character has left
done    bra  done
msg     fcc  "HC711D3"
        fcb  0
        org  $FFFE          ; reset vector
        fdb  main
