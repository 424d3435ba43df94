; A small monitor over the SCI of the MC68HC711E9 that looks at its receiver while it prints, as
; the public monitors do: a character that arrives then is read and dropped, and ESC stops the
; rest of the answer. It signs on, then reads a command line up to a carriage return, echoing
; each character (without looking for ESC):
;   DAAAA   sixteen bytes from AAAA (four upper-case hex digits), eight a line
;   H       the commands
; Anything else is answered with "?". An empty line gives the prompt again.
BAUD    equ     $102B
SCCR2   equ     $102D
SCSR    equ     $102E
SCDR    equ     $102F
ESC     equ     $1B
        org     $0000
addr    rmb     2
count   rmb     1
abort   rmb     1
length  rmb     1
line    rmb     16
        org     $D000
main    lds     #$01FF
        ldaa    #$30
        staa    BAUD            ; 9600 baud at 2 MHz
        ldaa    #$0C
        staa    SCCR2           ; TE, RE
        clr     abort
        ldx     #signon
        jsr     puts
prompt  clr     abort
        ldx     #prompttx
        jsr     puts
        clr     length
        ldx     #line
getline jsr     getc
        cmpa    #13
        beq     command
        ldab    length
        cmpb    #16
        bhs     getline         ; the line is full: the character is dropped
        staa    0,x
        inx
        inc     length
        jsr     send            ; the echo
        bra     getline
command jsr     send            ; the carriage return ends the echoed line
        ldx     #line
        ldab    length
        beq     prompt
        ldaa    0,x
        cmpa    #'H'
        beq     help
        cmpa    #'D'
        bne     what
        cmpb    #5
        bne     what
        clr     addr
        clr     addr+1
        ldab    #4
        stab    count
digit   inx
        ldaa    0,x
        jsr     hexval
        bcs     what
        ldab    #4
shift   asl     addr+1
        rol     addr
        decb
        bne     shift
        oraa    addr+1
        staa    addr+1
        dec     count
        bne     digit
        ldx     addr
        ldaa    #2
        staa    count
dumpln  pshx
        xgdx
        jsr     puthex          ; the address: A, then B
        tba
        jsr     puthex
        pulx
        ldaa    #':'
        jsr     putc
        ldab    #8
byte    ldaa    #' '
        jsr     putc
        ldaa    0,x
        jsr     puthex
        inx
        decb
        bne     byte
        ldaa    #13
        jsr     putc
        dec     count
        bne     dumpln
        jmp     prompt
help    ldx     #helptx
        jsr     puts
        jmp     prompt
what    ldx     #whattx
        jsr     puts
        jmp     prompt
; The character received, in A.
getc    ldaa    SCSR
        anda    #$20
        beq     getc
        ldaa    SCDR
        rts
; Sends A when the transmitter takes it; A and B are kept.
send    psha
sendw   ldaa    SCSR
        anda    #$80
        beq     sendw
        pula
        staa    SCDR
        rts
; Prints A, unless ESC has stopped the answer: first a look at the receiver, where a character
; is read and dropped (ESC stops the answer). A and B are kept.
putc    psha
        ldaa    SCSR
        anda    #$20
        beq     putcgo
        ldaa    SCDR
        cmpa    #ESC
        bne     putcgo
        ldaa    #1
        staa    abort
putcgo  pula
        tst     abort
        bne     putcend
        jmp     send
putcend rts
; Prints the text at X up to its zero byte.
puts    ldaa    0,x
        beq     putsend
        jsr     putc
        inx
        bra     puts
putsend rts
; A as two hex digits; B is kept.
puthex  psha
        lsra
        lsra
        lsra
        lsra
        jsr     nibble
        pula
        anda    #$0F
nibble  adda    #'0'
        cmpa    #'9'
        bls     nibout
        adda    #7
nibout  jmp     putc
; A's hex digit as its value, carry clear; carry set for any other character.
hexval  suba    #'0'
        blo     bad
        cmpa    #9
        bls     good
        suba    #7
        cmpa    #10
        blo     bad
        cmpa    #15
        bhi     bad
good    clc
        rts
bad     sec
        rts
signon  fcc     "Abort monitor 1.0"
        fcb     13
        fcc     "DAAAA dumps sixteen bytes, H lists the commands, ESC stops an answer"
        fcb     13,0
prompttx fcc    ">"
        fcb     0
helptx  fcc     "DAAAA  sixteen bytes from AAAA"
        fcb     13
        fcc     "H      this list"
        fcb     13,0
whattx  fcc     "?"
        fcb     13,0
        org     $D800
table   fcb     $00,$11,$22,$33,$44,$55,$66,$77,$88,$99,$AA,$BB,$CC,$DD,$EE,$FF
        org     $FFFE
        fdb     main
