; Indexed loads, adds, indexed stores, a subroutine call and loop primitives.
; The same bytes run in the GNU simulator (m68hc12) and in Murgo (--uc 712). The bytes $18 $41
; after the loops are the GNU simulator's exit call; Murgo stops on them as an unimplemented opcode.
RAM     equ  $1000
        org  $F000
main    lds  #$1C00
        ldx  #RAM
        movw #$0102,0,x
        movw #$0304,2,x
        ldy  #12480
outer   ldab #200
loop    ldaa 0,x
        adda 1,x
        staa 2,x
        bsr  sub
        dbne b,loop
        dbne y,outer
        fcb  $18,$41
sub     ldaa 3,x
        staa 1,x
        rts
        org  $FFFE
        fdb  main
