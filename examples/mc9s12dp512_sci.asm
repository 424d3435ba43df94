; MC9S12DP512 (or 9S12DG256): sends "9S12" through SCI0 to the terminal, polling TDRE, then
; waits for TC. Open mc9s12dp512_sci.io for the terminal on PS0/PS1 at 9600 baud. The code is
; in flash ($4000-$FFFF) with its reset vector, so it also downloads to a real board in real
; 9S12 mode.
SCI0BDH equ  $00C8
SCI0BDL equ  $00C9
SCI0CR2 equ  $00CB
SCI0SR1 equ  $00CC
SCI0DRL equ  $00CF
        org  $4000          ; flash
main    lds  #$4000
        movb #0,SCI0BDH
        movb #52,SCI0BDL    ; 9600 baud at 8 MHz
        movb #$0C,SCI0CR2   ; transmitter and receiver on
        ldx  #msg
next    ldaa 1,x+
        beq  sent
wait    brclr SCI0SR1,#$80,wait ; until the data register is empty
        staa SCI0DRL
        bra  next
sent    brclr SCI0SR1,#$40,sent ; until the last character has left
done    bra  done
msg     fcc  "9S12"
        fcb  0
        org  $FFFE          ; reset vector
        fdb  main
