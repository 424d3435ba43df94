; MC68HC912D60: sends "HC912D60" through SCI0 to the terminal, polling TDRE, then waits for TC.
; Open mc68hc912d60_sci.io for the terminal on PS0/PS1 at 9600 baud.
SC0BDH  equ  $00C0
SC0BDL  equ  $00C1
SC0CR2  equ  $00C3
SC0SR1  equ  $00C4
SC0DRL  equ  $00C7
        org  $1000          ; flash
main    lds  #$1000
        movb #0,SC0BDH
        movb #52,SC0BDL     ; 9600 baud at 8 MHz
        movb #$0C,SC0CR2    ; transmitter and receiver on
        ldx  #msg
next    ldaa 1,x+
        beq  sent
wait    brclr SC0SR1,#$80,wait ; until the data register is empty
        staa SC0DRL
        bra  next
sent    brclr SC0SR1,#$40,sent ; until the last character has left
done    bra  done
msg     fcc  "HC912D60"
        fcb  0
        org  $FFFE          ; reset vector
        fdb  main
