; Indexed loads, adds, indexed stores, a subroutine call and counted loops.
; The same bytes run in the GNU simulator (m68hc11) and in Murgo (--uc 711). The byte $41 after
; the loops is the GNU simulator's exit call; Murgo stops on it as an unimplemented opcode.
        org  $D000
main    lds  #$01FF
        ldx  #$0180
        ldd  #$0102
        std  0,x
        ldd  #$0304
        std  2,x
        ldy  #11090
outer   ldab #200
loop    ldaa 0,x
        adda 1,x
        staa 2,x
        bsr  sub
        decb
        bne  loop
        dey
        bne  outer
        fcb  $41
sub     ldaa 3,x
        staa 1,x
        rts
        org  $FFFE
        fdb  main
