; MC68HC05C8A: sends "HC05" through the SCI to the terminal, polling TDRE, then waits for TC.
; Open mc68hc05c8a_sci.io for the terminal on PD0/PD1 at 9600 baud.
BAUD    equ  $0D
SCCR2   equ  $0F
SCSR    equ  $10
SCDR    equ  $11
        org  $0100
msg     fcc  "HC05"         ; placed before its use: an address known in both passes
        fcb  0
main    lda  #$30
        sta  BAUD           ; 9600 baud at 2 MHz
        lda  #$0C
        sta  SCCR2          ; transmitter and receiver on
        clrx
next    lda  msg,x
        beq  sent
wait    brclr 7,SCSR,wait   ; until the data register is empty
        sta  SCDR
        incx
        bra  next
sent    brclr 6,SCSR,sent   ; until the last character has left
done    bra  done
        org  $1FFE          ; reset vector
        fdb  main
