; Loads, adds, indexed stores, a subroutine call and counted loops.
; The same bytes run in ucsim (shc08) and in Murgo (--uc 8); both stop at the byte $32 after the
; loops.
        org  $8000
main    sei
        ldhx #$0200
        txs
        ldhx #$0060
        mov  #$01,$60
        mov  #$02,$61
        mov  #$03,$62
        mov  #$04,$63
        mov  #50,$72
mid     mov  #250,$71
outer   mov  #200,$70
loop    lda  0,x
        add  1,x
        sta  2,x
        bsr  sub
        dbnz $70,loop
        dbnz $71,outer
        dbnz $72,mid
        fcb  $32
sub     lda  3,x
        sta  1,x
        rts
        org  $FFFE
        fdb  main
